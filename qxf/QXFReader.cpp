/*
 * Turns a QXF stream into document items with a small state machine. Read takes one line at a time
 * in the framing FMode asks for, and FState decides whether it is a record header, a data line or
 * a line to skip. A header fills FHeader and FContext; text lines then become items one by one,
 * while a non-text item is kept in FHeader.Item and inserted after its last line. PlaceItem and
 * InsertItem put items at FIndex, which moves on with each. Since FMode governs how the next line
 * is cut, it must be set while the line before is handled.
 */
#include "qxf/QXFReader.h"

#include <algorithm>

#include "base/QXHex.h"
#include "base/QXProgress.h"
#include "base/QXStrings.h"
#include "base/QXTextEncoding.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXItemRegistry.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFStrings.h"
#include "qxf/QXFStyleNames.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Numbers from zero up refer to text styles and may be translated by ReadKindTail; negative ones
// are other kinds of record.
bool IsTextKind(int32_t StyleNo) {
  return StyleNo >= 0;
}

// Record kinds read through their data lines without an item.
bool IsRecordWithoutItem(int32_t StyleNo) {
  // These leave FHeader.Item null, just as an unknown kind does, so StartRecord needs this test to
  // read their lines instead of skipping them.
  return StyleNo == qxsDocProperty || StyleNo == qxsBack || StyleNo == qxsCheckpoint;
}

} // namespace

TQXFReader::TQXFReader(TCustomQXData& Data, const TQXFReadTarget& Target)
    : FData(Data), FSheet(Data.GetQXStyle()),
      FTarget(Target), FContext{Data, Data.QXFOptions, Data.QXFWarnings, FMode},
      FIndex(Target.Index) {
  // Starting from the sheet's own units means AddNonTextItem converts nothing unless
  // FContext.FileUnits is changed during the read.
  FContext.FileUnits = SheetUnits(FSheet);
  // FContext.Warnings refers to this same object, so clearing it here drops the warnings of an
  // earlier read without detaching the context.
  FData.QXFWarnings = TQXFWarnings();
  if (FIndex < FData.ItemCount())
    FStashedCheckpoint = FData.TakePendingCheckpoint();
}

TQXFReader::~TQXFReader() {
  FData.RestorePendingCheckpoint(std::move(FStashedCheckpoint));
}

bool TQXFReader::Read(std::string_view Stream) {
  FContext.PictureBudget = TQXPictureBudget(Stream.size());
  TQXFLineReader Lines(Stream);
  TQXProgress Progress(FData, FData.OnProgress, Stream.size());
  bool Ok = true;
  while (Ok && !Lines.AtEnd()) {
    std::string_view Line;
    // EndLine gets FMode as ReadLine left it, so the handling of one line can announce the framing
    // of the next. The first of the three calls to fail ends the loop.
    Ok = Lines.TakeLine(FMode, Line) && ReadLine(Line) && Lines.EndLine(FMode);
    Progress.Update(Lines.Position());
  }
  // A stream that ends while data lines are still due leaves FState at rstData or rstSkip and
  // counts as a failure, though the items already inserted stay.
  Ok = Ok && FState == rstHeader;
  Finish(Ok);
  return Ok;
}

bool TQXFReader::ReadLine(std::string_view Line) {
  switch (FState) {
  case rstHeader:
    return ReadHeader(Line);
  case rstData:
    return ReadDataLine(Line) && EndDataLine();
  case rstSkip:
    SkipLine();
    return EndDataLine();
  }
  return false;
}

