#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/QXHost.h"

namespace quire {

// A host that records what the engine asks of it, for tests: every rectangle marked for
// repainting (none for the whole window), every pointer shape, every caret call (as "create
// WxH", "pos X,Y", "show", "hide", "destroy", "blink N"), the caret's state, and every scroll
// position, the scroll bars' last settings and every move of the window's pixels, in order.
class TQXHeadlessHost final : public TQXHost {
public:
  void InvalidateRect(const TRect* Rect) override;
  void SetCursor(int Cursor) override;
  void CreateCaret(int32_t Width, int32_t Height) override;
  void SetCaretPos(int32_t X, int32_t Y) override;
  void ShowCaret() override;
  void HideCaret() override;
  void DestroyCaret() override;
  void SetCaretBlinkTime(int BlinkTime) override;
  void ScrollTo(int32_t X, int32_t Y) override;
  void SetScrollBar(TQXScrollBarKind Bar, int32_t Max, int32_t Page, int32_t Position,
                    bool Visible) override;
  void ScrollWindow(int32_t Dx, int32_t Dy) override;
  void SetClipboardText(const std::u16string& Text) override { Clipboard = Text; }
  void SetTimer(int Id, int Interval) override { Timers[Id] = Interval; }
  void KillTimer(int Id) override { Timers.erase(Id); }
  uint64_t TickCount() const override { return Now; }
  void Post(std::function<void()> Message) override { Posted.push_back(std::move(Message)); }
  // Runs the posted messages in order, those they post too.
  void RunPosted();

  std::vector<std::optional<TRect>> Invalidated;
  std::vector<int> Cursors;
  std::vector<std::string> CaretCalls;
  // The caret as it stands: none made, or its rectangle and whether it shows.
  std::optional<TRect> Caret;
  bool CaretShown = false;
  std::vector<TPoint> Scrolls;
  // Each scroll bar as last set, and every move of the window's pixels.
  struct TScrollBar {
    int32_t Max = 0, Page = 0, Position = 0;
    bool Visible = false;
    bool operator==(const TScrollBar&) const = default;
  };
  TScrollBar Bars[2];
  std::vector<TPoint> WindowMoves;
  std::u16string Clipboard;
  // The timers set and their intervals (the test fires them), and the clock, which the test
  // moves.
  std::map<int, int> Timers;
  uint64_t Now = 0;
  std::vector<std::function<void()>> Posted;
};

} // namespace quire
