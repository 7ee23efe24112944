// The Qt widget of a document view: it opens a file, paints the document where its lines are,
// scrolls with the wheel and its bar, and keeps the document it shows when a file is no
// document.
#include "platform/QXQtView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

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

  // The pixels that are not white in a rectangle of the viewport's picture.
  static int Ink(const QImage& Image, const QRect& R) {
    int Count = 0;
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
      for (int X = R.left(); X <= R.right(); ++X)
        Count += Image.pixel(X, Y) != qRgb(255, 255, 255) ? 1 : 0;
    return Count;
  }

  const QString Document = QDir::temp().filePath(QStringLiteral("quire-view-test.rtf"));
  const QString NotADocument = QDir::temp().filePath(QStringLiteral("quire-view-test.txt"));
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

} // namespace