bool TQXFReader::ReadHeader(std::string_view Line) {
  TQXFHeaderParser Parser(Line);
  FHeader = THeader();
  const bool UTF8 = FContext.UTF8Strings;
  int32_t DataCount = 0, ReadType = 0;
  if (!ReadStyleReference(Parser, FindTextStyleByName, FSheet, UTF8, FHeader.StyleNo,
                          FStyleNameUsed))
    return false;
  // A version record has no data count and leaves FState at rstHeader, so the next line is again
  // taken as a header. Its version and UTF-8 flag hold for the headers that follow.
  if (FHeader.StyleNo == qxsVersionInfo)
    return ReadVersion(Parser);
  if (!Parser.ReadNumber(DataCount) || DataCount < 0 ||
      !ReadStyleReference(Parser, FindParaStyleByName, FSheet, UTF8, FHeader.ParaNo, FParaNameUsed))
    return false;
  // Item options are present from version 1.2 on. Without a version record the defaults 1 and 0
  // stand, and the number after the paragraph is taken as the read type.
  if (FVersion > 0 && FSubVersion > 1) {
    int32_t Options = 0;
    if (!Parser.ReadNumber(Options))
      return false;
    FHeader.ItemOptions = TQXItemOptions::FromBits(static_cast<uint32_t>(Options));
  }
  // Read types 0 to 3 are the only line encodings there are.
  if (!Parser.ReadNumber(ReadType) || ReadType < 0 || ReadType > 3)
    return false;
  // Quoted tags exist from version 1.3 on; before, a tag is one token.
  bool Quoted = false;
  std::string Tag;
  if (!Parser.AtEnd()) {
    bool Ok = FVersion > 1 || FSubVersion > 2 ? Parser.ReadQuotedOrToken(Tag, Quoted)
                                              : Parser.ReadToken(Tag);
    if (!Ok)
      return false;
  }
  // A bare 0 means no tag, while a quoted "0" is a real tag of one character; Quoted keeps the two
  // apart.
  FHeader.Tag = !Quoted && Tag == "0" ? u"" : DecodeQXFString(Tag, FContext.UTF8Strings);
  FContext.DataCount = DataCount;
  FContext.DataRead = 0;
  FContext.ReadType = ReadType;
  FContext.Name.clear();
  FContext.AssociatedTextStyleNameUsed = false;
  return ReadKindTail(Parser) && StartRecord();
}

bool TQXFReader::ReadVersion(TQXFHeaderParser& Parser) {
  int32_t Flag = 0;
  if (!Parser.ReadNumber(FVersion) || !Parser.ReadNumber(FSubVersion) ||
      !Parser.ReadOptionalNumber(Flag, 0))
    return false;
  FContext.UTF8Strings = Flag > 0;
  return true;
}

bool TQXFReader::ReadKindTail(TQXFHeaderParser& Parser) {
  const int32_t Kind = FHeader.StyleNo;
  if (Kind == qxsDocProperty)
    return Parser.ReadNumber(FHeader.ExtraValue);
  if (Kind == qxsBack) {
    int32_t Color = 0;
    if (!Parser.ReadNumber(FHeader.BackgroundStyle) || !Parser.ReadNumber(Color))
      return false;
    FHeader.BackgroundColor = static_cast<TColor>(Color);
    return true;
  }
  if (Kind == qxsCheckpoint) {
    int32_t RaiseEvent = 0, Persistent = 0;
    if (!Parser.ReadOptionalNumber(RaiseEvent, 0) || !Parser.ReadOptionalNumber(Persistent, 0))
      return false;
    FHeader.RaiseEvent = RaiseEvent != 0;
    FHeader.PersistentCheckpoint = Persistent != 0;
    return true;
  }
  if (IsTextKind(Kind)) {
    FHeader.Item = std::make_unique<TQXTextItemInfo>();
    // The translation changes FHeader.StyleNo in place, while Kind keeps the number from the file.
    // A style given by name skips the mapping, which applies to the file's numbers.
    if (Kind != qxsDefStyle && !FStyleNameUsed && !TranslateTextStyle(FHeader.StyleNo))
      return false;
  } else {
    FHeader.Item = CreateItemForStyleNo(Kind);
    if (!FHeader.Item)
      return true; // a kind no class is known for: its record is skipped
  }
  TCustomQXItemInfo& Item = *FHeader.Item;
  Item.StyleNo = FHeader.StyleNo;
  Item.ItemOptions = FHeader.ItemOptions;
  Item.SetTag(FHeader.Tag);
  // FHeader.ParaNo is changed in place because PlaceItem later takes it from the header, not from
  // the item. The value -1 is no style number and passes untouched.
  if (FHeader.ParaNo != -1 && !FParaNameUsed && !TranslateParaNo(FHeader.ParaNo))
    return false;
  Item.ParaNo = FHeader.ParaNo;
  return Item.ReadQXFHeaderTail(Parser, FContext);
}

