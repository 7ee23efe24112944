#pragma once

#include <memory>

#include "base/QXGraphic.h"

namespace quire {

enum TQXBackgroundStyle : uint8_t {
  bsNoBitmap,
  bsStretched,
  bsTiled,
  bsTiledAndScrolled,
  bsCentered,
  bsTopLeft,
  bsTopRight,
  bsBottomLeft,
  bsBottomRight
};

// A document's background picture and how it is laid out.
struct TQXBackground {
  TQXBackgroundStyle Style = bsNoBitmap;
  std::unique_ptr<TQXGraphic> Picture;
};

} // namespace quire
