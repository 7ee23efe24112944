#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/QXGraphic.h"
#include "rtf/QXRTFColorTable.h"
#include "rtf/QXRTFDocProperties.h"
#include "rtf/QXRTFFontTable.h"
#include "rtf/QXRTFInput.h"
#include "rtf/QXRTFKeywords.h"
#include "rtf/QXRTFLists.h"
#include "rtf/QXRTFPendingText.h"
#include "rtf/QXRTFPicture.h"
#include "rtf/QXRTFReaderState.h"
#include "rtf/QXRTFStyleSheet.h"
#include "rtf/QXRTFTextCollector.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

class TQXRTFReader;

// The text of a report is valid during the call only (it may be the input's own bytes).
using TQXRTFNewTextEvent =
    std::function<void(TQXRTFReader& Sender, std::string_view Text, TQXRTFTextPosition Position)>;
using TQXRTFNewUnicodeTextEvent = std::function<void(TQXRTFReader& Sender, std::u16string_view Text,
                                                     TQXRTFTextPosition Position)>;
// RTFPicture is null for a linked picture; the handler takes Graphic (moves it out) when it
// sets Inserted.
using TQXRTFNewPictureEvent = std::function<void(
    TQXRTFReader& Sender, TQXRTFPicture* RTFPicture, std::unique_ptr<TQXGraphic>& Graphic,
    TQXRTFTextPosition Position, const std::u16string& FileName, bool& Inserted)>;
using TQXRTFNewObjectEvent = std::function<void(TQXRTFReader& Sender, TQXRTFObject& RTFObject,
                                                TQXRTFTextPosition Position, bool& Inserted)>;
using TQXRTFNotifyEvent = std::function<void(TQXRTFReader& Sender)>;
// Processed is true on entry; a handler refuses a table end by clearing it.
using TQXRTFTableEvent =
    std::function<void(TQXRTFReader& Sender, TQXRTFTableEventKind WhatHappens, bool& Processed)>;
// Supported is false on entry; a handler that reads the header or footer sets it.
using TQXRTFHeaderFooterEvent = std::function<void(
    TQXRTFReader& Sender, TQXRTFHeaderFooterType HFType, bool Starting, bool& Supported)>;
using TQXRTFNoteEvent = std::function<void(TQXRTFReader& Sender, TQXRTFNoteEventType What,
                                           TQXRTFTextPosition Position)>;
// Answers a linked picture: a Graphic, or Invalid with a placeholder Graphic.
using TQXRTFImportPictureEvent =
    std::function<void(TQXRTFReader& Sender, const std::u16string& Location,
                       std::unique_ptr<TQXGraphic>& Graphic, bool& Invalid)>;
// May give Text for a keyword (its bytes are read as characters) and cancel its handling.
using TQXRTFTranslateKeywordEvent =
    std::function<void(TQXRTFReader& Sender, std::string_view Keyword, int32_t Param, bool fParam,
                       std::string& Text, bool& DoDefault)>;
using TQXRTFProgressEvent =
    std::function<void(TQXRTFReader& Sender, TQXRTFProgressStage Stage, int PercentDone)>;
using TQXRTFBookmarkEvent =
    std::function<void(TQXRTFReader& Sender, const std::u16string& BookmarkName)>;
using TQXRTFNewSeqEvent = std::function<void(
    TQXRTFReader& Sender, TQXRTFTextPosition Position, const std::u16string& SeqName,
    TQXRTFSeqType NumberingType, bool Reset, int32_t StartFrom)>;
// The extension hook for keywords the reader does not know, in normal text: a handler that
// parses Keyword into the character properties sets Claimed.
using TQXRTFCharKeywordEvent =
    std::function<void(TQXRTFReader& Sender, TQXRTFCharProperties& CharProps,
                       std::string_view Keyword, int32_t Param, bool fParam, bool& Claimed)>;

