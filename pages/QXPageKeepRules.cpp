// The keep rules: where the page break may go once the walk found the line that does not fit.

#include <algorithm>

#include "pages/QXPageWalk.h"

namespace quire {

// Each rule proposes an earlier snapshot to break before; the earliest proposal is taken and
// the rules run again from there. A proposal that would empty the page is refused: the rules
// run again from the first break without keep-with-next, then with only the floats' rule, and
// when that is refused too the break stays where it was found.
void TQXPageWalk::ApplyKeepRules() {
  const int Rows = FRowCount;
  const TPQXItemInfo Break = FCur;
  for (const TKeepLevel Level : {kAll, kNoKeepWithNext, kFloatsOnly}) {
    for (;;) {
      const int c = ProposeRow(Level);
      if (c >= FRowCount - 1)
        return;
      if (c <= 0)
        break;
      FCur = FInfoRow[c];
      FRowCount = c + 1;
    }
    FRowCount = Rows;
    FCur = Break;
  }
}

// The snapshot the rules want the break before; the break line's own when none moves it.
int TQXPageWalk::ProposeRow(TKeepLevel Level) const {
  const int BreakRow = FRowCount - 1;
  const TQXDrawLineInfo& D = Lines()[FCur.DrawItemNo];
  const TQXParagraphOptions Options = ParaOf(D.ItemNo).Options;
  int c = std::min(BreakRow, FloatRow());
  if (Level == kFloatsOnly)
    return c;
  if (!D.FromNewPara && Options.Contains(qxpaoKeepLinesTogether))
    c = std::min(c, FCur.ParaRow);
  // The paragraph's first line would stay alone at the page's bottom.
  if (FCur.ParaLine == 2 && Options.Contains(qxpaoWidowOrphanControl))
    c = std::min(c, FCur.ParaRow);
  if (Level == kAll && FCur.IsKeepNext) {
    // The chain moves when the break falls inside its keep-with-next paragraphs, or leaves at
    // most one line of the paragraph after them here, or any when that paragraph keeps its
    // lines together.
    const int LinesHere = BreakRow - FCur.ParaRow;
    if (Options.Contains(qxpaoKeepWithNext) || Options.Contains(qxpaoKeepLinesTogether) ||
        LinesHere <= 1)
      c = std::min(c, FCur.KeepParaRow);
  }
  return c;
}

// A line laid out around a float from a line above moves with that line: the snapshot of the
// first line above the break that no float reaches past, when it is on this page.
int TQXPageWalk::FloatRow() const {
  const int First = Lines().FindFirstFloatingAboveDrawItem(FCur.DrawItemNo);
  for (int r = FRowCount - 1; r >= 0; --r)
    if (FInfoRow[r].DrawItemNo == First)
      return r;
  return FRowCount - 1;
}

} // namespace quire
