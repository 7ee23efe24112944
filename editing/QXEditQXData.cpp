// The caret of an editing document: its line of caret stops, how it shows on the host, the
// current styles it carries, and where it goes when the document is formatted.
#include "editing/QXEditQXData.h"

#include <algorithm>
#include <utility>

#include "base/QuireError.h"
#include "core/QXItemKinds.h"
#include "core/QXTextItemInfo.h"
#include "layout/QXHitTester.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// The stop index that marks "no stop matched yet" while a line is built.
constexpr int NoStop = 100000;

bool IsRightToLeftPara(const TCustomQXFormattedData& Doc, const TCustomQXItemInfo& Item) {
  return Doc.GetQXStyle()->ParaStyles[Item.ParaNo].BiDiMode == qxbdRightToLeft;
}

} // namespace

// Callers give a drawing item offset; OnChangeCaretLine takes it less 2 and adds the 2 back. This
// only places the caret among its line's stops: showing it and moving the selection is left to
// ChangeCaret.
void TQXEditQXData::SetCaretAt(int DrawItemNo, int Offs) {
  CaretDrawItemNo = DrawItemNo;
  OnChangeCaretLine(Offs - 2);
}

// Rebuilds CharEnds as the stops of the caret's whole line and sets CaretOffs to the one at the
// wanted position. When the drawing item does not exist, the caret is unset: CaretDrawItemNo is -1
// and there are no stops.
void TQXEditQXData::OnChangeCaretLine(int DLOffs) {
  CharEnds.clear();
  if (CaretDrawItemNo < 0 || CaretDrawItemNo >= DrawItems.Count()) {
    CaretDrawItemNo = -1;
    return;
  }
  CaretOffs = NoStop;
  int First = DrawItems.LineStart(CaretDrawItemNo);
  const int End = DrawItems.LineEnd(First);
  // The caret never stands in a list marker: the text after it takes it.
  if (GetItemStyle(DrawItems[First].ItemNo) == qxsListMarker && First + 1 < End) {
    if (CaretDrawItemNo == First) {
      CaretDrawItemNo = First + 1;
      DLOffs = GetOffsBeforeDrawItem(First + 1) - 2;
    }
    ++First;
  }
  for (int d = First; d < End; ++d)
    AddStops(d, d == First, d == CaretDrawItemNo ? DLOffs + 2 : -1);
  if (CaretOffs == NoStop) {
    // A position past the caret's drawing item: its last stop.
    for (int k = static_cast<int>(CharEnds.size()) - 1; k >= 0 && CaretOffs == NoStop; --k)
      if (CharEnds[k].DrawItemNo == CaretDrawItemNo)
        CaretOffs = k;
  }
}

void TQXEditQXData::AddStops(int d, bool FirstOfLine, int Wanted) {
  const TQXDrawLineInfo& D = DrawItems[d];
  const TCustomQXItemInfo& Item = GetItem(D.ItemNo);
  const bool Text = Item.IsText();
  const bool RightToLeftObject = !Text && IsRightToLeftPara(*this, Item);
  const auto Add = [&](int32_t X, int Offset, int MoveRightTo) {
    // Between two drawing items stands one stop, the left one's end: a position at the start
    // of the right one is that stop.
    if (Wanted == Offset && CaretOffs == NoStop)
      CaretOffs = static_cast<int>(CharEnds.size());
    CharEnds.push_back({X, d, Offset, MoveRightTo});
  };
  if (!FirstOfLine && Wanted == GetOffsBeforeDrawItem(d) && CaretOffs == NoStop)
    CaretOffs = static_cast<int>(CharEnds.size()) - 1;
  if (FirstOfLine && (!Text || D.Length > 0))
    Add(RightToLeftObject ? D.Right() : D.Left, GetOffsBeforeDrawItem(d),
        RightToLeftObject ? 2 : 1);
  if (Text && D.Length > 0) {
    // Boundary k is offset k + 1: in "abc" the inner ones give offsets 2 and 3, between the start
    // at 1 and the end stop at 4.
    const std::vector<int32_t> At = TQXHitTester(*this).Boundaries(d);
    // Inner boundaries only, one per character: a boundary inside a character repeats the one
    // before it and is no stop.
    for (int k = 1; k + 1 < static_cast<int>(At.size()); ++k)
      if (At[k] != At[k - 1])
        Add(At[k], k + 1, 1);
  }
  // A stop at an object's right edge has MoveRightTo 2, which ChangeCaret turns into one pixel
  // further right; 1 adds nothing. In a right-to-left paragraph the object's end is its left edge,
  // so the two are swapped.
  Add(RightToLeftObject ? D.Left : D.Right(), GetOffsAfterDrawItem(d),
      !Text && !RightToLeftObject ? 2 : 1);
}

