#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quire {

using TQXFormatArg = std::variant<int64_t, double, std::u16string>;

// Formats in the style of the host's Format function: each "%[index:][-][width][.precision]type"
// takes the next argument (or the one at index), type being d (integer), u (unsigned), x (upper
// hexadecimal), f (fixed, 2 decimals unless given), s (string); "%%" is a percent sign. Raises
// EQuireError for a specifier that does not match its argument.
std::u16string QXFormat(std::u16string_view Format, const std::vector<TQXFormatArg>& Args);

} // namespace quire
