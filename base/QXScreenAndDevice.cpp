#include "base/QXScreenAndDevice.h"

#include "base/QXGraphicInterface.h"
#include "base/QXUnits.h"

namespace quire {

int32_t TQXScreenAndDevice::ScreenToDeviceX(int32_t x) const { return MulDiv(x, ppixDevice, ppixScreen); }
int32_t TQXScreenAndDevice::ScreenToDeviceY(int32_t y) const { return MulDiv(y, ppiyDevice, ppiyScreen); }
int32_t TQXScreenAndDevice::DeviceToScreenX(int32_t x) const { return MulDiv(x, ppixScreen, ppixDevice); }
int32_t TQXScreenAndDevice::DeviceToScreenY(int32_t y) const { return MulDiv(y, ppiyScreen, ppiyDevice); }

void TQXScreenAndDevice::Fill(TQXGraphicInterface& GI, TQXCanvas* Canvas) {
  if (StylePixelsPerInch > 0) {
    ppixScreen = ppiyScreen = ppixDevice = ppiyDevice = StylePixelsPerInch;
    return;
  }
  // A canvas that reports no resolution (or none at all) counts as the screen, and a screen
  // that reports none as 96 pixels per inch.
  const auto Query = [&GI](TQXCanvas* C, int Index, int Otherwise) {
    const int v = C ? GI.GetDeviceCaps(C, Index) : 0;
    return v > 0 ? v : Otherwise;
  };
  TQXCanvas* Screen = GI.CreateScreenCanvas();
  ppixScreen = Query(Screen, LOGPIXELSX, 96);
  ppiyScreen = Query(Screen, LOGPIXELSY, 96);
  GI.DestroyScreenCanvas(Screen);
  ppixDevice = Query(Canvas, LOGPIXELSX, ppixScreen);
  ppiyDevice = Query(Canvas, LOGPIXELSY, ppiyScreen);
}

} // namespace quire
