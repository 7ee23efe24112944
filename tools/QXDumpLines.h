#pragma once

#include <string>

#include "layout/QXFormattedData.h"

namespace quire {

// One line per drawing item of a formatted document: its index, item, offset, length, rectangle
// (left, top, right, bottom), flags (L begins a line, P a paragraph, F laid out around floats),
// then only where they are not the defaults: its class (justify, simple-lh and complex-lh for
// the line height classes, float, multi, other; none for the plain class), the justification
// space at its left (sal=), the extra space above and below its line (above=, below=), a tab's
// leader (leader="..."), for a float its side (type=left or type=right), and the object's own
// rectangle (obj=left,top,right,bottom); and, for text, the characters it shows as UTF-8.
std::string DumpLines(const TCustomQXFormattedData& Document);

} // namespace quire
