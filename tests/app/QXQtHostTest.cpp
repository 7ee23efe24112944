// The Qt host's caret: kept by the host and drawn by the widget's paint event where it stands.
#include "platform/QXQtHost.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <memory>

namespace {

using quire::TQXQtHost;
using quire::TRect;

class QXQtHostTest : public testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance())
      App = std::make_unique<QApplication>(argc, argv);
  }

  // The pixels the caret turns black on a white image.
  static int InkedPixels(const TQXQtHost& Host, TRect& Inked) {
    QImage Image(20, 20, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
      QPainter Painter(&Image);
      Host.PaintCaret(Painter);
    }
    int Count = 0;
    Inked = {20, 20, 0, 0};
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X)
        if (Image.pixel(X, Y) == qRgb(0, 0, 0)) {
          ++Count;
          Inked = {std::min(Inked.Left, X), std::min(Inked.Top, Y), std::max(Inked.Right, X + 1),
                   std::max(Inked.Bottom, Y + 1)};
        }
    return Count;
  }

  int argc = 1;
  char Name[8] = "test";
  char* argv[1] = {Name};
  std::unique_ptr<QApplication> App;
};

TEST_F(QXQtHostTest, TheCaretIsDrawnWhereItStandsWhileItShows) {
  QWidget Widget;
  TQXQtHost Host(Widget);
  Host.CreateCaret(2, 10);
  Host.SetCaretPos(5, 3);
  TRect Inked;
  EXPECT_EQ(InkedPixels(Host, Inked), 0); // made hidden
  Host.ShowCaret();
  Host.SetCaretBlinkTime(500);
  EXPECT_TRUE(Host.CaretVisible());
  EXPECT_EQ(InkedPixels(Host, Inked), 20);
  EXPECT_EQ(Inked, (TRect{5, 3, 7, 13}));
  Host.SetCaretPos(8, 1);
  EXPECT_EQ(InkedPixels(Host, Inked), 20);
  EXPECT_EQ(Inked, (TRect{8, 1, 10, 11}));
  Host.HideCaret();
  EXPECT_EQ(InkedPixels(Host, Inked), 0);
  Host.DestroyCaret();
  Host.ShowCaret(); // no caret to show
  EXPECT_FALSE(Host.CaretVisible());
}

// The bars of the scroll area whose viewport hosts the document take the engine's ranges: the
// last position is where the last page starts.
TEST_F(QXQtHostTest, ScrollBarsTakeTheEnginesRanges) {
  QAbstractScrollArea Area;
  TQXQtHost Host(*Area.viewport());
  Host.SetScrollBar(quire::qxsbVertical, 100, 20, 5, true);
  const QScrollBar& Vertical = *Area.verticalScrollBar();
  EXPECT_EQ(Vertical.maximum(), 81);
  EXPECT_EQ(Vertical.pageStep(), 20);
  EXPECT_EQ(Vertical.value(), 5);
  EXPECT_TRUE(Vertical.isEnabled());
  Host.SetScrollBar(quire::qxsbHorizontal, 1, 2, 0, false);
  EXPECT_EQ(Area.horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(Area.horizontalScrollBar()->isEnabled());
  // A widget that is no scroll area's has no bars to set.
  QWidget Plain;
  TQXQtHost PlainHost(Plain);
  PlainHost.SetScrollBar(quire::qxsbVertical, 100, 20, 5, true);
}

// The preview's pointers are magnifiers drawn for the purpose, the plus telling them apart;
// the engine's other shapes are Qt's own.
TEST_F(QXQtHostTest, TheZoomPointersAreMagnifiers) {
  QWidget Widget;
  TQXQtHost Host(Widget);
  const auto Ink = [&](int Cursor) {
    Host.SetCursor(Cursor);
    const QImage Image = Widget.cursor().pixmap().toImage();
    int Dark = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X)
        Dark += qAlpha(Image.pixel(X, Y)) > 128 && qGray(Image.pixel(X, Y)) < 64;
    return Dark;
  };
  const int In = Ink(quire::crZoomIn), Out = Ink(quire::crZoomOut);
  EXPECT_GT(Out, 0);
  EXPECT_GT(In, Out);
  EXPECT_EQ(Widget.cursor().hotSpot(), QPoint(10, 10));
  Host.SetCursor(quire::crIBeam);
  EXPECT_EQ(Widget.cursor().shape(), Qt::IBeamCursor);
}

} // namespace