void TQXEditQXData::RefreshCaret() {
  if (CaretOffs < 0 || CaretOffs >= static_cast<int>(CharEnds.size()))
    return;
  // A copy, because SetCaretAt clears CharEnds and builds it again.
  const TQXCharPos Stop = CharEnds[CaretOffs];
  SetCaretAt(Stop.DrawItemNo, Stop.Offset);
  ChangeCaret(false, false, true, false);
}

// Makes everything else follow the stop at CaretOffs: the selection, the host's caret, the current
// styles, the highlighted link and the view, with OnCaretMove called last. Movements set CaretOffs
// first and then come here.
void TQXEditQXData::ChangeCaret(bool /*ForceCreate*/, bool ScrollToCaret, bool DontChangeStyle,
                                bool /*RefreshBefore*/) {
  if (State.Contains(qxstFormatting) || CaretDrawItemNo < 0)
    return;
  // The caret is put back at the document's start before the throw, so later calls find a valid
  // stop.
  if (CaretOffs < 0 || CaretOffs >= static_cast<int>(CharEnds.size())) {
    SetCaretAt(0, GetOffsBeforeDrawItem(0));
    CaretOffs = 0;
    throw EQuireError(
        "Invalid caret position. Please contact the developer, if you can reproduce this problem");
  }
  const TQXCharPos& Stop = CharEnds[CaretOffs];
  CaretDrawItemNo = Stop.DrawItemNo;
  // The start goes along only while the selection is empty; otherwise it stays, and
  // UpdateSelectionEnd extends the selection to the caret.
  if (FSelStartNo == FSelEndNo && FSelStartOffs == FSelEndOffs) {
    FSelStartNo = Stop.DrawItemNo;
    FSelStartOffs = Stop.Offset;
  }
  UpdateSelectionEnd();
  const TQXDrawLineInfo& D = DrawItems[CaretDrawItemNo];
  const int32_t Height =
      std::clamp(Saturated(int64_t{D.Height} + 2), EditMinCaretHeight, EditMaxCaretHeight);
  const int32_t X = Saturated(int64_t{Stop.X} + Stop.MoveRightTo - 1);
  const int32_t Y = Saturated(int64_t{D.Top} - 1);
  // CaretHeight is set after this call, since ShowCaretOnHost reads the old value to tell whether
  // to remove a caret first.
  ShowCaretOnHost(D, X, Y, Height);
  CaretHeight = Height;
  if (!DontChangeStyle)
    UpdateCurrentStyles();
  if (!ReadOnly)
    HighlightJumpAtCaret();
  if (ScrollToCaret && CaretHeight != 0)
    ShowRectangle({X, Y, Saturated(int64_t{X} + 5), Saturated(int64_t{Y} + CaretHeight)});
  if (OnCaretMove)
    OnCaretMove(*this);
}

void TQXEditQXData::ShowCaretOnHost(const TQXDrawLineInfo& D, int32_t X, int32_t Y,
                                    int32_t Height) {
  TQXHost* Host = GetHost();
  if (!Host || !IsControlFocused())
    return;
  if (CaretHeight != 0) {
    Host->HideCaret();
    Host->DestroyCaret();
  }
  Host->CreateCaret(EditCaretWidth, Saturated(int64_t{Height} + 2 * EditCaretHeightExtra));
  // Lines the caret up with the bottom of the drawing item: for Top 100, D.Height 20 and Height
  // 22, Y is 99 and 99 + 20 - 22 + 1 puts the caret at 98, ending at 120, before scrolling and the
  // extra at both ends.
  Host->SetCaretPos(
      Saturated(int64_t{X} - GetHOffs() - EditCaretWidth / 2),
      Saturated(int64_t{Y} + D.Height - GetVOffs() - EditCaretHeightExtra - Height + 1));
  Host->ShowCaret();
}

