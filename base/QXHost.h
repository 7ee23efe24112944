#pragma once

#include "base/QXGeometry.h"

namespace quire {

// Pointer shapes the engine asks for by number; text styles add their own (the hand of
// hyperlinks). The host maps them to its toolkit's.
inline constexpr int crDefault = 0;
inline constexpr int crArrow = -2;
inline constexpr int crIBeam = -4;

// What the engine asks of the window that shows a document: to repaint part of it, and the
// pointer's shape over it. Rectangles are in the window's client coordinates.
class TQXHost {
public:
  virtual ~TQXHost() = default;
  // Marks Rect for repainting; null: the whole client area.
  virtual void InvalidateRect(const TRect* Rect) = 0;
  virtual void SetCursor(int Cursor) = 0;
};

} // namespace quire
