/*
 * Writes a counter in decimal, roman or letter notation, building capitals first and lowering them
 * at the end if asked.
 */
#include "base/QXNumberNotation.h"

#include <algorithm>

namespace quire {

namespace {

// Every character must be a capital A to Z, since the shift is applied unchecked; RomanNumber
// returns "?" and decimal digits before reaching it.
void ToLower(std::u16string& s) {
  for (char16_t& c : s)
    c = static_cast<char16_t>(c - u'A' + u'a');
}

} // namespace

std::u16string DecimalNumber(int Value) {
  const std::string Digits = std::to_string(Value);
  return std::u16string(Digits.begin(), Digits.end());
}

std::u16string RomanNumber(int Value, bool Lower) {
  if (Value <= 0)
    return u"?";
  if (Value > MaxRomanNumber)
    return DecimalNumber(Value);
  struct TStep {
    int Value;
    std::u16string_view Text;
  };
  static constexpr TStep Steps[] = {
      {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
      {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"}};
  std::u16string Out;
  // Thousands are repeated M's.
  for (const TStep& s : Steps)
    for (; Value >= s.Value; Value -= s.Value)
      Out += s.Text;
  if (Lower)
    ToLower(Out);
  return Out;
}

std::u16string AlphaNumber(int Value, bool Lower) {
  std::u16string Out;
  // Letters come out last first, hence the reversal below: 28 gives B, then (28 - 1) / 26 = 1
  // gives A, so "AB".
  for (unsigned v = Value > 0 ? static_cast<unsigned>(Value) : 0; v > 0; v = (v - 1) / 26)
    Out += static_cast<char16_t>(u'A' + (v - 1) % 26);
  std::reverse(Out.begin(), Out.end());
  if (Lower)
    ToLower(Out);
  return Out;
}

} // namespace quire
