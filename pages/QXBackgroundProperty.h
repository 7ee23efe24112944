#pragma once

#include <cstdint>

#include "base/QXColor.h"

namespace quire {

// How the area around the pages is filled: one colour, or three colours blended across or down.
enum TPQXFillType : uint8_t { pqxtfFlat, pqxtfGradientH, pqxtfGradientV };
// Where the background picture goes.
enum TPQXPicturePosition : uint8_t {
  pqxtpNone,
  pqxtpTopLeft,
  pqxtpCenter,
  pqxtpTile,
  pqxtpStretch,
  pqxtpScale
};

// What the page editor paints around its pages, and the paper's colour.
struct TPQXBackgroundProperty {
  // The paper's colour; none: the document's own background.
  TColor GlobalPageBackgroundColor = clNone;
  TColor ColorBegin = RGBColor(159, 190, 231);
  TColor ColorMiddle = RGBColor(93, 134, 189);
  TColor ColorEnd = RGBColor(101, 145, 205);
  // The colour of the picture that is left transparent.
  TColor TransparentColor = clNone;
  // Where the middle colour lies, in percent of the gradient's length.
  float PercentMiddle = 50;
  // Used only while Visible; otherwise the area is the editor's Color.
  TPQXFillType FillType = pqxtfFlat;
  TPQXPicturePosition PicturePosition = pqxtpNone;
  bool Visible = false;
};

} // namespace quire
