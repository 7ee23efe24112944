#pragma once

#include <cstdint>

namespace quire {

class TQXGraphicInterface;
class TQXCanvas;

// The resolutions a formatting or measuring pass works with: the reference ("screen")
// resolution of style lengths and the target canvas's, and the margins of the formatted area.
struct TQXScreenAndDevice {
  int ppixScreen = 96, ppiyScreen = 96;
  int ppixDevice = 96, ppiyDevice = 96;
  int32_t LeftMargin = 0, RightMargin = 0; // target pixels

  int32_t ScreenToDeviceX(int32_t x) const;
  int32_t ScreenToDeviceY(int32_t y) const;
  int32_t DeviceToScreenX(int32_t x) const;
  int32_t DeviceToScreenY(int32_t y) const;

  // The resolutions of Canvas (the device) and of the screen; all four are StylePixelsPerInch
  // when that is set, and nothing is queried then. The margins are left as they are.
  void Fill(TQXGraphicInterface& GI, TQXCanvas* Canvas);
};

} // namespace quire
