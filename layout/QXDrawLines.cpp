/*
 * Keeps the drawing items in order in blocks of slots, so that inserting, erasing and moving touch
 * few of them. A block knows the index of its first slot and a pending shift, which is added to
 * its items only when the block is next looked up. Reformatting opens a gap with MarkForDelete,
 * fills it from the front through Insert, may widen it with ExtendMarked, and closes it with
 * DeleteMarked. Freed slots stay in place as nulls until they are filled or erased.
 */
#include "layout/QXDrawLines.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "base/QuireError.h"
#include "core/QXItemInfo.h"
#include "layout/QXFloatingDrawItems.h"

namespace quire {

void TQXDrawLines::ThrowOutOfBounds() {
  throw EQuireError("Drawing item index is out of bounds");
}

void TQXDrawLines::ThrowInGap() {
  throw EQuireError("Drawing item index is in the deletion gap");
}

TQXDrawLines::TQXDrawLines(int BlockSize) : FBlockSize(std::max(1, BlockSize)) {}

size_t TQXDrawLines::FindBlock(int i) const {
  // Reading goes forward mostly: the block last used, or the one after it.
  for (size_t b = FLastBlock; b < std::min(FBlocks.size(), FLastBlock + 2); ++b)
    if (i >= FBlocks[b].First && i < FBlocks[b].First + static_cast<int>(FBlocks[b].Slots.size()))
      return b;
  // The block wanted is the one before the first that starts after i: with blocks starting at 0,
  // 512 and 1024, index 600 finds the third and steps back to the second. This relies on no block
  // being empty.
  const auto After = std::upper_bound(FBlocks.begin(), FBlocks.end(), i,
                                      [](int Index, const TBlock& B) { return Index < B.First; });
  return static_cast<size_t>(After - FBlocks.begin()) - 1;
}

// Settles the pending shift before handing the block out, so callers see true positions, and
// remembers the block in FLastBlock for the next search.
TQXDrawLines::TBlock& TQXDrawLines::FindBlockOf(int i) const {
  FLastBlock = FindBlock(i);
  TBlock& Block = FBlocks[FLastBlock];
  if (Block.PendingDy != 0 || Block.PendingItemNo != 0)
    ApplyPending(Block);
  return Block;
}

// A float's own rectangle moves with its mark, or the object would stay behind its line. Dy is 64
// bits wide, so the sums cannot wrap before they are saturated.
void TQXDrawLines::Move(TQXDrawLineInfo& D, int64_t Dy, int32_t ItemsInserted) {
  D.Top = Saturated(D.Top + Dy);
  if (D.IsFloating()) {
    auto& Float = static_cast<TQXFloatingDrawLineInfo&>(D);
    Float.FloatTop = Saturated(Float.FloatTop + Dy);
  }
  D.ItemNo += ItemsInserted;
}

void TQXDrawLines::ApplyPending(TBlock& Block) {
  for (const TSlot& D : Block.Slots)
    if (D)
      Move(*D, Block.PendingDy, Block.PendingItemNo);
  // Zeroed at once, or the next lookup would move the items again.
  Block.PendingDy = 0;
  Block.PendingItemNo = 0;
}

// Counts on from the block before FromBlock, whose own First must already be right.
void TQXDrawLines::Renumber(size_t FromBlock) {
  int First = FromBlock == 0 ? 0
                             : FBlocks[FromBlock - 1].First +
                                   static_cast<int>(FBlocks[FromBlock - 1].Slots.size());
  for (size_t b = FromBlock; b < FBlocks.size(); ++b) {
    FBlocks[b].First = First;
    First += static_cast<int>(FBlocks[b].Slots.size());
  }
}

void TQXDrawLines::InsertSlot(int Index, TSlot Item) {
  if (Index < 0 || Index > FCount)
    ThrowOutOfBounds();
  // A new item comes with its final position, so a shift still pending on the last block is
  // applied first; otherwise it would later move the new item too.
  if (Index == FCount) {
    // Appending: to the last block while it has room, else to a new one.
    if (FBlocks.empty() || static_cast<int>(FBlocks.back().Slots.size()) >= FBlockSize)
      FBlocks.emplace_back().First = FCount;
    else if (FBlocks.back().PendingDy != 0 || FBlocks.back().PendingItemNo != 0)
      ApplyPending(FBlocks.back());
    FBlocks.back().Slots.push_back(std::move(Item));
    ++FCount;
    return;
  }
  TBlock& Block = BlockOf(std::min(Index, FCount - 1));
  Block.Slots.insert(Block.Slots.begin() + (Index - Block.First), std::move(Item));
  ++FCount;
  const size_t b = FLastBlock;
  // A block that reaches twice the block size is cut into two full ones: with a size of 4, the
  // eighth slot leaves 4 and 4. Block must not be used after the insertion into FBlocks, which may
  // move it.
  if (static_cast<int>(Block.Slots.size()) >= 2 * FBlockSize) {
    TBlock Second;
    const auto Middle = Block.Slots.begin() + FBlockSize;
    Second.Slots.assign(std::make_move_iterator(Middle),
                        std::make_move_iterator(Block.Slots.end()));
    Block.Slots.erase(Middle, Block.Slots.end());
    FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(Second));
  }
  Renumber(b + 1);
}

