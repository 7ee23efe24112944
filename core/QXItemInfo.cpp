#include "core/QXItemInfo.h"

#include <typeinfo>

namespace quire {

bool TCustomQXItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  switch (Prop) {
  case qxbpValid:
  case qxbpRequiresQXFLines:
  case qxbpSwitchToAssStyleNo:
  case qxbpDocXInRun:
    return true;
  default:
    return false;
  }
}

bool TCustomQXItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  switch (Prop) {
  case qxbpPrintToBMP:
    return true;
  case qxbpPrintToBMPIfNoMetafiles:
    return GetBoolValueEx(qxbpPrintToBMP, Style);
  default:
    return false;
  }
}

void TCustomQXItemInfo::Inserting(TCustomQXData*, std::string&, bool) {}

void TCustomQXItemInfo::Inserted(TCustomQXData*, int) {}

void TCustomQXItemInfo::Assign(const TCustomQXItemInfo& Source) {
  if (typeid(*this) == typeid(Source))
    StyleNo = Source.StyleNo;
  ParaNo = Source.ParaNo;
  ItemOptions = Source.ItemOptions;
  Hint = Source.Hint;
}

bool TCustomQXItemInfo::IsParaStart() const {
  return !ItemOptions.Contains(qxioSameAsPrev) && !ItemOptions.Contains(qxioBR);
}

void TCustomQXItemInfo::SetSameAsPrev(bool On) {
  if (!On) {
    ItemOptions.Exclude(qxioSameAsPrev);
    return;
  }
  ItemOptions = ItemOptions - TQXItemOptions{qxioBR, qxioPageBreakBefore, qxioClearLeft, qxioClearRight};
  ItemOptions.Include(qxioSameAsPrev);
}

void TCustomQXItemInfo::SetBR(bool On) {
  if (!On || IsFullWidth()) {
    ItemOptions.Exclude(qxioBR);
    return;
  }
  ItemOptions = ItemOptions - TQXItemOptions{qxioSameAsPrev, qxioPageBreakBefore};
  ItemOptions.Include(qxioBR);
}

void TCustomQXItemInfo::SetPageBreakBefore(bool On) {
  if (On)
    ItemOptions = ItemOptions - TQXItemOptions{qxioSameAsPrev, qxioBR};
  ItemOptions.Set(qxioPageBreakBefore, On);
}

void TCustomQXItemInfo::SetClearLeft(bool On) {
  ItemOptions.Set(qxioClearLeft, On && IsFromNewLine());
}

void TCustomQXItemInfo::SetClearRight(bool On) {
  ItemOptions.Set(qxioClearRight, On && IsFromNewLine());
}

void TCustomQXItemInfo::AssignParaProperties(const TCustomQXItemInfo& Source) {
  const TQXItemOptions& o = Source.ItemOptions;
  SetSameAsPrev(o.Contains(qxioSameAsPrev));
  SetBR(o.Contains(qxioBR));
  SetPageBreakBefore(o.Contains(qxioPageBreakBefore));
  SetClearLeft(o.Contains(qxioClearLeft));
  SetClearRight(o.Contains(qxioClearRight));
}

} // namespace quire
