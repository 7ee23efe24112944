/*
 * Sets a byte allowance from the input's size and charges each decoded picture against it.
 */
#include "base/QXPictureBudget.h"

#include <algorithm>
#include <limits>

#include "base/QXGraphic.h"

namespace quire {

TQXPictureBudget::TQXPictureBudget(size_t InputBytes) {
  // Dividing the limit first keeps the later multiplication by InputFactor from overflowing.
  const int64_t Input = InputBytes > size_t{std::numeric_limits<int64_t>::max()} / InputFactor
                            ? std::numeric_limits<int64_t>::max() / InputFactor
                            : static_cast<int64_t>(InputBytes);
  FLeft = std::max(Floor, Input * InputFactor);
}

bool TQXPictureBudget::Take(const TQXGraphic& Picture) {
  if (!Picture.IsDecoded())
    return true;
  // A negative dimension counts as 0, so it cannot add to the budget.
  const int64_t Needed =
      int64_t{std::max(0, Picture.Width())} * std::max(0, Picture.Height()) * BytesPerPixel;
  if (Needed > FLeft)
    return false;
  FLeft -= Needed;
  return true;
}

} // namespace quire
