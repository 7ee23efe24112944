// The document's style references: marking the styles it uses, renumbering them after styles
// were deleted, and converting its lengths to other units.
#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXSharedSheet.h"
#include "styles/QXStyle.h"
#include "styles/QXStyleRenumbering.h"

namespace quire {

// Style numbers mean something only within one sheet, so a set made for another sheet is refused
// before anything is marked.
void TCustomQXData::MarkStylesInUse(TQXStylesInUse& InUse) const {
  if (GetQXStyle() != &InUse.Sheet())
    throw EQuireError("The styles in use are marked for another style sheet");
  for (const auto& Item : FItems)
    Item->MarkStylesInUse(InUse);
  // The first paragraph's list number belongs to the document and not to an item, so the loop
  // above can't mark it. The markers of PrevMarkerList likewise hold list numbers of their own,
  // and FMarkers may be null.
  InUse.MarkListStyle(FFirstParaListNo);
  if (const TQXMarkerList* Prev = FMarkers ? FMarkers->PrevMarkerList() : nullptr)
    for (int i = 0; i < Prev->Count(); ++i)
      InUse.MarkListStyle((*Prev)[i].ListNo);
}

void TCustomQXData::UpdateStyles(const TQXStyleRenumbering& Renumbering) {
  for (auto& Item : FItems)
    Item->UpdateStyles(Renumbering);
  // These are the same references that MarkStylesInUse marks outside the items; a reference added
  // to one method needs adding to the other. A negative list number means no list, so the level is
  // reset with it.
  FFirstParaListNo = Renumbering.NewNumber(qxskList, FFirstParaListNo);
  if (FFirstParaListNo < 0)
    FFirstParaLevel = -1;
  if (TQXMarkerList* Prev = FMarkers ? FMarkers->PrevMarkerList() : nullptr)
    for (int i = 0; i < Prev->Count(); ++i)
      (*Prev)[i].ListNo = Renumbering.NewNumber(qxskList, (*Prev)[i].ListNo);
}

void TCustomQXData::DeleteMarkedStyles(const TQXStylesInUse& InUse) {
  // The free function takes an array of documents, so this one passes itself as an array of one.
  // The quire:: prefix is needed because the member of the same name hides the free function.
  TCustomQXData* const Self[] = {this};
  if (TQXStyle* Sheet = GetQXStyle())
    quire::DeleteMarkedStyles(*Sheet, InUse, Self);
}

void TCustomQXData::DeleteUnusedStyles(bool TextStyles, bool ParaStyles, bool ListStyles) {
  TQXStyleKinds Kinds;
  Kinds.Set(qxskText, TextStyles);
  Kinds.Set(qxskPara, ParaStyles);
  Kinds.Set(qxskList, ListStyles);
  TCustomQXData* const Self[] = {this};
  if (TQXStyle* Sheet = GetQXStyle())
    quire::DeleteUnusedStyles(*Sheet, Self, Kinds);
}

void TCustomQXData::ConvertDocToUnits(TQXStyleUnits Units) {
  TCustomQXData* const Self[] = {this};
  if (TQXStyle* Sheet = GetQXStyle())
    ConvertToUnits(*Sheet, Self, Units);
}

// Converts lengths held by the items only; the style sheet is left as it is.
void TCustomQXData::ConvertItemsToUnits(TQXStyleUnits From, TQXStyleUnits To) {
  for (auto& Item : FItems)
    Item->ConvertToDifferentUnits(From, To);
}

} // namespace quire