void TQXEditQXData::UpdateCurrentStyles() {
  const TQXDrawLineInfo& D = DrawItems[CaretDrawItemNo];
  int ItemNo = D.ItemNo;
  // At the start of an item that continues its line, typing continues the run before it.
  const bool AtItemStart =
      CharEnds[CaretOffs].Offset == GetOffsBeforeDrawItem(CaretDrawItemNo) && D.Offs <= 1;
  if (AtItemStart && !D.FromNewLine && ItemNo > 0 && !IsItemHidden(GetItem(ItemNo - 1)) &&
      GetItemStyle(ItemNo - 1) != qxsListMarker)
    --ItemNo;
  // The paragraph style is settled before the selection is looked at: the selection's end decides
  // the text style alone.
  const int ParaNo = GetItem(ItemNo).ParaNo;
  if (SelectionExists() && FSelEndNo >= 0 && FSelEndNo < DrawItems.Count()) {
    ItemNo = DrawItems[FSelEndNo].ItemNo;
    // A backward selection ending at its drawing item's end types into the item after it.
    const bool Backward =
        FSelEndNo < FSelStartNo || (FSelEndNo == FSelStartNo && FSelEndOffs < FSelStartOffs);
    if (Backward && FSelEndOffs == GetOffsAfterDrawItem(FSelEndNo) &&
        FSelEndNo + 1 < DrawItems.Count() &&
        GetItem(DrawItems[FSelEndNo + 1].ItemNo).ItemOptions.Contains(qxioSameAsPrev))
      ItemNo = DrawItems[FSelEndNo + 1].ItemNo;
  }
  FCurParaStyleNo = ParaNo;
  const TCustomQXItemInfo& Item = GetItem(ItemNo);
  // Stays -1 for an item that gives no text style; the current text style is then left alone,
  // though the paragraph style has been taken over.
  int TextStyle = -1;
  if (Item.IsText())
    TextStyle = GetActualStyle(Item);
  else if (Item.GetBoolValue(qxbpSwitchToAssStyleNo))
    TextStyle = Item.GetAssociatedTextStyleNo();
  if (TextStyle < 0 || TextStyle >= GetQXStyle()->TextStyles.Count())
    return;
  const auto NoAutoSwitch = [this](int StyleNo) {
    return StyleNo >= 0 && StyleNo < GetQXStyle()->TextStyles.Count() &&
           GetQXStyle()->TextStyles[StyleNo].Protection.Contains(qxprDoNotAutoSwitch);
  };
  // FPrevTextStyleNo keeps the last style without qxprDoNotAutoSwitch. Going from style 0 into a
  // style 3 that has it leaves 0 current. If both have it, nothing changes.
  if (!NoAutoSwitch(TextStyle))
    FCurTextStyleNo = FPrevTextStyleNo = TextStyle;
  else if (!NoAutoSwitch(FPrevTextStyleNo))
    FCurTextStyleNo = FPrevTextStyleNo;
}

void TQXEditQXData::HighlightJumpAtCaret() {
  const int d = CaretDrawItemNo;
  const int ItemNo = DrawItems[d].ItemNo;
  const bool Jump =
      HighlightJumpsAtCaret && GetItem(ItemNo).GetBoolValueEx(qxbpHotColdJump, *GetQXStyle());
  int First = d, Last = d;
  if (Jump) {
    // A link may be split over several drawing items, by wrapping or formatting. Neighbours join
    // it when they show the same item, or carry the same tag and are hot links too.
    const auto SameLink = [&](int e) {
      const TCustomQXItemInfo& Item = GetItem(DrawItems[e].ItemNo);
      return DrawItems[e].ItemNo == ItemNo || (Item.GetTag() == GetItem(ItemNo).GetTag() &&
                                               Item.GetBoolValueEx(qxbpHotColdJump, *GetQXStyle()));
    };
    while (First > 0 && SameLink(First - 1))
      --First;
    while (Last + 1 < DrawItems.Count() && SameLink(Last + 1))
      ++Last;
  }
  const bool Highlighted = State.Contains(qxstDrawHover);
  if (Highlighted && Jump && LastJumpDIMovedAboveFirst == First && LastJumpDIMovedAboveLast == Last)
    return;
  if (Highlighted) {
    // The old range is invalidated while the fields still hold it, and the new one below once they
    // are set.
    InvalidateHighlightedJump();
    State.Exclude(qxstDrawHover);
    LastJumpDIMovedAboveFirst = LastJumpDIMovedAboveLast = -1;
  }
  if (!Jump)
    return;
  LastJumpDIMovedAboveFirst = First;
  LastJumpDIMovedAboveLast = Last;
  State.Include(qxstDrawHover);
  InvalidateHighlightedJump();
}

