// The layout operations of items: their sizes on the target device and their answers to the
// formatter.
#include "base/QXScreenAndDevice.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXNonTextItemInfo.h"
#include "layout/QXDrawLineInfo.h"

namespace quire {

TQXDevicePixels TCustomQXItemInfo::GetWidthEx(const TQXStyle& Style,
                                              const TQXScreenAndDevice* sad) const {
  // Without a device, the device is the style resolution itself.
  return sad ? sad->ScreenToDeviceX(GetWidth(Style)) : TQXDevicePixels(GetWidth(Style).Value());
}

TQXDevicePixels TCustomQXItemInfo::GetHeightEx(const TQXStyle& Style,
                                               const TQXScreenAndDevice* sad) const {
  return sad ? sad->ScreenToDeviceY(GetHeight(Style)) : TQXDevicePixels(GetHeight(Style).Value());
}

// The base has no drawing item of its own for printing and returns null, so callers must check the
// result. An override passes ownership of the one it creates.
std::unique_ptr<TQXDrawLineInfo>
TCustomQXItemInfo::CreatePrintingDrawItem(const TQXStyle&, const TQXScreenAndDevice&) const {
  return nullptr;
}

// An item whose size does not depend on the document width has nothing to update here and leaves
// the drawing item untouched.
TQXScreenPixels TCustomQXItemInfo::OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&,
                                                    const TQXStyle&, const TQXScreenAndDevice&,
                                                    TQXDevicePixels&) {
  return {};
}

// The full width is the minimum, since such an item can be neither wrapped nor narrowed.
TQXDevicePixels TCustomQXItemInfo::GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas*,
                                               const TCustomQXData& Data) const {
  return sad.ScreenToDeviceX(GetWidth(*Data.GetQXStyle()));
}

TQXScreenPixels TQXFullLineItemInfo::OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo&,
                                                      const TQXStyle&,
                                                      const TQXScreenAndDevice& sad,
                                                      TQXDevicePixels&) {
  // The document width arrives in device pixels while the item keeps its sizes at the style
  // resolution, hence the conversion. The stored value holds for the latest width only, so this
  // must run again when the width changes.
  FLineWidth = sad.DeviceToScreenX(DocWidth);
  return {};
}

// The item follows the document width, so it sets no lower bound; reporting its stored width would
// keep the document from becoming narrower.
TQXDevicePixels TQXFullLineItemInfo::GetMinWidth(const TQXScreenAndDevice&, TQXCanvas*,
                                                 const TCustomQXData&) const {
  return {};
}

TQXScreenPixels TQXControlItemInfo::OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo&,
                                                     const TQXStyle&, const TQXScreenAndDevice& sad,
                                                     TQXDevicePixels&) {
  FLineWidth = sad.DeviceToScreenX(DocWidth);
  return {};
}

TQXDevicePixels TQXControlItemInfo::GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                                                const TCustomQXData& Data) const {
  // A percentage width depends on the document width and cannot also limit it. The control counts
  // as 0 wide, leaving just what OuterWidth adds around it; a fixed width takes the usual path.
  if (HasPercentWidth())
    return sad.ScreenToDeviceX(OuterWidth(*Data.GetQXStyle(), TQXScreenPixels(0)));
  return TQXRectItemInfo::GetMinWidth(sad, Canvas, Data);
}

} // namespace quire
