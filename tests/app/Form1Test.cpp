#include "app/Form1.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "pages/QXPQuireEdit.h"
#include "platform/QXQtPageView.h"
#include "platform/QXQtPlatform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Form1Test : public testing::Test {
protected:
  // The application lives only while this suite runs: destroying it at static destruction
  // time, after Qt's own statics, would crash.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char Name[] = "app_tests";
    static char* argv[] = {Name, nullptr};
    App = std::make_unique<QApplication>(argc, argv);
    // The open dialog's folder is kept in the test's own settings.
    QStandardPaths::setTestModeEnabled(true);
    quire::InstallQtPlatform();
  }
  static void TearDownTestSuite() { App.reset(); }

  void SetUp() override {
    Form = std::make_unique<TForm1>();
    Form->show();
    QApplication::processEvents();
  }

  QWidget* Editor() const { return Form->findChild<QWidget*>(QStringLiteral("pqxe")); }
  quire::TQXQtPageView& View() const {
    return *Form->findChild<quire::TQXQtPageView*>(QStringLiteral("pqxe"));
  }
  quire::TPQuireEdit& Pages() const { return View().Pages(); }

  // Closes the next modal window (a message or a dialog) as soon as it shows.
  static void CloseNextModal() {
    QTimer::singleShot(0, [] {
      if (auto* Modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        Modal->reject();
      else
        CloseNextModal();
    });
  }

  // Runs the event loop until the glide is over, at most a few seconds.
  void FinishGlide() {
    QElapsedTimer Clock;
    Clock.start();
    while (Form->Row().Gliding() && Clock.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  // Whether the editor's picture has ink (anything darker than light grey) in R.
  static bool HasInk(const QImage& Image, const quire::TRect& R) {
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, Image.height()); ++y)
      for (int x = std::max(R.Left, 0); x < std::min(R.Right, Image.width()); ++x)
        if (qGray(Image.pixel(x, y)) < 128)
          return true;
    return false;
  }

  static inline std::unique_ptr<QApplication> App;
  std::unique_ptr<TForm1> Form;
};

TEST_F(Form1Test, HasCaptionSizeAndButtons) {
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Duospread"));
  EXPECT_EQ(Form->size(), QSize(692, 528));
  const struct {
    const char* Name;
    const char* Caption;
    QRect Geometry;
  } Expected[] = {
      {"Button1", "&Load...", QRect(8, 13, 75, 25)},
      {"Button2", "< &Prior Page", QRect(104, 13, 75, 25)},
      {"Button3", "&Next Page >", QRect(192, 13, 75, 25)},
  };
  for (const auto& Button : Expected) {
    SCOPED_TRACE(Button.Name);
    const auto* Widget = Form->findChild<QPushButton*>(QString::fromLatin1(Button.Name));
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->text(), QString::fromLatin1(Button.Caption));
    EXPECT_EQ(Widget->geometry(), Button.Geometry);
  }
}

TEST_F(Form1Test, EditorFillsTheWindowBelowTheButtons) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->geometry(), QRect(0, 39, 692, 489));
  Form->resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(Editor()->geometry(), QRect(0, 39, 800, 561));
}

TEST_F(Form1Test, PageButtonsGiveTheEditorFocus) {
  Form->activateWindow();
  QApplication::processEvents();
  for (const char* Name : {"Button2", "Button3"}) {
    SCOPED_TRACE(Name);
    auto* Button = Form->findChild<QPushButton*>(QString::fromLatin1(Name));
    Button->setFocus();
    Button->click();
    EXPECT_EQ(QApplication::focusWidget(), Editor());
  }
}

// Two pages fill the editor side by side, each with its text; the next page glides in.
TEST_F(Form1Test, ShowsTwoPagesSideBySideAndGlidesToTheNext) {
  Form->LoadFile(QStringLiteral("tests/fixtures/pages/letter.rtf"));
  QApplication::processEvents();
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("letter.rtf \u2014 Duospread"));
  ASSERT_EQ(Pages().PageCount(), 4);
  const int32_t a = (Pages().ClientWidth - 45) / 2;
  EXPECT_EQ(Pages().GetPageClientRect(1).Left, 15);
  EXPECT_EQ(Pages().GetPageClientRect(2).Left, a + 30);
  EXPECT_EQ(Pages().GetPageClientRect(1).Width(), a);
  const QImage Shown = View().viewport()->grab().toImage();
  for (const int PageNo : {1, 2}) {
    SCOPED_TRACE(PageNo);
    const quire::TRect Page = Pages().GetPageClientRect(PageNo);
    // White paper with a silver frame, the text inside the margins.
    EXPECT_EQ(Shown.pixel(Page.Left + 3, Page.Top + 3), qRgb(255, 255, 255));
    EXPECT_EQ(Shown.pixel(Page.Left, Page.Top + 100), qRgb(192, 192, 192));
    EXPECT_TRUE(HasInk(Shown, {Page.Left + a / 8, Page.Top + Page.Height() / 8, Page.Right - a / 20,
                               Page.Bottom - Page.Height() / 8}));
    EXPECT_FALSE(HasInk(Shown, {Page.Left, Page.Top, Page.Left + a / 20, Page.Bottom}));
  }
  // The gap between the pages is the white around them.
  EXPECT_EQ(Shown.pixel(a + 22, 200), qRgb(255, 255, 255));

  Form->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
  EXPECT_TRUE(Form->Row().Gliding());
  FinishGlide();
  EXPECT_EQ(Pages().CurrentPage(), 2);
  EXPECT_EQ(Pages().HScrollPos(), a + 15);
  EXPECT_EQ(QApplication::focusWidget(), Editor());
}

// A file that cannot be read is named in a message, and the window stays as it was; a file
// dropped onto the window opens.
TEST_F(Form1Test, OpensDroppedFilesAndKeepsTheWindowForUnreadableOnes) {
  CloseNextModal();
  Form->LoadFile(QStringLiteral("/nonexistent/report.rtf"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Duospread"));
  EXPECT_EQ(Pages().PageCount(), 1);

  QMimeData Data;
  Data.setUrls({QUrl::fromLocalFile(QStringLiteral("tests/fixtures/pages/letter.rtf"))});
  const QPointF At(100, 100);
  QDragEnterEvent Enter(At.toPoint(), Qt::CopyAction, &Data, Qt::LeftButton, {});
  QApplication::sendEvent(Form.get(), &Enter);
  EXPECT_TRUE(Enter.isAccepted());
  QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
  QApplication::sendEvent(Form.get(), &Drop);
  EXPECT_EQ(Pages().PageCount(), 4);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("letter.rtf \u2014 Duospread"));
}

// Cancelling the open dialog changes nothing but gives the editor the focus.
TEST_F(Form1Test, CancellingTheOpenDialogChangesNothing) {
  Form->LoadFile(QStringLiteral("tests/fixtures/pages/letter.rtf"));
  Form->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
  FinishGlide();
  const int32_t Pos = Pages().HScrollPos();
  Form->activateWindow();
  CloseNextModal();
  Form->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  EXPECT_EQ(Pages().PageCount(), 4);
  EXPECT_EQ(Pages().CurrentPage(), 2);
  EXPECT_EQ(Pages().HScrollPos(), Pos);
  // The window may wait to be active again; the editor is its focus.
  EXPECT_EQ(Form->focusWidget(), Editor());
}

} // namespace
