#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/QXIndexedItems.h"

namespace quire {

class TQXMarkerItemInfo;
class TQXStyle;
class TQXListLevel;

// The list markers of a document in document order, nested documents included, so that
// numbering runs through the whole document. It refers to the markers, which their documents
// own; a previous-markers list restored from a file owns its markers instead.
class TQXMarkerList : public TQXIndexedItems<TQXMarkerItemInfo> {
public:
  TQXMarkerList();
  TQXMarkerList(const TQXMarkerList&) = delete;
  TQXMarkerList& operator=(const TQXMarkerList&) = delete;
  ~TQXMarkerList();

  // Inserts Marker right after AfterMe (first when AfterMe is null or not in the list) and
  // returns its position.
  int InsertAfter(TQXMarkerItemInfo& Marker, const TQXMarkerItemInfo* AfterMe);
  // Removes the markers (skipping those not in the list) and returns the first position they
  // left, Count() when none was in it.
  int Delete(const std::vector<TQXMarkerItemInfo*>& Markers);

  // The counters and display texts of the markers of the list of the marker at StartFrom,
  // from there to the end.
  void RecalcCounters(int StartFrom, const TQXStyle* Style);
  // The same for the markers of list ListNo (a marker of that list may have left StartFrom).
  void RecalcListCounters(int StartFrom, int ListNo, const TQXStyle* Style);
  // Every marker's display text again, after list styles changed.
  void RecalcDisplayStrings(const TQXStyle* Style);

  // The parent of Marker, the marker at Index of this list: the nearest earlier marker of its
  // list on an outer level, in this list and then in the previous-markers list.
  bool FindParentMarker(int Index, const TQXMarkerItemInfo& Marker, int& ParentIndex,
                        const TQXMarkerList*& ParentList) const;

  // Markers of an earlier part of the document (from a file's list counters block); null when
  // there are none.
  TQXMarkerList* PrevMarkerList() const { return FPrevMarkerList.get(); }
  // The list counters block, binary or hexadecimal: a reserved 32-bit value, a 32-bit count,
  // then per marker its list, level, reset flag (one byte), start value and counter, all
  // little-endian. It replaces the previous-markers list; false (changing nothing) for a block
  // shorter than its count says.
  bool LoadBinary(std::string_view Block);
  bool LoadText(std::string_view Hex);

  // The level record of a marker: none without a list or level; beyond the last level, the last.
  static const TQXListLevel* GetLevelInfo(const TQXMarkerItemInfo& Marker, const TQXStyle* Style);

private:
  int ComputeCounter(int Index, const TQXStyle* Style) const;
  void ComputeDisplayString(int Index, const TQXStyle* Style) const;

  std::vector<std::unique_ptr<TQXMarkerItemInfo>> FOwned; // a previous-markers list's markers
  std::unique_ptr<TQXMarkerList> FPrevMarkerList;
};

} // namespace quire
