/*
 * Scales and shifts a canvas for the object's lifetime, saving its state before the first change.
 */
#include "base/QXScaledCanvas.h"

namespace quire {

TQXScaledCanvas::TQXScaledCanvas(TQXGraphicInterface& GI, TQXCanvas* Canvas, float ScaleX,
                                 float ScaleY, float Dx, float Dy)
    : FGI(GI), FCanvas(Canvas), FState(GI.SaveCanvasState(Canvas)) {
  FGI.SetGraphicsMode(FCanvas, true);
  TQXXForm Outer;
  FGI.GetWorldTransform(FCanvas, Outer);
  // Composed with the outer transform rather than replacing it, so scaled canvases can nest.
  FGI.SetWorldTransform(FCanvas, Outer.After({ScaleX, 0, 0, ScaleY, Dx, Dy}));
}

TQXScaledCanvas::~TQXScaledCanvas() {
  FGI.RestoreCanvasState(FCanvas, FState);
}

} // namespace quire
