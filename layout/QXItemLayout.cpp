// The layout operations of items: their sizes on the target device and their answers to the
// formatter.
#include "base/QXScreenAndDevice.h"
#include "core/QXData.h"
#include "core/QXNonTextItemInfo.h"
#include "layout/QXDrawLineInfo.h"

namespace quire {

int32_t TCustomQXItemInfo::GetWidthEx(const TQXStyle& Style, const TQXScreenAndDevice* sad) const {
  return sad ? sad->ScreenToDeviceX(GetWidth(Style)) : GetWidth(Style);
}

int32_t TCustomQXItemInfo::GetHeightEx(const TQXStyle& Style, const TQXScreenAndDevice* sad) const {
  return sad ? sad->ScreenToDeviceY(GetHeight(Style)) : GetHeight(Style);
}

std::unique_ptr<TQXDrawLineInfo> TCustomQXItemInfo::CreatePrintingDrawItem(
    const TQXStyle&, const TQXScreenAndDevice&) const {
  return nullptr;
}

int32_t TCustomQXItemInfo::OnDocWidthChange(int32_t, TQXDrawLineInfo&, const TQXStyle&,
                                            const TQXScreenAndDevice&, int32_t&) {
  return 0;
}

int32_t TCustomQXItemInfo::GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas*,
                                       const TCustomQXData& Data) const {
  return sad.ScreenToDeviceX(GetWidth(*Data.GetQXStyle()));
}

int32_t TQXFullLineItemInfo::OnDocWidthChange(int32_t DocWidth, TQXDrawLineInfo&, const TQXStyle&,
                                              const TQXScreenAndDevice& sad, int32_t&) {
  FLineWidth = sad.DeviceToScreenX(DocWidth);
  return 0;
}

int32_t TQXFullLineItemInfo::GetMinWidth(const TQXScreenAndDevice&, TQXCanvas*,
                                         const TCustomQXData&) const {
  return 0;
}

} // namespace quire
