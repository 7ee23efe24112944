#pragma once

#include "core/QXItemInfo.h"

namespace quire {

// The text style that text of StyleNo is in, in a paragraph of style ParaNo: qxsDefStyle stands
// for the paragraph style's DefStyleNo, or 0 when it has none or there is no sheet.
int ActualTextStyleNo(int StyleNo, int ParaNo, const TQXStyle* Sheet);

// A run of text in one text style (StyleNo >= 0, or qxsDefStyle).
class TQXTextItemInfo : public TCustomQXItemInfo {
public:
  // Answered by the text style the item is actually in.
  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
  // The tail of a text record header: an optional quoted hint.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

} // namespace quire
