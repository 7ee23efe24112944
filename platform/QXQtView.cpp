#include "platform/QXQtView.h"

#include <QApplication>
#include <QFile>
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
#include "platform/QXQtGraphicInterface.h"
#include "rtf/QXRTFReaderProperties.h"

namespace quire {

namespace {

TQXShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TQXShiftState Shift;
  if (Modifiers & Qt::ShiftModifier)
    Shift.Include(ssShift);
  if (Modifiers & Qt::ControlModifier)
    Shift.Include(ssCtrl);
  if (Modifiers & Qt::AltModifier)
    Shift.Include(ssAlt);
  if (Buttons & Qt::LeftButton)
    Shift.Include(ssLeft);
  if (Buttons & Qt::RightButton)
    Shift.Include(ssRight);
  if (Buttons & Qt::MiddleButton)
    Shift.Include(ssMiddle);
  return Shift;
}

std::optional<TQXMouseButton> Button(Qt::MouseButton Button) {
  switch (Button) {
  case Qt::LeftButton:
    return mbLeft;
  case Qt::RightButton:
    return mbRight;
  case Qt::MiddleButton:
    return mbMiddle;
  default:
    return std::nullopt;
  }
}

std::optional<TQXScrollKey> ScrollKey(int Key) {
  switch (Key) {
  case Qt::Key_PageUp:
    return qxskPageUp;
  case Qt::Key_PageDown:
    return qxskPageDown;
  case Qt::Key_Home:
    return qxskHome;
  case Qt::Key_End:
    return qxskEnd;
  case Qt::Key_Up:
    return qxskUp;
  case Qt::Key_Down:
    return qxskDown;
  case Qt::Key_Left:
    return qxskLeft;
  case Qt::Key_Right:
    return qxskRight;
  default:
    return std::nullopt;
  }
}

} // namespace

TQXQtView::TQXQtView(QWidget* Parent)
    : QAbstractScrollArea(Parent), FHost(*viewport()),
      FGraphicInterface(std::make_shared<TQXQtGraphicInterface>()),
      FMeasure(CreateMeasuringCanvas(96)) {
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::IBeamCursor);
  setFocusPolicy(Qt::StrongFocus);
  FHost.OnTimer = [this](int Id) { FView->Timer(Id); };
  MakeView(FSheet, FView);
}

TQXQtView::~TQXQtView() = default;

void TQXQtView::MakeView(std::unique_ptr<TQXStyle>& Sheet, std::unique_ptr<TCustomQuire>& View) {
  Sheet = std::make_unique<TQXStyle>();
  // The widget paints through Qt, whatever interface is installed.
  Sheet->GraphicInterface = FGraphicInterface;
  View = std::make_unique<TQuire>(&FHost);
  View->SetStyle(Sheet.get());
  View->SetFormatCanvas(FMeasure.get());
  // Documents are read as the page editor reads them: styles found or added, and the page
  // settings.
  TQXRTFReaderProperties& Import = View->RTFReadProperties();
  Import.TextStyleMode = Import.ParaStyleMode = qxrsAddIfNeeded;
  Import.ReadDocParameters = true;
  View->Resize(viewport()->width(), viewport()->height());
  View->OnBiDiModeChange = [this](TCustomQuire& Sender) { FollowDirection(Sender); };
}

void TQXQtView::FollowDirection(const TCustomQuire& View) {
  setLayoutDirection(View.BiDiMode() == qxbdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

bool TQXQtView::Load(const QString& FileName, QString& Reason) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) {
    Reason = tr("the file cannot be opened");
    return false;
  }
  const QByteArray Bytes = File.readAll();
  std::unique_ptr<TQXStyle> Sheet;
  std::unique_ptr<TCustomQuire> View;
  MakeView(Sheet, View);
  View->RTFReadProperties().BasePath = QFileInfo(FileName).absolutePath().toStdString();
  TQXRTFErrorCode Code = rtf_ec_OK;
  if (!View->LoadFromBytes(std::string_view(Bytes.constData(), Bytes.size()), Code)) {
    Reason = tr("it is not a valid QXF document");
    return false;
  }
  // The new document takes the old one's place.
  FView = std::move(View);
  FSheet = std::move(Sheet);
  FView->Resize(viewport()->width(), viewport()->height());
  FView->Document().Focused = hasFocus();
  FollowDirection(*FView);
  FView->Format();
  viewport()->update();
  if (Code == rtf_ec_OK)
    return true;
  Reason = tr("the RTF read ended with %1").arg(QString::fromUtf8(RTFErrorCodeName(Code).data()));
  return false;
}

void TQXQtView::paintEvent(QPaintEvent* Event) {
  QPainter Painter(viewport());
  const QRect R = Event->rect();
  Painter.fillRect(R, Qt::white);
  const std::unique_ptr<TQXCanvas> Canvas = CreateWidgetCanvas(Painter);
  FView->Paint(Canvas.get(), {R.left(), R.top(), R.right() + 1, R.bottom() + 1});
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
  if (const auto Pressed = Button(Event->button()))
    FView->MouseDown(*Pressed, ShiftState(Event->modifiers(), Event->buttons()),
                     Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseMoveEvent(QMouseEvent* Event) {
  FView->MouseMove(ShiftState(Event->modifiers(), Event->buttons()),
                   Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseReleaseEvent(QMouseEvent* Event) {
  if (const auto Released = Button(Event->button()))
    FView->MouseUp(*Released, ShiftState(Event->modifiers(), Event->buttons()),
                   Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton)
    FView->DblClick(Event->position().toPoint().x(), Event->position().toPoint().y());
}

void TQXQtView::keyPressEvent(QKeyEvent* Event) {
  const bool Ctrl = Event->modifiers() & Qt::ControlModifier;
  const bool Alt = Event->modifiers() & Qt::AltModifier;
  if (Ctrl && !Alt && (Event->key() == Qt::Key_C || Event->key() == Qt::Key_Insert)) {
    FView->CopyDef();
    Event->accept();
  } else if (Ctrl && !Alt && Event->key() == Qt::Key_A) {
    FView->SelectAll();
    Event->accept();
  } else if (Ctrl && (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)) {
    // Ctrl+Tab navigates when the view says so; plain Tab comes through focusNextPrevChild.
    TQXShiftState Shift{ssCtrl};
    if (Event->key() == Qt::Key_Backtab || (Event->modifiers() & Qt::ShiftModifier))
      Shift.Include(ssShift);
    if (FView->TabKey(Shift))
      Event->accept();
    else
      QAbstractScrollArea::keyPressEvent(Event);
  } else if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
             FView->ExecuteFocused()) {
    Event->accept();
  } else if (const auto Key = ScrollKey(Event->key()); Key && FView->KeyScroll(*Key))
    Event->accept();
  else
    QAbstractScrollArea::keyPressEvent(Event);
}

void TQXQtView::leaveEvent(QEvent* Event) {
  FView->Document().MouseLeave();
  QAbstractScrollArea::leaveEvent(Event);
}

bool TQXQtView::focusNextPrevChild(bool Next) {
  // Tab visits the document's hyperlinks before the focus leaves the window.
  if (FView->TabKey(Next ? TQXShiftState{} : TQXShiftState{ssShift}))
    return true;
  return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TQXQtView::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  FView->Document().Focused = true;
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
