#pragma once

#include <string_view>

#include "base/QXTextEncoding.h"

namespace quire {

// Whether Byte starts a double-byte character in CodePage (932, 936, 949, 950, 1361).
bool IsRTFLeadByte(int CodePage, unsigned char Byte);

// Whether Bytes end with the lead byte of a double-byte character whose trail byte has not
// come yet, pairing bytes from the start.
bool EndsWithLeadByte(std::string_view Bytes, int CodePage);

// The code page whose text a font of character set 254 (PC 437) or 77 (Macintosh) holds; 0 for
// other character sets, whose text is reported as it is.
inline int ConvertedCharsetCodePage(int Charset) {
  constexpr int PC437Charset = 254, MacCharset = 77, PC437CodePage = 437;
  return Charset == PC437Charset ? PC437CodePage : Charset == MacCharset ? MacCodePage : 0;
}

} // namespace quire
