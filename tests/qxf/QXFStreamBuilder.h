#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Builds QXF streams by hand: text lines end with CR LF, binary lines carry their 4-byte length,
// UTF-16 lines end with U+2029.
namespace qxftest {

inline std::string Text(std::initializer_list<std::string_view> Lines) {
  std::string Out;
  for (std::string_view l : Lines)
    Out.append(l).append("\r\n");
  return Out;
}

inline std::string Binary(std::string_view Bytes) {
  std::string Out;
  uint32_t n = static_cast<uint32_t>(Bytes.size());
  for (int i = 0; i < 4; ++i)
    Out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return Out.append(Bytes);
}

inline std::string Utf16Line(std::u16string_view Text) {
  std::string Out;
  for (char16_t c : Text) {
    Out.push_back(static_cast<char>(c & 0xFF));
    Out.push_back(static_cast<char>(c >> 8));
  }
  return Out + std::string("\x29\x20", 2);
}

inline std::string Le32(int32_t v) {
  std::string Out;
  for (int i = 0; i < 4; ++i)
    Out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return Out;
}

inline const std::string Version = "-8 1 3 1";

} // namespace qxftest
