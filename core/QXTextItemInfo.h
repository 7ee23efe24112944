#pragma once

#include "core/QXItemInfo.h"

namespace quire {

// A run of text in one text style (StyleNo >= 0, or qxsDefStyle).
class TQXTextItemInfo : public TCustomQXItemInfo {
public:
  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
  // The tail of a text record header: an optional quoted hint.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

} // namespace quire
