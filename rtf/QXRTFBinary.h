#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quire {

// Count (at most 4) bytes at Offset as a little-endian unsigned value; nullopt past the end.
inline std::optional<uint32_t> ReadLE(std::string_view Bytes, size_t Offset, size_t Count) {
  if (Offset > Bytes.size() || Bytes.size() - Offset < Count)
    return std::nullopt;
  uint32_t Value = 0;
  for (size_t I = Count; I-- > 0;)
    Value = Value << 8 | static_cast<unsigned char>(Bytes[Offset + I]);
  return Value;
}

inline void AppendLE(std::string& Out, uint32_t Value, size_t Count) {
  for (size_t I = 0; I < Count; ++I, Value >>= 8)
    Out.push_back(static_cast<char>(Value & 0xFF));
}

} // namespace quire
