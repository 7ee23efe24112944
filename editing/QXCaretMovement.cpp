// The keyboard's movements of the caret: by character, word, line end, line, page and
// paragraph, each also extending the selection (Shift). A word may run over several text items
// of one paragraph (formatting runs): word movement walks their text as one.
#include <algorithm>
#include <tuple>
#include <utility>

#include "core/QXItemKinds.h"
#include "editing/QXEditQXData.h"
#include "styles/QXStyle.h"

namespace quire {

bool TQXEditQXData::IsMarkerDrawItem(int DrawItemNo) const {
  return GetItemStyle(DrawItems[DrawItemNo].ItemNo) == qxsListMarker;
}

void TQXEditQXData::FinishMove(bool Shift) {
  // The end moves first because ChangeCaret takes the start of an empty selection along: with
  // start and end at offset 3 and the caret at 4, the end becomes 4 here and the start stays at 3.
  if (Shift)
    UpdateSelectionEnd();
  ChangeCaret(false, true, false, false);
}

// Returns true only when no position is left before the caret, and OnLeftPress passes that on to
// its caller. MayEnter lets an item that is not text take the caret instead of being stepped over.
bool TQXEditQXData::StepLeft(bool MayEnter) {
  if (CaretOffs > 0) {
    // After an item that takes the caret inside, it goes in through the item's right side.
    const TQXCharPos& Stop = CharEnds[CaretOffs];
    const TQXDrawLineInfo& D = DrawItems[Stop.DrawItemNo];
    if (!MayEnter || GetItem(D.ItemNo).IsText() ||
        Stop.Offset != GetOffsAfterDrawItem(Stop.DrawItemNo) ||
        !GetItem(D.ItemNo).EnterItem(qxedRight, 0))
      --CaretOffs;
    return false;
  }
  // From a line's first stop the caret goes to the end of the nearest drawing item above that is
  // no list marker.
  int p = CharEnds.front().DrawItemNo - 1;
  while (p >= 0 && IsMarkerDrawItem(p))
    --p;
  if (p < 0)
    return true;
  SetCaretAt(p, GetOffsAfterDrawItem(p));
  return false;
}

// Mirrors StepLeft, but looks at the stop after the caret, since that one ends the item about to
// be crossed.
bool TQXEditQXData::StepRight(bool MayEnter) {
  if (CaretOffs + 1 < static_cast<int>(CharEnds.size())) {
    // Before an item that takes the caret inside, it goes in through the item's left side.
    const TQXCharPos& Next = CharEnds[CaretOffs + 1];
    const TQXDrawLineInfo& D = DrawItems[Next.DrawItemNo];
    if (!MayEnter || GetItem(D.ItemNo).IsText() ||
        Next.Offset != GetOffsAfterDrawItem(Next.DrawItemNo) ||
        !GetItem(D.ItemNo).EnterItem(qxedLeft, 0))
      ++CaretOffs;
    return false;
  }
  int n = CharEnds.back().DrawItemNo + 1;
  while (n < DrawItems.Count() && IsMarkerDrawItem(n))
    ++n;
  if (n >= DrawItems.Count())
    return true;
  SetCaretAt(n, GetOffsBeforeDrawItem(n));
  return false;
}

void TQXEditQXData::MoveToItemPosition(TQXItemPosition At) {
  // A stop of the caret's line first: a place where a line wraps is also the end of the line
  // above, and the caret stays on its line.
  for (size_t k = 0; k < CharEnds.size(); ++k) {
    int StopItem = -1, StopOffs = -1;
    DrawItem2Item(CharEnds[k].DrawItemNo, CharEnds[k].Offset, StopItem, StopOffs);
    if (TQXItemPosition{StopItem, StopOffs} == At) {
      CaretOffs = static_cast<int>(k);
      return;
    }
  }
  int DrawItemNo = -1, DrawItemOffs = 0;
  // No stop on this line matches, so the position is looked up in the whole document and its
  // line's stops are built anew.
  Item2DrawItem(At.ItemNo, At.Offs, DrawItemNo, DrawItemOffs, qxdpBetterBelow);
  if (DrawItemNo >= 0)
    SetCaretAt(DrawItemNo, DrawItemOffs);
}

// Takes one character back first, so that a caret already at a word start moves on. In "foo, bar",
// with comma and space both delimiters, it goes from the end to "bar", then to the comma, then to
// "foo". Where the walk cannot go back, or beside an item that is not text, it is a plain step.
bool TQXEditQXData::WordLeft() {
  const int ItemNo = GetCurItemNo();
  TQXTextWalk Walk(*this, {ItemNo, GetOffsetInCurItem()});
  if (!GetItem(ItemNo).IsText() || !Walk.Back())
    return StepLeft(false);
  // Back to a word start: a delimiter before a non-delimiter, or a word before a delimiter
  // that is no space.
  const auto WordStart = [&] {
    const char16_t Before = Walk.Before(), After = Walk.After();
    return Before == 0 || (IsWordDelimiter(Before) && !IsWordDelimiter(After)) ||
           (!IsWordDelimiter(Before) && !IsWordSpace(After) && IsWordDelimiter(After));
  };
  while (!WordStart() && Walk.Back()) {
  }
  MoveToItemPosition(Walk.Position());
  return false;
}

// StepRight makes the first move, so the caret advances even from a word's edge and can pass to
// the next line. In "foo, bar" it goes from the start to the comma, and the next time to "bar".
bool TQXEditQXData::WordRight() {
  if (StepRight(false))
    return true;
  const int ItemNo = GetCurItemNo();
  if (!GetItem(ItemNo).IsText())
    return false;
  TQXTextWalk Walk(*this, {ItemNo, GetOffsetInCurItem()});
  // On to a word's start after spaces or delimiters, or to a delimiter that is no space.
  const auto WordEdge = [&] {
    const char16_t Before = Walk.Before(), After = Walk.After();
    return After == 0 || (IsWordSpace(Before) && !IsWordSpace(After)) ||
           (IsWordDelimiter(Before) && !IsWordDelimiter(After)) ||
           (!IsWordDelimiter(Before) && IsWordDelimiter(After) && !IsWordSpace(After));
  };
  while (!WordEdge() && Walk.Forward()) {
  }
  MoveToItemPosition(Walk.Position());
  return false;
}

bool TQXEditQXData::OnLeftPress(bool Shift, bool Ctrl) {
  if (CaretDrawItemNo < 0)
    return false;
  // In paragraph mode a selection over several paragraphs changes by whole paragraphs, whatever
  // the caret's place in its line.
  if (Shift && GetQXStyle()->SelectionMode == qxsmParagraph && IsMultiParagraphSelection()) {
    MoveCaretToTheBeginningOfThePrevParagraph(true);
    return false;
  }
  const bool Out = Ctrl ? WordLeft() : StepLeft(!Shift);
  FinishMove(Shift);
  return Out;
}

bool TQXEditQXData::OnRightPress(bool Shift, bool Ctrl) {
  if (CaretDrawItemNo < 0)
    return false;
  if (Shift && GetQXStyle()->SelectionMode == qxsmParagraph && IsMultiParagraphSelection()) {
    MoveCaretToTheEndOfTheNextParagraph(true);
    return false;
  }
  const bool Out = Ctrl ? WordRight() : StepRight(!Shift);
  FinishMove(Shift);
  return Out;
}

bool TQXEditQXData::OnHomePress(bool Shift, bool Ctrl) {
  if (CaretDrawItemNo < 0)
    return false;
  if (Ctrl)
    SetCaretAt(0, GetOffsBeforeDrawItem(0));
  // SetCaretAt rebuilds CharEnds for the first line, so the index is set after it.
  CaretOffs = 0;
  FinishMove(Shift);
  return Ctrl;
}

bool TQXEditQXData::OnEndPress(bool Shift, bool Ctrl) {
  if (CaretDrawItemNo < 0)
    return false;
  if (Ctrl)
    SetCaretAt(DrawItems.Count() - 1, GetOffsAfterDrawItem(DrawItems.Count() - 1));
  CaretOffs = static_cast<int>(CharEnds.size()) - 1;
  FinishMove(Shift);
  return Ctrl;
}

bool TQXEditQXData::OnUpPress(bool Shift, bool Ctrl) {
  return MoveVertically(true, Shift, Ctrl);
}

bool TQXEditQXData::OnDownPress(bool Shift, bool Ctrl) {
  return MoveVertically(false, Shift, Ctrl);
}

int32_t TQXEditQXData::VerticalX(bool Ctrl) {
  const int32_t Here = CharEnds[CaretOffs].X;
  if (Ctrl)
    return Here;
  // MaxInt means no column is remembered. The first vertical move stores the caret's X and later
  // ones reuse it, so a short line does not shift the column: from X 300 through a line ending at
  // 120, the caret still aims at 300.
  if (GetUpDownMovingX() == MaxInt)
    SetUpDownMovingX(Here);
  return GetUpDownMovingX();
}

bool TQXEditQXData::MoveVertically(bool Up, bool Shift, bool Ctrl) {
  if (CaretDrawItemNo < 0)
    return false;
  if (Shift && GetQXStyle()->SelectionMode == qxsmParagraph && IsMultiParagraphSelection()) {
    if (Up)
      MoveCaretToTheBeginningOfThePrevParagraph(true);
    else
      MoveCaretToTheEndOfTheNextParagraph(true);
    return false;
  }
  if (Ctrl) {
    MoveByParagraph(Up);
    FinishMove(Shift);
    return false;
  }
  const int32_t X = VerticalX(false);
  const int LineFirst = DrawItems.LineStart(CaretDrawItemNo);
  const int Target = Up ? LineFirst - 1 : DrawItems.LineEnd(LineFirst);
  const int LastStop = static_cast<int>(CharEnds.size()) - 1;
  if (Target < 0 || Target >= DrawItems.Count()) {
    // Past the first or last line: the view goes to the document's end there, and with Shift
    // the caret first goes to the line's end.
    if (!Shift || CaretOffs == (Up ? 0 : LastStop)) {
      ScrollTo(Up ? 0 : DocumentHeight, false);
      return true;
    }
    CaretOffs = Up ? 0 : LastStop;
    FinishMove(Shift);
    return false;
  }
  const TQXDrawLineInfo& D = DrawItems[Target];
  const int32_t Y = Up ? D.Top + 1 : D.BoxTop() + 1;
  int No = -1, Offs = -1;
  FindDrawItemForSel(Saturated(int64_t{X} - GetHOffs()), Saturated(int64_t{Y} - GetVOffs()), No,
                     Offs, false, true);
  if (No < 0)
    return false;
  // An item under the column may take the caret inside, through the side it comes from.
  const TQXDrawLineInfo& Found = DrawItems[No];
  // X is made relative to the item's left edge for EnterItem. When the item takes the caret, this
  // document's caret is left where it was.
  if (!Shift && X >= Found.Left && X < Found.Right() &&
      GetItem(Found.ItemNo)
          .EnterItem(Up ? qxedBottom : qxedTop, Saturated(int64_t{X} - Found.Left)))
    return false;
  SetCaretAt(No, Offs);
  FinishMove(Shift);
  return false;
}

// Up goes to the start of the caret's paragraph, or from there to the start of the one before;
// down goes to the start of the next, or to the document's end when there is none.
void TQXEditQXData::MoveByParagraph(bool Up) {
  const auto ParaFirst = [this](int d) {
    while (d > 0 && !DrawItems[d].FromNewPara)
      --d;
    return d;
  };
  // The position before a paragraph's first drawing item, past its list marker.
  const auto Start = [this](int d) {
    if (IsMarkerDrawItem(d) && d + 1 < DrawItems.Count())
      ++d;
    return std::pair{d, GetOffsBeforeDrawItem(d)};
  };
  const TQXCharPos& Stop = CharEnds[CaretOffs];
  auto [d, Offs] = Start(ParaFirst(Stop.DrawItemNo));
  if (Up) {
    const bool AtStart = d == Stop.DrawItemNo && Offs == Stop.Offset;
    // ParaFirst is taken again because Start may have moved d past a list marker; zero means there
    // is no paragraph above. With paragraphs at drawing items 0 and 4 and the caret at the start
    // of 4, ParaFirst(3) gives 0.
    if (AtStart && ParaFirst(d) > 0)
      std::tie(d, Offs) = Start(ParaFirst(ParaFirst(d) - 1));
  } else {
    int Next = Stop.DrawItemNo + 1;
    while (Next < DrawItems.Count() && !DrawItems[Next].FromNewPara)
      ++Next;
    if (Next < DrawItems.Count())
      std::tie(d, Offs) = Start(Next);
    else
      std::tie(d, Offs) = std::pair{DrawItems.Count() - 1, GetOffsAfterDrawItem(Next - 1)};
  }
  SetCaretAt(d, Offs);
}

void TQXEditQXData::OnPgUpPress(bool Shift) {
  if (CaretDrawItemNo < 0)
    return;
  const int32_t X = VerticalX(false), Visible = GetHeight();
  // Probes upward in document coordinates until a drawing item before the caret's is hit. With a
  // view 400 high scrolled to 1000 it tries 700, 500, 300 and 100; std::max keeps the step at
  // least 1 when the view has almost no height.
  for (int64_t Y = int64_t{GetVOffs()} - Visible * 3 / 4; Y > 0; Y -= std::max(1, Visible / 2)) {
    int No = -1, Offs = -1;
    FindDrawItemForSel(Saturated(int64_t{X} - GetHOffs()), Saturated(Y - GetVOffs()), No, Offs,
                       false, true);
    if (No >= 0 && No < CaretDrawItemNo) {
      SetCaretAt(No, Offs);
      FinishMove(Shift);
      return;
    }
  }
  OnHomePress(Shift, true);
}

void TQXEditQXData::OnPgDownPress(bool Shift) {
  if (CaretDrawItemNo < 0)
    return;
  const int32_t X = VerticalX(false), Visible = GetHeight();
  for (int64_t Y = int64_t{GetVOffs()} + Visible * 3 / 4; Y < DocumentHeight;
       Y += std::max(1, Visible / 2)) {
    int No = -1, Offs = -1;
    FindDrawItemForSel(Saturated(int64_t{X} - GetHOffs()), Saturated(Y - GetVOffs()), No, Offs,
                       false, true);
    if (No > CaretDrawItemNo) {
      SetCaretAt(No, Offs);
      if (Shift)
        UpdateSelectionEnd();
      // ChangeCaret is told not to scroll because ScrollTo then places the view by the top of the
      // caret's drawing item.
      ChangeCaret(false, false, false, false);
      ScrollTo(DrawItems[CaretDrawItemNo].Top, false);
      return;
    }
  }
  OnEndPress(Shift, true);
}

void TQXEditQXData::MoveCaretBy(int32_t Distance, bool Shift) {
  if (CaretDrawItemNo < 0 || Distance == 0)
    return;
  const int32_t X = VerticalX(false);
  const int32_t Step = Distance > 0 ? 10 : -10;
  // Starts from the top of the caret's drawing item and goes on in steps of 10 the same way while
  // nothing is hit: from 500 with a Distance of -200 it tries 300, 290, 280. Running off the
  // document ends at its start or end.
  for (int64_t Y = int64_t{DrawItems[CaretDrawItemNo].Top} + Distance; Y >= 0 && Y < DocumentHeight;
       Y += Step) {
    int No = -1, Offs = -1;
    FindDrawItemForSel(Saturated(int64_t{X} - GetHOffs()), Saturated(Y - GetVOffs()), No, Offs,
                       false, true);
    if (No >= 0) {
      SetCaretAt(No, Offs);
      if (Shift)
        UpdateSelectionEnd();
      ChangeCaret(false, false, false, false);
      return;
    }
  }
  Distance > 0 ? OnEndPress(Shift, true) : OnHomePress(Shift, true);
}

// Unlike MoveByParagraph going up, this does not stop at the start of the caret's own paragraph:
// with paragraphs starting at drawing items 0, 3 and 6 and the caret in 7, d goes to 6, then to 3.
void TQXEditQXData::MoveCaretToTheBeginningOfThePrevParagraph(bool Select) {
  if (CaretDrawItemNo < 0)
    return;
  int d = CharEnds[CaretOffs].DrawItemNo;
  while (d > 0 && !DrawItems[d].FromNewPara)
    --d;
  if (d > 0)
    for (--d; d > 0 && !DrawItems[d].FromNewPara;)
      --d;
  // If d is a list marker, OnChangeCaretLine moves the caret on to the item after it.
  SetCaretAt(d, GetOffsBeforeDrawItem(d));
  FinishMove(Select);
}

void TQXEditQXData::MoveCaretToTheEndOfTheNextParagraph(bool Select) {
  if (CaretDrawItemNo < 0)
    return;
  const int Last = DrawItems.Count() - 1;
  int d = CharEnds[CaretOffs].DrawItemNo;
  // Stops at the last drawing item of the caret's paragraph; the loop after it does the same for
  // the next paragraph, if there is one.
  while (d < Last && !DrawItems[d + 1].FromNewPara)
    ++d;
  if (d < Last)
    for (++d; d < Last && !DrawItems[d + 1].FromNewPara;)
      ++d;
  SetCaretAt(d, GetOffsAfterDrawItem(d));
  FinishMove(Select);
}

} // namespace quire
