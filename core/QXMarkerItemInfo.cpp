#include "core/QXMarkerItemInfo.h"

#include "core/QXData.h"
#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"
#include "qxf/QXFStyleNames.h"

namespace quire {

TQXMarkerItemInfo::TQXMarkerItemInfo(int32_t ListNo, int32_t Level, int32_t StartFrom, bool Reset)
    : ListNo(ListNo), Level(Level), Reset(Reset), StartFrom(StartFrom) {
  StyleNo = qxsListMarker;
}

void TQXMarkerItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSimpleRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXMarkerItemInfo*>(&Source)) {
    ListNo = s->ListNo;
    Level = s->Level;
    Counter = s->Counter;
    Reset = s->Reset;
    StartFrom = s->StartFrom;
    DisplayString = s->DisplayString;
    NoHTMLImageSize = s->NoHTMLImageSize;
  }
}

bool TQXMarkerItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  if (Prop != qxepNoHTMLImageSize)
    return TQXSimpleRectItemInfo::SetExtraIntProperty(Prop, Value);
  NoHTMLImageSize = Value != 0;
  return true;
}

bool TQXMarkerItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  int32_t AReset = 0;
  if (!ReadStyleReference(Tail, FindListStyleByName, Context.Data.GetQXStyle(), Context.UTF8Strings,
                          ListNo, FListNameUsed, -1) ||
      !Tail.ReadOptionalNumber(Level, 0) || !Tail.ReadOptionalNumber(StartFrom, 1) ||
      !Tail.ReadOptionalNumber(AReset, 0))
    return false;
  Reset = AReset != 0;
  return true;
}

} // namespace quire
