#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/QXGeometry.h"

namespace quire {

// Pointer shapes the engine asks for by number; text styles add their own (the hand of
// hyperlinks). The host maps them to its toolkit's.
inline constexpr int crDefault = 0;
inline constexpr int crNone = -1; // no pointer; as a setting, "none" turns its use off
inline constexpr int crArrow = -2;
inline constexpr int crIBeam = -4;
// A magnifier with a plus and with a minus: what a click on a previewed page does to its zoom.
inline constexpr int crZoomIn = 120;
inline constexpr int crZoomOut = 121;

// The window's two scroll bars.
enum TQXScrollBarKind : uint8_t { qxsbHorizontal, qxsbVertical };

// What the engine asks of the window that shows a document: to repaint part of it, the
// pointer's shape over it, the caret, the scroll position and the scroll bars, the clipboard,
// timers and the clock of double clicks, and a queue of messages to run later. Coordinates are the
// window's client coordinates unless said otherwise.
class TQXHost {
public:
  virtual ~TQXHost() = default;
  // Marks Rect for repainting; null: the whole client area.
  virtual void InvalidateRect(const TRect* Rect) = 0;
  virtual void SetCursor(int Cursor) = 0;

  // The caret, one per window: CreateCaret makes a bar of Width × Height pixels, hidden (a
  // caret made before goes), SetCaretPos places its top-left corner, ShowCaret and HideCaret
  // show and hide it, DestroyCaret removes it. It blinks, BlinkTime milliseconds on and as many
  // off (0: steady).
  virtual void CreateCaret(int32_t Width, int32_t Height) = 0;
  virtual void SetCaretPos(int32_t X, int32_t Y) = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void DestroyCaret() = 0;
  virtual void SetCaretBlinkTime(int BlinkTime) = 0;

  // The document scrolled: the client area's top-left corner now shows its point (X, Y). The
  // window moves its scroll bars there and repaints.
  virtual void ScrollTo(int32_t X, int32_t Y) = 0;

  // A scroll bar's range (0 … Max), the part of it one page covers and its thumb's position;
  // a bar not Visible is shown disabled or not at all. Windows without scroll bars ignore it.
  virtual void SetScrollBar(TQXScrollBarKind, int32_t /*Max*/, int32_t /*Page*/,
                            int32_t /*Position*/, bool /*Visible*/) {}
  // Moves the client area's pixels by Dx, Dy and repaints the strip they uncover; a window
  // that cannot move pixels repaints everything.
  virtual void ScrollWindow(int32_t /*Dx*/, int32_t /*Dy*/) { InvalidateRect(nullptr); }
  // Puts Text on the clipboard in place of what was there, as plain text.
  virtual void SetClipboardText(const std::u16string& /*Text*/) {}

  // Timer Id goes off every Interval milliseconds, and the window tells its view, until it is
  // killed; setting it again restarts it.
  virtual void SetTimer(int /*Id*/, int /*Interval*/) {}
  virtual void KillTimer(int /*Id*/) {}
  // Milliseconds since a moment of the host's, and the longest time between the two clicks of
  // a double click.
  virtual uint64_t TickCount() const { return 0; }
  virtual int DoubleClickTime() const { return 500; }
  // Runs Message after the input being handled now, from the window's own queue.
  virtual void Post(std::function<void()> Message) { Message(); }
  // Posts Message for a sender that holds Alive as long as it lives: a message whose sender is
  // gone when its turn comes is dropped.
  void PostWhileAlive(const std::shared_ptr<bool>& Alive, std::function<void()> Message) {
    Post([Alive = std::weak_ptr<bool>(Alive), Message = std::move(Message)] {
      if (!Alive.expired())
        Message();
    });
  }
};

} // namespace quire
