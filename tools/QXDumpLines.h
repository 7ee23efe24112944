#pragma once

#include <string>

#include "layout/QXFormattedData.h"

namespace quire {

// One line per drawing item of a formatted document: its index, item, offset, length, rectangle
// (left, top, right, bottom), flags (L begins a line, P a paragraph, F laid out around floats)
// and, for text, the characters it shows as UTF-8.
std::string DumpLines(const TCustomQXFormattedData& Document);

} // namespace quire
