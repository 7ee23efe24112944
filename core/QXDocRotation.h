#pragma once

#include <cstdint>

namespace quire {

// The quarter turns a document is laid out under (table cells may be rotated), clockwise.
enum TQXDocRotation : uint8_t { qxrotNone, qxrot90, qxrot180, qxrot270 };

// Rotations add up from the outermost document inwards.
inline TQXDocRotation CombinedRotation(TQXDocRotation Outer, TQXDocRotation Inner) {
  return static_cast<TQXDocRotation>((Outer + Inner) % 4);
}

// A quarter or three-quarter turn lays lines out along the area's height.
inline bool IsVerticalRotation(TQXDocRotation Rotation) {
  return Rotation == qxrot90 || Rotation == qxrot270;
}

} // namespace quire
