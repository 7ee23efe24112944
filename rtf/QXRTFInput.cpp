#include "rtf/QXRTFInput.h"

#include <algorithm>

namespace quire {

namespace {

// The bytes from the stream's position to its end; 0 when it cannot seek.
uint64_t RemainingSize(std::istream& Stream) {
  const std::istream::pos_type Start = Stream.tellg();
  if (Start == std::istream::pos_type(-1) || !Stream.seekg(0, std::ios::end))
    return 0;
  const std::istream::pos_type End = Stream.tellg();
  Stream.seekg(Start);
  return End > Start ? static_cast<uint64_t>(End - Start) : 0;
}

} // namespace

TQXRTFInput::TQXRTFInput(std::string_view Bytes, size_t BlockBytes)
    : FMemory(Bytes), FBlockBytes(std::max<size_t>(BlockBytes, 1)), FSize(Bytes.size()) {}

TQXRTFInput::TQXRTFInput(std::istream& Stream) : FStream(&Stream), FSize(RemainingSize(Stream)) {}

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
  size_t Length = 0;
  if (FStream) {
    FStream->read(FBuffer.data(), FBuffer.size());
    Length = static_cast<size_t>(FStream->gcount());
    FCur = FBuffer.data();
  } else {
    Length = static_cast<size_t>(std::min<uint64_t>(FBlockBytes, FMemory.size() - FNextBlock));
    FCur = FMemory.data() + FNextBlock;
  }
  FBlockBegin = FCur;
  FEnd = FCur + Length;
  FBlockStart = FNextBlock;
  FNextBlock += Length;
  if (Length == 0)
    return false;
  ++FRefills;
  if (OnRefill)
    OnRefill(FRefills);
  return true;
}

} // namespace quire
