/*
 * Converts strings between memory and their stored QXF form, keeping line breaks out of the stored
 * bytes.
 */
#include "qxf/QXFStrings.h"

#include "base/QXTextEncoding.h"

namespace quire {

std::u16string DecodeQXFString(std::string_view Stored, bool UTF8) {
  std::u16string Text = UTF8 ? Utf8ToUtf16(Stored) : AnsiToUnicode(Stored, SystemCodePage);
  for (char16_t& c : Text)
    if (c == 1)
      c = u'\r';
    else if (c == 2)
      c = u'\n';
  return Text;
}

std::string EncodeQXFString(std::u16string_view Text, bool UTF8) {
  std::string Stored = UTF8 ? Utf16ToUtf8(Text) : UnicodeToAnsi(Text, SystemCodePage);
  // Replacing bytes after the conversion is sound in UTF-8, whose multibyte sequences hold no byte
  // below 128.
  for (char& c : Stored)
    if (c == '\r')
      c = 1;
    else if (c == '\n')
      c = 2;
  return Stored;
}

std::string QuoteQXFString(std::string_view Stored) {
  std::string Out = "\"";
  for (char c : Stored) {
    // The text a"b comes out as "a""b".
    if (c == '"')
      Out += '"';
    Out += c;
  }
  return Out + '"';
}

} // namespace quire
