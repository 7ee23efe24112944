#pragma once

#include <string_view>

namespace quire {

// Equal ignoring letter case (as font and style names are compared).
bool SameText(std::u16string_view a, std::u16string_view b);

} // namespace quire
