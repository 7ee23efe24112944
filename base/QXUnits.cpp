/*
 * Converts lengths between twips, pixels and page units, and holds the rounding they share. The
 * twip conversions go through RoundHalfEven, which sends halves to even, while MulDiv sends them
 * away from zero; both stop at the ends of the 32-bit range.
 */
#include "base/QXUnits.h"

#include <cmath>
#include <cstdlib>

namespace quire {

int StylePPI() {
  return StylePixelsPerInch > 0 ? StylePixelsPerInch : ScreenPixelsPerInch;
}

int32_t RoundSaturated(double Value) {
  return Saturated(std::llround(Value));
}

int32_t RoundHalfEven(double Value) {
  constexpr double Min = std::numeric_limits<int32_t>::min();
  constexpr double Max = std::numeric_limits<int32_t>::max();
  // NaN is replaced first, because clamp would let it through to an integer cast that is undefined
  // for it.
  return static_cast<int32_t>(std::nearbyint(std::isnan(Value) ? 0 : std::clamp(Value, Min, Max)));
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0)
    return -1;
  int64_t Product = static_cast<int64_t>(a) * b;
  int64_t Half = std::llabs(c) / 2;
  bool Negative = (Product < 0) != (c < 0);
  // Rounding on magnitudes treats both signs alike: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3.
  int64_t Quotient = (std::llabs(Product) + Half) / std::llabs(c);
  return Saturated(Negative ? -Quotient : Quotient);
}

int32_t TwipsToPixels(int32_t Twips, int PPI) {
  int32_t Result = RoundHalfEven(static_cast<double>(Twips) / 1440.0 * PPI);
  // 5 twips at 96 pixels per inch are 0.33 and round to 0, so 1 is returned.
  if (Result == 0 && Twips != 0)
    return Twips > 0 ? 1 : -1;
  return Result;
}

int32_t PixelsToTwips(int32_t Pixels, int PPI) {
  return RoundHalfEven(static_cast<double>(Pixels) / PPI * 1440.0);
}

double UnitsPerInch(TQXUnits Units, int PixelsPerInch) {
  switch (Units) {
  case qxuInches:
    return 1;
  case qxuCentimeters:
    return 2.54;
  case qxuMillimeters:
    return 25.4;
  case qxuPicas:
    return 6;
  case qxuPixels:
    return PixelsPerInch;
  case qxuPoints:
    return 72;
  }
  return 1;
}

namespace {

double UnitsPerInch(TQXUnits Units) {
  return UnitsPerInch(Units, StylePPI());
}

} // namespace

double TwipsToUnits(int32_t Twips, TQXUnits Units) {
  return Twips * UnitsPerInch(Units) / 1440.0;
}

int32_t UnitsToTwips(double Value, TQXUnits Units) {
  return RoundHalfEven(Value * 1440.0 / UnitsPerInch(Units));
}

int32_t FontHeightAt(int32_t SizeDouble, int PPI) {
  // Size 24, which is 12 points, gives -16 at 96 pixels per inch.
  return -MulDiv(SizeDouble, PPI, 144);
}

} // namespace quire
