// The document's list markers: their registration in the root document's marker list, and the
// operations that make, change and remove the marker of a paragraph.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

TQXMarkerList* TCustomQXData::GetMarkers(bool AllowCreate) {
  TCustomQXData& Root = GetAbsoluteRootData();
  if (!Root.FMarkers && AllowCreate)
    Root.FMarkers = std::make_unique<TQXMarkerList>();
  return Root.FMarkers.get();
}

TQXMarkerList* TCustomQXData::GetPrevMarkers() {
  TQXMarkerList* Markers = GetMarkers(false);
  return Markers ? Markers->PrevMarkerList() : nullptr;
}

void TCustomQXData::RegisterMarker(int ItemNo) {
  TQXMarkerItemInfo* Marker = AsMarker(*FItems[ItemNo]);
  if (!Marker)
    return;
  TQXMarkerList& Markers = *GetMarkers(true);
  const TQXMarkerItemInfo* Before = nullptr;
  for (int i = ItemNo - 1; i >= 0 && !Before; --i)
    Before = AsMarker(*FItems[i]);
  const int Index = Markers.InsertAfter(*Marker, Before);
  Markers.RecalcCounters(Index, GetQXStyle());
}

void TCustomQXData::CollectMarkers(TQXItemSpan Items, std::vector<TQXMarkerItemInfo*>& Markers) {
  for (const auto& Item : Items) {
    if (TQXMarkerItemInfo* Marker = AsMarker(*Item))
      Markers.push_back(Marker);
    // A note's markers count in the root's list too, and leave with the note.
    else if (auto* Note = dynamic_cast<TCustomQXNoteItemInfo*>(Item.get()); Note && Note->FDocument)
      CollectMarkers(Note->FDocument->FItems, Markers);
  }
}

void TCustomQXData::UnregisterMarkers(TQXItemSpan Items, bool Recalc) {
  std::vector<TQXMarkerItemInfo*> Leaving;
  CollectMarkers(Items, Leaving);
  TQXMarkerList* Markers = Leaving.empty() ? nullptr : GetMarkers(false);
  if (!Markers)
    return;
  const int From = Markers->Delete(Leaving);
  if (Recalc) {
    // The later markers of each list they leave count without them.
    std::vector<int> Lists;
    for (const TQXMarkerItemInfo* Marker : Leaving)
      if (std::find(Lists.begin(), Lists.end(), Marker->ListNo) == Lists.end())
        Lists.push_back(Marker->ListNo);
    for (int ListNo : Lists)
      Markers->RecalcListCounters(From, ListNo, GetQXStyle());
  }
  if (Markers->Count() == 0 && !Markers->PrevMarkerList())
    GetAbsoluteRootData().FMarkers.reset();
}

int TCustomQXData::SetListMarkerInfo(int AItemNo, int AListNo, int AListLevel, int AStartFrom,
                                     int AParaNo, bool AUseStartFrom) {
  if (AItemNo < 0 || AItemNo >= ItemCount()) {
    const int ParaNo = AParaNo >= 0 ? AParaNo : FItems.empty() ? 0 : FItems.back()->ParaNo;
    auto Marker =
        std::make_unique<TQXMarkerItemInfo>(AListNo, AListLevel, AStartFrom, AUseStartFrom);
    Marker->ParaNo = ParaNo;
    AddItemR("", std::move(Marker), true);
    return ItemCount() - 1;
  }
  int First = 0, Last = 0;
  ExpandToPara(AItemNo, AItemNo, First, Last);
  TCustomQXItemInfo& Head = *FItems[First];
  if (Head.IsFullWidth())
    return -1;
  if (TQXMarkerItemInfo* Marker = AsMarker(Head)) {
    const int OldList = Marker->ListNo;
    Marker->ListNo = AListNo;
    Marker->Level = AListLevel;
    Marker->StartFrom = AStartFrom;
    Marker->Reset = AUseStartFrom;
    // The marker's former list counts without it from here on.
    TQXMarkerList& Markers = *GetMarkers(true);
    const int Index = Markers.IndexOf(*Marker);
    if (OldList != AListNo)
      Markers.RecalcListCounters(Index, OldList, GetQXStyle());
    Markers.RecalcCounters(Index, GetQXStyle());
    return First;
  }
  // The new marker begins the paragraph and takes over its page break and float clearing; the
  // former first item continues the marker's line.
  auto Marker = std::make_unique<TQXMarkerItemInfo>(AListNo, AListLevel, AStartFrom, AUseStartFrom);
  Marker->ParaNo = Head.ParaNo;
  Marker->AssignParaProperties(Head);
  Head.SetSameAsPrev(true);
  InsertItemAsIsR(First, "", std::move(Marker));
  return First;
}

void TCustomQXData::RemoveListMarker(int ItemNo) {
  int First = 0, Last = 0;
  ExpandToPara(ItemNo, ItemNo, First, Last);
  TQXMarkerItemInfo* Marker = AsMarker(*FItems[First]);
  if (!Marker)
    return;
  // What follows the marker on its line begins the paragraph now, with the marker's flags and
  // checkpoint; a marker alone leaves an empty paragraph.
  if (First == Last) {
    auto Empty = std::make_unique<TQXTextItemInfo>();
    Empty->ParaNo = Marker->ParaNo;
    Empty->SetSameAsPrev(true);
    const TQXStyle* Style = GetQXStyle();
    Empty->ItemOptions.Set(qxioUnicode, !Style || Style->TextStyles[0].Unicode);
    InsertItemAsIsR(First + 1, "", std::move(Empty));
  }
  TCustomQXItemInfo& Next = *FItems[First + 1];
  Next.AssignParaProperties(*Marker);
  if (Marker->Checkpoint && !Next.Checkpoint) {
    Next.Checkpoint = std::move(Marker->Checkpoint);
    Next.Checkpoint->ItemInfo = &Next;
  }
  DeleteItems(First, 1);
}

int TCustomQXData::GetListMarkerInfo(int ItemNo, int& ListNo, int& ListLevel, int& StartFrom,
                                     bool& UseStartFrom) const {
  int First = 0, Last = 0;
  ExpandToPara(ItemNo, ItemNo, First, Last);
  const TQXMarkerItemInfo* Marker = AsMarker(std::as_const(*FItems[First]));
  if (!Marker)
    return -1;
  ListNo = Marker->ListNo;
  ListLevel = Marker->Level;
  StartFrom = Marker->StartFrom;
  UseStartFrom = Marker->Reset;
  return First;
}

void TCustomQXData::RecalcMarker(int ItemNo, bool AllowCreateList) {
  TQXMarkerItemInfo* Marker = AsMarker(GetItem(ItemNo));
  TQXMarkerList* Markers = Marker ? GetMarkers(AllowCreateList) : nullptr;
  if (!Markers)
    return;
  if (Markers->IndexOf(*Marker) < 0) {
    RegisterMarker(ItemNo);
    return;
  }
  Markers->RecalcCounters(Markers->IndexOf(*Marker), GetQXStyle());
}

} // namespace quire
