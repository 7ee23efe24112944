/*
 * Carries a marker's list reference and numbering through copying and style renumbering. ListNo is
 * an index into the list styles, so it has to be reported as in use and then remapped when styles
 * are renumbered.
 */
#include "core/QXMarkerItemInfo.h"

#include "styles/QXStyleRenumbering.h"
#include "styles/QXStylesInUse.h"

namespace quire {

// Counter stays at 1 here even if StartFrom is 5 with Reset set; the marker list's recalculation
// makes it 5.
TQXMarkerItemInfo::TQXMarkerItemInfo(int32_t ListNo, int32_t Level, int32_t StartFrom, bool Reset)
    : ListNo(ListNo), Level(Level), Reset(Reset), StartFrom(StartFrom) {
  StyleNo = qxsListMarker;
}

void TQXMarkerItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSimpleRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXMarkerItemInfo*>(&Source)) {
    ListNo = s->ListNo;
    Level = s->Level;
    Counter = s->Counter;
    Reset = s->Reset;
    StartFrom = s->StartFrom;
    // Copied with Counter so that the copy shows the same number until the list recalculates; the
    // measured sizes and cached index stay behind.
    DisplayString = s->DisplayString;
    NoHTMLImageSize = s->NoHTMLImageSize;
  }
}

void TQXMarkerItemInfo::MarkStylesInUse(TQXStylesInUse& InUse) const {
  TQXSimpleRectItemInfo::MarkStylesInUse(InUse);
  InUse.MarkListStyle(ListNo);
}

void TQXMarkerItemInfo::UpdateStyles(const TQXStyleRenumbering& Renumbering) {
  TQXSimpleRectItemInfo::UpdateStyles(Renumbering);
  ListNo = Renumbering.NewNumber(qxskList, ListNo);
}

bool TQXMarkerItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  if (Prop != qxepNoHTMLImageSize)
    return TQXSimpleRectItemInfo::SetExtraIntProperty(Prop, Value);
  NoHTMLImageSize = Value != 0;
  return true;
}

bool TQXMarkerItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  // True whatever the style says; other properties go to the base class.
  return Prop == qxbpActualPrintSize || TQXSimpleRectItemInfo::GetBoolValueEx(Prop, Style);
}

} // namespace quire