bool TQXFReader::StartRecord() {
  const int32_t Kind = FHeader.StyleNo;
  // Clearing at the header rather than at the first data line means that a record with no lines
  // still empties the parameters.
  if (Kind == qxsDocProperty && FHeader.ExtraValue == 7 && FTarget.FullLoad &&
      FContext.Options.Contains(qxfoLoadDocProperties))
    FData.DocParameters.Reset();
  if (Kind == qxsBack && FTarget.FullLoad && FContext.Options.Contains(qxfoLoadBack)) {
    if (FTarget.Color)
      *FTarget.Color = FHeader.BackgroundColor;
    if (FTarget.Background) {
      // The number comes from the file, so it is cast only once it is known to lie within the
      // enumeration; anything else means no bitmap.
      int32_t Style = FHeader.BackgroundStyle;
      FTarget.Background->Style = Style >= bsNoBitmap && Style <= bsBottomRight
                                      ? static_cast<TQXBackgroundStyle>(Style)
                                      : bsNoBitmap;
      FTarget.Background->Picture.reset();
    }
  }
  // With no data lines EndDataLine will not run, so the record is completed here and FState stays
  // at rstHeader. A text record without lines inserts nothing.
  if (FContext.DataCount == 0) {
    if (Kind == qxsCheckpoint)
      ReadCheckpointLine("");
    else if (FHeader.Item && !IsTextKind(Kind))
      return AddNonTextItem(std::move(FHeader.Item));
    return true;
  }
  TCustomQXItemInfo* Item = FHeader.Item.get();
  if (Item || IsRecordWithoutItem(Kind)) {
    FState = !Item || Item->GetBoolValue(qxbpRequiresQXFLines) ? rstData : rstSkip;
    if (Item && IsTextKind(Kind) && FHeader.ItemOptions.Contains(qxioUnicode) &&
        FContext.ReadType != 3)
      FMode = rmBeforeUnicode;
  } else {
    FState = rstSkip;
  }
  // The binary framing has to be requested before the line is taken. If a skipped record has a
  // single data line, that line is already the last, so SkipLine would be too late to ask.
  if (FState == rstSkip && FContext.ReadType == 2 && FContext.IsLastLine())
    FMode = rmBeforeBinary;
  return true;
}

bool TQXFReader::ReadDataLine(std::string_view Line) {
  const int32_t Kind = FHeader.StyleNo;
  if (Kind == qxsDocProperty)
    return ReadDocumentLine(Line);
  if (Kind == qxsBack)
    return ReadBackgroundLine(Line);
  if (Kind == qxsCheckpoint) {
    ReadCheckpointLine(Line);
    return true;
  }
  if (IsTextKind(Kind))
    return AddTextLine(Line);
  // FHeader.Item cannot be null here: StartRecord enters rstData without an item only for the
  // three kinds handled above.
  return FHeader.Item->ReadQXFLine(Line, FContext);
}

// Switches to binary framing one line ahead. With DataCount 3, skipping the second line finds
// DataRead at 1, and 1 + 2 = 3 marks the third as the binary one.
void TQXFReader::SkipLine() {
  if (FContext.ReadType == 2 && FContext.NextIsLastLine())
    FMode = rmBeforeBinary;
}

bool TQXFReader::EndDataLine() {
  ++FContext.DataRead;
  // Records without items have their last of two lines framed as binary in binary files.
  if (IsRecordWithoutItem(FHeader.StyleNo) && FContext.ReadType == 2 && FContext.DataCount == 2 &&
      FContext.DataRead == 1)
    FMode = rmBeforeBinary;
  if (FContext.DataRead < FContext.DataCount)
    return true;
  // The state is reset before the item is added, so an item that AddNonTextItem drops still leaves
  // the reader ready for the next header. Text items were already inserted line by line.
  FState = rstHeader;
  if (FMode == rmUnicode)
    FMode = rmAfterUnicode;
  if (FHeader.Item && !IsTextKind(FHeader.StyleNo))
    return AddNonTextItem(std::move(FHeader.Item));
  return true;
}

