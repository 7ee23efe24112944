#pragma once

#include <cstddef>
#include <cstdint>

namespace quire {

class TQXGraphic;

// What the pictures of one document may take once decoded: 64 times the size of the input
// they came from, at least 256 MB, counted at 4 bytes a pixel of the size each picture
// declares. A few bytes may declare a huge image (a decompression bomb); a picture past what
// is left of the budget is shown as the invalid picture instead.
class TQXPictureBudget {
public:
  static constexpr int64_t BytesPerPixel = 4;
  static constexpr int64_t InputFactor = 64;
  static constexpr int64_t Floor = int64_t{256} << 20;

  explicit TQXPictureBudget(size_t InputBytes);

  // Takes what Picture needs decoded; false, taking nothing, when that is more than is left.
  // An undecoded picture needs nothing.
  bool Take(const TQXGraphic& Picture);
  int64_t Left() const { return FLeft; }

private:
  int64_t FLeft;
};

} // namespace quire
