#include "core/QXTabItemInfo.h"

#include "core/QXData.h"
#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"
#include "qxf/QXFStyleNames.h"

namespace quire {

void TQXTabItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSimpleRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXTabItemInfo*>(&Source)) {
    FTextStyleNo = s->FTextStyleNo;
    Leader = s->Leader;
  }
}

bool TQXTabItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  return ReadStyleReference(Tail, FindTextStyleByName, Context.Data.GetQXStyle(), Context.UTF8Strings,
                            FTextStyleNo, Context.AssociatedTextStyleNameUsed, 0);
}

} // namespace quire
