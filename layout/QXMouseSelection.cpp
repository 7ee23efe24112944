/*
 * Turns presses, moves and releases of the mouse into the document's selection bounds, with flags
 * in the document's State carrying what one event began over to the next. Down either marks a
 * possible drag of the existing selection or sets both ends and, outside character mode, a
 * TQXSelectingInfo. Drag then moves the end according to the line flag and that info, and Up runs
 * Drag a last time before it clears them. Points first become drawing-item positions; the word
 * logic works on item positions, because a word may cross items. Drag does not check that a
 * selection is being made, so its caller must.
 */
#include "layout/QXMouseSelection.h"

#include <algorithm>

#include "base/QXHost.h"
#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

bool TQXMouseSelection::PositionAt(int32_t X, int32_t Y, bool Clamp, int& No, int& Offs) const {
  if (Clamp) {
    // The inner max keeps the upper bound from falling below 0 in a client area of zero size,
    // which std::clamp does not allow.
    X = std::clamp(X, 0, std::max(0, FDoc.GetWidth() - 1));
    Y = std::clamp(Y, 0, std::max(0, FDoc.GetHeight() - 1));
  }
  FDoc.FindDrawItemForSel(X, Y, No, Offs, false, false);
  return No >= 0;
}

TQXItemPosition TQXMouseSelection::ItemPosition(int No, int Offs) const {
  TQXItemPosition P;
  FDoc.DrawItem2Item(No, Offs, P.ItemNo, P.Offs);
  return P;
}

// Pairs compare by drawing item first and offset second, so {2, 9} comes before {3, 1}. Both ends
// count as inside.
bool TQXMouseSelection::InsideSelection(int No, int Offs) const {
  int StartNo = 0, EndNo = 0, StartOffs = 0, EndOffs = 0;
  FDoc.GetSelBounds(StartNo, EndNo, StartOffs, EndOffs, true);
  const std::pair P{No, Offs};
  return FDoc.SelectionExists() && std::pair{StartNo, StartOffs} <= P &&
         P <= std::pair{EndNo, EndOffs};
}

// The client x is turned into a document x first: with a left margin of 20, x = 10 lies in the
// margin, but no longer once the document is scrolled by 15.
bool TQXMouseSelection::InLineMargin(int32_t X) const {
  return FDoc.GetQXStyle()->LineSelectCursor != crNone && FDoc.GetBiDiMode() != qxbdRightToLeft &&
         int64_t{X} + FDoc.GetHOffs() < FDoc.GetLeftMargin();
}

void TQXMouseSelection::Announce(bool AllowScrolling) {
  FDoc.DoOnSelection(AllowScrolling);
  FDoc.Invalidate();
}

