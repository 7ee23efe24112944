#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/QXHost.h"

namespace quire {

// A host that records what the engine asks of it, for tests: every rectangle marked for
// repainting (none for the whole window), every pointer shape, every caret call (as "create
// WxH", "pos X,Y", "show", "hide", "destroy", "blink N"), the caret's state, and every scroll
// position, in order.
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

  std::vector<std::optional<TRect>> Invalidated;
  std::vector<int> Cursors;
  std::vector<std::string> CaretCalls;
  // The caret as it stands: none made, or its rectangle and whether it shows.
  std::optional<TRect> Caret;
  bool CaretShown = false;
  std::vector<TPoint> Scrolls;
};

} // namespace quire
