#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/QXColor.h"
#include "base/QXGeometry.h"
#include "base/QXGraphicInterface.h"
#include "styles/QXFontInfo.h"

namespace quire {

// A font the page editor draws its own marks with (page numbers, titles, hints): face, size in
// points, style and colour. An empty face and size 0 stand for the platform's default font.
struct TPQXFont {
  std::u16string Name;
  int32_t Size = 0;
  TFontStyles Style;
  TColor Color = clWindowText;
  bool operator==(const TPQXFont&) const = default;
};

// Makes Font the canvas's font, its text in the font's colour on a transparent background,
// and gives the extent of Text in it.
TSize ApplyPageFont(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TPQXFont& Font,
                    std::u16string_view Text);

} // namespace quire
