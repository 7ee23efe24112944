#include "core/QXBreakItemInfo.h"

#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"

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
  if (auto s = dynamic_cast<const TQXBreakItemInfo*>(&Source)) {
    LineWidth = s->LineWidth;
    Style = s->Style;
    Color = s->Color;
  }
}

void TQXBreakItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  LineWidth = static_cast<uint8_t>(ConvertStyleLength(LineWidth, From, To));
}

bool TQXBreakItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  if (Tail.AtEnd()) {
    Color = clNone;
    Style = qxbsLine;
    LineWidth = static_cast<uint8_t>(ConvertStyleLength(1, qxstuPixels, Context.FileUnits));
    return true;
  }
  int32_t AColor, AStyle, AWidth;
  if (!Tail.ReadNumber(AColor) || !Tail.ReadOptionalNumber(AStyle, qxbsLine) ||
      !Tail.ReadOptionalNumber(AWidth, 1))
    return false;
  Color = static_cast<TColor>(AColor);
  Style = AStyle >= qxbsLine && AStyle <= qxbsDashed ? static_cast<TQXBreakStyle>(AStyle) : qxbsLine;
  LineWidth = static_cast<uint8_t>(AWidth);
  return true;
}

} // namespace quire
