// Feeds arbitrary bytes to the RTF reader with a handler on every event that reads what the
// event carries (text, pictures and their bytes, objects, the current formatting and tables),
// accepting every picture and object, every header and footer, and refusing some table ends;
// then reads the same bytes into a document with the page editor's settings, or with the
// closest styles and 8-bit text where it fits, and checks the document's invariants.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "platform/QXHeadlessPlatform.h"
#include "rtf/QXRTFReader.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// A sum over everything the events expose, so that no read can be optimised away.
struct TQXTouch {
  uint64_t Sum = 0;

  void Bytes(std::string_view Data) {
    for (unsigned char c : Data)
      Sum = Sum * 31 + c;
  }
  void Text(std::u16string_view Data) {
    for (char16_t c : Data)
      Sum = Sum * 31 + c;
  }
  void State(const TQXRTFReader& Reader) {
    const TQXRTFReaderState& State = Reader.RTFState();
    const TQXRTFCharProperties& Char = State.FCharProps;
    Sum += static_cast<uint64_t>(Char.FSizeDouble) + Char.FColor + Char.FBackColor + Char.FStyle;
    if (const TQXRTFFont* Font = Reader.FontTable().At(Char.FFontIndex))
      Text(Font->Name);
    const TQXRTFParaProperties& Para = *State.FParaProps;
    Sum += static_cast<uint64_t>(Para.FLeftIndentTw) + Para.FTabs.size() + Para.TableLevel();
    if (Para.FListOverrideIndex >= 0)
      Sum += Reader.ListOverrideTable()
                 .Items()
                 .at(static_cast<size_t>(Para.FListOverrideIndex))
                 .FListId;
    if (Para.FStyleSheetIndex >= 0)
      Text(Reader.StyleSheet().Items().at(static_cast<size_t>(Para.FStyleSheetIndex)).FName);
    Text(State.FieldCode());
    for (const TQXRTFCellProperties& Cell : State.FRowProps->FCells)
      Sum += static_cast<uint64_t>(Cell.FRightBoundaryTw);
  }
};

void Connect(TQXRTFReader& Reader, TQXTouch& Touch) {
  Reader.OnNewText = [&](TQXRTFReader& R, std::string_view Text, TQXRTFTextPosition) {
    Touch.Text(R.AnsiToUnicode(Text, R.GetTextCodePage()));
    Touch.State(R);
  };
  Reader.OnNewUnicodeText = [&](TQXRTFReader& R, std::u16string_view Text, TQXRTFTextPosition) {
    Touch.Text(Text);
    Touch.Bytes(R.UnicodeToAnsi(Text));
    Touch.State(R);
  };
  Reader.OnNewPicture = [&](TQXRTFReader& R, TQXRTFPicture* Picture,
                            std::unique_ptr<TQXGraphic>& Graphic, TQXRTFTextPosition,
                            const std::u16string& FileName, bool& Inserted) {
    if (Picture)
      Touch.Bytes(Picture->FData);
    if (Graphic)
      Touch.Bytes(Graphic->Data());
    Touch.Text(FileName);
    Touch.State(R);
    Inserted = Graphic != nullptr;
    Graphic.reset();
  };
  Reader.OnNewObject = [&](TQXRTFReader&, TQXRTFObject& Object, TQXRTFTextPosition,
                           bool& Inserted) {
    Touch.Bytes(Object.FData);
    Inserted = Object.FData.size() % 2 == 0;
  };
  Reader.OnUpdateMarker = [&](TQXRTFReader& R) {
    if (const TQXRTFMarkerProperties* Marker = R.MarkerProps())
      Touch.Bytes(Marker->FTextBefore + Marker->FTextAfter);
  };
  Reader.OnTable = [&](TQXRTFReader& R, TQXRTFTableEventKind Kind, bool& Processed) {
    Touch.State(R);
    Processed = Kind != qxf_tbl_TableEnd || Touch.Sum % 4 != 0;
  };
  Reader.OnRequiredPageBreak = [&](TQXRTFReader&) { ++Touch.Sum; };
  Reader.OnHeaderFooter = [&](TQXRTFReader&, TQXRTFHeaderFooterType Kind, bool, bool& Supported) {
    Touch.Sum += Kind;
    Supported = true;
  };
  Reader.OnNote = [&](TQXRTFReader& R, TQXRTFNoteEventType What, TQXRTFTextPosition) {
    Touch.Sum += What;
    Touch.State(R);
  };
  Reader.OnEndParsing = [&](TQXRTFReader& R) {
    Touch.Text(R.DocProps().FTitle + R.DocProps().FAuthor + R.DocProps().FComments);
    for (const TQXRTFList97& List : R.ListTable().FItems)
      for (const TQXRTFListLevel97& Level : List.FLevels)
        Touch.Text(Level.FTextW);
  };
  Reader.OnBookmarkStart = [&](TQXRTFReader&, const std::u16string& Name) { Touch.Text(Name); };
  Reader.OnNewSeq = [&](TQXRTFReader&, TQXRTFTextPosition, const std::u16string& Name,
                        TQXRTFSeqType Type, bool, int32_t Start) {
    Touch.Text(Name);
    Touch.Sum += Type + static_cast<uint64_t>(Start);
  };
  Reader.OnStyleSheet = [&](TQXRTFReader& R) {
    for (const TQXRTFStyleSheetEntry& Entry : R.StyleSheet().Items())
      Touch.Text(Entry.FName);
  };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Installed = (InstallHeadlessPlatform(), true);
  (void)Installed;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  // Kept across inputs, so that the reads the handlers make have an effect.
  static TQXTouch Touch;
  TQXRTFReader Reader;
  Reader.BasePath = "tests/fixtures/rtf";
  Reader.TabAsSeparateChar = Size % 2 == 0;
  Connect(Reader, Touch);
  Reader.ReadFromBytes(Bytes);
  TQXStyle Sheet;
  TCustomQXData Document(&Sheet);
  TPQXRTFReaderProperties Import;
  if (Size % 3 == 0) {
    Import.TextStyleMode = Import.ParaStyleMode = qxrsUseClosest;
    Import.UnicodeMode = qxruMixed;
    Import.SkipHiddenText = false;
  }
  Import.BasePath = "tests/fixtures/rtf";
  Import.ReadFromBytes(Bytes, Document, false);
  Document.CheckInvariants();
  return 0;
}
