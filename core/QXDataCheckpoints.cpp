/*
 * Keeps checkpoints in a doubly linked chain in document order, from FFirstCP to FLastCP. A linked
 * checkpoint is owned by its item; at most one more waits in FNotAddedCP, outside the chain, until
 * StoreItem gives it to an item. Walks go through NextInOrder, which puts the pending one last,
 * and FCPCount includes it, so checkpoint numbers cover both kinds.
 */
#include <string>

#include "base/QuireError.h"
#include "core/QXData.h"

namespace quire {

void TCustomQXData::LinkCheckpoint(std::unique_ptr<TQXCPInfo>& Slot, TCustomQXItemInfo& Item,
                                   int ItemNo) {
  TQXCPInfo& CP = *Slot;
  CP.ItemInfo = &Item;
  CP.ItemNo = ItemNo;
  // The nearest checkpoint of an earlier item precedes this one in the chain.
  TQXCPInfo* Prev = FLastCP;
  // An ItemNo equal to ItemCount() is an append, so FLastCP precedes it without a search.
  // Otherwise only earlier items are searched, which works whether or not the new item is in
  // FItems yet. With checkpoints on items 1 and 5, linking at 3 finds Prev on 1 and Next on 5.
  if (ItemNo < ItemCount()) {
    Prev = nullptr;
    for (int i = ItemNo - 1; i >= 0 && !Prev; --i)
      Prev = FItems[i]->Checkpoint.get();
  }
  TQXCPInfo* Next = Prev ? Prev->Next : FFirstCP;
  CP.Prev = Prev;
  CP.Next = Next;
  (Prev ? Prev->Next : FFirstCP) = &CP;
  (Next ? Next->Prev : FLastCP) = &CP;
}

void TCustomQXData::UnlinkCheckpoint(TQXCPInfo& CP) {
  (CP.Prev ? CP.Prev->Next : FFirstCP) = CP.Next;
  (CP.Next ? CP.Next->Prev : FLastCP) = CP.Prev;
  CP.Prev = CP.Next = nullptr;
  // LinkCheckpoint has no matching increment: its callers count, since a pending checkpoint is
  // counted before it is linked.
  --FCPCount;
}

int TCustomQXData::AddNamedCheckpointExTag(const std::u16string& Name, bool RaiseEvent,
                                           const std::u16string& Tag) {
  // While one is pending, a second request changes nothing and its name and tag are ignored. The
  // result is the pending checkpoint's number: 2 when two are linked.
  if (!FNotAddedCP) {
    FNotAddedCP = std::make_unique<TQXCPInfo>();
    FNotAddedCP->Name = Name;
    FNotAddedCP->RaiseEvent = RaiseEvent;
    FNotAddedCP->Tag = Tag;
    ++FCPCount;
  }
  return FCPCount - 1;
}

std::unique_ptr<TQXCPInfo> TCustomQXData::TakePendingCheckpoint() {
  if (FNotAddedCP)
    --FCPCount;
  return std::move(FNotAddedCP);
}

void TCustomQXData::RestorePendingCheckpoint(std::unique_ptr<TQXCPInfo> CP) {
  // If another is already pending, it stays and CP is destroyed on return.
  if (!CP || FNotAddedCP)
    return;
  FNotAddedCP = std::move(CP);
  ++FCPCount;
}

TQXCPInfo& TCustomQXData::SetCheckpointInfo(int ItemNo, const std::u16string& Name, bool RaiseEvent,
                                            const std::u16string& Tag) {
  TCustomQXItemInfo& Item = GetItem(ItemNo);
  if (Item.Checkpoint)
    throw EQuireError("Checkpoint already exists");
  Item.Checkpoint = std::make_unique<TQXCPInfo>();
  Item.Checkpoint->Name = Name;
  Item.Checkpoint->RaiseEvent = RaiseEvent;
  Item.Checkpoint->Tag = Tag;
  ++FCPCount;
  LinkCheckpoint(Item.Checkpoint, Item, ItemNo);
  return *Item.Checkpoint;
}

bool TCustomQXData::RemoveCheckpoint(int ItemNo) {
  TCustomQXItemInfo& Item = GetItem(ItemNo);
  if (!Item.Checkpoint)
    return false;
  UnlinkCheckpoint(*Item.Checkpoint);
  Item.Checkpoint.reset();
  return true;
}

void TCustomQXData::CheckCheckpoint(TQXCPInfo* CP) const {
  if (!CP)
    throw EQuireError("Parameter can't be NIL");
  if (CP != FNotAddedCP.get() && GetCheckpointItemNo(CP) < 0)
    throw EQuireError("Invalid checkpoint data");
}

int TCustomQXData::GetCheckpointItemNo(TQXCPInfo* CP) const {
  if (!CP)
    throw EQuireError("Parameter can't be NIL");
  if (CP == FNotAddedCP.get())
    return -1;
  auto Owns = [&](int i) {
    return FItems[i].get() == CP->ItemInfo && FItems[i]->Checkpoint.get() == CP;
  };
  // ItemNo is only a hint, as inserting or deleting earlier items shifts the indexes. It is used
  // if Owns confirms it; otherwise a search finds the item and refreshes it.
  if (CP->ItemNo >= 0 && CP->ItemNo < ItemCount() && Owns(CP->ItemNo))
    return CP->ItemNo;
  for (int i = 0; i < ItemCount(); ++i)
    if (Owns(i))
      return CP->ItemNo = i;
  throw EQuireError("Invalid checkpoint data");
}

TQXCPInfo* TCustomQXData::NextInOrder(TQXCPInfo* CP) const {
  if (CP == FNotAddedCP.get())
    return nullptr;
  return CP->Next ? CP->Next : FNotAddedCP.get();
}

TQXCPInfo* TCustomQXData::GetNextCheckpoint(TQXCPInfo* CP) const {
  CheckCheckpoint(CP);
  return NextInOrder(CP);
}

TQXCPInfo* TCustomQXData::GetPrevCheckpoint(TQXCPInfo* CP) const {
  CheckCheckpoint(CP);
  return CP == FNotAddedCP.get() ? FLastCP : CP->Prev;
}

int TCustomQXData::GetCheckpointNo(TQXCPInfo* CP) const {
  CheckCheckpoint(CP);
  int No = 0;
  // This ends because CheckCheckpoint has thrown for a checkpoint outside the order.
  for (TQXCPInfo* p = GetFirstCheckpoint(); p != CP; p = NextInOrder(p))
    ++No;
  return No;
}

TQXCPInfo* TCustomQXData::GetCheckpointByNo(int No) const {
  if (No < 0 || No >= FCPCount)
    throw EQuireError("Invalid checkpoint index - " + std::to_string(No));
  TQXCPInfo* p = GetFirstCheckpoint();
  for (int i = 0; i < No; ++i)
    p = NextInOrder(p);
  return p;
}

TQXCPInfo*
TCustomQXData::FindCheckpoint(const std::function<bool(const TQXCPInfo&)>& Matches) const {
  // With equal names or tags the first in document order wins; the pending checkpoint is tried
  // last.
  for (TQXCPInfo* p = GetFirstCheckpoint(); p; p = NextInOrder(p))
    if (Matches(*p))
      return p;
  return nullptr;
}

TQXCPInfo* TCustomQXData::FindCheckpointByName(const std::u16string& Name) const {
  return FindCheckpoint([&](const TQXCPInfo& p) { return p.Name == Name; });
}

TQXCPInfo* TCustomQXData::FindCheckpointByTag(const std::u16string& Tag) const {
  return FindCheckpoint([&](const TQXCPInfo& p) { return p.Tag == Tag; });
}

} // namespace quire
