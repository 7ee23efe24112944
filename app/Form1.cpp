#include "app/Form1.h"

#include "platform/QXQtOpenDialog.h"
#include "platform/QXQtPageView.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int ButtonTop = 13;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
// The editor's area starts below the buttons and reaches the bottom of the window.
constexpr int EditorTop = 39;

} // namespace

TForm1::TForm1(const QString& FileName, QWidget* Parent)
    : QWidget(Parent), pqxe(new quire::TQXQtPageView(this)), FFileName(FileName) {
  setWindowTitle(QStringLiteral("Duospread"));
  resize(692, 528);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, Palette.color(QPalette::Button));
  setPalette(Palette);
  QFont Font(QStringLiteral("MS Sans Serif"));
  Font.setPixelSize(11);
  setFont(Font);

  connect(AddButton("Button1", tr("&Load..."), 8), &QPushButton::clicked, this,
          &TForm1::Button1Click);
  connect(AddButton("Button2", tr("< &Prior Page"), 104), &QPushButton::clicked, this,
          &TForm1::Button2Click);
  connect(AddButton("Button3", tr("&Next Page >"), 192), &QPushButton::clicked, this,
          &TForm1::Button3Click);

  SetUpEditor();
  if (!FFileName.isEmpty())
    LoadFile(FFileName);
}

void TForm1::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceEditor();
}

void TForm1::Button1Click() {
  quire::TQXQtOpenDialog Dialog;
  Dialog.Filter = QStringLiteral("QXF File|*.qxf|RTF File|*.rtf");
  Dialog.DefaultExt = QStringLiteral("qxf");
  if (Dialog.Execute(this)) {
    FFileName = Dialog.FileName;
    FFilterIndex = Dialog.FilterIndex;
    LoadFile(FFileName);
  }
  pqxe->setFocus();
}

void TForm1::Button2Click() {
  pqxe->PriorPage();
  pqxe->setFocus();
}

void TForm1::Button3Click() {
  pqxe->NextPage();
  pqxe->setFocus();
}

QPushButton* TForm1::AddButton(const char* Name, const QString& Caption, int Left) {
  auto* Button = new QPushButton(Caption, this);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setGeometry(Left, ButtonTop, ButtonWidth, ButtonHeight);
  return Button;
}

// The page editor's area: focusable, below the buttons.
void TForm1::SetUpEditor() {
  pqxe->setObjectName(QStringLiteral("pqxe"));
  pqxe->setFocusPolicy(Qt::StrongFocus);
  PlaceEditor();
}

void TForm1::LoadFile(const QString& FileName) {
  QString Reason;
  if (!pqxe->Load(FileName, Reason))
    QMessageBox::warning(this, windowTitle(), tr("Cannot read %1: %2").arg(FileName, Reason));
}

void TForm1::PlaceEditor() {
  pqxe->setGeometry(0, EditorTop, width(), height() - EditorTop);
}
