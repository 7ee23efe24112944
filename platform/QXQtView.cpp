/*
 * Shows one document in a scrolling Qt widget by passing Qt's events to an engine view and
 * painting that view into the viewport. Each view comes from MakeView together with its own style
 * sheet, and both are replaced as a pair when Load succeeds. The host, graphic interface and
 * measuring canvas belong to the widget and serve every view it makes. Scrolling runs both ways: a
 * moved bar is passed to the view only when their positions differ, which stops the two from
 * answering each other endlessly.
 */
#include "platform/QXQtView.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>
#include <string>
#include <utility>

#include "platform/QXQtCanvas.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtInput.h"
#include "rtf/QXRTFReaderProperties.h"

namespace quire {

TQXQtView::TQXQtView(QWidget* Parent)
    : QAbstractScrollArea(Parent), FHost(*viewport()),
      FGraphicInterface(std::make_shared<TQXQtGraphicInterface>()),
      FMeasure(CreateMeasuringCanvas(96)) {
  // Without tracking, Qt reports pointer moves only while a button is held, and the view would
  // miss plain hovering.
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::IBeamCursor);
  setFocusPolicy(Qt::StrongFocus);
  // FView is read when the timer fires, so after a Load the call reaches the new view.
  FHost.OnTimer = [this](int Id) { FView->Timer(Id); };
  MakeView(FSheet, FView);
}

TQXQtView::~TQXQtView() = default;

void TQXQtView::MakeView(std::unique_ptr<TQXStyle>& Sheet,
                         std::unique_ptr<TCustomQuireEdit>& View) {
  Sheet = std::make_unique<TQXStyle>();
  // The widget paints through Qt, whatever interface is installed.
  Sheet->GraphicInterface = FGraphicInterface;
  View = std::make_unique<TQuireEdit>(&FHost);
  // The view keeps using the sheet through this plain pointer, so the sheet has to outlive it.
  View->SetStyle(Sheet.get());
  View->SetFormatCanvas(FMeasure.get());
  // Documents are read as the page editor reads them: styles found or added, and the page
  // settings.
  TQXRTFReaderProperties& Import = View->RTFReadProperties();
  Import.TextStyleMode = Import.ParaStyleMode = qxrsAddIfNeeded;
  Import.ReadDocParameters = true;
  View->Resize(viewport()->width(), viewport()->height());
  // The handler uses Sender instead of FView because a view still being loaded is not in FView
  // yet.
  View->OnBiDiModeChange = [this](TCustomQuire& Sender) { FollowDirection(Sender); };
}

