/*
 * Resolves colours to plain RGB and works out what each print mode makes of text and background
 * colours. System colours pass through one replaceable function shared by the whole program, which
 * starts as a fixed table. The print functions reach it through ColorToRGB, except that qxcmColor
 * returns its colour untouched, system colours included.
 */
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
  case 24: // tooltip background
    return 0xE1FFFF;
  default: // window text and the rest
    return 0x000000;
  }
}

// A static inside the function is set up on first use, so even a call during static initialization
// finds the default.
TQXSystemColorResolver& Resolver() {
  static TQXSystemColorResolver r = DefaultSystemColor;
  return r;
}

} // namespace

TColor ColorToRGB(TColor Color) {
  // 0xFF00000F, for example, asks the resolver for index 15. clNone would come out here as white,
  // so background colours are compared with clNone before they are resolved.
  return IsSystemColor(Color) ? Resolver()(static_cast<int>(Color & 0xFF)) : Color & 0xFFFFFF;
}

namespace {

// The grey of the same brightness, 0 to 255.
int Brightness(TColor Color) {
  const TColor c = ColorToRGB(Color);
  // The weights add up to 100, which keeps the result within 255: white gives 255, pure red 255 *
  // 30 / 100 = 76.
  return static_cast<int>(((c & 0xFF) * 30 + (c >> 8 & 0xFF) * 59 + (c >> 16 & 0xFF) * 11) / 100);
}

TColor Grey(int Level) {
  const TColor g = static_cast<TColor>(Level);
  return g | g << 8 | g << 16;
}

bool IsDark(TColor Color) {
  return Color != clNone && Brightness(Color) < 128;
}

} // namespace

TColor PrintedBackColor(TColor Back, TQXColorMode Mode) {
  if (Back == clNone)
    return clNone;
  switch (Mode) {
  case qxcmColor:
    return Back;
  case qxcmPrinterColor:
    return ColorToRGB(Back);
  case qxcmGrayScale:
    return Grey(Brightness(Back));
  case qxcmBlackAndWhite:
    // Light backgrounds are left out rather than printed white: clSilver has brightness 192 and
    // becomes clNone.
    return IsDark(Back) ? 0x000000 : clNone;
  case qxcmBlackOnWhite:
    return clNone;
  }
  return Back;
}

TColor PrintedTextColor(TColor Text, TColor Back, TQXColorMode Mode) {
  switch (Mode) {
  case qxcmColor:
    return Text;
  case qxcmPrinterColor:
    return ColorToRGB(Text);
  case qxcmGrayScale:
    return Grey(Brightness(Text));
  case qxcmBlackAndWhite:
    // Follows the background alone, matching PrintedBackColor: white text appears only where the
    // background prints black. clNone does not count as dark, so text without a background is
    // black.
    return IsDark(Back) ? 0xFFFFFF : 0x000000;
  case qxcmBlackOnWhite:
    return 0x000000;
  }
  return Text;
}

void SetSystemColorResolver(TQXSystemColorResolver r) {
  // Null brings the default table back, so Resolver() never holds a null pointer.
  Resolver() = r ? r : DefaultSystemColor;
}

} // namespace quire