void TQXEditQXData::UpdateSelectionEnd() {
  if (CaretOffs < 0 || CaretOffs >= static_cast<int>(CharEnds.size()))
    return;
  FSelEndNo = CharEnds[CaretOffs].DrawItemNo;
  FSelEndOffs = CharEnds[CaretOffs].Offset;
}

// Anchors an empty selection at the caret; an existing one keeps its start, so it goes on growing
// from there.
void TQXEditQXData::StartShiftMoving() {
  if (SelectionExists() || CaretOffs < 0 || CaretOffs >= static_cast<int>(CharEnds.size()))
    return;
  FSelStartNo = FSelEndNo = CharEnds[CaretOffs].DrawItemNo;
  FSelStartOffs = FSelEndOffs = CharEnds[CaretOffs].Offset;
}

void TQXEditQXData::EndShiftMoving() {
  UpdateSelectionEnd();
  if (GetQXStyle()->SelectionMode == qxsmParagraph)
    ExpandSelectionToParagraph(true);
  InvalidateRect({0, 0, MaxInt, MaxInt});
}

// The column is kept in the root document, so vertical moves through nested documents share one. A
// document whose root is not an editing one uses its own.
int32_t TQXEditQXData::GetUpDownMovingX() {
  auto* Root = dynamic_cast<TQXEditQXData*>(&GetAbsoluteRootData());
  return Root ? Root->FUpDownMovingX : FUpDownMovingX;
}

void TQXEditQXData::SetUpDownMovingX(int32_t X) {
  auto* Root = dynamic_cast<TQXEditQXData*>(&GetAbsoluteRootData());
  (Root ? Root : this)->FUpDownMovingX = X;
}

void TQXEditQXData::ResetUpDownMovingX() {
  SetUpDownMovingX(MaxInt);
}

int TQXEditQXData::GetCurItemNo() const {
  if (CaretDrawItemNo < 0 || CaretDrawItemNo >= DrawItems.Count())
    return -1;
  // The caret's stop, which a movement changes before ChangeCaret follows it.
  if (CaretOffs >= 0 && CaretOffs < static_cast<int>(CharEnds.size()))
    return DrawItems[CharEnds[CaretOffs].DrawItemNo].ItemNo;
  return DrawItems[CaretDrawItemNo].ItemNo;
}

int TQXEditQXData::GetOffsetInCurItem() const {
  if (GetCurItemNo() < 0 || CaretOffs < 0 || CaretOffs >= static_cast<int>(CharEnds.size()))
    return -1;
  const TQXCharPos& Stop = CharEnds[CaretOffs];
  const TQXDrawLineInfo& D = DrawItems[Stop.DrawItemNo];
  // Offsets in a text's drawing item count from its own first character: for a piece starting at
  // character 11 of its item, a stop at 3 is offset 3 + 11 - 1 = 13.
  return GetItem(D.ItemNo).IsText() ? Stop.Offset + D.Offs - 1 : Stop.Offset;
}

bool TQXEditQXData::IsCharOffsAtTheLineEndAndItemEnd(int Offs) const {
  if (Offs != static_cast<int>(CharEnds.size()) - 1 || Offs < 0)
    return false;
  const TQXCharPos& Stop = CharEnds[Offs];
  const TQXDrawLineInfo& D = DrawItems[Stop.DrawItemNo];
  const TCustomQXItemInfo& Item = GetItem(D.ItemNo);
  // D.Offs + D.Length - 1 is the last character drawn. An item of 20 characters wrapped after 12
  // gives 12 on the first line, not its end, and 13 + 8 - 1 = 20 on the second.
  return !Item.IsText() || D.Offs + D.Length - 1 == GetItemLength(D.ItemNo);
}

