// The pointer over a formatted document: the hyperlink under it highlighted and reported, its
// click, the pointer's shape, and the repainting these ask of the host; selecting is
// TQXMouseSelection's.
#include <algorithm>

#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

// The range test lets callers pass the -1 that a missed search leaves. MouseMove and MouseUp add
// JumpID to FirstJumpNo only for drawing items that passed here, so a hyperlink without a number
// is not reported.
bool TCustomQXFormattedData::IsJumpDrawItem(int DrawItemNo) const {
  if (!Flags.Contains(qxflUseJumps) || DrawItemNo < 0 || DrawItemNo >= DrawItems.Count())
    return false;
  const TCustomQXItemInfo& Item = GetItem(DrawItems[DrawItemNo].ItemNo);
  // An empty hyperlink has no number.
  return Item.JumpID >= 0 && Item.GetBoolValueEx(qxbpJump, *GetQXStyle());
}

// Takes document coordinates and hands the host client ones: with a vertical offset of 480, a top
// of 500 becomes 20. The differences are formed in 64 bits and then saturated, as they could
// overflow 32.
void TCustomQXFormattedData::InvalidateRect(const TRect& DocRect) {
  TQXHost* Host = GetHost();
  if (!Host)
    return;
  const TRect Client{Saturated(int64_t{DocRect.Left} - GetHOffs()),
                     Saturated(int64_t{DocRect.Top} - GetVOffs()),
                     Saturated(int64_t{DocRect.Right} - GetHOffs()),
                     Saturated(int64_t{DocRect.Bottom} - GetVOffs())};
  Host->InvalidateRect(&Client);
}

void TCustomQXFormattedData::InvalidateDrawItem(int DrawItemNo, int32_t Spacing) {
  if (DrawItemNo < 0 || DrawItemNo >= DrawItems.Count())
    return;
  const TQXDrawLineInfo& D = DrawItems[DrawItemNo];
  InvalidateRect({Saturated(int64_t{D.Left} - Spacing), Saturated(int64_t{D.Top} - Spacing),
                  Saturated(int64_t{D.Right()} + Spacing),
                  Saturated(int64_t{D.Bottom()} + Spacing)});
}

void TCustomQXFormattedData::Invalidate() {
  if (TQXHost* Host = GetHost())
    Host->InvalidateRect(nullptr);
}

// Reads the flag and the range together, so it has to run while both describe the hyperlink:
// before they are cleared on leaving, after they are set on entering. A range of -1 fails the
// loop's first test.
void TCustomQXFormattedData::InvalidateHighlightedJump() {
  if (!State.Contains(qxstDrawHover))
    return;
  for (int d = LastJumpDIMovedAboveFirst; d >= 0 && d <= LastJumpDIMovedAboveLast; ++d)
    InvalidateDrawItem(d, 5);
}

void TCustomQXFormattedData::MouseMove(TQXShiftState Shift, int32_t X, int32_t Y) {
  // A selection goes on while the left button is held; without it, it ends.
  if (State.Contains(qxstMakingSelection)) {
    if (Shift.Contains(ssLeft))
      TQXMouseSelection(*this).Drag(X, Y);
    else
      TQXMouseSelection(*this).Up(mbLeft, X, Y);
  }
  int No = -1, Offs = -1;
  FindDrawItemForSel(X, Y, No, Offs, true, false);
  LastDIMovedAbove = No;
  const bool Jump = IsJumpDrawItem(No);
  const int ItemNo = No >= 0 ? DrawItems[No].ItemNo : -1;
  // Items are compared, not drawing items: a hyperlink over two lines has two drawing items, and
  // moving from one to the other neither repaints nor reports again.
  const bool SameJump = Jump && State.Contains(qxstDrawHover) &&
                        DrawItems[LastJumpDIMovedAboveFirst].ItemNo == ItemNo;
  if (State.Contains(qxstDrawHover) && !SameJump) {
    // The hyperlink highlighted before is left.
    InvalidateHighlightedJump();
    State.Exclude(qxstDrawHover);
    LastJumpDIMovedAboveFirst = LastJumpDIMovedAboveLast = -1;
    // Moving straight onto another hyperlink sends no -1; the handler then gets just the new
    // number below.
    if (!Jump && OnQXMouseMove)
      OnQXMouseMove(*this, -1);
  }
  if (Jump && !SameJump) {
    // Every drawing item of the hyperlink, on every line it takes.
    LastJumpDIMovedAboveFirst = Item2FirstDrawItem(ItemNo);
    LastJumpDIMovedAboveLast = Item2LastDrawItem(ItemNo);
    State.Include(qxstDrawHover);
    InvalidateHighlightedJump();
    // The number counts on from FirstJumpNo: if that is 10, JumpID 2 is reported as 12.
    if (OnQXMouseMove)
      OnQXMouseMove(*this, FirstJumpNo + GetItem(ItemNo).JumpID);
  }
  TQXHost* Host = GetHost();
  if (!Host)
    return;
  int Cursor = crDefault;
  if (Jump) {
    const TCustomQXItemInfo& Item = GetItem(ItemNo);
    Cursor = Item.IsText() ? GetQXStyle()->TextStyles[GetActualStyle(Item)].JumpCursor
                           : GetQXStyle()->JumpCursor;
  } else if (ItemNo >= 0 && OnGetItemCursor) {
    OnGetItemCursor(*this, ItemNo, Cursor);
  }
  Host->SetCursor(Cursor);
}

