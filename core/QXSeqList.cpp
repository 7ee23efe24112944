#include "core/QXSeqList.h"

#include <algorithm>

#include "core/QXData.h"
#include "core/QXSeqItemInfo.h"

namespace quire {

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
  InsertAt(Position, Item);
  Renumber(Position);
}

void TQXSeqList::Remove(const std::vector<TQXSeqItemInfo*>& Items) {
  // Each series an item leaves, once.
  std::vector<const std::u16string*> Series;
  for (const TQXSeqItemInfo* Item : Items)
    if (IndexOf(*Item) >= 0 &&
        std::none_of(Series.begin(), Series.end(),
                     [Item](const std::u16string* Name) { return Item->InSeries(*Name); }))
      Series.push_back(&Item->SeqName);
  const int From = RemoveItems(Items);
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

} // namespace quire
