// Labels measure their text in their text style on the font cache of the formatting pass.
#include <algorithm>

#include "base/QXScreenAndDevice.h"
#include "core/QXLabelItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXTextRun.h"
#include "styles/QXStyle.h"

namespace quire {

TQXScreenPixels TQXLabelItemInfo::OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&,
                                                   const TQXStyle& Style,
                                                   const TQXScreenAndDevice& sad,
                                                   TQXDevicePixels&) {
  auto* Document = dynamic_cast<TCustomQXFormattedData*>(FParentQXData);
  TQXFontInfoCache* Cache = Document ? Document->GetFontInfoCache() : nullptr;
  if (!Cache) // outside a pass: the last measurement stands
    return TQXScreenPixels(Descend);
  const TQXFontInfoCacheItem& Font = Cache->GetItems(FTextStyleNo);
  const TQXTextRun Run(Cache->GraphicInterface(), Font, Cache->MeasureScale(), DisplayText());
  const int32_t TextWidth =
      ObjectLength(sad.DeviceToScreenX(TQXDevicePixels(Run.Measure(0, Run.Length()).cx)).Value());
  Width = std::max(TextWidth, Style.GetAsPixels(FMinWidth).Value());
  const int32_t Free = Width - TextWidth;
  TextLeft = FAlignment == qxaRight ? Free : FAlignment == qxaCenter ? Free / 2 : 0;
  const TQXTextMetric& Metric = Font.TextMetric;
  const int32_t Leading = RemoveInternalLeading ? Metric.InternalLeading : 0;
  Height = sad.DeviceToScreenY(TQXDevicePixels(Metric.Height - Leading)).Value();
  Descend = sad.DeviceToScreenY(TQXDevicePixels(Metric.Descent)).Value();
  YOffs = sad.DeviceToScreenY(TQXDevicePixels(Leading)).Value();
  FUpdated = true;
  return TQXScreenPixels(Descend);
}

} // namespace quire
