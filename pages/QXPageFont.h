#pragma once

#include <cstdint>
#include <string>

#include "base/QXColor.h"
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

} // namespace quire
