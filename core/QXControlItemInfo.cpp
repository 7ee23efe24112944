/*
 * Sizes, copies and configures an item that shows a host control inside a line. The methods work
 * through FControl, while FOwned holds that same control when the item owns it, so SetControl and
 * SetSharedControl must change the two together. FVisible belongs to the item and is pushed to the
 * control, so it survives a change of control.
 */
#include "core/QXControlItemInfo.h"

#include <algorithm>

namespace quire {

TQXControlItemInfo::TQXControlItemInfo(TQXVAlign AVAlign,
                                       std::unique_ptr<TQXHostControl> AControl) {
  StyleNo = qxsComponent;
  VAlign = AVAlign;
  SetControl(std::move(AControl));
}

// A control the item owned before is destroyed here, a shared one is merely let go. Null leaves
// the item without a control.
void TQXControlItemInfo::SetControl(std::unique_ptr<TQXHostControl> AControl) {
  FOwned = std::move(AControl);
  FControl = FOwned.get();
  if (FControl)
    FControl->SetVisible(FVisible);
}

// AControl must not be the control the item owns now, because that one is freed first.
void TQXControlItemInfo::SetSharedControl(TQXHostControl* AControl) {
  FOwned.reset();
  FControl = AControl;
}

bool TQXControlItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  switch (Prop) {
  case qxbpValid:
    return FControl != nullptr;
  case qxbpResizable:
    return FResizable;
  default:
    return TQXRectItemInfo::GetBoolValue(Prop);
  }
}

TQXScreenPixels TQXControlItemInfo::GetWidth(const TQXStyle& Style) const {
  if (HasPercentWidth())
    return std::max(
        OuterWidth(Style, TQXScreenPixels(0)),
        TQXScreenPixels(static_cast<int32_t>(int64_t{FLineWidth.Value()} * PercentWidth / 100)));
  return OuterWidth(Style, TQXScreenPixels(FControl ? ObjectLength(FControl->Width()) : 0));
}

TQXScreenPixels TQXControlItemInfo::GetHeight(const TQXStyle& Style) const {
  return OuterHeight(Style, TQXScreenPixels(FControl ? ObjectLength(FControl->Height()) : 0));
}

// A copy gets a control of its own, made by the factory from the source control's class and
// properties; without a registered class it has none.
void TQXControlItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  // A source of another kind passes on just what the base class copies.
  auto s = dynamic_cast<const TQXControlItemInfo*>(&Source);
  if (!s)
    return;
  FResizable = s->FResizable;
  FVisible = s->FVisible;
  FShared = s->FShared;
  PercentWidth = s->PercentWidth;
  std::unique_ptr<TQXHostControl> Copy =
      s->FControl ? ControlFactory().Create(s->FControl->ClassName()) : nullptr;
  if (Copy)
    Copy->LoadProperties(s->FControl->SaveProperties());
  // Comes after FVisible is copied and the properties are loaded, so the item's visibility has the
  // last word.
  SetControl(std::move(Copy));
}

bool TQXControlItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  switch (Prop) {
  case qxepResizable:
    FResizable = Value != 0;
    return true;
  case qxepVisible:
    FVisible = Value != 0;
    if (FControl)
      FControl->SetVisible(FVisible);
    return true;
  case qxepShared:
    FShared = Value != 0;
    return true;
  default:
    return TQXRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TQXControlItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  switch (Prop) {
  case qxepResizable:
    Value = FResizable;
    return true;
  case qxepVisible:
    Value = FVisible;
    return true;
  case qxepShared:
    Value = FShared;
    return true;
  default:
    return TQXRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

} // namespace quire
