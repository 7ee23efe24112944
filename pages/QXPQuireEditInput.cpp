// The page editor's input through its pages: pointer and keys translated into the inner
// editor's document, the wheel, and the caret drawn on the pages.
#include <algorithm>
#include <cmath>

#include "base/QXUnits.h"
#include "editing/QXEditQXData.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

namespace {

// Points are held this far inside a page's part of the column, so that a point below a page's
// last line stays on that page.
constexpr int32_t PageInset = 5;

} // namespace

// Picks the page nearest to a client point, scales the point to that page's 100 % pixels, moves it
// into the column and holds it inside the page's part. A point beside or between pages therefore
// still gives a usable place in the text, while OnPage and InText tell whether it was really hit.
// With no text page the default result comes back; callers compare PageNo with 0 before they use
// the point.
TPQXEditorPoint TPQuireEdit::ConvertPQXtoQX(TPoint Client) const {
  TPQXEditorPoint Result;
  const int Text = FPagination.TextPageCount();
  if (Text <= 0)
    return Result;
  const TPoint Layout{Client.X + HScrollPos(), Client.Y + RoundSaturated(FArrangement.OffsetDocY)};
  // A page of endnotes only shows no part of the column: its point goes to the last text page.
  const int Closest = FArrangement.GetClosestPageAt(Layout, std::max(FCurrentPage, 1));
  const int PageNo = std::min(std::max(Closest, 1), Text);
  const TRect Page = GetPageClientRect(PageNo);
  // The floor keeps the divisions below away from zero. At 200 % the scale is 2, so a point 300
  // client pixels right of the page's edge lies 150 pixels into the page.
  const double Scale = std::max(static_cast<double>(GetZoomPercent(PageNo)) / 100, 0.01);
  const TRect& Shown = FPagination.Pages().FQXPageRectArray[PageNo - 1];
  // The point on the page in its 100 % pixels, then in the column.
  const TPoint OnPage{RoundSaturated((Client.X - Page.Left) / Scale),
                      RoundSaturated((Client.Y - Page.Top) / Scale)};
  const TPoint Unclipped = PageToColumn(PageNo, OnPage);
  Result.PageNo = PageNo;
  // Over a page of endnotes only, Closest and PageNo differ, so the redirected point does not
  // count as being on the page.
  Result.OnPage = Closest == PageNo && Page.Contains(Client);
  Result.LeftOfText = OnPage.X < PageContentLeft(PageNo);
  // Tested on the point before it is held, since holding would pull outside points into the
  // rectangle.
  Result.InText = Result.OnPage && Shown.Contains(Unclipped);
  // A part shorter than twice the inset turns the limits round, which std::clamp does not allow.
  // With Top 100 and Bottom 106 they are 105 and 101, and the middle, 103, is taken.
  const auto Hold = [](int32_t V, int32_t Low, int32_t High) {
    return Low <= High ? std::clamp(V, Low, High) : (Low + High) / 2;
  };
  Result.Point = {Hold(Unclipped.X, Shown.Left, Shown.Right),
                  Hold(Unclipped.Y, Shown.Top + PageInset, Shown.Bottom - PageInset)};
  return Result;
}

// The page pressed is kept for MouseUp, which reports the click for it. In preview the press never
// reaches the inner editor.
void TPQuireEdit::MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y) {
  const TPQXEditorPoint P = ConvertPQXtoQX({X, Y});
  if (P.PageNo == 0)
    return;
  FPageNoMouseDown = P.OnPage ? P.PageNo : 0;
  if (Previewing()) {
    ShowPreviewCursor(P);
    if (OnMouseDown)
      OnMouseDown(*this, Button, Shift, X, Y);
    return;
  }
  // The inner editor expects its own client coordinates, so the column point is converted once
  // more before it is passed on.
  const TPoint C = FQuireEdit.DocumentToClient(P.Point);
  FQuireEdit.MouseDown(Button, Shift, C.X, C.Y);
  UpdateBuffer();
  if (OnMouseDown)
    OnMouseDown(*this, Button, Shift, X, Y);
}

void TPQuireEdit::MouseMove(TQXShiftState Shift, int32_t X, int32_t Y) {
  const TPQXEditorPoint P = ConvertPQXtoQX({X, Y});
  if (Previewing()) {
    ShowPreviewCursor(P);
  } else if (P.PageNo != 0) {
    const TPoint C = FQuireEdit.DocumentToClient(P.Point);
    FQuireEdit.MouseMove(Shift, C.X, C.Y);
  }
  if (OnMouseMove)
    OnMouseMove(*this, Shift, X, Y);
}

