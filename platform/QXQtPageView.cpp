#include "platform/QXQtPageView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/QXQtCanvas.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtInput.h"

namespace quire {

TQXQtPageView::TQXQtPageView(QWidget* Parent)
    : QAbstractScrollArea(Parent), FHost(*viewport()),
      FGraphicInterface(std::make_shared<TQXQtGraphicInterface>()),
      FMeasure(CreateMeasuringCanvas(96)), FPages(MakePages()) {
  setFocusPolicy(Qt::StrongFocus);
  FHost.OnTimer = [this](int Id) {
    FPages->Timer(Id);
    if (OnTimer)
      OnTimer(Id);
  };
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::IBeamCursor);
  // Before a document is read the view shows the one empty page of an empty document.
  FPages->Format();
  FPages->SetCurPage(1);
  Refresh();
}

TQXQtPageView::~TQXQtPageView() {
  FPages->SetFormatCanvas(nullptr);
}

void TQXQtPageView::SetOnNewPages(std::function<void(TPQuireEdit& Pages)> Handler) {
  FOnNewPages = std::move(Handler);
  if (FOnNewPages) {
    FOnNewPages(*FPages);
    ResizePages();
    FPages->Format();
    FPages->SetCurPage(1);
    Refresh();
  }
}

std::unique_ptr<TPQuireEdit> TQXQtPageView::MakePages() {
  auto Pages = std::make_unique<TPQuireEdit>(&FHost);
  // The widget paints through Qt, whatever interface is installed.
  Pages->SetGraphicInterface(FGraphicInterface);
  Pages->SetFormatCanvas(FMeasure.get());
  Pages->SetMaxPageColCount(1);
  Pages->SetFocused(hasFocus());
  return Pages;
}

bool TQXQtPageView::Load(const QString& FileName, QString& Reason, QString& EndedEarly) {
  std::unique_ptr<TPQuireEdit> Pages = MakePages();
  if (!ReadIntoPages(*Pages, FileName, Reason, EndedEarly))
    return false;
  // The new document takes the old one's place.
  FPages->SetFormatCanvas(nullptr);
  FPages = std::move(Pages);
  if (FOnNewPages)
    FOnNewPages(*FPages);
  // The client size first, so that formatting places the pages for it.
  ResizePages();
  FPages->Format();
  FPages->SetCurPage(1);
  Refresh();
  return true;
}

void TQXQtPageView::PriorPage() {
  FPages->PriorCurPage();
  Refresh();
}

void TQXQtPageView::NextPage() {
  FPages->NextCurPage();
  Refresh();
}

void TQXQtPageView::ResizePages() {
  // A scroll area puts its vertical bar on the left when laid out right to left; the pages
  // and the horizontal bar keep their own direction.
  const Qt::LayoutDirection Side = FPages->VScrollBarOnLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  if (layoutDirection() != Side) {
    setLayoutDirection(Side);
    viewport()->setLayoutDirection(Qt::LeftToRight);
    horizontalScrollBar()->setLayoutDirection(Qt::LeftToRight);
  }
  setVerticalScrollBarPolicy(FPages->VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(FPages->HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  FPages->Resize(viewport()->width(), viewport()->height());
}

void TQXQtPageView::Refresh() {
  SyncBars();
  viewport()->update();
}

void TQXQtPageView::SyncBars() {
  FRefreshing = true;
  const TPQXPageArrangement& Arrangement = FPages->Arrangement();
  const auto Take = [](QScrollBar* Bar, const TPQXScrollRange& Range, int32_t Pos) {
    Bar->setRange(0, Range.Limit());
    Bar->setPageStep(std::max(Range.Page, 1));
    Bar->setEnabled(Range.Enabled);
    Bar->setValue(Pos);
  };
  Take(horizontalScrollBar(), Arrangement.HorizontalRange(), FPages->HScrollPos());
  Take(verticalScrollBar(), Arrangement.VerticalRange(), FPages->VScrollPos());
  FRefreshing = false;
}

void TQXQtPageView::paintEvent(QPaintEvent* Event) {
  // The page editor may have scrolled on its own (a glide, a posted page key).
  SyncBars();
  QPainter Painter(viewport());
  const QRect R = Event->rect();
  // The canvas gives the painter back before the caret is drawn over the document.
  FPages->PaintView(CreateWidgetCanvas(Painter).get(),
                    {R.left(), R.top(), R.right() + 1, R.bottom() + 1});
  FHost.PaintCaret(Painter);
}

void TQXQtPageView::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  ResizePages();
  Refresh();
}

void TQXQtPageView::scrollContentsBy(int, int) {
  // A bar moved by the user: the pages follow its thumb; dragging the vertical one shows the
  // scroll hint beside the pointer.
  if (FRefreshing)
    return;
  QScrollBar* Bar = verticalScrollBar();
  FPages->SetHScrollPos(horizontalScrollBar()->value());
  if (Bar->isSliderDown())
    FPages->ScrollByBar(qxsbVertical, Bar->value(), Bar->mapFromGlobal(QCursor::pos()).y(),
                        Bar->height());
  else
    FPages->SetVScrollPos(Bar->value());
  viewport()->update();
}

void TQXQtPageView::wheelEvent(QWheelEvent* Event) {
  // A touchpad sends many small turns: they reach the page editor as whole notches of 120.
  FWheelTurned += Event->angleDelta().y();
  const int Notches = FWheelTurned / WheelNotch;
  FWheelTurned %= WheelNotch;
  if (Notches != 0) {
    const QPoint At = Event->position().toPoint();
    FPages->MouseWheel(ShiftState(Event->modifiers(), Event->buttons()), Notches * WheelNotch,
                       {At.x(), At.y()});
    Refresh();
  }
  Event->accept();
}

void TQXQtPageView::mousePressEvent(QMouseEvent* Event) {
  if (const auto Pressed = EngineButton(Event->button())) {
    const QPoint At = Event->position().toPoint();
    FPages->MouseDown(*Pressed, ShiftState(Event->modifiers(), Event->buttons()), At.x(), At.y());
    Refresh();
  }
}

void TQXQtPageView::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint At = Event->position().toPoint();
  FPages->MouseMove(ShiftState(Event->modifiers(), Event->buttons()), At.x(), At.y());
}

void TQXQtPageView::mouseReleaseEvent(QMouseEvent* Event) {
  if (const auto Released = EngineButton(Event->button())) {
    const QPoint At = Event->position().toPoint();
    FPages->MouseUp(*Released, ShiftState(Event->modifiers(), Event->buttons()), At.x(), At.y());
    Refresh();
  }
}

void TQXQtPageView::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) {
    const QPoint At = Event->position().toPoint();
    FPages->DblClick(At.x(), At.y());
    Refresh();
  }
}

void TQXQtPageView::keyPressEvent(QKeyEvent* Event) {
  const std::optional<TQXKey> Key = EngineKey(Event->key());
  if (Key && FPages->KeyDown(*Key, ShiftState(Event->modifiers(), {}))) {
    Refresh();
    Event->accept();
  } else {
    QAbstractScrollArea::keyPressEvent(Event);
  }
}

void TQXQtPageView::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  FPages->SetFocused(true);
}

void TQXQtPageView::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  FPages->SetFocused(false);
}

void TQXQtPageView::keyReleaseEvent(QKeyEvent* Event) {
  if (const std::optional<TQXKey> Key = EngineKey(Event->key())) {
    FPages->KeyUp(*Key, ShiftState(Event->modifiers(), {}));
    Refresh();
  }
  QAbstractScrollArea::keyReleaseEvent(Event);
}

} // namespace quire
