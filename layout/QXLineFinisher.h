#pragma once

#include <cstdint>

#include "layout/QXDrawLines.h"
#include "layout/QXFormatCursor.h"
#include "layout/QXIndex.h"

namespace quire {

class TCustomQXFormattedData;
class TParaInfo;

// The line a finisher completes: drawing items First..Last of one line, the room it had, and
// whether the next line begins a paragraph.
struct TQXFinishedLine {
  TQXDrawItemNo First, Last{-1};
  int32_t LineLeft = 0;  // x where the line starts
  int32_t LineWidth = 0; // width available to it
  bool LastOfPara = false;
};

// Completes a line once all its drawing items are placed: resolves the pending tab, moves the
// line to its paragraph's alignment or justifies it, gives it its line spacing, places the
// objects aligned to the line's box, lays right-to-left text out in visual order and places the
// floats the line holds. It works on the formatter's drawing items and cursor.
class TQXLineFinisher {
public:
  TQXLineFinisher(const TCustomQXFormattedData& Doc, TQXDrawLines& DrawItems, TQXFormatCursor& Cur)
      : FDoc(Doc), FDrawItems(DrawItems), FCur(Cur) {}

  // Returns the extra space the line needs below it, which the formatter adds to its baseline;
  // the line's drawing items keep how far its box reaches beyond them.
  int32_t FinishLine(const TQXFinishedLine& Line);
  // Widens the pending tab so that the text after it, up to drawing item Last, ends at the
  // tab position (right) or is centred on it, as far as the line's right edge allows; the
  // drawing items after the tab move with it. Returns the width added (never negative) and
  // clears the pending tab.
  int32_t FinishPendingTab(TQXDrawItemNo Last);
  // Places the float of drawing item k at Y or, where the floats already placed leave no room,
  // below them (Y follows it), and adds it to the cursor's floats and to its paragraph's.
  void RegisterFloat(int32_t& Y, TQXDrawItemNo k);
  // Whether a text drawing item begins with a space: a word that justification widens.
  bool BeginsWithSpace(const TQXDrawLineInfo& D) const;

private:
  // The drawing items stand side by side from the line's left.
  void LayOutFromLeft(const TQXFinishedLine& Line);
  // The extra space of percentage and space-between spacing.
  int32_t SpacingExtra(const TQXFinishedLine& Line, const TParaInfo& Para) const;
  // Places the objects aligned to the line's top, bottom or middle; returns the space they need
  // below the line.
  int32_t AlignAbsolutely(const TQXFinishedLine& Line);
  bool IsAbsolute(const TQXDrawLineInfo& D) const;
  void Shift(const TQXFinishedLine& Line, int32_t Dx);
  // Gives the free space to the line's word boundaries after its last tab in equal shares.
  void Justify(const TQXFinishedLine& Line, int32_t Free);
  // The float placeholders take the line's box; the floats that follow something else on the
  // line are placed below it, at Below.
  void PlaceLineFloats(const TQXFinishedLine& Line, int32_t Below);

  const TCustomQXFormattedData& FDoc;
  TQXDrawLines& FDrawItems;
  TQXFormatCursor& FCur;
};

} // namespace quire
