#pragma once

#include <cstddef>

namespace quire {

// The memory of drawing items. A document of a few million characters has hundreds of
// thousands of them, and every full format frees them all and makes them anew: the pool hands
// out and takes back fixed-size slots from large chunks through one free list per size, which
// costs a fraction of the general allocator's work. Chunks are kept for reuse, so the memory
// held is that of the most drawing items alive at one time. Drawing items are made and freed on
// the engine's one thread. Builds with the address sanitizer use the general allocator, so that
// it still watches every drawing item.
class TQXDrawItemPool {
public:
  static void* Allocate(std::size_t Size);
  static void Release(void* p, std::size_t Size) noexcept;
};

} // namespace quire
