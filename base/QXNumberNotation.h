#pragma once

#include <string>

namespace quire {

// A counter in roman numerals (M CM D CD C XC L XL X IX V IV I, greedily); "?" for 0 or less.
std::u16string RomanNumber(int Value, bool Lower);
// A counter in letters, bijective base 26: 1 is A, 26 Z, 27 AA; empty for 0 or less.
std::u16string AlphaNumber(int Value, bool Lower);

} // namespace quire
