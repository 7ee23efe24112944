/*
 * Carries out the engine's window requests on one Qt widget: repaints, cursor shapes, scrolling,
 * clipboard text, timers and queued calls. The caret is kept as a rectangle with a shown flag and
 * a blink phase; changes to them schedule a repaint, and the widget's paint event then calls
 * PaintCaret to draw the current state. A caret is created first, then placed and shown, since
 * creating one leaves it hidden.
 */
#include "platform/QXQtHost.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "styles/QXFontInfo.h"

namespace quire {

namespace {

Qt::CursorShape CursorShape(int Cursor) {
  switch (Cursor) {
  case crIBeam:
    return Qt::IBeamCursor;
  case crJump:
    return Qt::PointingHandCursor;
  default:
    return Qt::ArrowCursor;
  }
}

// A magnifier 24 pixels high with a plus or a minus in its glass, black on a white outline
// so that it shows on paper and around it alike; the hot spot is the glass's centre.
QCursor MagnifierCursor(bool Plus) {
  QPixmap Pixmap(24, 24);
  Pixmap.fill(Qt::transparent);
  QPainter Painter(&Pixmap);
  Painter.setRenderHint(QPainter::Antialiasing);
  // Lines of even width on whole coordinates cover whole pixels.
  const QPointF Centre(10, 10);
  // White must come first: around the radius 7 circle it covers radii 5 to 9, then black covers 6
  // to 8, leaving a white pixel on either side.
  for (const auto& [Colour, Width] : {std::pair{Qt::white, 4.0}, std::pair{Qt::black, 2.0}}) {
    Painter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::RoundCap));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(Centre, 7, 7);
    Painter.drawLine(QPointF(16, 16), QPointF(22, 22));
    Painter.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (Plus)
      Painter.drawLine(QPointF(10, 7), QPointF(10, 13));
  }
  return QCursor(Pixmap, 10, 10);
}

QRect ToQRect(const TRect& R) {
  return {R.Left, R.Top, R.Width(), R.Height()};
}

} // namespace

TQXQtHost::TQXQtHost(QWidget& Widget) : FWidget(Widget) {
  FClock.start();
  QObject::connect(&FBlink, &QTimer::timeout, [this] {
    FBlinkOn = !FBlinkOn;
    FWidget.update(ToQRect(FCaret));
  });
}

void TQXQtHost::InvalidateRect(const TRect* Rect) {
  if (Rect)
    FWidget.update(ToQRect(*Rect));
  else
    FWidget.update();
}

void TQXQtHost::SetCursor(int Cursor) {
  if (Cursor != crZoomIn && Cursor != crZoomOut) {
    FWidget.setCursor(CursorShape(Cursor));
    return;
  }
  // A reference to the cache slot, so the cursor made below is kept for later calls.
  std::unique_ptr<QCursor>& Magnifier = Cursor == crZoomIn ? FZoomIn : FZoomOut;
  if (!Magnifier)
    Magnifier = std::make_unique<QCursor>(MagnifierCursor(Cursor == crZoomIn));
  FWidget.setCursor(*Magnifier);
}

void TQXQtHost::CreateCaret(int32_t Width, int32_t Height) {
  // The old rectangle is marked before FCaret changes, or a caret of another size could leave
  // pixels behind.
  FWidget.update(ToQRect(FCaret));
  FCaret = {FCaret.Left, FCaret.Top, FCaret.Left + Width, FCaret.Top + Height};
  FShown = false;
}

void TQXQtHost::SetCaretPos(int32_t X, int32_t Y) {
  FWidget.update(ToQRect(FCaret));
  FCaret = {X, Y, X + FCaret.Width(), Y + FCaret.Height()};
  UpdateCaret();
}

void TQXQtHost::ShowCaret() {
  // An empty caret stays hidden, so showing one before CreateCaret has no effect.
  FShown = !FCaret.IsEmpty();
  UpdateCaret();
}