// Turns an RTF byte stream into events (text runs with their position, pictures, objects,
// table structure, notes, headers and footers, bookmarks, sequence fields, page breaks) while
// keeping the current formatting and the document's tables for the handlers to read. Every '{'
// saves the group state on an explicit stack and every '}' restores it; a read never fails by
// exception and always ends with an error code.
class TQXRTFReader {
public:
  TQXRTFReader();
  TQXRTFReader(const TQXRTFReader&) = delete;
  TQXRTFReader& operator=(const TQXRTFReader&) = delete;
  ~TQXRTFReader();

  TQXRTFErrorCode ReadFromFile(const std::string& FileName);
  // From the stream's current position to its end.
  TQXRTFErrorCode ReadFromStream(std::istream& Stream);
  TQXRTFErrorCode ReadFromBytes(std::string_view Bytes);
  // Resets the tables, the state stack and the pending text (every read starts with it).
  void Clear();

  std::u16string AnsiToUnicode(std::string_view Text, int CodePage) const;
  // UTF-16 text in the document's code page (\ansicpg), '?' for missing characters.
  std::string UnicodeToAnsi(std::u16string_view Text) const;
  // The code page of the current font's character set.
  int GetCurrentCodePage() const;
  // The code page of the text OnNewText reports now: the current one, or the system code page
  // for fonts whose text is converted to it first (character sets 254 and 77).
  int GetTextCodePage() const;

  static std::u16string GetFieldCommandValue(std::u16string_view Instruction);
  static std::u16string GetFieldCommandValueEx(std::u16string_view Instruction, size_t& StartIndex,
                                               size_t& Len, bool IgnorePrefixes);

  // What handlers read while an event is raised.
  const TQXRTFReaderState& RTFState() const { return *FRTFState; }
  // The states of the enclosing groups, outermost first.
  std::span<const TQXRTFReaderState> SavedStates() const {
    return std::span(SaveList.data(), cGroup);
  }
  const TQXRTFDocProperties& DocProps() const { return FDocProps; }
  const TQXRTFFontTable& FontTable() const { return FFontTable; }
  const TQXRTFColorTable& ColorTable() const { return FColorTable; }
  const TQXRTFStyleSheet& StyleSheet() const { return FStyleSheet; }
  const TQXRTFListTable97& ListTable() const { return FListTable; }
  const TQXRTFListOverrideTable97& ListOverrideTable() const { return FListOverrideTable; }
  const TQXRTFMarkerProperties* MarkerProps() const {
    return FMarkerProps ? &*FMarkerProps : nullptr;
  }
  int32_t CurrentNestingLevel() const { return FCurrentNestingLevel; }
  // A cell's paragraph end is being reported.
  bool EndingCell() const { return FEndingCell; }

  // Settings.
  int DefCodePage = 0; // 0: the system code page
  bool TabAsSeparateChar = false;
  std::string BasePath;  // folder of relative linked picture names (UTF-8)
  int PixelsPerInch = 0; // of pixel-sized metafiles; 0: StylePixelsPerInch, then the screen's
  TQXRTFHighlight ConvertHighlight = rtf_hl_FixedColors;
  bool ExtractMetafileBitmaps = true;

  // Events, in the order of their declaration.
  TQXRTFNewTextEvent OnNewText;
  TQXRTFNewUnicodeTextEvent OnNewUnicodeText;
  TQXRTFNewPictureEvent OnNewPicture;
  TQXRTFNewObjectEvent OnNewObject;
  TQXRTFNotifyEvent OnUpdateMarker;
  TQXRTFTableEvent OnTable;
  TQXRTFNotifyEvent OnRequiredPageBreak;
  TQXRTFHeaderFooterEvent OnHeaderFooter;
  TQXRTFNoteEvent OnNote;
  TQXRTFImportPictureEvent OnImportPicture;
  TQXRTFTranslateKeywordEvent OnTranslateKeyword;
  TQXRTFProgressEvent OnProgress;
  TQXRTFNotifyEvent OnEndParsing;
  TQXRTFBookmarkEvent OnBookmarkStart;
  TQXRTFNewSeqEvent OnNewSeq;
  TQXRTFNotifyEvent OnStyleSheet;
  TQXRTFCharKeywordEvent OnCharKeyword;

  // Sorts the current paragraph's tab stops and finds its list override (FListOverrideIndex),
  // as before each report: for a handler that reads the paragraph between reports.
  void FinalizeParaProps();

