#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quire {

// The value of a hexadecimal digit of either case, -1 for any other character.
constexpr int HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9')
    return static_cast<int>(c - U'0');
  if (c >= U'A' && c <= U'F')
    return static_cast<int>(c - U'A') + 10;
  if (c >= U'a' && c <= U'f')
    return static_cast<int>(c - U'a') + 10;
  return -1;
}

// Two upper-case hexadecimal digits per byte.
std::string BytesToHex(std::string_view Bytes);
// nullopt when the text has an odd length or a character that is not a hexadecimal digit.
std::optional<std::string> HexToBytes(std::string_view Hex);

// A stored hexadecimal payload: an odd length decodes to nothing, and decoding stops at the
// first pair that is not hexadecimal.
std::string HexPayloadToBytes(std::string_view Hex);

// Four hexadecimal digits per UTF-16 code unit, most significant first.
std::string Utf16ToHex(std::u16string_view Text);
std::optional<std::u16string> HexToUtf16(std::string_view Hex);

} // namespace quire
