#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layout/QXDrawLineInfo.h"

namespace quire {

class TCustomQXItemInfo;
class TQXFloatingDrawItems;

// The drawing items of a document in reading order, owned. A deletion gap lets partial
// reformatting free a range and refill its slots without shifting the rest of the list: while
// a gap is open, every insertion goes exactly at its start.
class TQXDrawLines {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // The drawing item at i; an index out of bounds, or of an empty slot of the gap, throws.
  const TQXDrawLineInfo& operator[](int i) const { return *FItems[Checked(i)]; }
  TQXDrawLineInfo& operator[](int i) { return *FItems[Checked(i)]; }
  // Null for an empty slot of the gap.
  const TQXDrawLineInfo* Get(int i) const { return FItems[CheckedIndex(i)].get(); }
  TQXDrawLineInfo* Get(int i) { return FItems[CheckedIndex(i)].get(); }

  void Add(std::unique_ptr<TQXDrawLineInfo> Item) { Insert(Count(), std::move(Item)); }
  // With a gap open, Index must be the gap's start; the item fills its first slot.
  void Insert(int Index, std::unique_ptr<TQXDrawLineInfo> Item);
  // Frees one drawing item; with a gap open, the item must be just before it and the gap
  // widens backwards over its slot.
  void Delete(int Index);
  void Clear();
  // Drawing items First..Last make one line from Top to Bottom: each whose class stores them
  // keeps how far the line reaches above and below it (negative where it stands out of it).
  void SetLineExtent(int First, int Last, int32_t Top, int32_t Bottom);

  // Frees Index1..Index2 and opens the gap over their slots (an empty range opens an empty gap
  // at Index1).
  void MarkForDelete(int Index1, int Index2);
  // Frees the Count drawing items right after the gap and widens it over their slots.
  void ExtendMarked(int Count);
  // Removes the slots left empty and closes the gap.
  void DeleteMarked();
  bool GapOpen() const { return FGapOpen; }
  int StartDeletedIndex() const { return FStartDeletedIndex; }
  int DeletedCount() const { return FDeletedCount; }

  // Searches for floats: the first drawing item, walking back from DItemNo, of the first line
  // not laid out around floats from above (no float before it reaches below it); the floats
  // crossing the top of drawing item DItemNo; those crossing Y, walking back from DItemNo.
  int FindFirstFloatingAboveDrawItem(int DItemNo) const;
  void AssignFloatingAboveDrawItem(int DItemNo, TQXFloatingDrawItems& Floats) const;
  void AssignFloatingCrossingY(int32_t Y, int DItemNo, TQXFloatingDrawItems& Floats) const;

  // The drawing item's text in storage form: characters Offs..Offs+Length-1 of the item's text,
  // two bytes each for UTF-16 items.
  std::string GetString(int Index,
                        const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items) const;
  // Count characters from the 1-based From of the drawing item's text.
  std::string GetSubString(int Index, const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items,
                           int From, int CharCount) const;
  // The drawing item's text from its 1-based character From to its end.
  std::string GetRightString(int Index,
                             const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items,
                             int From) const;

private:
  // i itself, when it is the index of a slot (filled, for Checked).
  int CheckedIndex(int i) const {
    if (i < 0 || i >= Count())
      ThrowOutOfBounds();
    return i;
  }
  int Checked(int i) const {
    if (!FItems[CheckedIndex(i)])
      ThrowInGap();
    return i;
  }
  [[noreturn]] static void ThrowOutOfBounds();
  [[noreturn]] static void ThrowInGap();

  std::vector<std::unique_ptr<TQXDrawLineInfo>> FItems;
  bool FGapOpen = false;
  int FStartDeletedIndex = 0;
  int FDeletedCount = 0;
};

} // namespace quire
