/*
 * Copies a tab's text style number and leader when the source is a tab too.
 */
#include "core/QXTabItemInfo.h"

namespace quire {

void TQXTabItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSimpleRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXTabItemInfo*>(&Source)) {
    FTextStyleNo = s->FTextStyleNo;
    Leader = s->Leader;
  }
}

} // namespace quire