std::optional<int32_t>
TQXFReader::TranslateStyle(int32_t No, const std::optional<std::vector<int32_t>>& Mapping,
                           int Count) const {
  // With the mapping {4, 2}, number 1 becomes 2, while number 2 lies outside the mapping and is
  // unknown. A mapped number must still be below Count. An unknown one always raises the warning,
  // and then becomes 0 or fails the caller, depending on qxfoConvUnknownStylesToZero.
  bool Unknown = No < 0;
  if (!Unknown && Mapping) {
    Unknown = No >= static_cast<int32_t>(Mapping->size());
    if (!Unknown)
      No = (*Mapping)[No];
  }
  Unknown = Unknown || No >= Count;
  if (!Unknown)
    return No;
  FContext.Warnings.Include(qxfwConvUnknownStyles);
  if (!FContext.Options.Contains(qxfoConvUnknownStylesToZero))
    return std::nullopt;
  return 0;
}

bool TQXFReader::TranslateTextStyle(int32_t& StyleNo) const {
  // Without a sheet there is no style count to check against, so MaxInt leaves the upper bound
  // practically open.
  auto Translated =
      TranslateStyle(StyleNo, FTextMapping, FSheet ? FSheet->TextStyles.Count() : MaxInt);
  if (Translated)
    StyleNo = *Translated;
  return Translated.has_value();
}

bool TQXFReader::TranslateParaNo(int32_t& ParaNo) const {
  // A paragraph number outside the mapping always fails.
  if (FParaMapping && ParaNo >= static_cast<int32_t>(FParaMapping->size()))
    return false;
  auto Translated =
      TranslateStyle(ParaNo, FParaMapping, FSheet ? FSheet->ParaStyles.Count() : MaxInt);
  if (Translated)
    ParaNo = *Translated;
  return Translated.has_value();
}

// Returns the line's bytes in the form its text style expects, UTF-16 or 8-bit, and sets
// qxioUnicode on the item to match. Bytes and flag must change together, or the text would be read
// in the wrong encoding.
std::string TQXFReader::TextContent(std::string_view Line, TCustomQXItemInfo& Item) {
  // A ReadType 3 line is hexadecimal UTF-16 whatever the options say: files before version 1.2
  // carry no item options at all.
  const bool Hexadecimal = FContext.ReadType == 3;
  if (Hexadecimal)
    Item.ItemOptions.Include(qxioUnicode);
  const bool Unicode = Item.ItemOptions.Contains(qxioUnicode);
  std::string Bytes = Hexadecimal ? HexPayloadToBytes(Line) : std::string(Line);
  if (!FSheet)
    return Bytes;
  // GetActualStyle is given the item itself, so AddTextLine places the item first and its StyleNo
  // and ParaNo are already final here.
  const TFontInfo& Style = FSheet->TextStyles[FData.GetActualStyle(Item)];
  if (Unicode == Style.Unicode)
    return Bytes;
  const bool Symbol = Style.Charset == 2 || SameText(Style.FontName, u"Symbol") ||
                      SameText(Style.FontName, u"Wingdings");
  const int CodePage = CharsetToCodePage(Style.Charset, FSheet->DefCodePage);
  Item.ItemOptions.Set(qxioUnicode, Style.Unicode);
  if (Unicode) {
    FContext.Warnings.Include(qxfwConvFromUnicode);
    std::u16string Text = LEBytesToUtf16(Bytes);
    return Symbol ? UnicodeToSymbol(Text) : UnicodeToAnsi(Text, CodePage);
  }
  FContext.Warnings.Include(qxfwConvToUnicode);
  return Utf16ToLEBytes(Symbol ? SymbolToUnicode(Bytes) : AnsiToUnicode(Bytes, CodePage));
}

