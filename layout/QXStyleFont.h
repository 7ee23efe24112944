#pragma once

#include "base/QXGraphicInterface.h"
#include "base/QXScreenAndDevice.h"
#include "styles/QXFontInfo.h"

namespace quire {

class TQXStyle;

// The font of a text style on a canvas: face, character set, weight, italic, underline and
// strike-out, at its size in half-points for a resolution of PixelsPerInch (or at a given pixel
// height), with the style sheet's font quality when custom resolutions are allowed.
TQXLogFont StyleLogFont(const TCustomQXFontInfo& Style, int PixelsPerInch, uint8_t Quality);

// Makes the style's font the canvas's font, optionally at HeightOverride pixels of character
// height (sub- and superscript runs), and sets the reading direction for BiDiMode.
void ApplyStyleFont(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TCustomQXFontInfo& Style,
                    int PixelsPerInch, uint8_t Quality, int32_t HeightOverride = 0);
void ApplyStyleDirection(TQXGraphicInterface& GI, TQXCanvas* Canvas, TQXBiDiMode BiDiMode);

// The extra space after each character, device pixels, that text of the style is measured and
// placed with: its character spacing where screen and device resolutions differ, except in
// right-to-left text; 0 otherwise.
int32_t MeasuredCharSpacing(const TQXStyle& Sheet, const TFontInfo& Style,
                            const TQXScreenAndDevice& sad);

} // namespace quire