// In preview a click counts for the page under the release and toggles the zoom. In edit mode it
// counts for the page where the button went down: a drag from page 2 to page 3 reports page 2.
void TPQuireEdit::MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y) {
  const TPQXEditorPoint P = ConvertPQXtoQX({X, Y});
  if (Previewing()) {
    if (P.OnPage) {
      if (OnClickPage)
        OnClickPage(*this, Button, Shift, X, Y, P.PageNo);
      ToggleZoom();
      // The toggle may have moved the pages under a pointer that stayed still, so the point is
      // converted again instead of reusing P.
      ShowPreviewCursor(ConvertPQXtoQX({X, Y}));
    }
  } else if (P.PageNo != 0) {
    const TPoint C = FQuireEdit.DocumentToClient(P.Point);
    FQuireEdit.MouseUp(Button, Shift, C.X, C.Y);
    if (OnClickPage && FPageNoMouseDown != 0)
      OnClickPage(*this, Button, Shift, X, Y, FPageNoMouseDown);
  }
  FPageNoMouseDown = 0;
  if (OnMouseUp)
    OnMouseUp(*this, Button, Shift, X, Y);
}

void TPQuireEdit::DblClick(int32_t X, int32_t Y) {
  if (Previewing())
    return;
  if (const TPQXEditorPoint P = ConvertPQXtoQX({X, Y}); P.PageNo != 0) {
    const TPoint C = FQuireEdit.DocumentToClient(P.Point);
    FQuireEdit.DblClick(C.X, C.Y);
  }
}

bool TPQuireEdit::MouseWheel(TQXShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheel)
    OnMouseWheel(*this, Shift, WheelDelta, MousePos, Handled);
  if (Handled)
    return true;
  // The floor of 1 prevents a division by zero, and the integer division drops the remainder. A
  // delta of 120 with a wheel step of 3 and a small step of 10 gives 4 units: four percent of zoom
  // with Ctrl, otherwise four scroll positions upwards.
  const int32_t Units =
      WheelDelta / std::max(FQuireEdit.WheelStep * FQuireEdit.SmallStep(), int32_t{1});
  if (FViewProperty.MouseWheelZoom && Shift.Contains(ssCtrl))
    SetZoomPercent(
        std::min(500.0f, std::max(10.0f, FViewProperty.ZoomPercent + static_cast<float>(Units))));
  else
    SetVScrollPos(VScrollPos() - Units);
  UpdateBuffer();
  return true;
}

bool TPQuireEdit::KeyDown(int Key, TQXShiftState Shift) {
  // Allows the next CaretMoved to scroll the caret into view; that call clears the flag again.
  FCaretMayScroll = true;
  if (OnKeyDown)
    OnKeyDown(*this, Key, Shift);
  if (Key != qxkPageUp && Key != qxkPageDown)
    return FQuireEdit.KeyDown(Key, Shift);
  const bool Down = Key == qxkPageDown;
  // The lambda holds a bare pointer to this editor, so it is posted together with FAlive. Without
  // a host the move runs at once.
  if (FHost)
    FHost->PostWhileAlive(FAlive, [this, Down, Shift] { MoveByPage(Down, Shift); });
  else
    MoveByPage(Down, Shift);
  return true;
}

void TPQuireEdit::KeyUp(int Key, TQXShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(*this, Key, Shift);
}

// Does nothing while the document has no caret item. With Shift the whole move has to lie between
// StartShiftMoving and EndShiftMoving; without it the selection is dropped first.
void TPQuireEdit::MoveByPage(bool Down, TQXShiftState Shift) {
  TQXEditQXData& Doc = FQuireEdit.EditData();
  if (Doc.CaretDrawItemNo < 0)
    return;
  const bool Extends = Shift.Contains(ssShift);
  if (Extends)
    Doc.StartShiftMoving();
  else
    Doc.Deselect();
  if (Shift.Contains(ssCtrl)) {
    Down ? NextCurPage() : PriorCurPage();
    // NextCurPage and PriorCurPage are not told about the selection, so its end is updated here;
    // MoveCaretBy gets Extends instead.
    if (Extends)
      Doc.UpdateSelectionEnd();
  } else {
    // Nine tenths of the view, in the pages' 100 % pixels.
    const double Zoom = std::max(static_cast<double>(FViewProperty.ZoomPercent), 1.0);
    // A view 800 pixels high at 200 % gives 360, which covers 720 pixels on the screen.
    const int32_t Distance = RoundSaturated(ClientHeight * 90 / Zoom);
    Doc.MoveCaretBy(Down ? Distance : -Distance, Extends);
  }
  if (Extends)
    Doc.EndShiftMoving();
  UpdateBuffer();
}

void TPQuireEdit::CaretMoved() {
  HideScrollHint();
  UpdateCaretPosition();
  if (FCaretMayScroll)
    ScrollToCaret();
  FCaretMayScroll = false;
  // Comes after the scrolling, because the caret's rectangle is read at this point.
  PlaceCaret();
  if (OnCaretMove)
    OnCaretMove(*this);
}