void TQXMouseSelection::Down(TQXShiftState Shift, int32_t X, int32_t Y) {
  // A single click may report its word as a double click does.
  if (FDoc.GetOptions().Contains(qxoSingleClick) && FDoc.OnQXDblClick)
    if (const std::optional<TQXClickedWord> Word = WordUnder(X, Y))
      FDoc.OnQXDblClick(FDoc, Word->Text, Word->StyleNo);
  if (!FDoc.GetOptions().Contains(qxoAllowSelection))
    return;
  // Drag looks at this flag before anything else, so one left from an earlier press would turn
  // this drag into a line selection.
  FDoc.State.Exclude(qxstLineSelection);
  const bool HasAnchor = FDoc.FSelStartNo >= 0;
  int No = -1, Offs = -1;
  const bool Found = PositionAt(X, Y, false, No, Offs);
  const bool Shifted = Shift.Contains(ssShift);
  // A press inside the selection may start dragging it.
  if (Found && !Shifted && !InLineMargin(X) && InsideSelection(No, Offs) &&
      !FDoc.GetOptions().Contains(qxoDisallowDrag)) {
    // The selection stays as it is for now; Up collapses it to the click if the flag is still set
    // by then.
    FDoc.State.Include(qxstStartingDragDrop);
    return;
  }
  if (!Found) {
    FDoc.State.Exclude(qxstMakingSelection);
    return;
  }
  FDoc.FSelEndNo = No;
  FDoc.FSelEndOffs = Offs;
  // Shift keeps the old start and moves only the end. Without an earlier start there is nothing to
  // extend, so the press sets both.
  if (!Shifted || !HasAnchor) {
    FDoc.FSelStartNo = No;
    FDoc.FSelStartOffs = Offs;
  }
  FDoc.State.Include(qxstMakingSelection);
  // No info means character precision to Drag, so what an earlier press left must go.
  FDoc.FSelectingInfo.reset();
  const TQXSelectionMode Mode = FDoc.GetQXStyle()->SelectionMode;
  if (!Shifted && InLineMargin(X)) {
    FDoc.State.Include(qxstLineSelection);
    FDoc.FLineAnchorNo = No;
    SelectLines(No, No);
  } else if (Mode != qxsmChar) {
    auto Info = std::make_unique<TQXSelectingInfo>();
    // Taken from the selection's start, not from the press: after a Shift press the word or
    // paragraph logic continues from the old start.
    Info->Start = Info->Anchor = Info->LastEnd = ItemPosition(FDoc.FSelStartNo, FDoc.FSelStartOffs);
    if (Mode == qxsmParagraph) {
      Info->SWordState = Info->EWordState = qxsesParaMode;
      FDoc.FSelectingInfo = std::move(Info);
      if (Shifted)
        FDoc.ExpandSelectionToParagraph(true);
    } else {
      Info->StartWord = WordAround(FDoc, Info->Start);
      // A press outside any word starts in free mode, so the start side never snaps.
      Info->SWordState = Info->StartWord ? qxsesInWord : qxsesFreeMode;
      Info->EWordState = qxsesInWord;
      FDoc.FSelectingInfo = std::move(Info);
    }
  }
  Announce(false);
}

void TQXMouseSelection::Drag(int32_t X, int32_t Y) {
  int No = -1, Offs = -1;
  if (!PositionAt(X, Y, true, No, Offs))
    return;
  // The bounds are compared before and after, so that a move within the same position neither
  // announces nor repaints.
  const int Was[] = {FDoc.FSelStartNo, FDoc.FSelStartOffs, FDoc.FSelEndNo, FDoc.FSelEndOffs};
  TQXSelectingInfo* Info = FDoc.FSelectingInfo.get();
  if (FDoc.State.Contains(qxstLineSelection)) {
    SelectLines(FDoc.FLineAnchorNo, No);
  } else if (!Info) {
    FDoc.FSelEndNo = No;
    FDoc.FSelEndOffs = Offs;
  } else if (Info->SWordState == qxsesParaMode) {
    FDoc.FSelEndNo = No;
    FDoc.FSelEndOffs = Offs;
    FDoc.ExpandSelectionToParagraph(true);
  } else {
    ExtendInWords(*Info, ItemPosition(No, Offs));
  }
  const int Now[] = {FDoc.FSelStartNo, FDoc.FSelStartOffs, FDoc.FSelEndNo, FDoc.FSelEndOffs};
  if (!std::equal(std::begin(Was), std::end(Was), std::begin(Now)))
    Announce(false);
}

