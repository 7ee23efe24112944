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

// A line laid out around a float goes with the line holding the float: the snapshot of the
// earliest line of the page holding a float that reaches below the break line's top.
int TQXPageWalk::FloatRow() const {
  int Row = FRowCount - 1;
  if (!Lines()[FCur.DrawItemNo].FloatingAboveUsed)
    return Row;
  for (int r = Row - 1, d = FCur.DrawItemNo - 1; r >= 0; --r)
    for (; d >= FInfoRow[r].DrawItemNo; --d) {
      const TQXDrawLineInfo& D = Lines()[d];
      if (D.IsFloating() && int64_t{D.ObjectTop()} + D.ObjectHeight() > FCur.Top)
        Row = r;
    }
  return Row;
}

} // namespace quire