void TPQuireEdit::PlaceCaret() {
  if (!FHost)
    return;
  const TRect Caret = GetQXCaretRect();
  const TQXEditQXData& Doc = FQuireEdit.EditData();
  if (!CaretVisible || !FFocused || Previewing() || FHintPage != 0 || Caret == NoCaret ||
      Doc.SelectionExists()) {
    FHost->HideCaret();
    return;
  }
  // A line of the caret pen's width, centred on the caret's x.
  const int32_t Width = std::max(FPageProperty.CaretPen.Width, 1);
  // The host's caret is created anew when its height changes; otherwise it is just moved.
  if (Caret.Height() != FCaretHeight) {
    FCaretHeight = Caret.Height();
    FHost->CreateCaret(Width, FCaretHeight);
  }
  // With a width of 3 and the caret at x 50, the line starts at 49 and covers 49 to 51.
  FHost->SetCaretPos(Caret.Left - Width / 2, Caret.Top);
  FHost->ShowCaret();
}

void TPQuireEdit::SetFocused(bool On) {
  // Set before PlaceCaret, which hides the caret while this is false.
  FFocused = On;
  FQuireEdit.Document().Focused = On;
  PlaceCaret();
  UpdateBuffer();
}

void TPQuireEdit::SetViewMode(TPQXViewMode Mode) {
  if (Mode == FViewProperty.ViewMode)
    return;
  if (OnChangeViewModeBefore)
    OnChangeViewModeBefore(*this);
  // Edit mode keeps its zoom while previewing zooms in and out, and gets it back.
  if (Mode == pqxvmPreviewMode) {
    FViewProperty.ZoomModeEdit = FViewProperty.ZoomMode;
    FViewProperty.ZoomPercentEdit = FViewProperty.ZoomPercent;
  }
  FViewProperty.ViewMode = Mode;
  // If editing was at 120 % and a preview click went to 50 %, this brings back 120 %.
  if (Mode == pqxvmEditMode)
    ApplyEditZoom();
  PlaceCaret();
  UpdateBuffer();
  if (OnChangeViewModeAfter)
    OnChangeViewModeAfter(*this);
}

// While previewing, the value is only stored, and SetViewMode applies it on the return to edit
// mode. The mode becomes custom because ApplyZoomSetting ignores the percentage in other modes.
void TPQuireEdit::SetZoomPercentEdit(float Zoom) {
  FViewProperty.ZoomModeEdit = qxzmCustom;
  FViewProperty.ZoomPercentEdit = Zoom;
  if (!Previewing())
    ApplyEditZoom();
  if (OnZoomViewChanged)
    OnZoomViewChanged(*this);
}

void TPQuireEdit::ApplyEditZoom() {
  ApplyZoomSetting(FViewProperty.ZoomModeEdit, FViewProperty.ZoomPercentEdit);
}

void TPQuireEdit::ApplyZoomSetting(TQXZoomMode Mode, float Percent) {
  if (Mode == qxzmCustom)
    SetZoomPercent(Percent);
  else
    SetZoomMode(Mode);
}

float TPQuireEdit::ZoomPercentIN() const {
  return FArrangement.ZoomForMode(FViewProperty.ZoomModeIN, FViewProperty.ZoomPercentIN);
}

float TPQuireEdit::ZoomPercentOUT() const {
  return FArrangement.ZoomForMode(FViewProperty.ZoomModeOUT, FViewProperty.ZoomPercentOUT);
}

// Tells what a click would do. Equal in and out settings leave nothing to toggle; their
// percentages matter only when the mode is custom. With custom settings of 100 in and 50 out, a
// view at 100 zooms out, and one at 75 or 50 zooms in.
TPQuireEdit::TPreviewClick TPQuireEdit::PreviewClick() const {
  const TPQXViewProperty& View = FViewProperty;
  if (View.ZoomModeIN == View.ZoomModeOUT &&
      (View.ZoomModeIN != qxzmCustom || View.ZoomPercentIN == View.ZoomPercentOUT))
    return pcNone;
  const bool ShowsIn = View.ZoomMode == View.ZoomModeIN &&
                       (View.ZoomModeIN != qxzmCustom || View.ZoomPercent == View.ZoomPercentIN);
  return ShowsIn ? pcZoomOut : pcZoomIn;
}

void TPQuireEdit::ToggleZoom() {
  const TPQXViewProperty& View = FViewProperty;
  switch (PreviewClick()) {
  case pcNone:
    return;
  case pcZoomIn:
    ApplyZoomSetting(View.ZoomModeIN, View.ZoomPercentIN);
    break;
  case pcZoomOut:
    ApplyZoomSetting(View.ZoomModeOUT, View.ZoomPercentOUT);
    break;
  }
  UpdateBuffer();
}

// A point off the pages gets the default cursor, since a click there does not zoom.
void TPQuireEdit::ShowPreviewCursor(const TPQXEditorPoint& Point) {
  if (!FHost)
    return;
  const TPreviewClick Click = Point.OnPage ? PreviewClick() : pcNone;
  FHost->SetCursor(Click == pcZoomIn ? crZoomIn : Click == pcZoomOut ? crZoomOut : crDefault);
}

} // namespace quire
