#pragma once

#include <string>

#include "styles/QXFontInfo.h"

namespace quire {

// How a piece of an item's text is turned into what is measured and drawn.
struct TQXDisplayTextOptions {
  bool EndsLine = false;          // the piece ends a line
  bool ShowSoftHyphens = false;   // soft hyphens are shown as special characters
  bool RemoveInvisible = false;   // invisible characters are removed
  bool CanRenderZeroWidth = true; // the platform's text output draws U+200B and U+2060 as nothing
};

// The display form of UTF-16 text in Style. SelStart and SelEnd (caret offsets in the piece,
// from 1) that lie after a removed character move back by one for each, when given.
std::u16string DisplayTextW(std::u16string Text, const TCustomQXFontInfo& Style,
                            const TQXDisplayTextOptions& Options, int* SelStart = nullptr,
                            int* SelEnd = nullptr);

// The display form of 8-bit text in Style's code page: only the all-caps conversion applies.
std::string DisplayTextA(std::string Text, const TCustomQXFontInfo& Style, int CodePage);

} // namespace quire