  // Deepest group nesting kept; a deeper group ends the read with rtf_ec_StackOverflow.
  static constexpr size_t MaxGroupDepth = 1024;
  // Deepest table nesting \itap may ask for.
  static constexpr int32_t MaxTableNesting = 32;

private:
  // QXRTFReader.cpp: reading, groups and keywords.
  TQXRTFErrorCode Read(TQXRTFInput& Input);
  TQXRTFErrorCode Parse();
  TQXRTFErrorCode FinishInput(bool Complete);
  TQXRTFErrorCode PushState();
  size_t GroupDepth() const { return cGroup; }
  TQXRTFErrorCode ParseKeyword();
  TQXRTFErrorCode ParseKeywordAcrossBlocks();
  TQXRTFErrorCode TranslateKeyword(std::string_view Keyword, int32_t Param, bool HasParam,
                                   bool& DoDefault);
  TQXRTFErrorCode DispatchKeyword(std::string_view Keyword, int32_t Param, bool HasParam);
  TQXRTFErrorCode ParseSpecial(int Code, int32_t Param);
  TQXRTFErrorCode ParseRaw(unsigned char Byte);
  TQXRTFErrorCode ParseHexByte();
  TQXRTFErrorCode ParseHexDigit(unsigned char Byte);
  // The byte of a complete \'hh escape; reading goes on in the normal mode.
  TQXRTFErrorCode HandleHexByte(int Value);
  // The Count bytes of data after \bin.
  TQXRTFErrorCode ParseBinary(int32_t Count);
  void StartProgress();
  void ReportProgress();
  // Runs a handler; an exception it raises makes the read end with rtf_ec_Aborted.
  template <typename TEvent, typename... TArgs>
  void Fire(const TEvent& Event, TArgs&&... Args);

  // QXRTFReaderText.cpp: characters, text runs and code pages.
  TQXRTFErrorCode HandleChars(std::string_view Bytes);
  // A run of text of the input's current block.
  TQXRTFErrorCode HandleRun(std::string_view Bytes);
  TQXRTFErrorCode HandleCharKeyword(unsigned char Byte);
  TQXRTFErrorCode HandleWideChar(char16_t Char, unsigned char Fallback);
  TQXRTFErrorCode HandleUnicode(int32_t Param);
  void AppendText(std::string_view Bytes);
  // Text without line breaks or separate tabs; Lasting: its bytes stay valid until the read
  // ends, so that they need not be copied.
  void AppendPlainText(std::string_view Bytes, bool Lasting) {
    if (!TextW.empty())
      ReportUnicodeText();
    if (Lasting)
      Text.AppendLasting(Bytes);
    else
      Text.Append(Bytes);
  }
  void AppendUnicodeText(char16_t Char);
  void AppendCollectedUnicode(char16_t Char);
  // Reports the pending text, if any, with the current position (a formatting change).
  void FlushText() {
    if (!Text.empty())
      ReportText();
    else if (!TextW.empty())
      ReportUnicodeText();
  }
  void ReportParagraphEnd(TQXRTFTextPosition Next);
  void ReportText();
  void ReportUnicodeText();
  // Text is reported in its paragraph's final formatting and at its table level: most text
  // needs neither, so the check is inline and the work is not.
  void BeforeReport() {
    if (FSectionEnded)
      StartSection();
    const TQXRTFParaProperties& Para = *FRTFState->FParaProps;
    if (!Para.FTabs.empty() || Para.FListOverrideNumber >= 0 || Para.FListOverrideIndex >= 0 ||
        Para.TableLevel() != FCurrentNestingLevel)
      SettleParagraph();
  }
  void SettleParagraph();
  // The main text's first text after a section's end: a section that starts on a new page
  // (the default; also on the next even or odd page) asks for a page break before it.
  void StartSection();
  bool FSectionEnded = false;
  bool IsCollectingDestination() const;
  bool IsMarkerSymbolFont() const;
  // The code page of a list level's text: its own font's, once it has one; else the document's,
  // in which writers put level texts (not the font of the text around the list table).
  int LevelTextCodePage() const;
  // The list level being read: the list table's last, or an override's format of a level.
  const TQXRTFListLevel97* ReadingListLevel() const;
  TQXRTFListLevel97* ReadingListLevel() {
    return const_cast<TQXRTFListLevel97*>(std::as_const(*this).ReadingListLevel());
  }
  int DefaultCodePage() const;
  // When Run, just read, ends with the lead byte of a double-byte character, reads its trail
  // byte.
  TQXRTFErrorCode CompleteRawLeadByte(std::string_view Run) {
    // Lead bytes of every double-byte code page are 0x81 or above.
    constexpr unsigned char LowestLeadByte = 0x81;
    return static_cast<unsigned char>(Run.back()) >= LowestLeadByte
               ? CompleteRawLeadByteInCodePage(Run)
               : rtf_ec_OK;
  }
  TQXRTFErrorCode CompleteRawLeadByteInCodePage(std::string_view Run);

