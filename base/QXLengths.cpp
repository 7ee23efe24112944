/*
 * Converts lengths between style units, and between device pixels and an enlarged measuring
 * canvas.
 */
#include "base/QXLengths.h"

namespace quire {

TQXStyleLength ConvertStyleLength(TQXStyleLength v, TQXStyleUnits From, TQXStyleUnits To) {
  if (From == To)
    return v;
  const int PPI = StylePPI();
  return To == qxstuPixels ? TwipsToPixels(v.Value(), PPI) : PixelsToTwips(v.Value(), PPI);
}

TQXDevicePixels TQXMeasureScale::Unscale(TQXMeasuredLength v) const {
  if (FFactor == 1)
    return TQXDevicePixels(v.Value());
  // With a factor of 2, 5 gives 2.5 and rounds to 2, while 7 gives 3.5 and rounds to 4.
  return TQXDevicePixels(RoundHalfEven(static_cast<double>(v.Value()) / FFactor));
}

TQXMeasuredLength TQXMeasureScale::Scale(TQXDevicePixels v) const {
  return TQXMeasuredLength(Saturated(int64_t{v.Value()} * FFactor));
}

} // namespace quire
