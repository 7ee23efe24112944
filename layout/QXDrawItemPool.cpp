#include "layout/QXDrawItemPool.h"

#include <array>
#include <new>
#include <vector>

namespace quire {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Granule = 16;
constexpr std::size_t Classes = 8; // slots of 16 to 128 bytes; larger items use the heap
constexpr std::size_t ChunkBytes = 64 * 1024;

struct TFreeSlot {
  TFreeSlot* Next;
};

struct TPool {
  std::array<TFreeSlot*, Classes> Free{};
  // Never freed: drawing items of static documents may outlive any destructor of the pool.
  std::vector<void*>* Chunks = new std::vector<void*>;
};

TPool& Pool() {
  static TPool* const Instance = new TPool;
  return *Instance;
}

// Cuts a new chunk into slots of class c and puts them on its free list.
void Refill(TPool& P, std::size_t c) {
  const std::size_t Size = (c + 1) * Granule;
  char* Chunk = static_cast<char*>(::operator new(ChunkBytes));
  P.Chunks->push_back(Chunk);
  // From the end, so that the list hands the slots out in the order of their addresses.
  for (std::size_t Offset = (ChunkBytes / Size - 1) * Size;; Offset -= Size) {
    auto* Slot = reinterpret_cast<TFreeSlot*>(Chunk + Offset);
    Slot->Next = P.Free[c];
    P.Free[c] = Slot;
    if (Offset == 0)
      break;
  }
}

} // namespace

void* TQXDrawItemPool::Allocate(std::size_t Size) {
  const std::size_t c = (Size + Granule - 1) / Granule - 1;
  if (!Pooled || Size == 0 || c >= Classes)
    return ::operator new(Size);
  TPool& P = Pool();
  if (!P.Free[c])
    Refill(P, c);
  TFreeSlot* Slot = P.Free[c];
  P.Free[c] = Slot->Next;
  return Slot;
}

void TQXDrawItemPool::Release(void* p, std::size_t Size) noexcept {
  const std::size_t c = (Size + Granule - 1) / Granule - 1;
  if (!Pooled || Size == 0 || c >= Classes) {
    ::operator delete(p);
    return;
  }
  TPool& P = Pool();
  auto* Slot = static_cast<TFreeSlot*>(p);
  Slot->Next = P.Free[c];
  P.Free[c] = Slot;
}

} // namespace quire