  // QXRTFReaderDestinations.cpp: destinations and the end of groups.
  TQXRTFErrorCode ChangeDest(TQXRTFDestCode Code);
  void SkipDestination() { FRTFState->rds = rdsSkip; }
  void StartCollecting(TRTFrds Destination);
  void StartHeaderFooter(TQXRTFHeaderFooterType Kind);
  void StartNote();
  void StartField();
  TQXRTFErrorCode PopState();
  void EndDestination(TRTFrds Destination);
  void EndHeaderFooter();
  void EndNote();
  void EndFields(size_t Depth);
  void EndStyleSheetEntry();
  void EndInfo(std::u16string& Property);

  // QXRTFReaderKeywordProperties.cpp: property keywords.
  TQXRTFErrorCode ApplyProperty(int Code, int32_t Value);
  TQXRTFErrorCode ApplyGeneral(int Code, int32_t Value);
  void ApplyCharProperty(int Code, int32_t Value);
  void ApplyParaProperty(int Code, int32_t Value);
  void ApplyBorderProperty(int Code, int32_t Value);
  void ApplyDocProperty(int Code, int32_t Value);
  void ApplySectProperty(int Code, int32_t Value);
  void ApplyTextProperty(int Code, int32_t Value);
  void ApplyStyleProperty(int Code, int32_t Value);
  void ApplyStyleEntryProperty(int Code, int32_t Value);
  void ApplyFontTableProperty(int Code, int32_t Value);
  void ApplyColorTableProperty(int Code, int32_t Value);
  std::optional<TColor> TableColor(int32_t Index) const;
  std::optional<TColor> BackgroundColor(int32_t Index) const;
  int32_t FontIndexOf(int32_t Number) const;
  void SetDefaultFont(int32_t Number);
  void CompleteFontName();

  // QXRTFReaderTables.cpp: table keywords and table events.
  void ApplyTableProperty(int Code, int32_t Value);
  void ApplyRowPadding(int Code, int32_t Value);
  void EndCell();
  void EndRow();
  void AdjustNesting();
  void CloseTables(int32_t Level);
  bool FireTable(TQXRTFTableEventKind Kind);

  // QXRTFReaderPictures.cpp: pictures and objects.
  void StartPicture();
  void ApplyPictureProperty(int Code, int32_t Value);
  void ApplyObjectProperty(int Code, int32_t Value);
  TQXRTFErrorCode AppendHexData(std::string_view Bytes, std::string& Data, bool Strict);
  void AppendBinaryData(std::string_view Bytes);
  void EndPicture();
  void EndObjectData();
  bool OfferPicture(TQXRTFPicture* Picture, std::unique_ptr<TQXGraphic>& Graphic,
                    const std::u16string& FileName);

  // QXRTFReaderLists.cpp: old-style numbering and list tables.
  void ApplyNumberingProperty(int Code, int32_t Value);
  void ApplyListProperty(int Code, int32_t Value);
  void ApplyListLevelProperty(int Code, int32_t Value);
  void ApplyOverrideProperty(int Code, int32_t Value);
  void ApplyOverrideLevelProperty(int Code, int32_t Value);
  void EndLevelText();
  void EndLevelNumbers();
  void EndMarkerText(std::string& Text);

