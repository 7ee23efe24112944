#pragma once

#include <cstdint>

#include "layout/QXDrawLines.h"
#include "layout/QXIndex.h"

namespace quire {

// The line a finisher completes: drawing items First..Last of one line and the room it had.
struct TQXFinishedLine {
  TQXDrawItemNo First, Last{-1};
  int32_t LineLeft = 0;  // x where the line starts
  int32_t LineWidth = 0; // width available to it
};

// A right- or centre-aligned tab waiting for the end of the text after it.
struct TQXPendingTab {
  TQXDrawItemNo DrawItemNo{-1}; // -1: none
  bool Centred = false;
  int32_t Position = 0;
};

// Completes a line once all its drawing items are placed. This finisher keeps lines left-aligned:
// the drawing items stand side by side from the line's left.
class TQXLineFinisher {
public:
  virtual ~TQXLineFinisher() = default;
  // Returns the extra space the line needs below it.
  virtual int32_t FinishLine(TQXDrawLines& DrawItems, const TQXFinishedLine& Line);
  // Widens the pending tab so that the text after it, up to drawing item Last, ends at the
  // tab position (right) or is centred on it, as far as the line's right edge allows; the
  // drawing items after the tab move with it. Returns the width added (never negative) and
  // clears the pending tab.
  int32_t FinishPendingTab(TQXDrawLines& DrawItems, TQXPendingTab& Tab, TQXDrawItemNo Last,
                           int32_t LineRight);
};

} // namespace quire