bool TQXEditQXData::IsCharOffsAtTheLineStartAndItemStart(int Offs) const {
  if (Offs != 0 || CharEnds.empty())
    return false;
  const TQXCharPos& Stop = CharEnds[0];
  const TQXDrawLineInfo& D = DrawItems[Stop.DrawItemNo];
  const bool Text = GetItem(D.ItemNo).IsText();
  return Stop.Offset == (Text ? 1 : 0) && (!Text || D.Offs <= 1);
}

void TQXEditQXData::DoOnSelection(bool AllowScrolling) {
  if (FSelEndNo < 0 || FSelEndNo >= DrawItems.Count())
    return;
  // A moving end on a list marker goes to the start of the text after it.
  if (GetItemStyle(DrawItems[FSelEndNo].ItemNo) == qxsListMarker &&
      FSelEndNo + 1 < DrawItems.Count()) {
    ++FSelEndNo;
    FSelEndOffs = GetOffsBeforeDrawItem(FSelEndNo);
  }
  CaretDrawItemNo = FSelEndNo;
  OnChangeCaretLine(FSelEndOffs - 2);
  ChangeCaret(false, AllowScrolling, false, false);
}

// Gives an empty document one empty text item, so that formatting makes a line for the caret. The
// current styles are clamped to the sheet, which must hold at least one of each.
void TQXEditQXData::PrepareForEdit() {
  if (ItemCount() > 0 || !GetQXStyle())
    return;
  const int TextStyle = std::clamp(FCurTextStyleNo, 0, GetQXStyle()->TextStyles.Count() - 1);
  const int ParaStyle = std::clamp(FCurParaStyleNo, 0, GetQXStyle()->ParaStyles.Count() - 1);
  AddNL(u"", TextStyle, ParaStyle);
  Format();
}

void TQXEditQXData::ClearTemporal() {
  TQuireQXData::ClearTemporal();
  CaretDrawItemNo = CaretOffs = -1;
  CharEnds.clear();
}

void TQXEditQXData::StoreSelBounds() {
  TQuireQXData::StoreSelBounds();
  // Kept as item and offset, because formatting can renumber the drawing items.
  FStoredCaret = {GetCurItemNo(), GetOffsetInCurItem()};
}

void TQXEditQXData::RestoreSelBounds() {
  TQuireQXData::RestoreSelBounds();
  // Taking the stored position out leaves -1, so it is restored once at most.
  const auto [ItemNo, Offs] = std::exchange(FStoredCaret, {-1, -1});
  if (ItemNo < 0 || DrawItems.Count() == 0)
    return;
  int DrawItemNo = -1, DrawItemOffs = 0;
  Item2DrawItem(ItemNo, Offs, DrawItemNo, DrawItemOffs, qxdpBetterBelow);
  if (DrawItemNo >= 0)
    SetCaretAt(DrawItemNo, DrawItemOffs);
}

bool TQXEditQXData::Format_(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth,
                            TQXCanvas* Canvas, bool OnlyTail, bool NoCaching, bool Reformatting,
                            bool CallOnFormat, bool AbsRotation) {
  const bool Formatted =
      TQuireQXData::Format_(OnlyResized, ForceFormat, NoScroll, depth, Canvas, OnlyTail, NoCaching,
                            Reformatting, CallOnFormat, AbsRotation);
  // Only a finished format at depth 0 goes on to the caret; ChangeCaret would return at once while
  // qxstFormatting is set.
  if (!Formatted || depth > 0 || State.Contains(qxstFormatting))
    return Formatted;
  // A full format starts the caret again at the document's start.
  if (CaretDrawItemNo < 0 && DrawItems.Count() > 0)
    SetCaretAt(0, GetOffsBeforeDrawItem(0));
  if (CaretDrawItemNo >= 0)
    ChangeCaret(false, false, false, false);
  return Formatted;
}

} // namespace quire
