#include "core/QXSeqList.h"

#include <algorithm>

#include "core/QXData.h"
#include "core/QXSeqItemInfo.h"

namespace quire {

namespace {

const TQXSeqItemInfo* AsSeqItem(const TCustomQXItemInfo& Item) {
  return Item.IsText() ? nullptr : dynamic_cast<const TQXSeqItemInfo*>(&Item);
}

} // namespace

int TQXSeqList::IndexOf(const TQXSeqItemInfo& Item) const {
  const int Cached = Item.FCachedIndexInList;
  if (Cached >= 0 && Cached < Count() && FItems[Cached] == &Item)
    return Cached;
  auto Found = std::find(FItems.begin(), FItems.end(), &Item);
  return Found == FItems.end() ? -1 : static_cast<int>(Found - FItems.begin());
}

int TQXSeqList::PositionFor(const TCustomQXData& Data, int ItemNo) const {
  // Items appended at the end, as readers and the add operations do, go last at once.
  if (ItemNo + 1 == Data.ItemCount())
    return Count();
  for (int i = ItemNo - 1; i >= 0; --i)
    if (const TQXSeqItemInfo* Before = AsSeqItem(Data.GetItem(i)))
      return IndexOf(*Before) + 1;
  return 0;
}

void TQXSeqList::Add(const TCustomQXData& Data, int ItemNo, TQXSeqItemInfo& Item) {
  const int Position = PositionFor(Data, ItemNo);
  FItems.insert(FItems.begin() + Position, &Item);
  UpdateIndexes(Position);
  Renumber(Position);
}

void TQXSeqList::Remove(const std::vector<TQXSeqItemInfo*>& Items) {
  int From = Count();
  std::vector<const std::u16string*> Series;
  for (TQXSeqItemInfo* Item : Items) {
    const int Index = IndexOf(*Item);
    if (Index < 0)
      continue;
    From = std::min(From, Index);
    FItems[Index] = nullptr;
    Item->FCachedIndexInList = -1;
    if (std::none_of(Series.begin(), Series.end(),
                     [Item](const std::u16string* Name) { return Item->InSeries(*Name); }))
      Series.push_back(&Item->SeqName);
  }
  std::erase(FItems, nullptr);
  UpdateIndexes(From);
  for (const std::u16string* Name : Series)
    RenumberSeries(From, *Name);
}

void TQXSeqList::Renumber(int From) {
  if (From >= 0 && From < Count())
    RenumberSeries(From, FItems[From]->SeqName);
}

void TQXSeqList::RenumberSeries(int From, const std::u16string& SeqName) {
  int32_t Counter = 0;
  for (int i = From - 1; i >= 0; --i)
    if (FItems[i]->InSeries(SeqName)) {
      Counter = FItems[i]->Counter;
      break;
    }
  for (int i = From; i < Count(); ++i) {
    TQXSeqItemInfo& Item = *FItems[i];
    if (!Item.InSeries(SeqName))
      continue;
    // A counter past the 32-bit range stays at its end.
    Counter = Item.Reset ? Item.StartFrom : (Counter == INT32_MAX ? Counter : Counter + 1);
    Item.SetCounter(Counter);
  }
}

void TQXSeqList::UpdateIndexes(int From) {
  for (int i = From; i < Count(); ++i)
    FItems[i]->FCachedIndexInList = i;
}

} // namespace quire
