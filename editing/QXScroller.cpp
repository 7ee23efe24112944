/*
 * Keeps a window's scroll positions within its document and the scroll bars in step with them.
 * Commands, keys and wheel notches move through SetVPos and SetHPos, which clamp the position,
 * update the host, then raise the event and call the virtual hook. Vertical positions count units
 * of FSmallStep pixels, so after a change of that step SetDocumentAreaSize has to run to count the
 * document's height in the new units.
 */
#include "editing/QXScroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quire {

void TQXScroller::SetVScrollVisible(bool Visible) {
  FVScrollVisible = Visible;
  UpdateScrollBars();
}

void TQXScroller::SetHScrollVisible(bool Visible) {
  FHScrollVisible = Visible;
  UpdateScrollBars();
}

void TQXScroller::SetClientSize(int32_t Width, int32_t Height) {
  FClientWidth = std::max(Width, 0);
  FClientHeight = std::max(Height, 0);
  UpdateScrollBars();
}

bool TQXScroller::SetVSmallStep(int32_t Step) {
  if (Step <= 0 || (FVScrollVisible && FDocumentHeight / Step > MaxUnits))
    return false;
  // Taken before the step changes, so that the same pixel stays at the top: unit 30 of 10 pixels
  // becomes unit 15 of 20.
  const int32_t Pixel = FVPos * FSmallStep;
  FSmallStep = Step;
  SetDocumentAreaSize(FXSize, FDocumentHeight, false);
  SetVPos(Pixel / Step, false);
  return true;
}

void TQXScroller::AdjustVScrollUnits(int32_t Height) {
  int32_t Step = FSmallStep;
  if (FVScrollVisible && Height / Step > MaxUnits) {
    // The division rounds down, so the step may be one short: 1000000 pixels give 31, which makes
    // 32258 units, while 32 makes 31250.
    Step = Height / MaxUnits;
    if (Height / Step > MaxUnits)
      ++Step;
  } else if (Step > DefaultSmallStep && Height / DefaultSmallStep <= MaxUnits) {
    Step = DefaultSmallStep;
  }
  // Only the step changes here: FYSize counts the old units until SetDocumentAreaSize runs, and
  // FVPos keeps its number.
  FSmallStep = Step;
}

void TQXScroller::SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH) {
  // A bar's change may resize the window, which sets the size again: that is ignored.
  if (FUpdating)
    return;
  FUpdating = true;
  FDocumentHeight = std::max(Height, 0);
  if (UpdateH)
    FXSize = std::max(Width, 0);
  // Rounded up so that a partial last unit can be reached: 101 pixels in units of 10 make 11.
  FYSize = static_cast<int32_t>((int64_t{FDocumentHeight} + FSmallStep - 1) / FSmallStep);
  FHPos = std::clamp(FHPos, 0, HLimit());
  FVPos = std::clamp(FVPos, 0, VLimit());
  UpdateScrollBars();
  FUpdating = false;
  // The guard is down again by now, so an override may set the size itself.
  Resized();
}

int32_t TQXScroller::VLimit() const {
  // VPage rounds down, so the end stays reachable: 11 units of 10 in a window of 95 pixels have a
  // page of 9 and a limit of 2.
  return std::max(FYSize - VPage(), 0);
}

int32_t TQXScroller::HLimit() const {
  return std::max(FXSize - FClientWidth, 0);
}

void TQXScroller::UpdateScrollBars() {
  if (!FHost)
    return;
  // A hidden bar gets a range it cannot scroll in.
  if (FHScrollVisible)
    FHost->SetScrollBar(qxsbHorizontal, std::max(FXSize - 1, 0), FClientWidth, FHPos, true);
  else
    FHost->SetScrollBar(qxsbHorizontal, 1, 2, 0, false);
  if (FVScrollVisible)
    FHost->SetScrollBar(qxsbVertical, std::max(FYSize - 1, 0), VPage(), FVPos, true);
  else
    FHost->SetScrollBar(qxsbVertical, 1, 2, 0, false);
}

void TQXScroller::Moved(bool Redraw, int32_t Dx, int32_t Dy) {
  if (!FHost)
    return;
  UpdateScrollBars();
  if (Redraw && FullRedraw)
    FHost->InvalidateRect(nullptr);
  else if (Redraw)
    FHost->ScrollWindow(Dx, Dy);
}

