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
//
// The list is kept in blocks of a few hundred drawing items. Moving every drawing item from
// one index on down and renumbering their items (after an edit changed a paragraph's height or
// the item count) touches the drawing items of one block and records the move on the blocks
// after it; a block applies what was recorded when one of its drawing items is next reached. So
// an edit costs the same in a long document as in a short one, and every reader sees the moved
// values.
class TQXDrawLines {
public:
  static constexpr int DefaultBlockSize = 256;
  // BlockSize drawing items are appended to a block before the next begins; a block that
  // insertions grow to twice that splits.
  explicit TQXDrawLines(int BlockSize = DefaultBlockSize);

  int Count() const { return FCount; }
  // The drawing item at i; an index out of bounds, or of an empty slot of the gap, throws.
  const TQXDrawLineInfo& operator[](int i) const { return *Checked(i); }
  TQXDrawLineInfo& operator[](int i) { return *Checked(i); }
  // Null for an empty slot of the gap.
  const TQXDrawLineInfo* Get(int i) const { return Slot(i).get(); }
  TQXDrawLineInfo* Get(int i) { return Slot(i).get(); }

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
  // Moves every drawing item from From on down by Dy (floats with their rectangles) and adds
  // ItemsInserted to its item number.
  void ShiftFrom(int From, int32_t Dy, int ItemsInserted);
  // The first drawing item of item ItemNo, -1 when it has none (it is hidden, or not formatted).
  // Drawing items follow their items' order, so it is searched for; not while a gap is open.
  int FirstOfItem(int ItemNo) const;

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

  // Lines: the first drawing item of the line holding d, one past the last of the line starting
  // at First, and the top and bottom of that line over its drawing items with their extra space
  // above and below.
  int LineStart(int d) const;
  int LineEnd(int First) const;
  int32_t LineTop(int First) const;
  int32_t LineBottom(int First) const;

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
  using TSlot = std::unique_ptr<TQXDrawLineInfo>;
  struct TBlock {
    std::vector<TSlot> Slots;
    int First = 0; // the index of its first slot in the list
    // Recorded moves not applied to its drawing items yet.
    int64_t PendingDy = 0;
    int32_t PendingItemNo = 0;
  };

  // The block holding slot i (0 <= i < Count()), its recorded moves applied: the block used
  // last, when it holds i and has none, else found.
  TBlock& BlockOf(int i) const {
    TBlock& Last = FBlocks[FLastBlock];
    if (i >= Last.First && i - Last.First < static_cast<int>(Last.Slots.size()) &&
        Last.PendingDy == 0 && Last.PendingItemNo == 0)
      return Last;
    return FindBlockOf(i);
  }
  TBlock& FindBlockOf(int i) const;
  size_t FindBlock(int i) const;
  static void Move(TQXDrawLineInfo& D, int64_t Dy, int32_t ItemsInserted);
  static void ApplyPending(TBlock& Block);
  // The slot at i; an index out of bounds throws.
  TSlot& Slot(int i) const {
    if (i < 0 || i >= FCount)
      ThrowOutOfBounds();
    TBlock& Block = BlockOf(i);
    return Block.Slots[static_cast<size_t>(i - Block.First)];
  }
  TQXDrawLineInfo* Checked(int i) const {
    TQXDrawLineInfo* D = Slot(i).get();
    if (!D)
      ThrowInGap();
    return D;
  }
  // Inserts a slot at Index, or removes Count slots from Index, renumbering the blocks after.
  void InsertSlot(int Index, TSlot Item);
  void EraseSlots(int Index, int Count);
  void Renumber(size_t FromBlock);
  // The item number of the block's last drawing item with its recorded moves, for searching
  // without applying them.
  static int32_t LastItemNo(const TBlock& Block);
  [[noreturn]] static void ThrowOutOfBounds();
  [[noreturn]] static void ThrowInGap();

  int FBlockSize;
  // Mutable: reading a drawing item applies its block's recorded moves, and remembers the block.
  mutable std::vector<TBlock> FBlocks;
  mutable size_t FLastBlock = 0;
  int FCount = 0;
  bool FGapOpen = false;
  int FStartDeletedIndex = 0;
  int FDeletedCount = 0;
};

} // namespace quire
