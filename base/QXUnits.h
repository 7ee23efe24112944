#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quire {

enum TQXStyleUnits : uint8_t { qxstuPixels, qxstuTwips };

// Measuring units of page geometry and of host-facing conversions.
enum TQXUnits : uint8_t {
  qxuInches,
  qxuCentimeters,
  qxuMillimeters,
  qxuPicas,
  qxuPixels,
  qxuPoints
};

// Resolution at which style pixel lengths are interpreted; 0 or less means the screen's.
inline int StylePixelsPerInch = 0;
// The screen's logical resolution, set by the platform at start-up.
inline int ScreenPixelsPerInch = 96;

// StylePixelsPerInch when positive, else the screen's resolution.
int StylePPI();

// A value cut to the 32-bit range: lengths and positions saturate instead of overflowing, so
// that sizes no document can mean still lay out in order.
constexpr int32_t Saturated(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Round to nearest, ties to even (the engine's conversion of real values to integers), within
// the 32-bit range.
int32_t RoundHalfEven(double Value);
// Round to nearest, halves away from zero (screen positions at a zoom), within the 32-bit range.
int32_t RoundSaturated(double Value);
// a * b / c with a 64-bit product, rounded to nearest with halves away from zero, saturated.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Twips to pixels at PPI; a non-zero length never becomes 0 (it becomes 1 or -1).
int32_t TwipsToPixels(int32_t Twips, int PPI);
int32_t PixelsToTwips(int32_t Pixels, int PPI);

// How many Units make an inch, pixels counting PixelsPerInch.
double UnitsPerInch(TQXUnits Units, int PixelsPerInch);

// A value in Units from twips, and back to twips (rounded).
double TwipsToUnits(int32_t Twips, TQXUnits Units);
int32_t UnitsToTwips(double Value, TQXUnits Units);

// A font's pixel height at resolution PPI from its size in half-points: negative, selecting the
// character height rather than the cell height.
int32_t FontHeightAt(int32_t SizeDouble, int PPI);

} // namespace quire
