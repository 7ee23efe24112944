#pragma once

#include <cstdint>
#include <functional>

#include "base/QXHost.h"
#include "base/QXKeys.h"

namespace quire {

// What a scroll bar asks for: a line or a page up or down, the thumb dragged (followed only
// with Tracking) or dropped at a position, the top or the bottom.
enum TQXScrollCommand : uint8_t {
  qxscLineUp,
  qxscLineDown,
  qxscPageUp,
  qxscPageDown,
  qxscThumbTrack,
  qxscThumbPosition,
  qxscTop,
  qxscBottom
};

// The scroll positions and scroll bars of a window that shows a document taller and wider
// than itself. Horizontal positions are pixels; vertical ones are units of SmallStep pixels,
// a step that grows for very tall documents so that no more than 32000 units are needed. The
// host shows the bars and moves the window's pixels.
class TQXScroller {
public:
  static constexpr int32_t DefaultSmallStep = 10;
  static constexpr int32_t MaxUnits = 32000;

  explicit TQXScroller(TQXHost* Host = nullptr) : FHost(Host) {}
  virtual ~TQXScroller() = default;

  void SetHost(TQXHost* Host) { FHost = Host; }
  TQXHost* Host() const { return FHost; }

  int32_t HPos() const { return FHPos; }
  int32_t VPos() const { return FVPos; }
  // The scrollable width in pixels and height in units.
  int32_t XSize() const { return FXSize; }
  int32_t YSize() const { return FYSize; }
  int32_t SmallStep() const { return FSmallStep; }
  int32_t ClientWidth() const { return FClientWidth; }
  int32_t ClientHeight() const { return FClientHeight; }

  int32_t ScrollFactor = 1; // units per line command
  int32_t WheelStep = 2;    // units per wheel notch at three lines a notch; 0: no wheel
  bool Tracking = true;     // follow the thumb while it is dragged
  bool FullRedraw = false;  // repaint everything on scrolling instead of moving pixels
  bool NoVScroll = false;   // the vertical position stays 0
  bool KeyboardScroll = true;
  bool VScrollVisible() const { return FVScrollVisible; }
  bool HScrollVisible() const { return FHScrollVisible; }
  void SetVScrollVisible(bool Visible);
  void SetHScrollVisible(bool Visible);

  std::function<void(TQXScroller&Sender)> OnVScrolled, OnHScrolled;

  // The window's client size; the bars' pages follow it.
  void SetClientSize(int32_t Width, int32_t Height);
  // Sets the vertical unit, if Step is positive and the document needs no more than 32000
  // units of it (or the vertical bar is hidden); false when refused.
  bool SetVSmallStep(int32_t Step);
  // After a document of Height pixels was formatted: the unit that keeps it within 32000 units
  // with the vertical bar shown, back to 10 when 10 will do.
  void AdjustVScrollUnits(int32_t Height);
  // The document's size in pixels: the scrollable sizes, the bars' ranges and pages, the
  // positions kept within them; the horizontal bar only when UpdateH.
  void SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH);

  // Moves to vertical unit Pos or horizontal pixel Pos, kept within the range; with Redraw
  // the window's pixels move (or everything repaints, with FullRedraw).
  void SetVPos(int32_t Pos, bool Redraw = true);
  void SetHPos(int32_t Pos, bool Redraw = true);
  // To the unit that holds document pixel Y.
  void ScrollTo(int32_t Y, bool Redraw = true) { SetVPos(Y / FSmallStep, Redraw); }

  // The scroll bars' commands; ThumbPos for the thumb's.
  void VScroll(TQXScrollCommand Command, int32_t ThumbPos = 0);
  void HScroll(TQXScrollCommand Command, int32_t ThumbPos = 0);
  // A scrolling key (Page Up, Page Down, Home, End, the arrows): false for another key, or when
  // the scroller does not take keys.
  bool KeyScroll(int Key);
  // Notches of the wheel (positive: towards the user, down the document) at the system's
  // SystemLines lines a notch (negative: a page a notch; 3 when the system cannot tell).
  // False when the wheel is not taken.
  bool Wheel(int32_t Notches, int32_t SystemLines);

protected:
  // After the vertical or horizontal position changed (the events are raised first) and after
  // the document's size was set.
  virtual void VScrolled() {}
  virtual void HScrolled() {}
  virtual void Resized() {}

private:
  void UpdateScrollBars();
  // After a position changed: the bars show it, and with Redraw the window's pixels move by
  // Dx, Dy (or all repaint).
  void Moved(bool Redraw, int32_t Dx, int32_t Dy);
  int32_t VPage() const { return FClientHeight / FSmallStep; }
  int32_t VLimit() const;
  int32_t HLimit() const;

  TQXHost* FHost;
  int32_t FHPos = 0, FVPos = 0, FXSize = 0, FYSize = 0;
  int32_t FSmallStep = DefaultSmallStep;
  int32_t FClientWidth = 0, FClientHeight = 0;
  int32_t FDocumentHeight = 0; // pixels, as last set
  bool FVScrollVisible = true, FHScrollVisible = true;
  bool FUpdating = false;
};

} // namespace quire
