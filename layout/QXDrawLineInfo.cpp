/*
 * Fills in new drawing items and picks the class each one needs. The class is chosen from the item
 * and its paragraph style, so that a drawing item stores only the extra spacing values its line
 * can use; CreateEx then calls the chosen creator and sets the rectangle.
 */
#include "layout/QXDrawLineInfo.h"

#include "core/QXItemInfo.h"
#include "core/QXItemKinds.h"
#include "styles/QXParaInfo.h"

namespace quire {

void TQXDrawLineInfo::SetData(int32_t ALeft, int32_t ATop, int32_t AItemNo, bool AFromNewLine) {
  Left = ALeft;
  Top = ATop;
  ItemNo = AItemNo;
  FromNewLine = AFromNewLine;
}

void TQXDrawLineInfo::SetSize(int32_t AWidth, int32_t AHeight) {
  Width = AWidth;
  Height = AHeight;
}

std::unique_ptr<TQXDrawLineInfo> CreateEx(TQXDrawLineInfoClass Class, int32_t ALeft, int32_t ATop,
                                          int32_t AWidth, int32_t AHeight, int32_t AItemNo,
                                          bool AFromNewLine) {
  std::unique_ptr<TQXDrawLineInfo> Result = Class();
  Result->SetData(ALeft, ATop, AItemNo, AFromNewLine);
  Result->SetSize(AWidth, AHeight);
  return Result;
}

TQXDrawLineInfoClass GetStandardDrawLineInfoClass(const TCustomQXItemInfo& Item,
                                                  const TParaInfo& Para) {
  // Floats come first whatever the spacing, since only their class has the float's own rectangle;
  // it keeps the space above and below itself.
  if (Item.GetBoolValue(qxbpFloating))
    return NewDrawLineInfo<TQXFloatingDrawLineInfo>;
  switch (Para.LineSpacingType) {
  case qxlsLineHeightAtLeast:
  case qxlsLineHeightExact:
    return NewDrawLineInfo<TQXComplexLineHeightDrawLineInfo>;
  case qxlsPercent:
  case qxlsSpaceBetween:
    break;
  }
  const bool Plain =
      Para.LineSpacingType == qxlsPercent ? Para.LineSpacing == 100 : Para.LineSpacing == 0;
  // This class also keeps the space at the left, so justified text needs no separate case here.
  if (!Plain)
    return NewDrawLineInfo<TQXSimpleLineHeightDrawLineInfo>;
  if (Para.Alignment == qxaJustify || Item.StyleNo == qxsListMarker)
    return NewDrawLineInfo<TQXJustifyDrawLineInfo>;
  return NewDrawLineInfo<TQXDrawLineInfo>;
}

} // namespace quire
