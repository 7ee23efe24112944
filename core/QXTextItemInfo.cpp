#include "core/QXTextItemInfo.h"

#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"
#include "qxf/QXFStrings.h"
#include "styles/QXStyle.h"

namespace quire {

bool TQXTextItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  switch (Prop) {
  case qxbpJump:
  case qxbpAllowsFocus:
  case qxbpXORFocus:
    return Style.TextStyles[StyleNo].Jump;
  case qxbpHotColdJump:
    return Style.TextStyles[StyleNo].Jump && Style.StyleHoverSensitive(StyleNo);
  case qxbpActualPrintSize:
    return true;
  default:
    return TCustomQXItemInfo::GetBoolValueEx(Prop, Style);
  }
}

bool TQXTextItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  std::string Stored;
  if (Tail.NextIsQuoted() && !Tail.ReadQuoted(Stored))
    return false;
  Hint = DecodeQXFString(Stored, Context.UTF8Strings);
  return true;
}

} // namespace quire
