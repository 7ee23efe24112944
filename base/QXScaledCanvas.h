#pragma once

#include "base/QXGraphicInterface.h"

namespace quire {

// While it lives, the canvas draws a scaled and moved picture: what is drawn at (x, y) lands at
// (Dx + ScaleX·x, Dy + ScaleY·y) of the canvas as it was. The canvas's state (its transform and
// clip among it) comes back when it goes.
class TQXScaledCanvas {
public:
  TQXScaledCanvas(TQXGraphicInterface& GI, TQXCanvas* Canvas, float ScaleX, float ScaleY, float Dx,
                  float Dy);
  ~TQXScaledCanvas();
  TQXScaledCanvas(const TQXScaledCanvas&) = delete;
  TQXScaledCanvas& operator=(const TQXScaledCanvas&) = delete;

private:
  TQXGraphicInterface& FGI;
  TQXCanvas* const FCanvas;
  const int FState;
};

} // namespace quire
