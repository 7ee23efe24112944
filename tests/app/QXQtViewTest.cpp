// The Qt widget of a document view: it opens a file, paints the document where its lines are,
// scrolls with the wheel and its bar, and keeps the document it shows when a file is no
// document.
#include "platform/QXQtView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/QXQtPlatform.h"

namespace {

class QXQtViewTest : public testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance())
      App = std::make_unique<QApplication>(argc, argv);
    quire::InstallQtPlatform();
    // Sixty paragraphs of text, far taller than the window.
    QByteArray RTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < 60; ++i)
      RTF += "Paragraph " + QByteArray::number(i) + " of the document\\par ";
    Write(Document, RTF + "}");
    Write(NotADocument, "plain text");
  }
  void TearDown() override {
    QFile::remove(Document);
    QFile::remove(NotADocument);
  }

  static void Write(const QString& Name, const QByteArray& Bytes) {
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
  }

  // A mouse event of Type at a point of Widget, with Buttons held after it.
  static void Mouse(QWidget* Widget, QEvent::Type Type, Qt::MouseButton Button, QPointF At,
                    Qt::MouseButtons Buttons = {}) {
    if (Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick)
      Buttons |= Button;
    QMouseEvent Event(Type, At, Widget->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Event);
  }

  // The pixels that are not white in a rectangle of the viewport's picture.
  static int Ink(const QImage& Image, const QRect& R) {
    int Count = 0;
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
      for (int X = R.left(); X <= R.right(); ++X)
        Count += Image.pixel(X, Y) != qRgb(255, 255, 255) ? 1 : 0;
    return Count;
  }

  // Files of this test alone: the tests of this fixture may run at the same time.
  static QString TestFile(const char* Extension) {
    const char* Test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return QDir::temp().filePath(QStringLiteral("quire-view-%1-%2.%3")
                                     .arg(Test)
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(Extension));
  }

  const QString Document = TestFile("rtf");
  const QString NotADocument = TestFile("txt");
  int argc = 1;
  char Name[8] = "test";
  char* argv[1] = {Name};
  std::unique_ptr<QApplication> App;
};

TEST_F(QXQtViewTest, OpensPaintsAndScrollsADocument) {
  quire::TQXQtView View;
  View.resize(400, 300);
  View.show();
  QString Reason;
  ASSERT_TRUE(View.Load(Document, Reason)) << Reason.toStdString();
  QApplication::processEvents();
  const QImage First = View.viewport()->grab().toImage();
  // The first line's text stands between the margins at the top; the strip above it is blank.
  EXPECT_GT(Ink(First, {5, 5, 150, 14}), 20);
  EXPECT_EQ(Ink(First, {0, 0, 300, 4}), 0);
  EXPECT_GT(View.verticalScrollBar()->maximum(), 0);

  // A wheel notch towards the user scrolls down; the bar follows.
  const QPointF At(100, 100);
  QWheelEvent Wheel(At, View.viewport()->mapToGlobal(At), {}, {0, -120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View.viewport(), &Wheel);
  EXPECT_GT(View.View().VPos(), 0);
  EXPECT_EQ(View.verticalScrollBar()->value(), View.View().VPos());
  // Dragging the bar moves the view.
  View.verticalScrollBar()->setValue(20);
  EXPECT_EQ(View.View().VPos(), 20);
  QApplication::processEvents();
  const QImage Scrolled = View.viewport()->grab().toImage();
  EXPECT_NE(Scrolled, First);

  // A file that is no document leaves the document shown.
  const int Items = View.View().Document().ItemCount();
  EXPECT_FALSE(View.Load(NotADocument, Reason));
  EXPECT_EQ(Reason, QStringLiteral("it is not a valid QXF document"));
  EXPECT_EQ(View.View().Document().ItemCount(), Items);
  EXPECT_FALSE(View.Load(QStringLiteral("/nonexistent/file.rtf"), Reason));
  EXPECT_EQ(Reason, QStringLiteral("the file cannot be opened"));
}

// Whatever the user does to a view that shows nothing yet, or a document, leaves it whole:
// the pointer's clicks and drags, the wheel, the keys that scroll, select and copy, resizing.
TEST_F(QXQtViewTest, InputOnAnEmptyOrLoadedViewIsSafe) {
  quire::TQXQtView View;
  View.resize(300, 200);
  View.show();
  QApplication::processEvents();
  for (const bool Loaded : {false, true}) {
    SCOPED_TRACE(Loaded);
    QString Reason;
    if (Loaded) {
      ASSERT_TRUE(View.Load(Document, Reason)) << Reason.toStdString();
    }
    QWidget* Port = View.viewport();
    Mouse(Port, QEvent::MouseButtonPress, Qt::LeftButton, {20, 20});
    Mouse(Port, QEvent::MouseMove, Qt::NoButton, {250, 400}, Qt::LeftButton);
    Mouse(Port, QEvent::MouseButtonRelease, Qt::LeftButton, {250, 400});
    Mouse(Port, QEvent::MouseButtonDblClick, Qt::LeftButton, {30, 10});
    Mouse(Port, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 10});
    Mouse(Port, QEvent::MouseButtonPress, Qt::RightButton, {30, 10});
    Mouse(Port, QEvent::MouseButtonRelease, Qt::RightButton, {30, 10});
    const QPointF At(50, 50);
    QWheelEvent Wheel(At, Port->mapToGlobal(At), {}, {0, -360}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Port, &Wheel);
    for (const auto& [Key, Modifiers] :
         std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_A, Qt::ControlModifier},
             {Qt::Key_C, Qt::ControlModifier},
             {Qt::Key_Insert, Qt::ControlModifier},
             {Qt::Key_PageDown, {}},
             {Qt::Key_End, {}},
             {Qt::Key_Up, {}},
             {Qt::Key_Right, {}},
             {Qt::Key_Home, {}},
             {Qt::Key_PageUp, {}}}) {
      QKeyEvent Press(QEvent::KeyPress, Key, Modifiers);
      QApplication::sendEvent(&View, &Press);
    }
    View.resize(120, 80);
    QApplication::processEvents();
    View.resize(300, 200);
    QApplication::processEvents();
    View.View().Document().CheckInvariants();
    // Nothing but the one empty item an editor's empty document keeps for its caret.
    EXPECT_EQ(View.View().Document().ItemCount() > 1, Loaded);
  }
}

} // namespace
