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
  Context.AssociatedTextStyleNameUsed = Tail.NextIsQuoted();
  if (!Context.AssociatedTextStyleNameUsed)
    return Tail.ReadOptionalNumber(FTextStyleNo, 0);
  std::string Name;
  if (!Tail.ReadQuoted(Name))
    return false;
  FTextStyleNo = FindTextStyleByName(Context.Data.GetQXStyle(), Name, Context.UTF8Strings);
  return true;
}

} // namespace quire
