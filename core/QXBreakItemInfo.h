#pragma once

#include "core/QXNonTextItemInfo.h"

namespace quire {

enum TQXBreakStyle : uint8_t { qxbsLine, qxbsRectangle, qxbs3d, qxbsDotted, qxbsDashed };

// A horizontal line across the whole width; it always starts a paragraph of its own.
class TQXBreakItemInfo : public TQXFullLineItemInfo {
public:
  TQXBreakItemInfo() { StyleNo = qxsBreak; }
  TQXBreakItemInfo(TColor Color, TQXBreakStyle Style, int32_t LineWidth);

  uint8_t LineWidth = 1; // style-sheet units; a single byte, so wider values wrap
  TQXBreakStyle Style = qxbsLine;
  TColor Color = clNone; // none: the text colour

  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) override;
  // Colour, style and line width; without them a 1-pixel line of the text colour.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

} // namespace quire