void TQXQtHost::HideCaret() {
  FShown = false;
  UpdateCaret();
}

void TQXQtHost::DestroyCaret() {
  // Hiding comes first because it repaints the area that FCaret still describes.
  HideCaret();
  FCaret = {};
}

void TQXQtHost::SetCaretBlinkTime(int BlinkTime) {
  // Zero or less stops the blinking; UpdateCaret then leaves the phase on, so a shown caret stays
  // steady.
  if (BlinkTime > 0)
    FBlink.start(BlinkTime);
  else
    FBlink.stop();
  UpdateCaret();
}

void TQXQtHost::ScrollTo(int32_t, int32_t) {
  FWidget.update();
}

void TQXQtHost::SetScrollBar(TQXScrollBarKind Bar, int32_t Max, int32_t Page, int32_t Position,
                             bool Visible) {
  auto* Area = qobject_cast<QAbstractScrollArea*>(&FWidget);
  // A viewport is a child of its scroll area, so the parent is tried when the widget is not an
  // area itself.
  if (!Area && FWidget.parentWidget())
    Area = qobject_cast<QAbstractScrollArea*>(FWidget.parentWidget());
  if (!Area)
    return;
  // With Max 999 and Page 200 the range ends at 800, the start of the page 800 to 999. A page that
  // holds everything gives 0.
  QScrollBar* ScrollBar =
      Bar == qxsbVertical ? Area->verticalScrollBar() : Area->horizontalScrollBar();
  // The engine's range includes the last page; Qt's ends where the last page starts.
  ScrollBar->setRange(0, std::max(Max - Page + 1, 0));
  ScrollBar->setPageStep(std::max(Page, 1));
  // Qt clamps the value to the range, so the new range has to be set before this.
  ScrollBar->setValue(Position);
  ScrollBar->setEnabled(Visible);
}

void TQXQtHost::ScrollWindow(int32_t Dx, int32_t Dy) {
  FWidget.scroll(Dx, Dy);
}

void TQXQtHost::SetClipboardText(const std::u16string& Text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size())));
}

void TQXQtHost::SetTimer(int Id, int Interval) {
  // Looking up a new Id adds an empty slot; a known Id reuses its timer, which restarts with the
  // new interval.
  std::unique_ptr<QTimer>& Timer = FTimers[Id];
  if (!Timer) {
    Timer = std::make_unique<QTimer>();
    QObject::connect(Timer.get(), &QTimer::timeout, [this, Id] {
      if (OnTimer)
        OnTimer(Id);
    });
  }
  Timer->start(Interval);
}

void TQXQtHost::KillTimer(int Id) {
  // The timer is stopped but not deleted, so OnTimer can kill the very timer that is calling it.
  if (const auto Found = FTimers.find(Id); Found != FTimers.end())
    Found->second->stop();
}

uint64_t TQXQtHost::TickCount() const {
  return static_cast<uint64_t>(FClock.elapsed());
}

int TQXQtHost::DoubleClickTime() const {
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void TQXQtHost::Post(std::function<void()> Message) {
  // Queued on the widget: dropped with it.
  QMetaObject::invokeMethod(&FWidget, std::move(Message), Qt::QueuedConnection);
}

void TQXQtHost::PaintCaret(QPainter& Painter) const {
  if (!CaretVisible())
    return;
  Painter.save();
  // XOR with white inverts each colour channel, so the caret contrasts with black and white alike.
  // Save and restore keep this mode from affecting later painting.
  Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  Painter.fillRect(ToQRect(FCaret), Qt::white);
  Painter.restore();
}

void TQXQtHost::UpdateCaret() {
  FBlinkOn = true;
  // Restarting gives a moved caret a full interval in the on phase; a stopped timer is left
  // stopped so that a steady caret does not start to blink.
  if (FBlink.isActive())
    FBlink.start();
  FWidget.update(ToQRect(FCaret));
}

} // namespace quire
