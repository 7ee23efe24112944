#include "base/QXColor.h"

namespace quire {

namespace {

TColor DefaultSystemColor(int Index) {
  switch (Index) {
  case 5:  // window
  case 14: // selection text
    return 0xFFFFFF;
  case 13: // selection background
    return 0xD77800;
  case 15: // button face
    return 0xF0F0F0;
  case 16: // button shadow
    return 0xA0A0A0;
  default: // window text and the rest
    return 0x000000;
  }
}

TQXSystemColorResolver& Resolver() {
  static TQXSystemColorResolver r = DefaultSystemColor;
  return r;
}

} // namespace

TColor ColorToRGB(TColor Color) {
  return IsSystemColor(Color) ? Resolver()(static_cast<int>(Color & 0xFF)) : Color & 0xFFFFFF;
}

void SetSystemColorResolver(TQXSystemColorResolver r) {
  Resolver() = r ? r : DefaultSystemColor;
}

} // namespace quire
