// Painting a formatted document on the Qt interface, checked by its pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "layout/QXPlainFormattedData.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

bool IsRed(QRgb Pixel) {
  return qRed(Pixel) > 160 && qGreen(Pixel) < 120 && qBlue(Pixel) < 120;
}

// The columns of the image that hold a pixel Test accepts, as [first, last] or {-1, -1}.
std::pair<int, int> Columns(const QImage& Image, bool (*Test)(QRgb)) {
  std::pair<int, int> Span{-1, -1};
  for (int X = 0; X < Image.width(); ++X)
    for (int Y = 0; Y < Image.height(); ++Y)
      if (Test(Image.pixel(X, Y))) {
        Span.first = Span.first < 0 ? X : Span.first;
        Span.second = X;
        break;
      }
  return Span;
}

// A red run between black words lies inside its drawing item's box, and only there; drawn at
// 200 %, it lies in the box scaled by two.
TEST(QtPainting, AColouredRunLiesWhereItsDrawingItemSays) {
  auto GI = std::make_shared<TQXQtGraphicInterface>();
  TQXStyle Sheet;
  Sheet.GraphicInterface = GI;
  Sheet.TextStyles.Clear();
  Sheet.TextStyles.AddFont(u"Liberation Sans", 12, 0x000000, clNone, {});
  Sheet.TextStyles.AddFont(u"Liberation Sans", 12, clRed, clNone, {});
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  TQXPlainFormattedData Doc(&Sheet);
  Doc.FormatCanvas = Measuring.get();
  Doc.AreaWidth = 400;
  Doc.AddNL(u"black ", 0, 0);
  Doc.AddNL(u"RED", 1, -1);
  Doc.AddNL(u" black", 0, -1);
  Doc.Format();
  const TQXDrawLineInfo& Red = Doc.DrawItems[1];
  for (const int Zoom : {1, 2}) {
    SCOPED_TRACE(Zoom);
    QImage Image(400 * Zoom, 40 * Zoom, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
      std::unique_ptr<TQXCanvas> Canvas = CreateImageCanvas(Image);
      GI->SetGraphicsMode(Canvas.get(), true);
      GI->SetWorldTransform(Canvas.get(), TQXXForm{float(Zoom), 0, 0, float(Zoom), 0, 0});
      Doc.PaintTo(Canvas.get(), {});
    }
    const auto [First, Last] = Columns(Image, IsRed);
    ASSERT_GE(First, 0);
    EXPECT_GE(First, Red.Left * Zoom);
    EXPECT_LT(Last, Red.Right() * Zoom);
    // The red ink fills most of its box: it is the run, not a stray pixel.
    EXPECT_GT(Last - First, Red.Width * Zoom / 2);
  }
}

} // namespace
