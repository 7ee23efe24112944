#pragma once

#include <string>
#include <string_view>

namespace quire {

// Equal ignoring letter case (as font and style names are compared).
bool SameText(std::u16string_view a, std::u16string_view b);
// The text in capitals, as SameText compares it: equal keys for texts SameText finds equal.
std::u16string UpperCaseText(std::u16string_view Text);

} // namespace quire
