// Painting a formatted document on the Qt interface, checked by its pixels.
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "layout/QXHitTester.h"
#include "layout/QXPlainFormattedData.h"
#include "layout/QXStyleFont.h"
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

// A style sheet on the Qt interface without text styles, and a document measured at 96 pixels
// per inch.
class QtPainting : public testing::Test {
protected:
  QtPainting() {
    Sheet.GraphicInterface = GI;
    Sheet.TextStyles.Clear();
    Doc.FormatCanvas = Measuring.get();
  }

  std::shared_ptr<TQXQtGraphicInterface> GI = std::make_shared<TQXQtGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  TQXPlainFormattedData Doc{&Sheet};
};

// Painted into an off-screen bitmap of part of the window, then copied there, the document
// shows exactly as painted on the window itself.
TEST_F(QtPainting, AnOffScreenBitmapShowsWhatTheWindowWould) {
  Sheet.TextStyles.AddFont(u"Liberation Sans", 12, clRed, clNone, {});
  Doc.AreaWidth = 200;
  Doc.AddNL(u"drawn off the screen first", 0, 0);
  Doc.Format();
  const TRect Part{20, 4, 180, 36};
  QImage Direct(200, 40, QImage::Format_ARGB32_Premultiplied), Copied = Direct;
  Direct.fill(Qt::white);
  Copied.fill(Qt::white);
  TQXPaintRequest Request;
  Request.ClipRect = Part;
  {
    std::unique_ptr<TQXCanvas> Canvas = CreateImageCanvas(Direct);
    GI->IntersectClipRect(Canvas.get(), Part.Left, Part.Top, Part.Right, Part.Bottom);
    GI->MoveWindowOrgAdvanced(Canvas.get(), Part.Left, Part.Top);
    Doc.PaintTo(Canvas.get(), Request);
  }
  {
    std::unique_ptr<TQXCanvas> Window = CreateImageCanvas(Copied);
    std::unique_ptr<TQXBitmap> Bitmap = GI->CreateBitmap(Part.Width(), Part.Height());
    TQXCanvas* OffScreen = GI->CreateBitmapCanvas(Window.get(), *Bitmap);
    Doc.PaintTo(OffScreen, Request);
    GI->DestroyCompatibleCanvas(OffScreen);
    GI->DrawBitmap(Window.get(), Part.Left, Part.Top, *Bitmap);
  }
  EXPECT_GT(Columns(Copied, IsRed).second, Part.Left);
  EXPECT_EQ(Copied, Direct);
}

// A red run between black words lies inside its drawing item's box, and only there; drawn at
// 200 %, it lies in the box scaled by two.
TEST_F(QtPainting, AColouredRunLiesWhereItsDrawingItemSays) {
  Sheet.TextStyles.AddFont(u"Liberation Sans", 12, 0x000000, clNone, {});
  Sheet.TextStyles.AddFont(u"Liberation Sans", 12, clRed, clNone, {});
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

// A right-to-left word is drawn in the order it is read: its last letter leftmost, as the same
// letters stored in reverse draw from the left.
TEST_F(QtPainting, RightToLeftTextIsDrawnInItsReadingOrder) {
  Sheet.TextStyles.AddFont(u"DejaVu Sans", 14, 0x000000, clNone, {});
  Doc.AddNL(u"\u05E9\u05DC\u05D5\u05DD", 0, 0);
  Doc.Format();
  QImage Word(200, 40, QImage::Format_RGB32), Expected(200, 40, QImage::Format_RGB32);
  Word.fill(Qt::white);
  Expected.fill(Qt::white);
  Doc.PaintTo(CreateImageCanvas(Word).get(), {});
  // The same letters stored in the order they are shown, drawn one by one from the left.
  const std::unique_ptr<TQXCanvas> Canvas = CreateImageCanvas(Expected);
  ApplyStyleFont(*GI, Canvas.get(), Sheet.TextStyles[0], 96, 0);
  const std::u16string Shown = u"\u05DD\u05D5\u05DC\u05E9";
  std::vector<int32_t> Dx;
  for (const char16_t c : Shown) {
    TSize Size;
    GI->GetTextExtentPoint32_W(Canvas.get(), std::u16string(1, c), Size);
    Dx.push_back(Size.cx);
  }
  GI->ExtTextOut_W(Canvas.get(), 0, 0, 0, nullptr, Shown, Dx.data());
  EXPECT_EQ(Word, Expected);
}

// A right-to-left word is hit where it is shown: its first letter at its right end, its last
// at its left end, each boundary left of the one before.
TEST_F(QtPainting, RightToLeftTextIsHitWhereItIsShown) {
  Sheet.TextStyles.AddFont(u"DejaVu Sans", 14, 0x000000, clNone, {});
  Doc.AddNL(u"\u05E9\u05DC\u05D5\u05DD", 0, 0);
  Doc.Format();
  const TQXDrawLineInfo& D = Doc.DrawItems[0];
  const std::vector<int32_t> At = TQXHitTester(Doc).Boundaries(0);
  ASSERT_EQ(At.size(), 5u);
  EXPECT_EQ(At[0], D.Right());
  EXPECT_EQ(At[4], D.Left);
  for (size_t k = 1; k < At.size(); ++k)
    EXPECT_LT(At[k], At[k - 1]);
  int No = -1, Offs = -1;
  Doc.FindDrawItemForSel(D.Right() - 1, D.Top + 2, No, Offs, true, false);
  EXPECT_EQ(Offs, 1);
  Doc.FindDrawItemForSel(D.Left + 1, D.Top + 2, No, Offs, true, false);
  EXPECT_EQ(Offs, 5);
  Doc.FindDrawItemForSel((At[1] + At[2]) / 2 + 1, D.Top + 2, No, Offs, true, false);
  EXPECT_EQ(Offs, 2);
}

} // namespace
