/*
 * Keeps an RTF document's fonts in the order they are added, with a map from font number to list
 * index beside them, and turns written names and character set numbers into the values kept. Add
 * and Clear change the list and the map together, so a mapped index stays that of its font.
 */
#include "rtf/QXRTFFontTable.h"

#include <algorithm>
#include <iterator>

namespace quire {

namespace {

constexpr int32_t MacCharset = 77;

struct TQXRTFCharsetSuffix {
  std::u16string_view Suffix; // lower case, with its leading space
  int32_t Charset;
};

constexpr TQXRTFCharsetSuffix CharsetSuffixes[] = {
    {u" greek", 161}, {u" tur", 162}, {u" baltic", 186}, {u" cyr", 204}, {u" ce", 238},
};

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
}

bool EndsWithIgnoringCase(std::u16string_view Text, std::u16string_view Suffix) {
  return Text.size() >= Suffix.size() &&
         std::equal(Suffix.begin(), Suffix.end(), Text.end() - Suffix.size(),
                    [](char16_t s, char16_t t) { return s == AsciiLower(t); });
}

std::u16string_view Trim(std::u16string_view Text) {
  const auto IsSpace = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!Text.empty() && IsSpace(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && IsSpace(Text.back()))
    Text.remove_suffix(1);
  return Text;
}

} // namespace

void TQXRTFFontTable::Clear() {
  FItems.clear();
  FIndexByNumber.clear();
}

// The reference holds only until the next Add, which may move the vector's items.
TQXRTFFont& TQXRTFFontTable::Add(int32_t Number) {
  // emplace leaves an existing entry alone: with number 3 added at indexes 0 and 4, the map still
  // gives 0.
  FIndexByNumber.emplace(Number, static_cast<int32_t>(FItems.size()));
  FItems.push_back(TQXRTFFont{Number, {}, rtf_ff_Default, 1});
  return FItems.back();
}

int32_t TQXRTFFontTable::IndexOfNumber(int32_t Number) const {
  const auto Found = FIndexByNumber.find(Number);
  return Found == FIndexByNumber.end() ? -1 : Found->second;
}

int32_t RTFFontCharset(int32_t N) {
  return N >= 256 ? MacCharset : N;
}

std::u16string CompleteRTFFontName(std::u16string_view Written, int32_t Charset) {
  std::u16string_view Name = Trim(Written.substr(0, Written.find(u';')));
  const auto Suffix = std::find_if(
      std::begin(CharsetSuffixes), std::end(CharsetSuffixes), [&](const TQXRTFCharsetSuffix& Row) {
        return Row.Charset == Charset && EndsWithIgnoringCase(Name, Row.Suffix);
      });
  // "Arial Greek;" with character set 161 becomes "Arial"; with 0 no row matches and it stays
  // "Arial Greek".
  if (Suffix != std::end(CharsetSuffixes))
    Name.remove_suffix(Suffix->Suffix.size());
  return std::u16string(Name);
}

} // namespace quire
