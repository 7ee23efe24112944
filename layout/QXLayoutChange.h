#pragma once

#include <cstdint>

namespace quire {

// A run of indexes an edit replaced: [First, OldEnd) before it, [First, NewEnd) after it; the
// indexes from OldEnd on moved by Moved().
struct TQXIndexChange {
  int First = 0, OldEnd = 0, NewEnd = 0;

  int Moved() const { return NewEnd - OldEnd; }
  // This change followed by Next, whose indexes count after this one: one run covering both.
  TQXIndexChange Then(const TQXIndexChange& Next) const;
  bool operator==(const TQXIndexChange&) const = default;
};

// What changed in a formatted document's drawing items since the change was last taken:
// nothing, all of them, or one run of drawing items (with the run of items they show), the
// drawing items after it moved down by Dy.
struct TQXLayoutChange {
  enum TKind : uint8_t { lcNone, lcPart, lcWhole };
  TKind Kind = lcNone;
  TQXIndexChange DrawItems, Items;
  int32_t Dy = 0;

  static TQXLayoutChange Whole() { return {lcWhole, {}, {}, 0}; }
  // This change followed by Next.
  void Add(const TQXLayoutChange& Next);
  bool operator==(const TQXLayoutChange&) const = default;
};

} // namespace quire