// Erases across blocks while their First values are still the old ones. With blocks of 4, erasing
// 5 from index 2 takes 2 slots of the first block, moves Index to 4, and takes 3 from the start of
// the second. Pending shifts stay with the items that remain.
void TQXDrawLines::EraseSlots(int Index, int Count) {
  size_t b = Count > 0 ? FindBlock(Index) : FBlocks.size();
  const size_t FirstChanged = b;
  for (int Left = Count; Left > 0; ++b) {
    TBlock& Block = FBlocks[b];
    const int From = Index - Block.First;
    const int n = std::min(Left, static_cast<int>(Block.Slots.size()) - From);
    Block.Slots.erase(Block.Slots.begin() + From, Block.Slots.begin() + From + n);
    Left -= n;
    Index += n;
  }
  FCount -= Count;
  // Only the blocks just visited can have become empty; they must go, since the searches and
  // LastItemNo expect a slot in every block.
  FBlocks.erase(std::remove_if(FBlocks.begin() + static_cast<std::ptrdiff_t>(FirstChanged),
                               FBlocks.begin() + static_cast<std::ptrdiff_t>(b),
                               [](const TBlock& Block) { return Block.Slots.empty(); }),
                FBlocks.begin() + static_cast<std::ptrdiff_t>(b));
  FLastBlock = 0;
  Renumber(FirstChanged);
}

// With the gap open, new items first reuse the freed slots and the list grows only when these run
// out: in a gap of 2 at index 3, items 3 and 4 fill it and item 5 is inserted.
void TQXDrawLines::Insert(int Index, std::unique_ptr<TQXDrawLineInfo> Item) {
  if (!FGapOpen) {
    InsertSlot(Index, std::move(Item));
    return;
  }
  assert(Index == FStartDeletedIndex && "insertion outside the deletion gap");
  if (FDeletedCount > 0) {
    Slot(Index) = std::move(Item);
    --FDeletedCount;
  } else {
    InsertSlot(Index, std::move(Item));
  }
  ++FStartDeletedIndex;
}

// With the gap open, this takes back the item inserted last, and its slot joins the gap again.
void TQXDrawLines::Delete(int Index) {
  if (!FGapOpen) {
    EraseSlots(Index, 1);
    return;
  }
  assert(Index == FStartDeletedIndex - 1 && "deletion not just before the deletion gap");
  Slot(Index).reset();
  --FStartDeletedIndex;
  ++FDeletedCount;
}

// Records how far the line reaches beyond each item: for a line from 100 to 130, an item at 110
// that is 15 high gets 10 above and 5 below.
void TQXDrawLines::SetLineExtent(int First, int Last, int32_t Top, int32_t Bottom) {
  for (int i = First; i <= Last; ++i) {
    TQXDrawLineInfo& D = (*this)[i];
    D.SetExtraSpaceAbove(Saturated(int64_t{D.Top} - Top));
    D.SetExtraSpaceBelow(Saturated(int64_t{Bottom} - D.Bottom()));
  }
}

void TQXDrawLines::ShiftFrom(int From, int32_t Dy, int ItemsInserted) {
  if (From >= FCount || (Dy == 0 && ItemsInserted == 0))
    return;
  TBlock& Block = BlockOf(From);
  // Items before From in the same block must stay put, so this block is moved item by item; later
  // blocks move whole and only note the shift.
  for (auto It = Block.Slots.begin() + (From - Block.First); It != Block.Slots.end(); ++It)
    if (*It)
      Move(**It, Dy, ItemsInserted);
  for (size_t b = FLastBlock + 1; b < FBlocks.size(); ++b) {
    FBlocks[b].PendingDy += Dy;
    FBlocks[b].PendingItemNo += ItemsInserted;
  }
}

int32_t TQXDrawLines::LastItemNo(const TBlock& Block) {
  return Block.Slots.back()->ItemNo + Block.PendingItemNo;
}

// Both binary searches need item numbers that never decrease and no null slots, hence the closed
// gap. They add the pending number instead of applying it. An item without drawing items gives -1.
int TQXDrawLines::FirstOfItem(int ItemNo) const {
  assert(!FGapOpen && "searching for an item's drawing items while the gap is open");
  // The first block that reaches the item, then its first drawing item of the item.
  const auto Reaching =
      std::lower_bound(FBlocks.begin(), FBlocks.end(), ItemNo,
                       [](const TBlock& Block, int No) { return LastItemNo(Block) < No; });
  if (Reaching == FBlocks.end())
    return -1;
  const TBlock& Block = *Reaching;
  const auto It = std::lower_bound(
      Block.Slots.begin(), Block.Slots.end(), ItemNo,
      [&Block](const TSlot& D, int No) { return D->ItemNo + Block.PendingItemNo < No; });
  if (It == Block.Slots.end() || (*It)->ItemNo + Block.PendingItemNo != ItemNo)
    return -1;
  return Block.First + static_cast<int>(It - Block.Slots.begin());
}

