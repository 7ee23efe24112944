#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/QXColor.h"
#include "core/QXBackground.h"
#include "core/QXItemInfo.h"
#include "core/QXLayoutInfo.h"
#include "qxf/QXFLineReader.h"
#include "qxf/QXFReadContext.h"

namespace quire {

class TCustomQXData;
class TQXStyle;
class TQXFHeaderParser;

// Where and how a QXF stream is read into a document.
struct TQXFReadTarget {
  int Index = 0;         // items are inserted before this one
  bool FullLoad = false; // styles, background, layout and document data may be replaced
  bool Append = false;   // the first item is placed by AppendParaNo
  int AppendParaNo = -1;
  TColor* Color = nullptr;
  TQXBackground* Background = nullptr;
  TQXLayoutInfo* Layout = nullptr;
};

// Reads one QXF stream into a document: records of one header line and DataCount data lines,
// framed as text, binary or UTF-16 lines. Items read before a failure stay in the document.
class TQXFReader {
public:
  TQXFReader(TCustomQXData& Data, const TQXFReadTarget& Target);
  TQXFReader(const TQXFReader&) = delete;
  TQXFReader& operator=(const TQXFReader&) = delete;
  ~TQXFReader();

  bool Read(std::string_view Stream);

private:
  enum TState : uint8_t { rstHeader, rstData, rstSkip };

  // The record being read.
  struct THeader {
    int32_t StyleNo = 0;
    int32_t ParaNo = 0;
    int32_t ExtraValue = 0;
    TQXItemOptions ItemOptions;
    std::u16string Tag;
    bool RaiseEvent = false, PersistentCheckpoint = false;
    std::unique_ptr<TCustomQXItemInfo> Item; // a non-text item, or the template of text lines
    int32_t BackgroundStyle = 0;
    TColor BackgroundColor = clNone;
    std::string ClassName; // of a background picture
  };

  bool ReadLine(std::string_view Line);
  bool ReadHeader(std::string_view Line);
  bool ReadVersion(TQXFHeaderParser& Parser);
  bool ReadKindTail(TQXFHeaderParser& Parser);
  bool StartRecord();
  bool ReadDataLine(std::string_view Line);
  void SkipLine();
  bool EndDataLine();

  bool TranslateTextStyle(int32_t& StyleNo) const;
  bool TranslateParaNo(int32_t& ParaNo) const;
  // A style number through Mapping and into the sheet's range; nullopt when it must fail.
  std::optional<int32_t>
  TranslateStyle(int32_t No, const std::optional<std::vector<int32_t>>& Mapping, int Count) const;

  bool AddTextLine(std::string_view Line);
  std::string TextContent(std::string_view Line, TCustomQXItemInfo& Item);
  bool AddNonTextItem(std::unique_ptr<TCustomQXItemInfo> Item);
  // A marker's list through the list mapping, and its level into that list's levels.
  void TranslateMarker(TCustomQXItemInfo& Item);
  void PlaceItem(TCustomQXItemInfo& Item, int32_t HeaderParaNo);
  void InsertItem(std::string Text, std::unique_ptr<TCustomQXItemInfo> Item);
  void Finish(bool Succeeded);

  // Document-level records, the background and the checkpoint record.
  bool ReadDocumentLine(std::string_view Line);
  bool ReadStyleRecord(std::string_view Block);
  bool ReadLayout(std::string_view Block);
  // The list counters block (binary, or hexadecimal in text files).
  bool ReadListCounters(std::string_view Line);
  bool ReadSubDocument(std::string_view Stream);
  void ReadParameterLine(std::string_view Line);
  bool ReadBackgroundLine(std::string_view Line);
  void ReadCheckpointLine(std::string_view Line);
  std::string Payload(std::string_view Line) const;
  // A list number through the list style mapping (when ThroughMapping) and into the sheet's
  // range: -1 (no list) stays, anything out of range becomes 0, or -1 without list styles.
  int32_t MapListNo(int32_t ListNo, bool ThroughMapping = true) const;

  TCustomQXData& FData;
  TQXStyle* FSheet;
  TQXFReadTarget FTarget;
  TQXFReadMode FMode = rmText;
  TState FState = rstHeader;
  TQXFReadContext FContext;
  THeader FHeader;
  int FVersion = 1, FSubVersion = 0;
  int FIndex;             // where the next item goes
  bool FFirstItem = true; // no item read yet
  int FLastItemNo = -1;   // the last item read
  bool FStyleNameUsed = false, FParaNameUsed = false;
  std::optional<std::vector<int32_t>> FTextMapping, FParaMapping, FListMapping;
  std::u16string FSubDocumentName;
  // A trailing checkpoint the document had before an insertion in its middle: it stays
  // trailing, so it waits outside while the items are read.
  std::unique_ptr<TQXCPInfo> FStashedCheckpoint;
};

} // namespace quire
