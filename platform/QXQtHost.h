#pragma once

#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

#include "base/QXHost.h"

class QPainter;
class QWidget;

namespace quire {

// The engine's requests to the Qt widget that shows a document: repainting part of it, the
// pointer's shape over it, the caret and the scroll position. Qt has no caret of its own: the
// host keeps it, blinks it with a timer, and the widget's paint event draws it last with
// PaintCaret. The widget must outlive the host.
class TQXQtHost final : public TQXHost {
public:
  explicit TQXQtHost(QWidget& Widget);

  void InvalidateRect(const TRect* Rect) override;
  void SetCursor(int Cursor) override;
  void CreateCaret(int32_t Width, int32_t Height) override;
  void SetCaretPos(int32_t X, int32_t Y) override;
  void ShowCaret() override;
  void HideCaret() override;
  void DestroyCaret() override;
  void SetCaretBlinkTime(int BlinkTime) override;
  // Repaints the widget at its new origin.
  void ScrollTo(int32_t X, int32_t Y) override;
  // The bars of the scroll area whose viewport (or which) the widget is; nothing for another
  // widget.
  void SetScrollBar(TQXScrollBarKind Bar, int32_t Max, int32_t Page, int32_t Position,
                    bool Visible) override;
  void ScrollWindow(int32_t Dx, int32_t Dy) override;
  void SetClipboardText(const std::u16string& Text) override;
  void SetTimer(int Id, int Interval) override;
  void KillTimer(int Id) override;
  uint64_t TickCount() const override;
  int DoubleClickTime() const override;
  void Post(std::function<void()> Message) override;
  // Told when a timer goes off.
  std::function<void(int Id)> OnTimer;

  // Inverts the caret's pixels while it shows and is in the on half of its blink.
  void PaintCaret(QPainter& Painter) const;
  // The caret's rectangle; empty when there is none.
  TRect CaretRect() const { return FCaret; }
  bool CaretVisible() const { return FShown && FBlinkOn; }

private:
  // Repaints where the caret is, and restarts its blink in the on half.
  void UpdateCaret();

  QWidget& FWidget;
  QTimer FBlink;
  std::map<int, std::unique_ptr<QTimer>> FTimers;
  QElapsedTimer FClock;
  // The two magnifiers, drawn when first asked for.
  std::unique_ptr<QCursor> FZoomIn, FZoomOut;
  TRect FCaret;
  bool FShown = false, FBlinkOn = true;
};

} // namespace quire
