/*
 * Resolves which text style a run is actually in and answers link questions about the run from
 * that style.
 */
#include "core/QXTextItemInfo.h"

#include "styles/QXStyle.h"

namespace quire {

int ActualTextStyleNo(int StyleNo, int ParaNo, const TQXStyle* Sheet) {
  if (StyleNo != qxsDefStyle)
    return StyleNo;
  int Default = Sheet ? Sheet->ParaStyles[ParaNo].DefStyleNo : -1;
  return Default >= 0 ? Default : 0;
}

bool TQXTextItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  const int Actual = ActualTextStyleNo(StyleNo, ParaNo, &Style);
  switch (Prop) {
  case qxbpJump:
  case qxbpAllowsFocus:
  case qxbpXORFocus:
    return Style.TextStyles[Actual].Jump;
  case qxbpHotColdJump:
    // A link is hot or cold only if its style also passes StyleHoverSensitive;
    // HighlightJumpAtCaret leaves other links alone.
    return Style.TextStyles[Actual].Jump && Style.StyleHoverSensitive(Actual);
  case qxbpActualPrintSize:
    return true;
  default:
    return TCustomQXItemInfo::GetBoolValueEx(Prop, Style);
  }
}

} // namespace quire
