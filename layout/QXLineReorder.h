#pragma once

#include <string_view>

#include "styles/QXCustomInfo.h"

namespace quire {

class TCustomQXFormattedData;
class TQXDrawLines;

// Lays drawing items First..Last of one line of a paragraph with the reading direction ParaDir
// out in visual order: runs against the paragraph's direction are reversed, each drawing item
// keeps its gap to its logical predecessor, and the line keeps its left end. The list keeps its
// logical order; only the drawing items' Left change.
void ReorderLine(const TCustomQXFormattedData& Doc, TQXDrawLines& DrawItems, int First, int Last,
                 TQXBiDiMode ParaDir);

// Whether the text holds a character of a right-to-left script: its characters are then shown
// in another order than they are stored in.
bool HasRightToLeftText(std::u16string_view Text);

} // namespace quire
