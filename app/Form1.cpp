#include "app/Form1.h"

#include "platform/QXQtPageView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTimer>

namespace {

constexpr int ButtonTop = 13;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
// The editor's area starts below the buttons and reaches the bottom of the window.
constexpr int EditorTop = 39;
// Where the open dialog's last folder is kept between runs.
const char* const LastFolderKey = "OpenDialog/LastFolder";

// The first local file among dropped URLs; empty when there is none.
QString DroppedFile(const QMimeData* Data) {
  for (const QUrl& Url : Data->urls())
    if (Url.isLocalFile())
      return Url.toLocalFile();
  return {};
}

} // namespace

TForm1::TForm1(const QString& FileName, QWidget* Parent)
    : QWidget(Parent), pqxe(new quire::TQXQtPageView(this)), FRow(pqxe->Host()) {
  resize(692, 528);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, Palette.color(QPalette::Button));
  setPalette(Palette);
  QFont Font(QStringLiteral("MS Sans Serif"));
  Font.setPixelSize(11);
  setFont(Font);
  setAcceptDrops(true);

  connect(AddButton("Button1", tr("&Load..."), 8), &QPushButton::clicked, this,
          &TForm1::Button1Click);
  connect(AddButton("Button2", tr("< &Prior Page"), 104), &QPushButton::clicked, this,
          &TForm1::Button2Click);
  connect(AddButton("Button3", tr("&Next Page >"), 192), &QPushButton::clicked, this,
          &TForm1::Button3Click);
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
          &TForm1::Button1Click);

  OpenDialog1.Filter = QStringLiteral("QXF File|*.qxf|RTF File|*.rtf");
  OpenDialog1.DefaultExt = QStringLiteral("qxf");
  OpenDialog1.InitialDir = QSettings().value(QString::fromLatin1(LastFolderKey)).toString();

  SetUpEditor();
  ShowTitle();
  // The file opens once the window shows at its size, so that its pages are placed for it.
  if (!FileName.isEmpty())
    QTimer::singleShot(0, this, [this, FileName] { LoadFile(FileName); });
}

void TForm1::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceEditor();
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
  if (!DroppedFile(Event->mimeData()).isEmpty())
    Event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* Event) {
  const QString FileName = DroppedFile(Event->mimeData());
  if (FileName.isEmpty())
    return;
  Event->acceptProposedAction();
  LoadFile(FileName);
  pqxe->setFocus();
}

void TForm1::Button1Click() {
  if (OpenDialog1.Execute(this)) {
    QSettings().setValue(QString::fromLatin1(LastFolderKey), OpenDialog1.InitialDir);
    LoadFile(OpenDialog1.FileName);
  }
  pqxe->setFocus();
}

void TForm1::Button2Click() {
  FRow.PriorPage();
  pqxe->setFocus();
}

void TForm1::Button3Click() {
  FRow.NextPage();
  pqxe->setFocus();
}

QPushButton* TForm1::AddButton(const char* Name, const QString& Caption, int Left) {
  auto* Button = new QPushButton(Caption, this);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setGeometry(Left, ButtonTop, ButtonWidth, ButtonHeight);
  return Button;
}

// The page editor's area: focusable, below the buttons; each page editor it makes takes the
// row's settings, and the host's glide timer turns the row.
void TForm1::SetUpEditor() {
  pqxe->setObjectName(QStringLiteral("pqxe"));
  pqxe->setFocusPolicy(Qt::StrongFocus);
  pqxe->OnTimer = [this](int Id) {
    if (Id == quire::TPQXPageRow::GlideTimer)
      FRow.Timer1Timer();
  };
  pqxe->SetOnNewPages([this](quire::TPQuireEdit& Pages) { FRow.Attach(Pages); });
  PlaceEditor();
}

void TForm1::LoadFile(const QString& FileName) {
  QString Reason, EndedEarly;
  if (pqxe->Load(FileName, Reason, EndedEarly)) {
    FFileName = FileName;
    FRow.Loaded();
    ShowTitle();
    Reason = EndedEarly;
  }
  if (!Reason.isEmpty())
    QMessageBox::warning(this, windowTitle(), tr("Cannot read %1: %2").arg(FileName, Reason));
}

void TForm1::ShowTitle() {
  const QString Program = QStringLiteral("Duospread");
  setWindowTitle(
      FFileName.isEmpty()
          ? Program
          : QStringLiteral("%1 \u2014 %2").arg(QFileInfo(FFileName).fileName(), Program));
}

void TForm1::PlaceEditor() {
  pqxe->setGeometry(0, EditorTop, width(), height() - EditorTop);
}
