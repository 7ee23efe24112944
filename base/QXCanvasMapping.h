#pragma once

#include "base/QXGeometry.h"

namespace quire {

// Mapping modes.
enum : int { MM_TEXT = 1, MM_ANISOTROPIC = 8 };

// How a canvas maps logical coordinates to device pixels: the world transform first (in the
// advanced graphics mode only), then the window onto the viewport, scaled by the ratio of their
// extents in the anisotropic map mode only. Extents are never 0.
struct TQXCanvasMapping {
  int MapMode = MM_TEXT;
  TPoint WindowOrg, ViewportOrg;
  TSize WindowExt{1, 1}, ViewportExt{1, 1};
  bool Advanced = false;
  TQXXForm World; // the identity outside the advanced mode

  // Device pixels per page unit on each axis.
  double ScaleX() const {
    return MapMode == MM_ANISOTROPIC ? static_cast<double>(ViewportExt.cx) / WindowExt.cx : 1;
  }
  double ScaleY() const {
    return MapMode == MM_ANISOTROPIC ? static_cast<double>(ViewportExt.cy) / WindowExt.cy : 1;
  }
};

} // namespace quire
