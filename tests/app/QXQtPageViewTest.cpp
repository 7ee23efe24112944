// The Qt widget of the page view: it opens a file and paints its pages in a column on the
// colour around them, turns pages with the page buttons' calls and the page keys, places the
// caret where a page is clicked, scrolls with the wheel and its bar, and keeps the document it
// shows when a file is no document.
#include "platform/QXQtPageView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

#include "platform/QXQtPlatform.h"

namespace {

class QXQtPageViewTest : public testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance())
      App = std::make_unique<QApplication>(argc, argv);
    quire::InstallQtPlatform();
  }

  static void Key(QWidget* Widget, int Code, Qt::KeyboardModifiers Modifiers = {}) {
    QKeyEvent Event(QEvent::KeyPress, Code, Modifiers);
    QApplication::sendEvent(Widget, &Event);
  }

  static void Click(QWidget* Widget, QPointF At) {
    const QPointF Global = Widget->mapToGlobal(At);
    QMouseEvent Press(QEvent::MouseButtonPress, At, Global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(Widget, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, At, Global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(Widget, &Release);
  }

  int argc = 1;
  char Name[8] = "test";
  char* argv[1] = {Name};
  std::unique_ptr<QApplication> App;
};

TEST_F(QXQtPageViewTest, ShowsTurnsAndScrollsPages) {
  quire::TQXQtPageView View;
  View.resize(600, 500);
  View.show();
  QString Reason, EndedEarly;
  ASSERT_TRUE(View.Load(QStringLiteral("tests/fixtures/pages/letter.rtf"), Reason, EndedEarly))
      << Reason.toStdString();
  quire::TPQuireEdit& Pages = View.Pages();
  ASSERT_EQ(Pages.PageCount(), 4);
  EXPECT_EQ(Pages.CurrentPage(), 1);
  QApplication::processEvents();
  const QImage First = View.viewport()->grab().toImage();
  // The page is white paper framed on the colour around it, with text inside.
  const quire::TRect Page = Pages.GetPageClientRect(1);
  EXPECT_EQ(First.pixel(Page.Left + 5, Page.Top + 5), qRgb(255, 255, 255));
  EXPECT_NE(First.pixel(Page.Left - 3, Page.Top + 5), qRgb(255, 255, 255));
  EXPECT_GT(View.verticalScrollBar()->maximum(), 0);

  View.NextPage();
  EXPECT_EQ(Pages.CurrentPage(), 2);
  EXPECT_EQ(View.verticalScrollBar()->value(), Pages.VScrollPos());
  EXPECT_LE(Pages.GetPageClientRect(2).Top, 10);
  View.PriorPage();
  EXPECT_EQ(Pages.CurrentPage(), 1);
  Key(&View, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Pages.CurrentPage(), 4);
  // The page keys run after the key, from the widget's queue.
  Key(&View, Qt::Key_PageUp, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Pages.CurrentPage(), 3);
  // A click on a page puts the caret there, and the caret shows on that page.
  View.PriorPage();
  EXPECT_EQ(Pages.CurrentPage(), 2);
  // Page 3's top comes into view below page 2's end.
  Pages.SetVScrollPos(Pages.GetScrollPosAtPageNo(3, quire::pqxppTop) - 30);
  const quire::TRect Third = Pages.GetPageClientRect(3);
  ASSERT_LT(Third.Top + 150, View.viewport()->height());
  Click(View.viewport(), QPoint(Third.Left + Third.Width() / 2, Third.Top + 150));
  EXPECT_EQ(Pages.CurrentPage(), 3);
  EXPECT_TRUE(View.Host().CaretVisible());
  EXPECT_TRUE(Third.Contains({View.Host().CaretRect().Left, View.Host().CaretRect().Top}));

  const int Before = Pages.VScrollPos();
  const QPointF At(100, 100);
  // A touchpad's small turns scroll once they make a notch of 120.
  for (int Turn = 1; Turn <= 3; ++Turn) {
    QWheelEvent Wheel(At, View.viewport()->mapToGlobal(At), {}, {0, -40}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View.viewport(), &Wheel);
    EXPECT_EQ(Pages.VScrollPos() > Before, Turn == 3);
  }
  View.verticalScrollBar()->setValue(3);
  EXPECT_EQ(Pages.VScrollPos(), 3);

  EXPECT_FALSE(View.Load(QStringLiteral("/nonexistent/file.rtf"), Reason, EndedEarly));
  EXPECT_EQ(Reason, QStringLiteral("the file cannot be opened"));
  EXPECT_EQ(View.Pages().PageCount(), 4);
}

// Without a document the view shows one empty page, and turning or scrolling is harmless.
// A right-to-left document has its vertical bar on the left, unless the view property keeps
// it on the right; the horizontal bar still runs left to right.
TEST_F(QXQtPageViewTest, ARightToLeftDocumentHasItsBarOnTheLeft) {
  quire::TQXQtPageView View;
  View.resize(400, 300);
  View.SetOnNewPages(
      [](quire::TPQuireEdit& Pages) { Pages.QuireEdit().SetBiDiMode(quire::qxbdRightToLeft); });
  View.show();
  QString Reason, EndedEarly;
  ASSERT_TRUE(View.Load(QStringLiteral("tests/fixtures/pages/letter.rtf"), Reason, EndedEarly))
      << Reason.toStdString();
  QApplication::processEvents();
  const auto BarLeftOfPages = [&] {
    return View.verticalScrollBar()->geometry().right() < View.viewport()->geometry().left();
  };
  EXPECT_TRUE(View.verticalScrollBar()->isVisible());
  EXPECT_TRUE(BarLeftOfPages());
  EXPECT_EQ(View.horizontalScrollBar()->layoutDirection(), Qt::LeftToRight);
  View.Pages().ViewProperty().AutoVScrollBarPosition = false;
  View.resize(420, 300);
  QApplication::processEvents();
  EXPECT_FALSE(BarLeftOfPages());
}

TEST_F(QXQtPageViewTest, AnEmptyViewIsSafe) {
  quire::TQXQtPageView View;
  View.resize(300, 200);
  View.show();
  QApplication::processEvents();
  View.NextPage();
  View.PriorPage();
  for (const int Code : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
    Key(&View, Code, Qt::ControlModifier);
  Key(&View, Qt::Key_PageDown);
  View.resize(10, 10);
  QApplication::processEvents();
  EXPECT_EQ(View.Pages().PageCount(), 1);
}

} // namespace
