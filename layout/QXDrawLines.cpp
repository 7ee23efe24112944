#include "layout/QXDrawLines.h"

#include <algorithm>
#include <cassert>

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

void TQXDrawLines::Insert(int Index, std::unique_ptr<TQXDrawLineInfo> Item) {
  if (!FGapOpen) {
    FItems.insert(FItems.begin() + Index, std::move(Item));
    return;
  }
  assert(Index == FStartDeletedIndex && "insertion outside the deletion gap");
  if (FDeletedCount > 0) {
    FItems[Index] = std::move(Item);
    --FDeletedCount;
  } else {
    FItems.insert(FItems.begin() + Index, std::move(Item));
  }
  ++FStartDeletedIndex;
}

void TQXDrawLines::Delete(int Index) {
  if (!FGapOpen) {
    FItems.erase(FItems.begin() + Index);
    return;
  }
  assert(Index == FStartDeletedIndex - 1 && "deletion not just before the deletion gap");
  FItems[Index].reset();
  --FStartDeletedIndex;
  ++FDeletedCount;
}

void TQXDrawLines::SetLineExtent(int First, int Last, int32_t Top, int32_t Bottom) {
  for (int i = First; i <= Last; ++i) {
    TQXDrawLineInfo& D = *FItems[i];
    D.SetExtraSpaceAbove(Saturated(int64_t{D.Top} - Top));
    D.SetExtraSpaceBelow(Saturated(int64_t{Bottom} - D.Bottom()));
  }
}

void TQXDrawLines::Clear() {
  FItems.clear();
  FGapOpen = false;
  FStartDeletedIndex = 0;
  FDeletedCount = 0;
}

void TQXDrawLines::MarkForDelete(int Index1, int Index2) {
  for (int i = Index1; i <= Index2; ++i)
    FItems[i].reset();
  FGapOpen = true;
  FStartDeletedIndex = Index1;
  FDeletedCount = std::max(0, Index2 - Index1 + 1);
}

void TQXDrawLines::ExtendMarked(int Count) {
  const int From = FStartDeletedIndex + FDeletedCount;
  for (int i = From; i < From + Count; ++i)
    FItems[CheckedIndex(i)].reset();
  FDeletedCount += Count;
}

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

void TQXDrawLines::DeleteMarked() {
  auto First = FItems.begin() + FStartDeletedIndex;
  FItems.erase(First, First + FDeletedCount);
  FGapOpen = false;
  FDeletedCount = 0;
}

std::string
TQXDrawLines::GetString(int Index,
                        const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items) const {
  return GetSubString(Index, Items, 1, (*this)[Index].Length);
}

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
  return Item.ItemText.substr(std::min(Start, Item.ItemText.size()), (Last - From + 1) * Bytes);
}

std::string TQXDrawLines::GetRightString(
    int Index, const std::vector<std::unique_ptr<TCustomQXItemInfo>>& Items, int From) const {
  return GetSubString(Index, Items, From, (*this)[Index].Length - From + 1);
}

} // namespace quire
