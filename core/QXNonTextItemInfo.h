#pragma once

#include <algorithm>

#include "base/QXColor.h"
#include "core/QXItemInfo.h"

namespace quire {

// The range of an object's lengths as documents give them (picture sizes, spacing, borders, a
// vertical shift in pixels or percent): at most 2^20 style units either way, about 10,900
// inches in pixels and 730 in twips, so that an object's size and its sums with others on a
// line stay far inside 32 bits. Longer values are cut to it when they are set.
inline constexpr int32_t MaxObjectLength = 1 << 20;

constexpr int32_t ObjectLength(int32_t Value, int32_t Min = 0) {
  return std::clamp(Value, Min, MaxObjectLength);
}

// Base of every item that is not text: it occupies one caret position.
class TQXNonTextItemInfo : public TCustomQXItemInfo {
public:
  bool DeleteProtect = false; // the editor may not delete it
  bool Hidden = false;

  void Assign(const TCustomQXItemInfo& Source) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
};

// An item occupying a whole line (break line, table): as wide as the line it is laid out for,
// 1 pixel high.
class TQXFullLineItemInfo : public TQXNonTextItemInfo {
public:
  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  TQXScreenPixels GetWidth(const TQXStyle& Style) const override;
  TQXScreenPixels GetHeight(const TQXStyle& Style) const override;
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                   const TQXStyle& Style, const TQXScreenAndDevice& sad,
                                   TQXDevicePixels& HShift) override;
  // It adapts to any width.
  TQXDevicePixels GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                              const TCustomQXData& Data) const override;

private:
  TQXScreenPixels FLineWidth; // of the last layout
};

// An item measured as a rectangle inside a line.
class TQXSimpleRectItemInfo : public TQXNonTextItemInfo {};

enum TQXVAlign : uint8_t {
  qxvaBaseline,
  qxvaMiddle,
  qxvaAbsTop,
  qxvaAbsBottom,
  qxvaAbsMiddle,
  qxvaLeft,
  qxvaRight
};

// Pictures, controls, bullets and labels: a rectangle with alignment, spacing and a border.
class TQXRectItemInfo : public TQXSimpleRectItemInfo {
public:
  int32_t FMinHeightOnPage = 0; // > 0: a non-floating picture may be split across pages
  TQXVAlign VAlign = qxvaBaseline;
  int32_t VShift = 0; // percent of the line height, or pixels when VShiftAbs
  bool VShiftAbs = false;
  int32_t Spacing = 1;
  int32_t BorderWidth = 0;
  int32_t OuterHSpacing = 0;
  int32_t OuterVSpacing = 0;
  TColor BackgroundColor = clNone;
  TColor BorderColor = 0;

  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) override;
  // The space around the content on each side, style-sheet units.
  int32_t GetBorderWidth() const { return Spacing + BorderWidth + OuterHSpacing; }
  int32_t GetBorderHeight() const { return Spacing + BorderWidth + OuterVSpacing; }
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
  // The vertical alignment of a header tail; baseline when absent.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;

protected:
  // A content size in pixels with the space around it on both sides.
  TQXScreenPixels OuterWidth(const TQXStyle& Style, TQXScreenPixels Content) const;
  TQXScreenPixels OuterHeight(const TQXStyle& Style, TQXScreenPixels Content) const;
};

} // namespace quire
