/*
 * Builds, copies and rescales a horizontal break item, handing the base class whatever is not
 * particular to the break.
 */
#include "core/QXBreakItemInfo.h"

namespace quire {

TQXBreakItemInfo::TQXBreakItemInfo(TColor Color, TQXBreakStyle Style, int32_t LineWidth)
    : LineWidth(static_cast<uint8_t>(LineWidth)), Style(Style), Color(Color) {
  StyleNo = qxsBreak;
}

bool TQXBreakItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  return Prop == qxbpIgnorePara || TQXFullLineItemInfo::GetBoolValue(Prop);
}

void TQXBreakItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXFullLineItemInfo::Assign(Source);
  // A source of another kind supplies only the base part; width, style and colour here then stay
  // as they were.
  if (auto s = dynamic_cast<const TQXBreakItemInfo*>(&Source)) {
    LineWidth = s->LineWidth;
    Style = s->Style;
    Color = s->Color;
  }
}

void TQXBreakItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  LineWidth = static_cast<uint8_t>(ConvertStyleLength(LineWidth, From, To).Value());
}

} // namespace quire
