#include "platform/QXQtPageView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/QXQtCanvas.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtGraphicInterface.h"

namespace quire {

TQXQtPageView::TQXQtPageView(QWidget* Parent)
    : QAbstractScrollArea(Parent), FGraphicInterface(std::make_shared<TQXQtGraphicInterface>()),
      FMeasure(CreateMeasuringCanvas(96)), FPages(MakePages()) {
  setFocusPolicy(Qt::StrongFocus);
  // Before a document is read the view shows the one empty page of an empty document.
  FPages->Format();
  Refresh();
}

TQXQtPageView::~TQXQtPageView() {
  FPages->SetFormatCanvas(nullptr);
}

std::unique_ptr<TPQuireEdit> TQXQtPageView::MakePages() const {
  auto Pages = std::make_unique<TPQuireEdit>();
  // The widget paints through Qt, whatever interface is installed.
  Pages->SetGraphicInterface(FGraphicInterface);
  Pages->SetFormatCanvas(FMeasure.get());
  Pages->ViewProperty().SetMaxPageColCount(1);
  Pages->Resize(viewport()->width(), viewport()->height());
  return Pages;
}

bool TQXQtPageView::Load(const QString& FileName, QString& Reason) {
  std::unique_ptr<TPQuireEdit> Pages = MakePages();
  QString EndedEarly;
  if (!ReadIntoPages(*Pages, FileName, Reason, EndedEarly))
    return false;
  // The new document takes the old one's place.
  FPages->SetFormatCanvas(nullptr);
  FPages = std::move(Pages);
  FPages->Format();
  FPages->Resize(viewport()->width(), viewport()->height());
  FPages->SetCurPage(1);
  Refresh();
  Reason = EndedEarly;
  return EndedEarly.isEmpty();
}

void TQXQtPageView::PriorPage() {
  FPages->PriorCurPage();
  Refresh();
}

void TQXQtPageView::NextPage() {
  FPages->NextCurPage();
  Refresh();
}

void TQXQtPageView::Refresh() {
  FRefreshing = true;
  const TPQXPageArrangement& Arrangement = FPages->Arrangement();
  const auto Take = [](QScrollBar* Bar, const TPQXScrollRange& Range, int32_t Pos) {
    Bar->setRange(0, Range.Max);
    Bar->setPageStep(std::max(Range.Page, 1));
    Bar->setEnabled(Range.Enabled);
    Bar->setValue(Pos);
  };
  Take(horizontalScrollBar(), Arrangement.HorizontalRange(), FPages->HScrollPos());
  Take(verticalScrollBar(), Arrangement.VerticalRange(), FPages->VScrollPos());
  FRefreshing = false;
  viewport()->update();
}

void TQXQtPageView::paintEvent(QPaintEvent* Event) {
  QPainter Painter(viewport());
  const QRect R = Event->rect();
  const std::unique_ptr<TQXCanvas> Canvas = CreateWidgetCanvas(Painter);
  FPages->PaintView(Canvas.get(), {R.left(), R.top(), R.right() + 1, R.bottom() + 1});
}

void TQXQtPageView::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  FPages->Resize(viewport()->width(), viewport()->height());
  Refresh();
}

void TQXQtPageView::scrollContentsBy(int, int) {
  // A bar moved by the user: the pages follow its thumb.
  if (FRefreshing)
    return;
  FPages->SetHScrollPos(horizontalScrollBar()->value());
  FPages->SetVScrollPos(verticalScrollBar()->value());
  viewport()->update();
}

void TQXQtPageView::wheelEvent(QWheelEvent* Event) {
  // Qt counts a notch away from the user as +120; a notch scrolls the system's lines of 16
  // pixels.
  const int Notches = -Event->angleDelta().y() / 120;
  const int32_t Step = FPages->QuireEdit().SmallStep();
  FPages->SetVScrollPos(FPages->VScrollPos() +
                        Notches * QApplication::wheelScrollLines() * 16 / Step);
  Refresh();
  Event->accept();
}

// Page Up and Page Down scroll by nine tenths of the view; with Ctrl they, and Home and End
// with Ctrl, go to the prior, next, first and last page.
void TQXQtPageView::keyPressEvent(QKeyEvent* Event) {
  const bool Ctrl = Event->modifiers() & Qt::ControlModifier;
  const int32_t Step = FPages->QuireEdit().SmallStep();
  const int32_t Screen = viewport()->height() * 9 / 10 / Step;
  switch (Event->key()) {
  case Qt::Key_PageUp:
    Ctrl ? FPages->PriorCurPage() : FPages->SetVScrollPos(FPages->VScrollPos() - Screen);
    break;
  case Qt::Key_PageDown:
    Ctrl ? FPages->NextCurPage() : FPages->SetVScrollPos(FPages->VScrollPos() + Screen);
    break;
  case Qt::Key_Home:
  case Qt::Key_End:
    if (!Ctrl) {
      QAbstractScrollArea::keyPressEvent(Event);
      return;
    }
    Event->key() == Qt::Key_Home ? FPages->FirstCurPage() : FPages->LastCurPage();
    break;
  default:
    QAbstractScrollArea::keyPressEvent(Event);
    return;
  }
  Refresh();
  Event->accept();
}

} // namespace quire