// With the start word at 10..15, pressed at 12, and another word at 16..21: moving to 18 selects
// 10..21, back to 17 gives 10..17, and back to 13 gives 12..13. Both sides are then in free mode,
// so moving to 18 again selects 12..18.
void TQXMouseSelection::ExtendInWords(TQXSelectingInfo& Info, TQXItemPosition P) {
  const std::optional<TQXWordBounds>& Start = Info.StartWord;
  const bool BeforeStart = P < (Start ? Start->From : Info.Start);
  const bool AfterStart = P > (Start ? Start->To : Info.Start);
  bool Snap = true;
  // The start side: whole words once the end leaves the start word, the press position again
  // (and character precision from then on) once it comes back into it.
  if (Info.SWordState == qxsesInWord) {
    if (BeforeStart || AfterStart) {
      // The anchor goes to the far edge of the start word, so that the word is wholly covered.
      // Start holds a value here, because Down sets qxsesInWord only when it found a word.
      Info.Anchor = BeforeStart ? Start->To : Start->From;
      Info.SWordState = qxsesOutsideWord;
    } else {
      Snap = false;
    }
  } else if (Info.SWordState == qxsesOutsideWord && !BeforeStart && !AfterStart) {
    Info.Anchor = Info.Start;
    // No branch leads back to qxsesInWord, so the start side keeps the press position until the
    // next press.
    Info.SWordState = qxsesFreeMode;
    Snap = false;
  }
  // The end side: a new word snaps; moving back toward the start within the same word turns
  // to character precision.
  if (Snap) {
    const std::optional<TQXWordBounds> Word = WordAround(FDoc, P);
    if (!Word) {
      Info.EndWord.reset();
    } else if (Info.EndWord == Word) {
      if (Info.EWordState == qxsesFreeMode) {
        Snap = false;
      } else if ((BeforeStart && P > Info.LastEnd) || (AfterStart && P < Info.LastEnd)) {
        Info.EWordState = qxsesFreeMode;
        Snap = false;
      } else {
        // LastEnd follows the end outward, so that the smallest step back is noticed.
        Info.LastEnd = P;
      }
    } else {
      Info.EndWord = Word;
      Info.EWordState = qxsesInWord;
      Info.LastEnd = P;
    }
  }
  TQXItemPosition End = P;
  if (Snap && Info.EndWord)
    End = BeforeStart ? Info.EndWord->From : AfterStart ? Info.EndWord->To : P;
  Select(Info.Anchor, End);
}

void TQXMouseSelection::Select(TQXItemPosition From, TQXItemPosition To) {
  FDoc.SetSelectionBounds(From.ItemNo, From.Offs, To.ItemNo, To.Offs);
  if (FDoc.GetQXStyle()->SelectionMode == qxsmParagraph)
    FDoc.ExpandSelectionToParagraph(true);
}

void TQXMouseSelection::SelectLines(int AnchorNo, int EndNo) {
  const TQXDrawLines& Items = FDoc.DrawItems;
  const int AnchorFirst = Items.LineStart(AnchorNo), EndFirst = Items.LineStart(EndNo);
  // LineEnd gives the index after the line's last drawing item, hence the -1.
  const int AnchorLast = Items.LineEnd(AnchorFirst) - 1, EndLast = Items.LineEnd(EndFirst) - 1;
  // Whole lines in the direction of the drag.
  const bool Forward = EndFirst >= AnchorFirst;
  // Dragging upward puts the start behind the anchor line, so that line stays selected: from items
  // 4..6 up to items 1..3, the selection runs from after 6 to before 1.
  FDoc.FSelStartNo = Forward ? AnchorFirst : AnchorLast;
  FDoc.FSelStartOffs =
      Forward ? FDoc.GetOffsBeforeDrawItem(AnchorFirst) : FDoc.GetOffsAfterDrawItem(AnchorLast);
  FDoc.FSelEndNo = Forward ? EndLast : EndFirst;
  FDoc.FSelEndOffs =
      Forward ? FDoc.GetOffsAfterDrawItem(EndLast) : FDoc.GetOffsBeforeDrawItem(EndFirst);
  if (FDoc.GetQXStyle()->SelectionMode == qxsmParagraph)
    FDoc.ExpandSelectionToParagraph(true);
}

void TQXMouseSelection::Up(TQXMouseButton Button, int32_t X, int32_t Y) {
  int No = -1, Offs = -1;
  const bool Found = PositionAt(X, Y, true, No, Offs);
  if (Button == mbLeft && FDoc.State.Contains(qxstStartingDragDrop)) {
    // Pressed inside the selection and released without dragging it: a click there.
    FDoc.State.Exclude(qxstStartingDragDrop);
    if (Found) {
      FDoc.FSelStartNo = FDoc.FSelEndNo = No;
      FDoc.FSelStartOffs = FDoc.FSelEndOffs = Offs;
      Announce(false);
    }
    return;
  }
  if (Button == mbLeft && FDoc.State.Contains(qxstMakingSelection)) {
    // Must come before the flags and the info are cleared, since Drag reads them to know the kind
    // of selection.
    Drag(X, Y);
    FDoc.State.Exclude(qxstMakingSelection);
    FDoc.State.Exclude(qxstLineSelection);
    FDoc.FSelectingInfo.reset();
    Announce(true);
    if (FDoc.OnSelect)
      FDoc.OnSelect(FDoc);
    return;
  }
  // A right click inside the selection keeps it; one outside moves both ends to the point.
  if (Button == mbRight && FDoc.GetOptions().Contains(qxoRClickDeselects) && Found &&
      !InsideSelection(No, Offs)) {
    FDoc.FSelStartNo = FDoc.FSelEndNo = No;
    FDoc.FSelStartOffs = FDoc.FSelEndOffs = Offs;
    Announce(false);
    if (FDoc.OnSelect)
      FDoc.OnSelect(FDoc);
  }
}

