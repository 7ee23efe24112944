/*
 * Converts horizontal and vertical lengths between screen and device pixels by the ratio of two
 * stored resolutions. Fill must set these before the first conversion, as they are the divisors.
 */
#include "layout/QXScreenAndDevice.h"

#include "layout/QXGraphicInterface.h"
#include "styles/QXUnits.h"

namespace quire {

int32_t TQXScreenAndDevice::ScreenToDeviceX(int32_t x) const { return MulDiv(x, ppixDevice, ppixScreen); }
int32_t TQXScreenAndDevice::ScreenToDeviceY(int32_t y) const { return MulDiv(y, ppiyDevice, ppiyScreen); }
int32_t TQXScreenAndDevice::DeviceToScreenX(int32_t x) const { return MulDiv(x, ppixScreen, ppixDevice); }
int32_t TQXScreenAndDevice::DeviceToScreenY(int32_t y) const { return MulDiv(y, ppiyScreen, ppiyDevice); }

void TQXScreenAndDevice::Fill(TQXGraphicInterface& GI, TQXCanvas* Canvas) {
  if (StylePixelsPerInch > 0) {
    // Equal resolutions on both sides make each conversion return its argument, and no canvas is
    // asked.
    ppixScreen = ppiyScreen = ppixDevice = ppiyDevice = StylePixelsPerInch;
    return;
  }
  ppixDevice = GI.GetDeviceCaps(Canvas, LOGPIXELSX);
  ppiyDevice = GI.GetDeviceCaps(Canvas, LOGPIXELSY);
  // This canvas serves the two queries below and must be destroyed after them.
  TQXCanvas* Screen = GI.CreateScreenCanvas();
  ppixScreen = GI.GetDeviceCaps(Screen, LOGPIXELSX);
  ppiyScreen = GI.GetDeviceCaps(Screen, LOGPIXELSY);
  GI.DestroyScreenCanvas(Screen);
}

} // namespace quire
