#pragma once

#include <algorithm>
#include <vector>

namespace quire {

// Items of one kind in document order, in a list that refers to them (their documents own
// them). Each item keeps its position in FCachedIndexInList, so that finding it takes no search
// while the list is unchanged before it.
template <typename TItem>
class TQXIndexedItems {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TItem& operator[](int i) const { return *FItems[i]; }
  // The item's position in the list, -1 when it is not in it.
  int IndexOf(const TItem& Item) const {
    const int Cached = Item.FCachedIndexInList;
    if (Cached >= 0 && Cached < Count() && FItems[Cached] == &Item)
      return Cached;
    auto Found = std::find(FItems.begin(), FItems.end(), &Item);
    return Found == FItems.end() ? -1 : static_cast<int>(Found - FItems.begin());
  }

protected:
  void InsertAt(int Position, TItem& Item) {
    FItems.insert(FItems.begin() + Position, &Item);
    Renumber(Position);
  }
  // Removes the items (skipping those not in the list) in one pass, however many there are,
  // and returns the first position they left, Count() when none was in it.
  int RemoveItems(const std::vector<TItem*>& Items) {
    int From = Count();
    for (TItem* Item : Items) {
      const int Index = IndexOf(*Item);
      if (Index < 0)
        continue;
      From = std::min(From, Index);
      FItems[Index] = nullptr;
      Item->FCachedIndexInList = -1;
    }
    std::erase(FItems, nullptr);
    Renumber(From);
    return From;
  }

  std::vector<TItem*> FItems;

private:
  void Renumber(int From) {
    for (int i = From; i < Count(); ++i)
      FItems[i]->FCachedIndexInList = i;
  }
};

} // namespace quire