void TQXScroller::SetVPos(int32_t Pos, bool Redraw) {
  const int32_t New = NoVScroll ? 0 : std::clamp(Pos, 0, VLimit());
  // Stored before the host and the handlers run, so a nested call for the same position ends at
  // the test below.
  const int32_t Old = std::exchange(FVPos, New);
  if (New == Old)
    return;
  // Going down moves the pixels up: from unit 5 to 8 with a step of 10 gives -30.
  Moved(Redraw, 0, static_cast<int32_t>((int64_t{Old} - New) * FSmallStep));
  if (OnVScrolled)
    OnVScrolled(*this);
  VScrolled();
}

void TQXScroller::SetHPos(int32_t Pos, bool Redraw) {
  const int32_t New = std::clamp(Pos, 0, HLimit());
  const int32_t Old = std::exchange(FHPos, New);
  if (New == Old)
    return;
  Moved(Redraw, Old - New, 0);
  if (OnHScrolled)
    OnHScrolled(*this);
  HScrolled();
}

void TQXScroller::VScroll(TQXScrollCommand Command, int32_t ThumbPos) {
  switch (Command) {
  case qxscLineUp:
    return SetVPos(FVPos - ScrollFactor);
  case qxscLineDown:
    return SetVPos(FVPos + ScrollFactor);
  case qxscPageUp:
    return SetVPos(FVPos - VPage());
  case qxscPageDown:
    return SetVPos(FVPos + VPage());
  case qxscThumbTrack:
    if (Tracking)
      SetVPos(ThumbPos);
    return;
  case qxscThumbPosition:
    return SetVPos(ThumbPos);
  case qxscTop:
    return SetVPos(0);
  case qxscBottom:
    // One page or more past the limit; SetVPos clamps it.
    return SetVPos(FYSize);
  }
}

void TQXScroller::HScroll(TQXScrollCommand Command, int32_t ThumbPos) {
  switch (Command) {
  case qxscLineUp:
    // A line sideways is one vertical unit in pixels, so it grows with the step.
    return SetHPos(FHPos - FSmallStep * ScrollFactor);
  case qxscLineDown:
    return SetHPos(FHPos + FSmallStep * ScrollFactor);
  case qxscPageUp:
    return SetHPos(FHPos - FClientWidth);
  case qxscPageDown:
    return SetHPos(FHPos + FClientWidth);
  case qxscThumbTrack:
    if (Tracking)
      SetHPos(ThumbPos);
    return;
  case qxscThumbPosition:
    return SetHPos(ThumbPos);
  case qxscTop:
    return SetHPos(0);
  case qxscBottom:
    return SetHPos(FXSize);
  }
}

bool TQXScroller::KeyScroll(int Key) {
  if (!KeyboardScroll)
    return false;
  switch (Key) {
  case qxkPageUp:
    VScroll(qxscPageUp);
    break;
  case qxkPageDown:
    VScroll(qxscPageDown);
    break;
  case qxkHome:
    VScroll(qxscTop);
    break;
  case qxkEnd:
    VScroll(qxscBottom);
    break;
  case qxkUp:
    VScroll(qxscLineUp);
    break;
  case qxkDown:
    VScroll(qxscLineDown);
    break;
  case qxkLeft:
    HScroll(qxscLineUp);
    break;
  case qxkRight:
    HScroll(qxscLineDown);
    break;
  default:
    return false;
  }
  // The key counts as taken even when the position was at its end and nothing moved.
  return true;
}

bool TQXScroller::Wheel(int32_t Notches, int32_t SystemLines) {
  if (WheelStep == 0 || Notches == 0)
    return false;
  if (SystemLines == 0)
    return true;
  if (SystemLines < 0) {
    SetVPos(static_cast<int32_t>(FVPos + int64_t{Notches} * VPage()));
    return true;
  }
  // Halves go to the even number of units.
  const int32_t Units = static_cast<int32_t>(std::nearbyint(WheelStep * SystemLines / 3.0));
  // With a WheelStep of 2, three lines give 2 units a notch, and one line gives 0.67, rounded to
  // 1.
  SetVPos(static_cast<int32_t>(FVPos + int64_t{Notches} * Units));
  return true;
}

} // namespace quire
