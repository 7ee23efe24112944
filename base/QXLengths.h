#pragma once

#include <compare>
#include <cstdint>

#include "base/QXUnits.h"

namespace quire {

// A length of one kind. Lengths of different kinds (style-sheet units, device pixels, pixels at
// the style sheet's resolution, lengths on an enlarged measuring canvas) do not mix: one kind
// becomes another only through a conversion that knows both, and a length becomes a plain
// number only through Value(). A number becomes a length explicitly, except for kinds made
// FromNumber: style lengths are the numbers documents and defaults give.
// Sums, differences and multiples saturate at the 32-bit range, like every layout position.
template <typename TKind, bool FromNumber = false>
class TQXLength {
public:
  constexpr TQXLength() = default;
  constexpr explicit(!FromNumber) TQXLength(int32_t Value) : FValue(Value) {}
  constexpr int32_t Value() const { return FValue; }

  constexpr auto operator<=>(const TQXLength&) const = default;
  constexpr TQXLength operator-() const { return TQXLength(Saturated(-int64_t{FValue})); }
  friend constexpr TQXLength operator+(TQXLength a, TQXLength b) {
    return TQXLength(Saturated(int64_t{a.FValue} + b.FValue));
  }
  friend constexpr TQXLength operator-(TQXLength a, TQXLength b) {
    return TQXLength(Saturated(int64_t{a.FValue} - b.FValue));
  }
  friend constexpr TQXLength operator*(int32_t n, TQXLength v) {
    return TQXLength(Saturated(int64_t{n} * v.FValue));
  }

private:
  int32_t FValue = 0;
};

// A length in the style sheet's unit (TQXStyle::Units): pixels or twips.
using TQXStyleLength = TQXLength<struct TQXStyleLengthKind, true>;

// The range of style lengths as documents give them (indents, spacing, tab positions, borders):
// at most 2^20 units either way, about 10,900 inches in pixels and 730 in twips. Longer values
// are cut to it when read, so that sums of lengths stay far inside 32 bits.
inline constexpr int32_t MaxStyleLength = 1 << 20;

// A style length converted from one style-sheet unit to another at StylePPI().
TQXStyleLength ConvertStyleLength(TQXStyleLength v, TQXStyleUnits From, TQXStyleUnits To);

// Pixels of the canvas a document is laid out for (the screen, or a printer when printing).
using TQXDevicePixels = TQXLength<struct TQXDevicePixelsKind>;
// Pixels at the style sheet's reference resolution, the "screen" of TQXScreenAndDevice: the
// sizes items and pictures have before the device's resolution is applied.
using TQXScreenPixels = TQXLength<struct TQXScreenPixelsKind>;
// A length measured on a canvas that realizes fonts larger than the device does.
using TQXMeasuredLength = TQXLength<struct TQXMeasuredLengthKind>;

// How much larger a measuring canvas measures than device pixels: 1 on the drawing canvas,
// FormatScaleFactor on a distinct high-resolution formatting canvas.
class TQXMeasureScale {
public:
  constexpr explicit TQXMeasureScale(int Factor) : FFactor(Factor) {}
  constexpr int Factor() const { return FFactor; }
  // A measured length in device pixels, rounded half to even.
  TQXDevicePixels Unscale(TQXMeasuredLength v) const;
  // A device length on the measuring canvas.
  TQXMeasuredLength Scale(TQXDevicePixels v) const;

private:
  int FFactor;
};

} // namespace quire
