#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace quire {

// The bytes of an RTF stream, in blocks of BlockSize: copied from a stream into a buffer, or
// viewed in place when the whole input is in memory. The byte read last can be unread.
class TQXRTFInput {
public:
  static constexpr size_t BlockSize = 4096;

  // Bytes are seen in blocks of BlockBytes (all at once by default).
  explicit TQXRTFInput(std::string_view Bytes, size_t BlockBytes = SIZE_MAX);
  TQXRTFInput(const TQXRTFInput&) = delete;
  TQXRTFInput& operator=(const TQXRTFInput&) = delete;

  // The next byte; false at the end of the input.
  bool Next(unsigned char& Byte) {
    if (FCur == FEnd && !Refill())
      return false;
    Byte = static_cast<unsigned char>(*FCur++);
    return true;
  }
  // Only right after Next gave a byte: Next gives it again. Every byte comes from the current
  // block, so that byte is still the one before the current position.
  void Unread() { --FCur; }
  // The byte Next gave last, followed by the bytes of the current block up to the first one
  // that ends a run of text (see EndsRun); those are consumed. Runs are mostly a few words
  // long, so a loop over a table serves them best: one test per byte, and one test of the
  // block's end per four bytes.
  std::string_view RunFromLast() {
    const char* Start = FCur - 1;
    FCur = RunEnd(FCur);
    return std::string_view(Start, static_cast<size_t>(FCur - Start));
  }
  // '\\', '{', '}', CR and LF end a run of text.
  static bool EndsRun(unsigned char Byte) { return RunEnds[Byte]; }
  // Up to Count bytes of the current block (refilled when empty); empty at the end.
  std::string_view Take(size_t Count);
  // The bytes left in the current block, to look ahead without consuming them.
  std::string_view Rest() const { return std::string_view(FCur, static_cast<size_t>(FEnd - FCur)); }
  // Consumes Count bytes of Rest().
  void Skip(size_t Count) { FCur += Count; }
  // Whether Bytes lie in the input, so that they stay valid to the read's end (the blocks are
  // views of it).
  bool Lasts(std::string_view Bytes) const {
    const uintptr_t Offset =
        reinterpret_cast<uintptr_t>(Bytes.data()) - reinterpret_cast<uintptr_t>(FMemory.data());
    return Offset <= FMemory.size() && Bytes.size() <= FMemory.size() - Offset;
  }

  // Bytes of the input, and bytes read so far.
  uint64_t Size() const { return FSize; }
  uint64_t Position() const;
  // Called after every refill with the number of refills so far.
  std::function<void(size_t Refills)> OnRefill;

private:
  bool Refill();
  const char* RunEnd(const char* Cur) const {
    const auto Ends = [](const char* At) { return EndsRun(static_cast<unsigned char>(*At)); };
    for (; FEnd - Cur >= 4; Cur += 4) {
      if (Ends(Cur))
        return Cur;
      if (Ends(Cur + 1))
        return Cur + 1;
      if (Ends(Cur + 2))
        return Cur + 2;
      if (Ends(Cur + 3))
        return Cur + 3;
    }
    while (Cur != FEnd && !Ends(Cur))
      ++Cur;
    return Cur;
  }
  static constexpr std::array<bool, 256> RunEnds = [] {
    std::array<bool, 256> Ends{};
    for (unsigned char c : {'\\', '{', '}', '\r', '\n'})
      Ends[c] = true;
    return Ends;
  }();

  std::string_view FMemory; // the whole input
  size_t FBlockBytes = BlockSize;
  const char* FBlockBegin = nullptr;
  const char* FCur = nullptr;
  const char* FEnd = nullptr;
  uint64_t FSize = 0;
  uint64_t FBlockStart = 0; // input offset of the current block
  uint64_t FNextBlock = 0;  // input offset of the next block
  size_t FRefills = 0;
};

} // namespace quire
