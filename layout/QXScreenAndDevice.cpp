#include "layout/QXScreenAndDevice.h"

#include "styles/QXUnits.h"

namespace quire {

int32_t TQXScreenAndDevice::ScreenToDeviceX(int32_t x) const { return MulDiv(x, ppixDevice, ppixScreen); }
int32_t TQXScreenAndDevice::ScreenToDeviceY(int32_t y) const { return MulDiv(y, ppiyDevice, ppiyScreen); }
int32_t TQXScreenAndDevice::DeviceToScreenX(int32_t x) const { return MulDiv(x, ppixScreen, ppixDevice); }
int32_t TQXScreenAndDevice::DeviceToScreenY(int32_t y) const { return MulDiv(y, ppiyScreen, ppiyDevice); }

} // namespace quire
