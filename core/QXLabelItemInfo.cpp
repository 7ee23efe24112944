/*
 * Keeps a label's content and settings apart from its measured box. Changes to the text, text
 * style or leading clear FUpdated, which marks the stored Width and Height as out of date until
 * formatting measures again. The size getters only read those stored values.
 */
#include "core/QXLabelItemInfo.h"

namespace quire {

TQXLabelItemInfo::TQXLabelItemInfo(const std::u16string& Text, int TextStyleNo)
    : FTextStyleNo(TextStyleNo), FText(Text) {
  StyleNo = qxsLabel;
}

void TQXLabelItemInfo::SetText(const std::u16string& Text) {
  // Setting the same text again keeps the measurement valid.
  if (Text != FText)
    FUpdated = false;
  FText = Text;
}

void TQXLabelItemInfo::SetAssociatedTextStyleNo(int Value) {
  if (Value != FTextStyleNo)
    FUpdated = false;
  FTextStyleNo = Value;
}

TQXScreenPixels TQXLabelItemInfo::GetWidth(const TQXStyle& Style) const {
  // Width is the bare measured box; the border is added here on each call, so it must not be
  // stored in Width as well.
  return OuterWidth(Style, TQXScreenPixels(Width));
}

TQXScreenPixels TQXLabelItemInfo::GetHeight(const TQXStyle&) const {
  return TQXScreenPixels(Height);
}

void TQXLabelItemInfo::Inserted(TCustomQXData* Container, int) {
  // A plain pointer to the document, which the label does not own.
  FParentQXData = Container;
}

void TQXLabelItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXLabelItemInfo*>(&Source)) {
    FMinWidth = s->FMinWidth;
    FAlignment = s->FAlignment;
    FCanUseCustomPPI = s->FCanUseCustomPPI;
    FTextStyleNo = s->FTextStyleNo;
    FText = s->FText;
    ProtectTextStyleNo = s->ProtectTextStyleNo;
    RemoveInternalLeading = s->RemoveInternalLeading;
    Cursor = s->Cursor;
    // The measured box and the parent document are not copied, so the copy has to be measured for
    // itself. A source of another kind passes on only what the base class takes.
    FUpdated = false;
  }
}

void TQXLabelItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  TQXRectItemInfo::ConvertToDifferentUnits(From, To);
  FMinWidth = ObjectLength(ConvertStyleLength(FMinWidth, From, To).Value());
}

bool TQXLabelItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  if (Prop != qxepRemoveInternalLeading)
    return TQXRectItemInfo::SetExtraIntProperty(Prop, Value);
  RemoveInternalLeading = Value != 0;
  FUpdated = false;
  return true;
}

bool TQXLabelItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  if (Prop != qxepRemoveInternalLeading)
    return TQXRectItemInfo::GetExtraIntProperty(Prop, Value);
  Value = RemoveInternalLeading;
  return true;
}

} // namespace quire
