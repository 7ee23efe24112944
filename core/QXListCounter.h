#pragma once

#include <cstdint>

namespace quire {

// The saved state of one list marker of an earlier part of a document, so that numbering
// continues across parts.
struct TQXListCounter {
  int32_t ListNo = -1;
  int32_t Level = 0;
  bool Reset = false;
  int32_t StartFrom = 1;
  int32_t Counter = 1;
  bool operator==(const TQXListCounter&) const = default;
};

} // namespace quire