void TQXMouseSelection::ReportRightClick(int32_t X, int32_t Y) const {
  if (FDoc.OnQXRightClick)
    if (const std::optional<TQXClickedWord> Word = WordUnder(X, Y))
      FDoc.OnQXRightClick(FDoc, Word->Text, Word->StyleNo, X, Y);
}

std::optional<TQXClickedWord> TQXMouseSelection::WordUnder(int32_t X, int32_t Y) const {
  int No = -1, Offs = -1;
  if (!PositionAt(X, Y, false, No, Offs))
    return std::nullopt;
  const TQXItemPosition P = ItemPosition(No, Offs);
  const TCustomQXItemInfo& Item = FDoc.GetItem(P.ItemNo);
  // An object is a word of its own; text, the word at the point.
  if (!Item.IsText())
    return TQXClickedWord{{{P.ItemNo, 0}, {P.ItemNo, 1}}, u"", -1};
  const std::optional<TQXWordBounds> Bounds = WordAt(FDoc, P);
  if (!Bounds)
    return std::nullopt;
  // The style is that of the item under the point, while the text is gathered from the word's
  // start and may come from several items.
  TQXClickedWord Word{*Bounds, u"", FDoc.GetActualStyle(Item)};
  for (TQXTextWalk Walk(FDoc, Bounds->From); Walk.Position() < Bounds->To && Walk.After();
       Walk.Forward())
    Word.Text += Walk.After();
  return Word;
}

void TQXMouseSelection::DoubleClick(int32_t X, int32_t Y) {
  const TQXOptions Options = FDoc.GetOptions();
  const bool SelectsWord = Options.Contains(qxoDblClickSelectsWord);
  // When double clicks do not select, only the event is left, and there is nothing to do if single
  // clicks report it already or nobody handles it.
  if (!SelectsWord && (Options.Contains(qxoSingleClick) || !FDoc.OnQXDblClick))
    return;
  const std::optional<TQXClickedWord> Word = WordUnder(X, Y);
  if (!Word)
    return;
  if (SelectsWord && Options.Contains(qxoAllowSelection)) {
    const TQXWordBounds& B = Word->Bounds;
    FDoc.SetSelectionBounds(B.From.ItemNo, B.From.Offs, B.To.ItemNo, B.To.Offs);
    // Otherwise the release that follows would run Drag and replace the word.
    FDoc.State.Exclude(qxstMakingSelection);
    Announce(false);
  }
  if (FDoc.OnQXDblClick)
    FDoc.OnQXDblClick(FDoc, Word->Text, Word->StyleNo);
}

void TQXMouseSelection::TripleClick() {
  const TQXOptions Options = FDoc.GetOptions();
  if (!Options.Contains(qxoAllowSelection) || !Options.Contains(qxoDblClickSelectsWord) ||
      FDoc.FSelStartNo < 0 || FDoc.FSelStartNo >= FDoc.DrawItems.Count())
    return;
  // The paragraph is that of the current selection's start, not of a point, so a press or double
  // click must have set the selection before.
  const int First = FDoc.ParaFirstItem(FDoc.DrawItems[FDoc.FSelStartNo].ItemNo);
  int Last = First;
  while (Last + 1 < FDoc.ItemCount() && !FDoc.IsParaStart(Last + 1))
    ++Last;
  // Text offsets run from 1 to length + 1, so a last text item of 5 characters ends at 6; other
  // items start at 0.
  FDoc.SetSelectionBounds(First, FDoc.GetItem(First).IsText() ? 1 : 0, Last,
                          FDoc.GetItemLength(Last) + (FDoc.GetItem(Last).IsText() ? 1 : 0));
  Announce(false);
}

} // namespace quire
