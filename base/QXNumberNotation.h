#pragma once

#include <string>

namespace quire {

// Counters written as roman numerals (greedy, M down to I; "?" for 0 or less) and as letters
// (bijective base 26: 1 A, 26 Z, 27 AA; empty for 0 or less), in upper or lower case.
std::u16string RomanNumber(int Value, bool Lower);
std::u16string AlphaNumber(int Value, bool Lower);

} // namespace quire
