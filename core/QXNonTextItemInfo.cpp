/*
 * Stores, copies and converts the settings of items that are not text, and works out the room they
 * take on a line. The integer property methods handle the properties of their own class and pass
 * others to the base, so a call climbs the classes until one knows the property. Rectangle lengths
 * are cut to the object range both when set through a property and when converted, since the size
 * methods add them up and double the sum.
 */
#include "core/QXNonTextItemInfo.h"

#include "core/QXItemKinds.h"
#include "styles/QXStyle.h"

namespace quire {

void TQXNonTextItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TCustomQXItemInfo::Assign(Source);
  // A source of another item kind gives only what the base copies; the fields here then keep their
  // values.
  if (auto s = dynamic_cast<const TQXNonTextItemInfo*>(&Source)) {
    DeleteProtect = s->DeleteProtect;
    Hidden = s->Hidden;
  }
}

bool TQXNonTextItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  switch (Prop) {
  case qxepDeleteProtect:
    // A flag takes any nonzero value as true, so setting 5 reads back as 1.
    DeleteProtect = Value != 0;
    return true;
  case qxepHidden:
    Hidden = Value != 0;
    return true;
  default:
    return TCustomQXItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TQXNonTextItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  switch (Prop) {
  case qxepDeleteProtect:
    Value = DeleteProtect;
    return true;
  case qxepHidden:
    Value = Hidden;
    return true;
  default:
    return TCustomQXItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

bool TQXFullLineItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  return Prop == qxbpFullWidth || TQXNonTextItemInfo::GetBoolValue(Prop);
}

bool TQXRectItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  // Floating is not stored but follows from the alignment, so changing VAlign also changes this
  // answer.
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

void TQXRectItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  // The result is cut again because the same length is a larger number in a finer unit: 1,048,576
  // pixels, about 10,900 inches, would pass the limit in twips.
  for (int32_t* v : {&Spacing, &BorderWidth, &OuterHSpacing, &OuterVSpacing})
    *v = ObjectLength(ConvertStyleLength(*v, From, To).Value());
  // A shift in percent of the line height does not depend on the unit and stays as it is. An
  // absolute one may be negative, hence the lower end below zero.
  if (VShiftAbs)
    VShift = ObjectLength(ConvertStyleLength(VShift, From, To).Value(), -MaxObjectLength);
}

bool TQXRectItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  // Spacing and border lengths are never negative.
  const int32_t Length = ObjectLength(Value);
  switch (Prop) {
  case qxepVShift:
    // Cuts Value itself, since Length has lost the sign: -5 stays -5 as a shift, while as spacing
    // it becomes 0.
    VShift = ObjectLength(Value, -MaxObjectLength);
    return true;
  case qxepVShiftAbs:
    VShiftAbs = Value != 0;
    return true;
  case qxepSpacing:
    Spacing = Length;
    return true;
  case qxepBorderWidth:
    BorderWidth = Length;
    return true;
  case qxepOuterHSpacing:
    OuterHSpacing = Length;
    return true;
  case qxepOuterVSpacing:
    OuterVSpacing = Length;
    return true;
  case qxepColor:
    BackgroundColor = static_cast<TColor>(Value);
    return true;
  case qxepBorderColor:
    BorderColor = static_cast<TColor>(Value);
    return true;
  case qxepVAlign:
    // Checked before the cast so that VAlign holds only declared alignments, 0 to 6. Unlike a
    // length, a value out of range is refused, not cut, and the old alignment stays.
    if (Value < qxvaBaseline || Value > qxvaRight)
      return false;
    VAlign = static_cast<TQXVAlign>(Value);
    return true;
  case qxepMinHeightOnPage:
    FMinHeightOnPage = Length;
    return true;
  default:
    return TQXSimpleRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TQXRectItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  switch (Prop) {
  case qxepVShift:
    Value = VShift;
    return true;
  case qxepVShiftAbs:
    Value = VShiftAbs;
    return true;
  case qxepSpacing:
    Value = Spacing;
    return true;
  case qxepBorderWidth:
    Value = BorderWidth;
    return true;
  case qxepOuterHSpacing:
    Value = OuterHSpacing;
    return true;
  case qxepOuterVSpacing:
    Value = OuterVSpacing;
    return true;
  case qxepColor:
    Value = static_cast<int32_t>(BackgroundColor);
    return true;
  case qxepBorderColor:
    Value = static_cast<int32_t>(BorderColor);
    return true;
  case qxepVAlign:
    Value = VAlign;
    return true;
  case qxepMinHeightOnPage:
    Value = FMinHeightOnPage;
    return true;
  default:
    return TQXSimpleRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

TQXScreenPixels TQXRectItemInfo::OuterWidth(const TQXStyle& Style, TQXScreenPixels Content) const {
  // The space is summed in style units, converted once and then doubled for the two sides. With
  // Spacing 1, BorderWidth 2 and OuterHSpacing 3, it is 6 units a side; at one pixel per unit,
  // content of 100 becomes 112.
  return Content + 2 * Style.GetAsPixels(GetBorderWidth());
}

TQXScreenPixels TQXRectItemInfo::OuterHeight(const TQXStyle& Style, TQXScreenPixels Content) const {
  return Content + 2 * Style.GetAsPixels(GetBorderHeight());
}

TQXScreenPixels TQXFullLineItemInfo::GetWidth(const TQXStyle&) const {
  return FLineWidth;
}

TQXScreenPixels TQXFullLineItemInfo::GetHeight(const TQXStyle&) const {
  return TQXScreenPixels(1);
}

} // namespace quire
