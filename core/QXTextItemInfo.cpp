#include "core/QXTextItemInfo.h"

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

} // namespace quire
