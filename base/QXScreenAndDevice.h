#pragma once

#include <cstdint>

#include "base/QXLengths.h"

namespace quire {

class TQXGraphicInterface;
class TQXCanvas;

// The resolutions a formatting or measuring pass works with: the reference ("screen")
// resolution of style lengths and the target canvas's, and the margins of the formatted area.
struct TQXScreenAndDevice {
  int ppixScreen = 96, ppiyScreen = 96;
  int ppixDevice = 96, ppiyDevice = 96;
  TQXDevicePixels LeftMargin, RightMargin;

  TQXDevicePixels ScreenToDeviceX(TQXScreenPixels x) const;
  TQXDevicePixels ScreenToDeviceY(TQXScreenPixels y) const;
  TQXScreenPixels DeviceToScreenX(TQXDevicePixels x) const;
  TQXScreenPixels DeviceToScreenY(TQXDevicePixels y) const;

  // The resolutions of Canvas (the device) and of the screen; all four are StylePixelsPerInch
  // when that is set, and nothing is queried then. The margins are left as they are.
  void Fill(TQXGraphicInterface& GI, TQXCanvas* Canvas);
};

} // namespace quire
