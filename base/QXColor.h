#pragma once

#include <cstdint>

namespace quire {

// 0x00BBGGRR for an RGB colour; clNone for no colour; 0xFF0000nn for system colour nn.
using TColor = uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clSilver = 0xC0C0C0;

inline constexpr TColor RGBColor(uint8_t Red, uint8_t Green, uint8_t Blue) {
  return Red | static_cast<uint32_t>(Green) << 8 | static_cast<uint32_t>(Blue) << 16;
}

inline constexpr TColor SystemColor(int n) {
  return 0xFF000000u | static_cast<uint32_t>(n);
}
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24); // the background of tooltips

inline constexpr bool IsSystemColor(TColor c) {
  return (c & 0xFF000000u) == 0xFF000000u;
}

// How colours are printed: as they are, with system colours resolved, in grey, black on white
// (white on dark backgrounds, which print black), or black text without backgrounds.
enum TQXColorMode : uint8_t {
  qxcmColor,
  qxcmPrinterColor,
  qxcmGrayScale,
  qxcmBlackAndWhite,
  qxcmBlackOnWhite
};

// A background colour as Mode prints it (clNone: none), and a text colour over background Back.
TColor PrintedBackColor(TColor Back, TQXColorMode Mode);
TColor PrintedTextColor(TColor Text, TColor Back, TQXColorMode Mode);

// RGB of a colour; system colours through the resolver the platform installs (the default
// gives the usual light theme).
TColor ColorToRGB(TColor Color);
using TQXSystemColorResolver = TColor (*)(int Index);
void SetSystemColorResolver(TQXSystemColorResolver Resolver);

} // namespace quire
