/*
 * Compares and capitalises UTF-16 text regardless of letter case, handling pure ASCII by itself
 * and leaving other text to the installed converter.
 */
#include "base/QXStrings.h"

#include <algorithm>

#include "base/QXTextEncoding.h"

namespace quire {

namespace {

bool IsAscii(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
}

char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

} // namespace

bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a == b)
    return true;
  // When only one side is ASCII the converter still decides, since full upper-casing can turn a
  // non-ASCII letter into ASCII ones, as ß into SS.
  if (IsAscii(a) && IsAscii(b))
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
  const TQXTextEncoding& e = TextEncoding();
  return e.UpperCase(a) == e.UpperCase(b);
}

std::u16string UpperCaseText(std::u16string_view Text) {
  if (!IsAscii(Text))
    return TextEncoding().UpperCase(Text);
  std::u16string Upper(Text);
  std::transform(Upper.begin(), Upper.end(), Upper.begin(), AsciiUpper);
  return Upper;
}

} // namespace quire
