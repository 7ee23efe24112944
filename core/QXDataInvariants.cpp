// The container's invariants, checked on demand: tests run it after every step of an edit.
#include <string>
#include <utility>
#include <vector>

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXSeqItemInfo.h"

namespace quire {

namespace {

[[noreturn]] void Broken(int ItemNo, const std::string& What) {
  throw EQuireError("item " + std::to_string(ItemNo) + ": " + What);
}

// The flags of one item alone: the three ways of following the previous item exclude each other,
// and only an item starting a line clears floats.
void CheckItemFlags(const TCustomQXItemInfo& Item, int ItemNo) {
  const TQXItemOptions& o = Item.ItemOptions;
  if (o.Contains(qxioSameAsPrev) + o.Contains(qxioBR) + o.Contains(qxioPageBreakBefore) > 1)
    Broken(ItemNo, "more than one of continuing the line, breaking it and breaking the page");
  if (!Item.IsFromNewLine() && (o.Contains(qxioClearLeft) || o.Contains(qxioClearRight)))
    Broken(ItemNo, "clears floats but continues a line");
  if (Item.IsText() && Item.ItemOptions.Contains(qxioUnicode) && Item.ItemText.size() % 2 != 0)
    Broken(ItemNo, "UTF-16 text of an odd number of bytes");
}

// Where paragraphs start: at the first item, at a full-width item and after one, at a list
// marker; the items of one paragraph share its first item's paragraph style.
void CheckParagraph(const TCustomQXItemInfo& Item, const TCustomQXItemInfo* Prev, int ItemNo) {
  if (Item.IsParaStart())
    return;
  if (!Prev)
    Broken(ItemNo, "the first item does not start a paragraph");
  if (Item.IsFullWidth())
    Broken(ItemNo, "a full-width item does not start a paragraph");
  if (Prev->IsFullWidth())
    Broken(ItemNo, "the item after a full-width item does not start a paragraph");
  if (Item.StyleNo == qxsListMarker)
    Broken(ItemNo, "a list marker does not start a paragraph");
  if (Item.ParaNo != Prev->ParaNo)
    Broken(ItemNo, "paragraph style " + std::to_string(Item.ParaNo) + " in a paragraph of style " +
                       std::to_string(Prev->ParaNo));
}

// The chain from First to Last links exactly the items' checkpoints InOrder, in document order,
// both ways; the pending checkpoint stays out of it; CPCount counts them all.
void CheckCheckpointChain(const std::vector<const TQXCPInfo*>& InOrder, const TQXCPInfo* First,
                          const TQXCPInfo* Last, const TQXCPInfo* Pending, int CPCount) {
  const TQXCPInfo* Prev = nullptr;
  const TQXCPInfo* CP = First;
  for (size_t n = 0; n < InOrder.size(); ++n, Prev = CP, CP = CP->Next) {
    if (CP != InOrder[n])
      throw EQuireError("checkpoint chain: link " + std::to_string(n) +
                        " is not the checkpoint of the next item that has one");
    if (CP->Prev != Prev)
      throw EQuireError("checkpoint chain: link " + std::to_string(n) +
                        " does not link back to the one before it");
  }
  if (CP)
    throw EQuireError("checkpoint chain: longer than the items' checkpoints");
  if (Last != Prev)
    throw EQuireError("checkpoint chain: its last link is not the last item's checkpoint");
  if (Pending && (Pending->Next || Pending->Prev))
    throw EQuireError("checkpoint chain: the pending checkpoint is linked");
  const int Count = static_cast<int>(InOrder.size()) + (Pending ? 1 : 0);
  if (CPCount != Count)
    throw EQuireError("checkpoint count " + std::to_string(CPCount) + ", but " +
                      std::to_string(Count) + " checkpoints");
}

// The sequence list holds the document's sequence items in document order, each counted in its
// series.
void CheckSeqList(const TQXSeqList& List, const std::vector<const TQXSeqItemInfo*>& InOrder) {
  if (static_cast<size_t>(List.Count()) != InOrder.size())
    throw EQuireError("sequence list: " + std::to_string(List.Count()) + " items, but " +
                      std::to_string(InOrder.size()) + " sequence items");
  for (int n = 0; n < List.Count(); ++n) {
    const TQXSeqItemInfo& Item = List[n];
    if (&Item != InOrder[n] || Item.FCachedIndexInList != n)
      throw EQuireError("sequence list: entry " + std::to_string(n) + " is out of order");
    int32_t Expected = 1;
    for (int p = n - 1; p >= 0; --p)
      if (List[p].InSeries(Item.SeqName)) {
        Expected = List[p].Counter == INT32_MAX ? INT32_MAX : List[p].Counter + 1;
        break;
      }
    if (Item.Counter != (Item.Reset ? Item.StartFrom : Expected))
      throw EQuireError("sequence list: entry " + std::to_string(n) + " is counted wrongly");
  }
}

// The document's markers stand in the root document's marker list, in document order, each
// knowing its place there.
void CheckMarkers(const std::vector<std::pair<int, const TQXMarkerItemInfo*>>& Markers,
                  const TQXMarkerList* List) {
  int Last = -1;
  for (auto [ItemNo, Marker] : Markers) {
    const int Index = List ? List->IndexOf(*Marker) : -1;
    if (Index < 0)
      Broken(ItemNo, "a list marker is not in the marker list");
    if (Marker->FCachedIndexInList != Index)
      Broken(ItemNo, "a list marker does not know its place in the marker list");
    if (Index <= Last)
      Broken(ItemNo, "a list marker stands before an earlier one in the marker list");
    Last = Index;
  }
}

} // namespace

void TCustomQXData::CheckInvariants() const {
  std::vector<std::pair<int, const TQXMarkerItemInfo*>> Markers;
  std::vector<const TQXCPInfo*> ItemCheckpoints;
  std::vector<const TQXSeqItemInfo*> SeqItems;
  for (int i = 0; i < ItemCount(); ++i) {
    const TCustomQXItemInfo* Item = FItems[i].get();
    if (const TQXSeqItemInfo* Seq = AsSeqItem(*Item))
      SeqItems.push_back(Seq);
    CheckItemFlags(*Item, i);
    CheckParagraph(*Item, i == 0 ? nullptr : FItems[i - 1].get(), i);
    if (const TQXCPInfo* CP = Item->Checkpoint.get()) {
      if (CP->ItemInfo != Item)
        Broken(i, "its checkpoint \"" + Utf16ToUtf8(CP->Name) + "\" belongs to another item");
      ItemCheckpoints.push_back(CP);
    }
    if (const TQXMarkerItemInfo* Marker = AsMarker(*Item))
      Markers.emplace_back(i, Marker);
  }
  CheckCheckpointChain(ItemCheckpoints, FFirstCP, FLastCP, FNotAddedCP.get(), FCPCount);
  CheckSeqList(FSeqList, SeqItems);
  CheckMarkers(Markers, GetRootData()->FMarkers.get());
}

} // namespace quire