  // QXRTFReaderFields.cpp: field instructions.
  TQXRTFField* InstructionField() const;
  void EndFieldInstruction();
  void IncludePicture(TQXRTFField& Field, std::u16string_view Instruction);
  std::unique_ptr<TQXGraphic> ImportPicture(const std::u16string& Name,
                                            std::unique_ptr<TQXGraphic>& Placeholder);
  void InsertSymbol(TQXRTFField& Field, std::u16string_view Arguments);
  void InsertSeq(TQXRTFField& Field, std::u16string_view Instruction,
                 std::u16string_view Arguments);
  // A field nested in a button's instruction is its text, apart from the name before it even
  // when no space stands between them.
  void SeparateButtonText(TQXRTFField* Button);
  // Text a field shows, into the destination around the field, as a result would be.
  void AppendFieldText(std::u16string_view Text);
  void InsertButtonText(TQXRTFField& Field, std::u16string_view Text);
  void EndField(TQXRTFField& Field);

  TQXRTFInput* FInput = nullptr;
  TQXRTFPendingText Text; // pending 8-bit text
  std::u16string TextW;   // pending UTF-16 text
  TQXRTFStyleSheet FStyleSheet;
  TQXRTFFontTable FFontTable;
  TQXRTFColorTable FColorTable;
  TQXRTFListTable97 FListTable;
  bool FLevelOfOverride = false; // the level being read is an override's format
  TQXRTFListOverrideTable97 FListOverrideTable;
  // The states of the open groups, outermost first, then the current state at cGroup: '{' copies
  // it into the next slot, '}' goes back one. Slots beyond cGroup are kept for reuse and never
  // read.
  std::vector<TQXRTFReaderState> SaveList;
  size_t cGroup = 0;                      // group depth
  TQXRTFReaderState* FRTFState = nullptr; // &SaveList[cGroup]
  bool fSkipDestIfUnk = false;            // the last keyword was \*
  int PicHexVal = 0;                      // high nibble of a half-assembled data byte
  bool PicHexStrt = true;                 // the next data digit is a high nibble
  int FHexVal = 0;                        // the same for \'hh
  bool FHexStrt = true;
  int32_t SkipNext = 0; // characters still to drop after \u
  TQXRTFDocProperties FDocProps;
  std::unique_ptr<TQXRTFPicture> FPicture;
  std::unique_ptr<TQXRTFObject> FObject;
  size_t FPictureDepth = 0, FObjectDepth = 0; // group depth of the states that opened them
  std::optional<TQXRTFMarkerProperties> FMarkerProps;
  int32_t FCodePage = 0;             // \ansicpg, 0 when not given
  int32_t FCharacterSetCodePage = 0; // of \mac, \pc or \pca, 0 for \ansi or none
  TQXRTFTextPosition Position = rtf_ts_NewPara;
  int32_t FCurrentNestingLevel = 0;
  std::array<bool, RTFHeaderFooterKindCount> FHFRead{};
  bool ShpPictInserted = false;
  bool ObjectInserted = false;
  bool FEndingCell = false;
  bool FShapeTextRead = false;                       // the current shape's text box was read
  std::vector<std::unique_ptr<TQXRTFField>> FFields; // open fields, outermost first
  TQXRTFTextCollector FDestText;                     // text of the destination being collected
  std::string FDestBytes;        // the same as 8-bit text, for numbering and level texts
  TQXRTFTextCollector FFontName; // name of the last font of the font table
  bool FFontNameEnded = false;   // its ';' was read
  int32_t FStyleEntryIndex = -1; // the style-sheet entry being read
  bool FAborted = false;         // a handler raised an exception
  bool FHeaderless = false;      // content came before the first group
  int FLastPercent = -1;
};

template <typename TEvent, typename... TArgs>
void TQXRTFReader::Fire(const TEvent& Event, TArgs&&... Args) {
  if (!Event)
    return;
  try {
    Event(*this, std::forward<TArgs>(Args)...);
  } catch (...) {
    FAborted = true;
    throw;
  }
}

} // namespace quire
