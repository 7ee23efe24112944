/*
 * Converts pixel lengths between the screen's resolution and a target canvas's, each axis on its
 * own. Fill sets the four resolutions that the conversions read; until it runs they are all 96 and
 * lengths pass unchanged.
 */
#include "base/QXScreenAndDevice.h"

#include "base/QXGraphicInterface.h"
#include "base/QXUnits.h"

namespace quire {

// With 96 screen and 600 device pixels per inch, 10 becomes 62.5, which MulDiv rounds to 63.
TQXDevicePixels TQXScreenAndDevice::ScreenToDeviceX(TQXScreenPixels x) const {
  return TQXDevicePixels(MulDiv(x.Value(), ppixDevice, ppixScreen));
}

TQXDevicePixels TQXScreenAndDevice::ScreenToDeviceY(TQXScreenPixels y) const {
  return TQXDevicePixels(MulDiv(y.Value(), ppiyDevice, ppiyScreen));
}

TQXScreenPixels TQXScreenAndDevice::DeviceToScreenX(TQXDevicePixels x) const {
  return TQXScreenPixels(MulDiv(x.Value(), ppixScreen, ppixDevice));
}

TQXScreenPixels TQXScreenAndDevice::DeviceToScreenY(TQXDevicePixels y) const {
  return TQXScreenPixels(MulDiv(y.Value(), ppiyScreen, ppiyDevice));
}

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
  // The screen has to be queried first, because its values are the fallback for a canvas that
  // reports none.
  ppixDevice = Query(Canvas, LOGPIXELSX, ppixScreen);
  ppiyDevice = Query(Canvas, LOGPIXELSY, ppiyScreen);
}

} // namespace quire
