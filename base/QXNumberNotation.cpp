#include "base/QXNumberNotation.h"

#include <algorithm>

namespace quire {

namespace {

struct TRomanDigit {
  int Value;
  const char16_t* Text;
};

constexpr TRomanDigit RomanDigits[] = {
    {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
    {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"}};

std::u16string InCase(std::u16string Text, bool Lower) {
  if (Lower)
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](char16_t c) { return static_cast<char16_t>(c - u'A' + u'a'); });
  return Text;
}

} // namespace

std::u16string RomanNumber(int Value, bool Lower) {
  if (Value <= 0)
    return u"?";
  std::u16string Out;
  for (const TRomanDigit& Digit : RomanDigits)
    for (; Value >= Digit.Value; Value -= Digit.Value)
      Out += Digit.Text;
  return InCase(std::move(Out), Lower);
}

std::u16string AlphaNumber(int Value, bool Lower) {
  std::u16string Out;
  for (; Value > 0; Value = (Value - 1) / 26)
    Out.insert(Out.begin(), static_cast<char16_t>(u'A' + (Value - 1) % 26));
  return InCase(std::move(Out), Lower);
}

} // namespace quire