// Each data line becomes an item of its own, copied from the template in FHeader.Item, which stays
// for the lines that follow. The header's paragraph number is applied anew to each, so a record
// with ParaNo -1 and three lines can yield three items in one paragraph.
bool TQXFReader::AddTextLine(std::string_view Line) {
  const TCustomQXItemInfo& Template = *FHeader.Item;
  auto Item = std::make_unique<TQXTextItemInfo>();
  Item->StyleNo = Template.StyleNo;
  Item->ItemOptions = Template.ItemOptions;
  Item->SetHint(Template.GetHint());
  Item->SetTag(Template.GetTag());
  PlaceItem(*Item, FHeader.ParaNo);
  std::string Text = TextContent(Line, *Item);
  InsertItem(std::move(Text), std::move(Item));
  return true;
}

// Returning true without inserting drops the item but keeps the read going. A dropped item leaves
// FIndex and FFirstItem alone, so the next item is placed as if this one had not been in the
// stream.
bool TQXFReader::AddNonTextItem(std::unique_ptr<TCustomQXItemInfo> Item) {
  const TQXStyleUnits SheetUnit = SheetUnits(FSheet);
  if (FContext.FileUnits != SheetUnit) {
    Item->ConvertToDifferentUnits(FContext.FileUnits, SheetUnit);
    FContext.Warnings.Include(qxfwConvUnits);
  }
  // -1 is no associated text style; any other negative number is out of range.
  int32_t Associated = Item->GetAssociatedTextStyleNo();
  if (Associated != -1 && Associated != MaxInt && !FContext.AssociatedTextStyleNameUsed) {
    // An item whose text style cannot be mapped is dropped; the read goes on.
    if (!TranslateTextStyle(Associated))
      return true;
    Item->SetAssociatedTextStyleNo(Associated);
  }
  if (!Item->GetBoolValue(qxbpValid))
    return true;
  TranslateMarker(*Item);
  PlaceItem(*Item, FHeader.ParaNo);
  // The pointer is taken before the item is moved into the document, and the event is raised after
  // the insertion, when FLastItemNo is the control's own index.
  auto* Control = dynamic_cast<TQXControlItemInfo*>(Item.get());
  InsertItem(FContext.Name, std::move(Item));
  if (const auto& Event = FData.GetQXFOwnerEvents().OnControlAction; Control && Event)
    Event(FData, qxcaAfterQXFLoad, FLastItemNo, Control->Control());
  return true;
}

void TQXFReader::TranslateMarker(TCustomQXItemInfo& Item) {
  auto Marker = dynamic_cast<TQXMarkerItemInfo*>(&Item);
  if (!Marker)
    return;
  // A list given by name is not translated, but it too must exist.
  Marker->ListNo = MapListNo(Marker->ListNo, !Marker->FListNameUsed);
  // A level is one of its list's levels; a marker without a list, or whose list has no levels,
  // has level 0.
  const int ListNo = Marker->ListNo;
  const bool HasList = FSheet && ListNo >= 0 && ListNo < FSheet->ListStyles.Count();
  const int32_t LevelCount =
      HasList ? static_cast<int32_t>(FSheet->ListStyles[ListNo].Levels.size()) : 0;
  const int32_t LastLevel = std::max(LevelCount - 1, 0);
  if (Marker->Level >= 0 && Marker->Level <= LastLevel)
    return;
  FContext.Warnings.Include(qxfwConvUnknownStyles);
  // In a list of three levels, level 5 becomes 2 and level -3 becomes 0.
  Marker->Level = std::clamp(Marker->Level, 0, LastLevel);
}

int32_t TQXFReader::MapListNo(int32_t ListNo, bool ThroughMapping) const {
  if (ListNo == -1)
    return ListNo; // no list
  if (ListNo >= 0 && ThroughMapping && FListMapping) {
    if (ListNo >= static_cast<int32_t>(FListMapping->size())) {
      FContext.Warnings.Include(qxfwConvUnknownStyles);
      return 0;
    }
    ListNo = (*FListMapping)[ListNo];
  }
  // Without a sheet the count is 0, so each list number that gets here ends as -1, no list. With
  // styles present, a number out of range, negative ones below -1 included, falls back to list 0.
  const int Count = FSheet ? FSheet->ListStyles.Count() : 0;
  if (ListNo >= 0 && ListNo < Count)
    return ListNo;
  FContext.Warnings.Include(qxfwConvUnknownStyles);
  return Count > 0 ? 0 : -1;
}

