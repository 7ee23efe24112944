#pragma once

#include <string>

namespace quire {

// A counter in decimal digits.
std::u16string DecimalNumber(int Value);
// A counter in roman numerals (M CM D CD C XC L XL X IX V IV I, greedily); "?" for 0 or less.
// Counters above MaxRomanNumber are written in decimal: the greedy form repeats M for every
// thousand, and a counter from a file may be near the 32-bit limit.
inline constexpr int MaxRomanNumber = 100000;
std::u16string RomanNumber(int Value, bool Lower);
// A counter in letters, bijective base 26: 1 is A, 26 Z, 27 AA; empty for 0 or less.
std::u16string AlphaNumber(int Value, bool Lower);

} // namespace quire