void TQXQtView::FollowDirection(const TCustomQuire& View) {
  setLayoutDirection(View.BiDiMode() == qxbdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// A file that cannot be read or parsed leaves the shown document in place. One that ended early is
// shown as far as it was read, yet the result is still false, with Reason telling why.
bool TQXQtView::Load(const QString& FileName, QString& Reason) {
  QByteArray Bytes;
  if (!ReadDocumentFile(FileName, Bytes, Reason))
    return false;
  // The sheet is declared before the view so that on a failed load the view is destroyed first,
  // while its sheet still exists.
  std::unique_ptr<TQXStyle> Sheet;
  std::unique_ptr<TCustomQuireEdit> View;
  MakeView(Sheet, View);
  View->RTFReadProperties().BasePath = QFileInfo(FileName).absolutePath().toStdString();
  TQXRTFErrorCode Code = rtf_ec_OK;
  if (!View->LoadFromBytes(std::string_view(Bytes.constData(), Bytes.size()), Code)) {
    Reason = tr("it is not a valid QXF document");
    return false;
  }
  // The new document takes the old one's place.
  FView = std::move(View);
  // The sheet follows the view: the assignment to FView destroys the old view, which until then
  // needs the old sheet.
  FSheet = std::move(Sheet);
  FView->Resize(viewport()->width(), viewport()->height());
  // A new document knows nothing of the widget's focus, and no focus event comes if the widget
  // already has it.
  FView->Document().Focused = hasFocus();
  FollowDirection(*FView);
  FView->Format();
  viewport()->update();
  if (Code == rtf_ec_OK)
    return true;
  Reason = RTFEndedEarlyReason(Code);
  return false;
}

void TQXQtView::paintEvent(QPaintEvent* Event) {
  QPainter Painter(viewport());
  // QRect's right and bottom are the last pixels inside, so 1 is added for the exclusive edges: a
  // width of 100 from 0 has right 99 and is passed as 100.
  const QRect R = Event->rect();
  Painter.fillRect(R, Qt::white);
  // The canvas gives the painter back before the caret is drawn over the document.
  FView->Paint(CreateWidgetCanvas(Painter).get(),
               {R.left(), R.top(), R.right() + 1, R.bottom() + 1});
  FHost.PaintCaret(Painter);
}

void TQXQtView::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  FView->Resize(viewport()->width(), viewport()->height());
}

void TQXQtView::scrollContentsBy(int, int) {
  // A bar moved: by the user, and the view follows its thumb, or by the view itself, which
  // stands there already.
  if (verticalScrollBar()->value() != FView->VPos())
    FView->VScroll(qxscThumbPosition, verticalScrollBar()->value());
  if (horizontalScrollBar()->value() != FView->HPos())
    FView->HScroll(qxscThumbPosition, horizontalScrollBar()->value());
}

void TQXQtView::wheelEvent(QWheelEvent* Event) {
  // Qt counts a notch away from the user as +120; the view counts notches down the document.
  const int Notches = -Event->angleDelta().y() / 120;
  if (Notches != 0 && FView->Wheel(Notches, QApplication::wheelScrollLines()))
    Event->accept();
  else
    QAbstractScrollArea::wheelEvent(Event);
}

void TQXQtView::mousePressEvent(QMouseEvent* Event) {
  // Buttons the engine has no name for give nullopt here and are ignored.
  if (const auto Pressed = EngineButton(Event->button()))
    FView->MouseDown(*Pressed, ShiftState(Event->modifiers(), Event->buttons()),
                     Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseMoveEvent(QMouseEvent* Event) {
  FView->MouseMove(ShiftState(Event->modifiers(), Event->buttons()),
                   Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseReleaseEvent(QMouseEvent* Event) {
  if (const auto Released = EngineButton(Event->button()))
    FView->MouseUp(*Released, ShiftState(Event->modifiers(), Event->buttons()),
                   Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton)
    FView->DblClick(Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::keyPressEvent(QKeyEvent* Event) {
  // Plain Tab comes through focusNextPrevChild; here it comes with Ctrl.
  const std::optional<TQXKey> Key = EngineKey(Event->key());
  // The shift state is built without mouse buttons, which a key event does not carry.
  if (Key && FView->KeyDown(*Key, ShiftState(Event->modifiers(), {})))
    Event->accept();
  else
    QAbstractScrollArea::keyPressEvent(Event);
}

void TQXQtView::leaveEvent(QEvent* Event) {
  FView->Document().MouseLeave();
  QAbstractScrollArea::leaveEvent(Event);
}

// Qt asks this with Next true for Tab and false for Shift+Tab; returning true keeps the focus in
// this widget.
bool TQXQtView::focusNextPrevChild(bool Next) {
  // Tab visits the document's hyperlinks before the focus leaves the window.
  if (FView->TabKey(Next ? TQXShiftState{} : TQXShiftState{ssShift}))
    return true;
  return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TQXQtView::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  FView->Document().Focused = true;
  // Only focus gained with the Tab key is reported to FocusEntered, with true when it came
  // backwards; a click does not count as such an entry.
  if (Event->reason() == Qt::TabFocusReason || Event->reason() == Qt::BacktabFocusReason)
    FView->FocusEntered(Event->reason() == Qt::BacktabFocusReason);
  viewport()->update();
}

void TQXQtView::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  FView->Document().Focused = false;
  viewport()->update();
}

} // namespace quire
