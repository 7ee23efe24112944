#include "core/QXNonTextItemInfo.h"

namespace quire {

void TQXNonTextItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TCustomQXItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXNonTextItemInfo*>(&Source)) {
    DeleteProtect = s->DeleteProtect;
    Hidden = s->Hidden;
  }
}

bool TQXFullLineItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  return Prop == qxbpFullWidth || TQXNonTextItemInfo::GetBoolValue(Prop);
}

bool TQXRectItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  if (Prop == qxbpFloating)
    return VAlign == qxvaLeft || VAlign == qxvaRight;
  return TQXSimpleRectItemInfo::GetBoolValue(Prop);
}

void TQXRectItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSimpleRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXRectItemInfo*>(&Source)) {
    FMinHeightOnPage = s->FMinHeightOnPage;
    VAlign = s->VAlign;
    VShift = s->VShift;
    VShiftAbs = s->VShiftAbs;
    Spacing = s->Spacing;
    BorderWidth = s->BorderWidth;
    OuterHSpacing = s->OuterHSpacing;
    OuterVSpacing = s->OuterVSpacing;
    BackgroundColor = s->BackgroundColor;
    BorderColor = s->BorderColor;
  }
}

} // namespace quire
