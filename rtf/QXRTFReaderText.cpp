/*
 * Sends characters to whatever the current destination collects and reports the main text to the
 * handlers. There, 8-bit characters gather in Text and UTF-16 ones in TextW, and one kind is
 * reported before the other grows, which keeps them in order. Each report passes through
 * BeforeReport and uses Position, which says whether the text starts a paragraph, starts a line or
 * continues one. SkipNext carries the number of fallback characters from HandleUnicode to the runs
 * that follow. The code page methods choose by the font's charset first and by the document's
 * defaults second.
 */
#include <algorithm>
#include <cstring>

#include "base/QXTextEncoding.h"
#include "rtf/QXRTFCodePage.h"
#include "rtf/QXRTFReader.h"

namespace quire {

namespace {

constexpr char LF = '\n', CR = '\r', Tab = '\t';
// The Windows charset number of symbol fonts.
constexpr int32_t SymbolCharset = 2;

// Where the first line break (or tab, with Tabs) of Bytes stands; npos when there is none.
size_t FindBreak(std::string_view Bytes, bool Tabs) {
  for (size_t i = 0; i < Bytes.size(); ++i)
    if (Bytes[i] == LF || Bytes[i] == CR || (Tabs && Bytes[i] == Tab))
      return i;
  return std::string_view::npos;
}

} // namespace

TQXRTFErrorCode TQXRTFReader::HandleRun(std::string_view Bytes) {
  // The run may start with the fallback characters of a \u.
  if (SkipNext > 0) {
    // The count can outlast a run: with 3 to skip and a run of 2 bytes, both are dropped and 1 is
    // left for the next run.
    const size_t Skipped = std::min(static_cast<size_t>(SkipNext), Bytes.size());
    SkipNext -= static_cast<int32_t>(Skipped);
    Bytes.remove_prefix(Skipped);
    if (Bytes.empty())
      return rtf_ec_OK;
  }
  // Runs of the input hold no line breaks: in the text only tabs can need a closer look.
  if (FRTFState->rds == rdsNorm && !TabAsSeparateChar) {
    AppendPlainText(Bytes, true); // a run is a view of the input
  } else if (const TQXRTFErrorCode Error = HandleChars(Bytes); Error != rtf_ec_OK) {
    return Error;
  }
  // Gets the bytes left after skipping, so a fallback character is not mistaken for a lead byte.
  return CompleteRawLeadByte(Bytes);
}

// Completes a double-byte character whose second byte looks like RTF syntax. In code page 932, for
// example, the bytes 83 5C are one character, but 5C is also the backslash and ends the run. In
// destinations other than the main text and the collected ones no byte is taken from the input.
TQXRTFErrorCode TQXRTFReader::CompleteRawLeadByteInCodePage(std::string_view Run) {
  if (FRTFState->rds != rdsNorm && !IsCollectingDestination())
    return rtf_ec_OK;
  const int CodePage = GetCurrentCodePage();
  if (!IsMultiByteCodePage(CodePage) || !EndsWithLeadByte(Run, CodePage))
    return rtf_ec_OK;
  // The lead byte takes the next byte after any line breaks as its trail byte, even a
  // backslash or a brace; any other byte is read as usual.
  unsigned char Byte = 0;
  do {
    if (!FInput->Next(Byte))
      return rtf_ec_OK;
  } while (Byte == LF || Byte == CR);
  if (!TQXRTFInput::EndsRun(Byte)) {
    // An ordinary byte goes back to start the next run, where it joins its lead byte. Skipped line
    // breaks are not given back, since they mean nothing in RTF source.
    FInput->Unread();
    return rtf_ec_OK;
  }
  const char Trail = static_cast<char>(Byte);
  return HandleChars(std::string_view(&Trail, 1));
}

// Handles bytes by destination and ignores them where nothing is collected. Only object data can
// return an error, because pictures are decoded with Strict off.
TQXRTFErrorCode TQXRTFReader::HandleChars(std::string_view Bytes) {
  switch (FRTFState->rds) {
  case rdsNorm:
    AppendText(Bytes);
    break;
  case rdsFontTable:
    for (char c : Bytes) {
      if (FFontNameEnded)
        break;
      // The flag is set before the byte is added, so the ';' itself is still collected and what
      // follows is dropped: "Arial;x" gives "Arial;".
      FFontNameEnded = c == ';';
      FFontName.AppendBytes(std::string_view(&c, 1));
    }
    break;
  case rdsColorTable:
    // Each ';' closes one colour, even one without components, so ";;" adds two entries.
    for (size_t Entries = static_cast<size_t>(std::count(Bytes.begin(), Bytes.end(), ';'));
         Entries > 0; --Entries)
      FColorTable.AddEntry();
    break;
  case rdsPict:
    return FPicture ? AppendHexData(Bytes, FPicture->FData, false) : rtf_ec_OK;
  case rdsObjData:
    return FObject ? AppendHexData(Bytes, FObject->FData, true) : rtf_ec_OK;
  case rdsFldInst:
    if (TQXRTFField* Field = InstructionField())
      Field->FInstruction.AppendBytes(Bytes);
    break;
  case rdsListLevelText:
    // EndLevelText needs both forms: the decoded text for FTextW and the raw bytes for FText.
    FDestText.AppendBytes(Bytes);
    FDestBytes.append(Bytes);
    break;
  case rdsListLevelNumbers:
  case rdsPNTextAfter:
  case rdsPNTextBefore:
    FDestBytes.append(Bytes);
    break;
  case rdsStyleSheetEntry:
  case rdsBmkStart:
  case rdsAuthor:
  case rdsTitle:
  case rdsDocComm:
  case rdsListName:
    FDestText.AppendBytes(Bytes);
    break;
  default:
    break;
  }
  return rtf_ec_OK;
}

TQXRTFErrorCode TQXRTFReader::HandleCharKeyword(unsigned char Byte) {
  // Paragraph ends and line breaks only mean something in the text.
  if (FRTFState->rds != rdsNorm && (Byte == LF || Byte == CR))
    return rtf_ec_OK;
  const char Char = static_cast<char>(Byte);
  return HandleChars(std::string_view(&Char, 1));
}

// Prefers the Unicode character and uses the single-byte fallback only where neither a handler nor
// a collector takes it. A fallback of 0 means there is none, and the character is dropped.
// SkipNext stays untouched, unlike in HandleUnicode.
TQXRTFErrorCode TQXRTFReader::HandleWideChar(char16_t Char, unsigned char Fallback) {
  if (FRTFState->rds == rdsNorm && OnNewUnicodeText) {
    AppendUnicodeText(Char);
    return rtf_ec_OK;
  }
  if (IsCollectingDestination()) {
    AppendCollectedUnicode(Char);
    return rtf_ec_OK;
  }
  if (Fallback == 0)
    return rtf_ec_OK;
  const char Byte = static_cast<char>(Fallback);
  return HandleChars(std::string_view(&Byte, 1));
}

TQXRTFErrorCode TQXRTFReader::HandleUnicode(int32_t Param) {
  // RTF writes these values as signed 16-bit numbers, so -3913 stands for 0xF0B7; the mask brings
  // both notations to the same character.
  const auto Char = static_cast<char16_t>(static_cast<uint32_t>(Param) & 0xFFFF);
  const TRTFrds Rds = FRTFState->rds;
  TQXRTFErrorCode Error = rtf_ec_OK;
  if (Rds == rdsNorm) {
    // Without a Unicode handler the fallback characters are the text.
    if (!OnNewUnicodeText)
      return rtf_ec_OK;
    AppendUnicodeText(Char);
  } else if (IsCollectingDestination()) {
    AppendCollectedUnicode(Char);
  } else if (Rds == rdsPNTextAfter || Rds == rdsPNTextBefore) {
    // Symbol fonts keep their characters at 0xF000 to 0xF0FF, with the font's own code in the low
    // byte. 0xF0B7 therefore becomes the byte 0xB7, whereas a code page conversion has no proper
    // match for it.
    FDestBytes += IsMarkerSymbolFont() && (Char & 0xFF00) == 0xF000
                      ? std::string(1, static_cast<char>(Char & 0xFF))
                      : UnicodeToAnsi(std::u16string_view(&Char, 1));
  } else {
    Error = HandleChars(UnicodeToAnsi(std::u16string_view(&Char, 1)));
  }
  // Set only once the character has been used; the early return above leaves the fallback
  // characters to be read as text. A negative count means none.
  SkipNext = std::max(FRTFState->FCharProps.FSkipAnsiCount, 0);
  return Error;
}

// Lists the destinations that take UTF-16 characters directly. It must agree with
// AppendCollectedUnicode, whose default case puts the character into FDestText.
bool TQXRTFReader::IsCollectingDestination() const {
  switch (FRTFState->rds) {
  case rdsFontTable:
  case rdsStyleSheetEntry:
  case rdsBmkStart:
  case rdsAuthor:
  case rdsTitle:
  case rdsDocComm:
  case rdsFldInst:
  case rdsListName:
  case rdsListLevelText:
    return true;
  default:
    return false;
  }
}

void TQXRTFReader::AppendCollectedUnicode(char16_t Char) {
  switch (FRTFState->rds) {
  case rdsFontTable:
    // The name belongs to the font added last, so that font's charset gives the code page.
    // Characters after the ';' or before the first font are dropped.
    if (!FFontNameEnded && FFontTable.Items().size() > 0)
      FFontName.AppendUnicode(
          Char, CharsetToCodePage(FFontTable.Items().back().Charset, DefaultCodePage()));
    break;
  case rdsFldInst:
    if (TQXRTFField* Field = InstructionField())
      Field->FInstruction.AppendUnicode(Char, GetCurrentCodePage());
    break;
  case rdsListLevelText:
    FDestText.AppendUnicode(Char, LevelTextCodePage());
    FDestBytes += IsMarkerSymbolFont() && (Char & 0xFF00) == 0xF000
                      ? std::string(1, static_cast<char>(Char & 0xFF))
                      : UnicodeToAnsi(std::u16string_view(&Char, 1));
    break;
  default:
    FDestText.AppendUnicode(Char, GetCurrentCodePage());
    break;
  }
}

// A level's text follows the font of the level, not that of the current group; without a level or
// a known font the document's default applies.
int TQXRTFReader::LevelTextCodePage() const {
  const TQXRTFListLevel97* Level = ReadingListLevel();
  const TQXRTFFont* Font = Level ? FFontTable.At(Level->FFontIndex) : nullptr;
  return Font ? CharsetToCodePage(Font->Charset, DefaultCodePage()) : DefaultCodePage();
}

bool TQXRTFReader::IsMarkerSymbolFont() const {
  const TQXRTFListLevel97* Level =
      FRTFState->rds == rdsListLevelText ? ReadingListLevel() : nullptr;
  // In a level's text the level's font counts, and the marker's is used when there is no level; -1
  // stands for no font. Level is null outside level texts, so marker texts go straight to the
  // marker.
  const int32_t FontIndex = Level          ? Level->FFontIndex
                            : FMarkerProps ? FMarkerProps->FFontIndex
                                           : -1;
  const TQXRTFFont* Font = FFontTable.At(FontIndex);
  return Font && (Font->Charset == SymbolCharset || Font->Name == u"Symbol");
}

void TQXRTFReader::AppendText(std::string_view Bytes) {
  // Bytes may be a local character, as HandleCharKeyword passes, instead of a part of the input.
  // AppendPlainText has to know whether the view will last.
  const bool Lasting = FInput->Lasts(Bytes);
  // The text between breaks goes in whole; each break is reported as it comes.
  while (!Bytes.empty()) {
    const size_t Break = FindBreak(Bytes, TabAsSeparateChar);
    if (Break > 0)
      AppendPlainText(Bytes.substr(0, Break), Lasting);
    if (Break == std::string_view::npos)
      return;
    const char c = Bytes[Break];
    Bytes.remove_prefix(Break + 1);
    if (c == LF) {
      ReportParagraphEnd(rtf_ts_NewPara);
      const TQXRTFParaProperties& Para = *FRTFState->FParaProps;
      // The paragraph has a list or a marker, so the handler is told once its end has been
      // reported.
      if (Para.FListOverrideNumber >= 0 || Para.FMarkerProps)
        Fire(OnUpdateMarker);
    } else if (c == CR) {
      ReportParagraphEnd(rtf_ts_NewLine);
    } else {
      // Waiting text goes out first, which leaves the tab alone in a run of its own.
      FlushText();
      Text.Append(Tab);
      ReportText();
    }
  }
}

void TQXRTFReader::AppendUnicodeText(char16_t Char) {
  // Bytes collected so far come before this character, so they are reported first.
  if (!Text.empty())
    ReportText();
  TextW.push_back(Char);
}

// Waiting text is reported with the old Position, and only then does Next take over. With nothing
// waiting, an empty run is reported unless the paragraph or line already has content: of two
// paragraph ends in a row, the second finds rtf_ts_NewPara and yields an empty paragraph.
void TQXRTFReader::ReportParagraphEnd(TQXRTFTextPosition Next) {
  if (!Text.empty() || !TextW.empty()) {
    FlushText();
  } else if (Position != rtf_ts_ContinuePara) {
    // Empty paragraphs and lines exist as empty runs.
    BeforeReport();
    Fire(OnNewText, std::string_view(), Position);
  }
  Position = Next;
}

void TQXRTFReader::ReportText() {
  BeforeReport();
  const TQXRTFFont* Font = FFontTable.At(FRTFState->FCharProps.FFontIndex);
  // The value 0 means that the font's bytes go to the handler unconverted.
  const int Converted = Font ? ConvertedCharsetCodePage(Font->Charset) : 0;
  if (Converted != 0) {
    const std::string System =
        quire::UnicodeToAnsi(quire::AnsiToUnicode(Text.View(), Converted), SystemCodePage);
    // The view refers to a local string, so it is valid only during the call.
    Fire(OnNewText, std::string_view(System), Position);
  } else {
    Fire(OnNewText, Text.View(), Position);
  }
  Text.clear();
  Position = rtf_ts_ContinuePara;
}

void TQXRTFReader::ReportUnicodeText() {
  BeforeReport();
  Fire(OnNewUnicodeText, std::u16string_view(TextW), Position);
  TextW.clear();
  Position = rtf_ts_ContinuePara;
}

void TQXRTFReader::SettleParagraph() {
  const TQXRTFParaProperties& Para = *FRTFState->FParaProps;
  // The properties are finalised only if there are tabs or a list, and the nesting is adjusted
  // only if the level differs, so a plain paragraph passes with a few comparisons.
  if (!Para.FTabs.empty() || Para.FListOverrideNumber >= 0 || Para.FListOverrideIndex >= 0)
    FinalizeParaProps();
  if (Para.TableLevel() != FCurrentNestingLevel)
    AdjustNesting();
}

// The first positive value wins, from the document's code page through its character set and the
// reader's setting to the system's. With 0, 0 and 1252 the result is 1252.
int TQXRTFReader::DefaultCodePage() const {
  if (FCodePage > 0)
    return FCodePage;
  if (FCharacterSetCodePage > 0)
    return FCharacterSetCodePage;
  return DefCodePage > 0 ? DefCodePage : SystemCodePage;
}

int TQXRTFReader::GetCurrentCodePage() const {
  const TQXRTFFont* Font = FFontTable.At(FRTFState->FCharProps.FFontIndex);
  return Font ? CharsetToCodePage(Font->Charset, DefaultCodePage()) : DefaultCodePage();
}

// Names the code page of the text as handlers receive it, not as the input holds it, so its test
// must match the conversion in ReportText.
int TQXRTFReader::GetTextCodePage() const {
  const TQXRTFFont* Font = FFontTable.At(FRTFState->FCharProps.FFontIndex);
  return Font && ConvertedCharsetCodePage(Font->Charset) != 0 ? SystemCodePage
                                                              : GetCurrentCodePage();
}

std::u16string TQXRTFReader::AnsiToUnicode(std::string_view Text, int CodePage) const {
  // The qualifier is needed: inside the class the plain name finds this method and hides the free
  // function.
  return quire::AnsiToUnicode(Text, CodePage);
}

std::string TQXRTFReader::UnicodeToAnsi(std::u16string_view Text) const {
  // Converts to the document's default code page whatever the current font is.
  return quire::UnicodeToAnsi(Text, DefaultCodePage());
}

} // namespace quire
