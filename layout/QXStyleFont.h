#pragma once

#include "base/QXGraphicInterface.h"
#include "styles/QXFontInfo.h"

namespace quire {

// The font of a text style on a canvas: face, character set, weight, italic, underline and
// strike-out, at its size in half-points for a resolution of PixelsPerInch (or at a given pixel
// height), with the style sheet's font quality when custom resolutions are allowed.
TQXLogFont StyleLogFont(const TCustomQXFontInfo& Style, int PixelsPerInch, uint8_t Quality);

// Makes the style's font the canvas's font, optionally at HeightOverride pixels of character
// height (sub- and superscript runs), and sets the reading direction for BiDiMode.
void ApplyStyleFont(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TCustomQXFontInfo& Style,
                    int PixelsPerInch, uint8_t Quality, int32_t HeightOverride = 0);
void ApplyStyleDirection(TQXGraphicInterface& GI, TQXCanvas* Canvas, TQXBiDiMode BiDiMode);

} // namespace quire