void TQXDrawLines::Clear() {
  // Freed from the last, the drawing items made next take the memory of the old ones in order.
  for (auto Block = FBlocks.rbegin(); Block != FBlocks.rend(); ++Block)
    for (auto Slot = Block->Slots.rbegin(); Slot != Block->Slots.rend(); ++Slot)
      Slot->reset();
  FBlocks.clear();
  FLastBlock = 0;
  FCount = 0;
  FGapOpen = false;
  FStartDeletedIndex = 0;
  FDeletedCount = 0;
}

// Index2 may be Index1 - 1, which opens an empty gap where Insert adds slots at Index1.
void TQXDrawLines::MarkForDelete(int Index1, int Index2) {
  for (int i = Index1; i <= Index2; ++i)
    Slot(i).reset();
  FGapOpen = true;
  FStartDeletedIndex = Index1;
  FDeletedCount = std::max(0, Index2 - Index1 + 1);
}

void TQXDrawLines::ExtendMarked(int Count) {
  const int From = FStartDeletedIndex + FDeletedCount;
  for (int i = From; i < From + Count; ++i)
    Slot(i).reset();
  FDeletedCount += Count;
}

int TQXDrawLines::LineStart(int d) const {
  while (d > 0 && !(*this)[d].FromNewLine)
    --d;
  return d;
}

// Returns the index one past the line's last item, at least First + 1, so the loops over a line
// run at least once.
int TQXDrawLines::LineEnd(int First) const {
  int End = First + 1;
  while (End < Count() && !(*this)[End].FromNewLine)
    ++End;
  return End;
}

int32_t TQXDrawLines::LineTop(int First) const {
  int32_t Top = std::numeric_limits<int32_t>::max();
  for (int d = First, End = LineEnd(First); d < End; ++d)
    Top = std::min(Top, (*this)[d].BoxTop());
  return Top;
}

int32_t TQXDrawLines::LineBottom(int First) const {
  int32_t Bottom = std::numeric_limits<int32_t>::min();
  for (int d = First, End = LineEnd(First); d < End; ++d)
    Bottom = std::max(Bottom, (*this)[d].BoxBottom());
  return Bottom;
}

// Steps back past lines laid out around floats to the nearest line start that was not, or to 0. If
// lines start at 0, 5 and 9 and the last two used floats, 11 gives 0. An empty list also gives 0.
int TQXDrawLines::FindFirstFloatingAboveDrawItem(int DItemNo) const {
  int i = std::min(DItemNo, Count() - 1);
  while (i > 0 && !((*this)[i].FromNewLine && !(*this)[i].FloatingAboveUsed))
    --i;
  return std::max(i, 0);
}

void TQXDrawLines::AssignFloatingAboveDrawItem(int DItemNo, TQXFloatingDrawItems& Floats) const {
  Floats.FillFloatingAboveDrawItem(DItemNo, *this);
}

void TQXDrawLines::AssignFloatingCrossingY(int32_t Y, int DItemNo,
                                           TQXFloatingDrawItems& Floats) const {
  Floats.FillFloatingCrossingY(Y, DItemNo, *this);
}

// Erases only the freed slots that were not filled again; the new items before them stay.
void TQXDrawLines::DeleteMarked() {
  EraseSlots(FStartDeletedIndex, FDeletedCount);
  FGapOpen = false;
  FDeletedCount = 0;
}

std::string
TQXDrawLines::GetString(int Index,
                        const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items) const {
  return GetSubString(Index, Items, 1, (*this)[Index].Length);
}

// From is 1-based within the drawing item. With Offs 11, Length 5, From 2 and CharCount 3, Last is
// 4 and, at two bytes a character, 6 bytes are taken from byte 22.
std::string TQXDrawLines::GetSubString(int Index,
                                       const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items,
                                       int From, int CharCount) const {
  const TQXDrawLineInfo& D = (*this)[Index];
  const TCustomQXItemInfo& Item = *Items[D.ItemNo];
  const size_t Bytes = Item.ItemOptions.Contains(qxioUnicode) ? 2 : 1;
  const int Last = std::min(D.Length, From - 1 + CharCount);
  if (!Item.IsText() || From < 1 || Last < From)
    return {};
  const size_t Start = (D.Offs - 1 + From - 1) * Bytes;
  // The start is capped at the text's size because substr throws beyond it.
  return Item.ItemText.substr(std::min(Start, Item.ItemText.size()), (Last - From + 1) * Bytes);
}

std::string TQXDrawLines::GetRightString(
    int Index, const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items, int From) const {
  // A From beyond Length makes the count zero or less, which gives an empty string.
  return GetSubString(Index, Items, From, (*this)[Index].Length - From + 1);
}

} // namespace quire
