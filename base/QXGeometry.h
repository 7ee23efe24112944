#pragma once

#include <algorithm>

#include <cstdint>

namespace quire {

// Sizes, points and rectangles in logical units; a rectangle excludes its Right column and
// Bottom row.
struct TSize {
  int32_t cx = 0, cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  bool Intersects(const TRect& R) const {
    return R.Right > Left && R.Left < Right && R.Bottom > Top && R.Top < Bottom;
  }
  // The part both hold (empty when they do not meet), and the smallest rectangle holding both.
  TRect Intersection(const TRect& R) const {
    return {std::max(Left, R.Left), std::max(Top, R.Top), std::min(Right, R.Right),
            std::min(Bottom, R.Bottom)};
  }
  TRect Union(const TRect& R) const {
    return {std::min(Left, R.Left), std::min(Top, R.Top), std::max(Right, R.Right),
            std::max(Bottom, R.Bottom)};
  }
  bool operator==(const TRect&) const = default;
};

// A 2×3 affine transform: x' = eM11·x + eM21·y + eDx, y' = eM12·x + eM22·y + eDy.
struct TQXXForm {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
  bool operator==(const TQXXForm&) const = default;
  static TQXXForm Translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
  // This transform applied after Other (Other first, then this).
  TQXXForm After(const TQXXForm& Other) const;
};

} // namespace quire
