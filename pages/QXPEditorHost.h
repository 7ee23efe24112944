#pragma once

#include <functional>
#include <utility>

#include "base/QXHost.h"

namespace quire {

// The host the page editor's own editors see. They are no windows of their own: the page
// editor draws their caret on its pages, scrolls and repaints for them, so their caret, scroll
// and scroll-bar requests end here and a repaint of theirs is the page editor's repaint of its
// whole view. The
// pointer, the clipboard, the clock and the posted queue are the page editor's host's. Their
// timers are not set: the pages do not scroll while a selection is dragged past the view.
class TPQXEditorHost final : public TQXHost {
public:
  // Repaint: how the page editor repaints its view.
  TPQXEditorHost(TQXHost& Host, std::function<void()> Repaint)
      : FHost(Host), FRepaint(std::move(Repaint)) {}

  void InvalidateRect(const TRect* Rect) override;
  void SetCursor(int Cursor) override;
  void CreateCaret(int32_t, int32_t) override {}
  void SetCaretPos(int32_t, int32_t) override {}
  void ShowCaret() override {}
  void HideCaret() override {}
  void DestroyCaret() override {}
  void SetCaretBlinkTime(int) override {}
  void ScrollTo(int32_t, int32_t) override {}
  void ScrollWindow(int32_t, int32_t) override {}
  void SetClipboardText(const std::u16string& Text) override;
  uint64_t TickCount() const override;
  int DoubleClickTime() const override;
  void Post(std::function<void()> Message) override;

private:
  TQXHost& FHost;
  const std::function<void()> FRepaint;
};

} // namespace quire