void TQXFReader::PlaceItem(TCustomQXItemInfo& Item, int32_t HeaderParaNo) {
  // Decides whether the item continues the line before it, breaks the line or starts a paragraph,
  // from the item now in front of FIndex. It must therefore run before InsertItem, and the items
  // must be placed in stream order.
  const TCustomQXItemInfo* Prev = FIndex > 0 ? &FData.GetItem(FIndex - 1) : nullptr;
  int32_t ParaNo = FFirstItem && FTarget.Append ? FTarget.AppendParaNo : HeaderParaNo;
  const bool Continues = ParaNo == -1 && Prev && !Prev->IsFullWidth();
  // Flags from the file are applied through the setters, so that they cannot contradict each
  // other; an item that cannot continue a line starts a paragraph.
  const TQXItemOptions Stored = Item.ItemOptions;
  Item.ItemOptions = Stored & TQXItemOptions{qxioUnicode, qxioGroupWithNext};
  const bool MustStartParagraph =
      !Prev || Prev->IsFullWidth() || Item.IsFullWidth() || Item.StyleNo == qxsListMarker;
  if (Continues && !MustStartParagraph) {
    Item.SetSameAsPrev(true);
    Item.ParaNo = Prev->ParaNo;
    return;
  }
  // Here -1 is left when the item could not continue a line, for instance as the first in the
  // document or after a full-width item. It then needs a real paragraph style and gets 0.
  Item.ParaNo = ParaNo == -1 ? 0 : ParaNo;
  // Given a paragraph style, the first appended item starts a paragraph, keeping its page
  // break and float clearing.
  const bool StartsAppendedParagraph = FFirstItem && FTarget.Append;
  // A line break wins over a stored page break, and is refused where a new paragraph is required.
  if (!MustStartParagraph && !StartsAppendedParagraph && Stored.Contains(qxioBR))
    Item.SetBR(true);
  else if (Stored.Contains(qxioPageBreakBefore))
    Item.SetPageBreakBefore(true);
  Item.SetClearLeft(Stored.Contains(qxioClearLeft));
  Item.SetClearRight(Stored.Contains(qxioClearRight));
}

void TQXFReader::InsertItem(std::string Text, std::unique_ptr<TCustomQXItemInfo> Item) {
  FData.InsertItemAsIsR(FIndex, std::move(Text), std::move(Item));
  // FLastItemNo takes the index just filled, and FIndex moves behind it, so items keep the order
  // of the stream.
  FLastItemNo = FIndex++;
  FFirstItem = false;
}

// Runs after a refused line too, because the items inserted before it remain. It comes before the
// destructor gives back the stashed checkpoint, so the pending one discarded here can only come
// from this read.
void TQXFReader::Finish(bool Succeeded) {
  // A marker never ends up alone in its paragraph.
  if (FLastItemNo >= 0 && FData.GetItem(FLastItemNo).StyleNo == qxsListMarker &&
      (FLastItemNo + 1 == FData.ItemCount() || FData.IsParaStart(FLastItemNo + 1))) {
    auto Empty = std::make_unique<TQXTextItemInfo>();
    // The added empty text joins the marker's paragraph and takes its encoding from text style 0,
    // or is Unicode without a sheet. FIndex moves past it so that the checks below see the true
    // end of the insertion.
    Empty->SetSameAsPrev(true);
    Empty->ParaNo = FData.GetItemPara(FLastItemNo);
    Empty->ItemOptions.Set(qxioUnicode, !FSheet || FSheet->TextStyles[0].Unicode);
    FData.InsertItemAsIsR(FLastItemNo + 1, "", std::move(Empty));
    ++FIndex;
  }
  // A checkpoint read after the last item stays only when the read ended the document.
  if (!(Succeeded && FIndex == FData.ItemCount()))
    FData.TakePendingCheckpoint();
  // FIndex is now the first item after the inserted ones, or the item count if there is none.
  FData.FixSeam(FIndex);
}

} // namespace quire
