/*
 * Steps a view through the input in blocks, without copying any bytes.
 */
#include "rtf/QXRTFInput.h"

#include <algorithm>

namespace quire {

// A block size of zero is raised to one, as an empty block means the end.
TQXRTFInput::TQXRTFInput(std::string_view Bytes, size_t BlockBytes)
    : FMemory(Bytes), FBlockBytes(std::max<size_t>(BlockBytes, 1)), FSize(Bytes.size()) {}

std::string_view TQXRTFInput::Take(size_t Count) {
  if (FCur == FEnd && !Refill())
    return {};
  const size_t Length = std::min(Count, static_cast<size_t>(FEnd - FCur));
  const std::string_view Bytes(FCur, Length);
  FCur += Length;
  return Bytes;
}

uint64_t TQXRTFInput::Position() const {
  return FBlockStart + static_cast<uint64_t>(FCur - FBlockBegin);
}

bool TQXRTFInput::Refill() {
  const size_t Length =
      static_cast<size_t>(std::min<uint64_t>(FBlockBytes, FMemory.size() - FNextBlock));
  FCur = FMemory.data() + FNextBlock;
  FBlockBegin = FCur;
  FEnd = FCur + Length;
  FBlockStart = FNextBlock;
  FNextBlock += Length;
  // At the end FCur equals FEnd, so later reads come here and fail again.
  if (Length == 0)
    return false;
  ++FRefills;
  if (OnRefill)
    OnRefill(FRefills);
  return true;
}

} // namespace quire
