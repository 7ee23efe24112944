/*
 * Tells which bytes open a double-byte character in the East Asian code pages.
 */
#include "rtf/QXRTFCodePage.h"

#include "base/QXTextEncoding.h"

namespace quire {

bool IsRTFLeadByte(int CodePage, unsigned char Byte) {
  switch (CodePage) {
  case 932:
    return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
  case 936:
  case 949:
  case 950:
    return Byte >= 0x81 && Byte <= 0xFE;
  case 1361:
    return (Byte >= 0x84 && Byte <= 0xD3) || (Byte >= 0xD8 && Byte <= 0xDE) ||
           (Byte >= 0xE0 && Byte <= 0xF9);
  default:
    return false;
  }
}

bool EndsWithLeadByte(std::string_view Bytes, int CodePage) {
  // The last byte alone can't decide, as a trail byte may lie in the lead range: in 932, 0x81 0x81
  // is one whole character, and a third 0x81 is left waiting.
  size_t At = 0;
  while (At < Bytes.size()) {
    if (!IsRTFLeadByte(CodePage, static_cast<unsigned char>(Bytes[At]))) {
      ++At;
      continue;
    }
    if (At + 1 == Bytes.size())
      return true;
    At += 2;
  }
  return false;
}

} // namespace quire