void TCustomQXFormattedData::MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X,
                                       int32_t Y) {
  int No = -1, Offs = -1;
  FindDrawItemForSel(X, Y, No, Offs, true, false);
  FClickedDrawItemNo = No;
  if (OnQXMouseDown)
    OnQXMouseDown(*this, Button, Shift, No >= 0 ? DrawItems[No].ItemNo : -1, X, Y);
  // Any button records the hyperlink pressed, and MouseUp decides by the button. A press elsewhere
  // stores -1, so an earlier press can't be completed by this release.
  LastJumpDIDowned = IsJumpDrawItem(No) ? No : -1;
  // A press flagged as double starts no selection here; DblClick has its own entry into the
  // selecting.
  if (Button == mbLeft && !Shift.Contains(ssDouble))
    TQXMouseSelection(*this).Down(Shift, X, Y);
}

void TCustomQXFormattedData::MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X,
                                     int32_t Y) {
  // Selecting ends first, so that the hyperlink test below sees the final selection: a drag that
  // began on a hyperlink and selected text does not jump.
  TQXMouseSelection(*this).Up(Button, X, Y);
  int No = -1, Offs = -1;
  FindDrawItemForSel(X, Y, No, Offs, true, false);
  if (OnQXMouseUp)
    OnQXMouseUp(*this, Button, Shift, No >= 0 ? DrawItems[No].ItemNo : -1, X, Y);
  if (Button == mbRight)
    TQXMouseSelection(*this).ReportRightClick(X, Y);
  // A click on a hyperlink: pressed and released over the same drawing item, nothing selected.
  if (Button == mbLeft && No >= 0 && No == LastJumpDIDowned && !SelectionExists() && OnJump)
    OnJump(*this, FirstJumpNo + GetItem(DrawItems[No].ItemNo).JumpID);
  // Cleared whichever button was released, so one press gives at most one jump.
  LastJumpDIDowned = FClickedDrawItemNo = -1;
}

void TCustomQXFormattedData::DblClick(int32_t X, int32_t Y) {
  TQXMouseSelection(*this).DoubleClick(X, Y);
}

void TCustomQXFormattedData::TripleClick() {
  TQXMouseSelection(*this).TripleClick();
}

// The highlight state is cleared before the handler is told, and without a highlight nothing is
// reported.
void TCustomQXFormattedData::MouseLeave() {
  LastDIMovedAbove = -1;
  if (!State.Contains(qxstDrawHover))
    return;
  InvalidateHighlightedJump();
  State.Exclude(qxstDrawHover);
  LastJumpDIMovedAboveFirst = LastJumpDIMovedAboveLast = -1;
  if (OnQXMouseMove)
    OnQXMouseMove(*this, -1);
}

bool TCustomQXFormattedData::GetItemAt(int32_t X, int32_t Y, int& ItemNo, int& OffsetInItem) {
  int No = -1, Offs = -1;
  FindDrawItemForSel(X, Y, No, Offs, true, false);
  ItemNo = OffsetInItem = -1;
  if (No < 0)
    return false;
  DrawItem2Item(No, Offs, ItemNo, OffsetInItem);
  return true;
}

// Descends through nested documents to the innermost one hit. The results belong together: ItemNo
// and OffsetInItem count within the document returned in QXData.
bool TCustomQXFormattedData::GetItemAtEx(int32_t X, int32_t Y, TCustomQXFormattedData*& QXData,
                                         int& ItemNo, int& OffsetInItem, bool Strict,
                                         bool ClosestSubQXData, bool& InSubQXDataOwnerItem,
                                         bool IgnoreFloating, bool CoordRelativeToControl) {
  QXData = this;
  InSubQXDataOwnerItem = false;
  ItemNo = OffsetInItem = -1;
  if (!CoordRelativeToControl) {
    X -= GetHOffs();
    Y -= GetVOffs();
  }
  int No = -1, Offs = -1;
  FindDrawItemForSel(X, Y, No, Offs, Strict, IgnoreFloating);
  if (No < 0)
    return false;
  DrawItem2Item(No, Offs, ItemNo, OffsetInItem);
  const TCustomQXItemInfo& Item = GetItem(ItemNo);
  if (!Item.GetBoolValue(qxbpHasSubQXData))
    return true;
  const TQXDrawLineInfo& D = DrawItems[No];
  // The scroll offset is added back before the drawing item's corner is taken off: X 30 with an
  // offset of 100 and a Left of 90 gives 40 inside the item.
  int32_t InnerX = X + GetHOffs() - D.Left, InnerY = Y + GetVOffs() - D.Top;
  auto* Inner =
      dynamic_cast<TCustomQXFormattedData*>(Item.GetSubQXDataAt(InnerX, InnerY, ClosestSubQXData));
  bool InInnerOwner = false;
  int InnerItemNo = -1, InnerOffs = -1;
  if (Inner && Inner->GetItemAtEx(InnerX, InnerY, QXData, InnerItemNo, InnerOffs, Strict,
                                  ClosestSubQXData, InInnerOwner, IgnoreFloating, true)) {
    ItemNo = InnerItemNo;
    OffsetInItem = InnerOffs;
    InSubQXDataOwnerItem = InInnerOwner;
    return true;
  }
  // The inner call points QXData at itself even when it finds nothing, so this document is put
  // back. The outer item and offset found above still stand.
  QXData = this;
  InSubQXDataOwnerItem = true;
  return true;
}

} // namespace quire
