#pragma once

#include <string>
#include <vector>

#include "core/QXIndexedItems.h"

namespace quire {

class TCustomQXData;
class TQXSeqItemInfo;

// A document's sequence items in document order, which numbers each series (items whose
// series names are equal ignoring case): an item with Reset starts at its StartFrom, any other
// follows the nearest earlier item of its series, the first at 1.
class TQXSeqList : public TQXIndexedItems<TQXSeqItemInfo> {
public:
  // Registers the sequence item at ItemNo of Data and renumbers its series from it.
  void Add(const TCustomQXData& Data, int ItemNo, TQXSeqItemInfo& Item);
  // Unregisters the items and renumbers the rest of each series they leave, once however many
  // go.
  void Remove(const std::vector<TQXSeqItemInfo*>& Items);
  void Clear() { FItems.clear(); }
  // Counters of the series of the item at From, from it to the end.
  void Renumber(int From);

private:
  // Where the item at ItemNo of Data goes: after the nearest sequence item before it.
  int PositionFor(const TCustomQXData& Data, int ItemNo) const;
  void RenumberSeries(int From, const std::u16string& SeqName);
};

} // namespace quire
