// Painting pages of a generated RTF read into the page editor, on the Qt interface without a
// display, the document made long enough for a little over 2,000 pages: one page at 100 % (A4,
// 794 pixels wide) on page 1 and on page 2,000, median and 99th percentile of 200 paints each
// after one unmeasured paint, and how the medians compare; then two facing pages at 41 % side
// by side (what a 692-pixel-wide window gives two pages), whose 99th percentile must stay
// within a 50 ms timer tick.

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchDocument.h"

#include "pages/QXPQuireEdit.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPlatform.h"

using namespace quire;

namespace {

constexpr int Paints = 200;

struct TFigures {
  double Median = 0, P99 = 0;
};

// Paint's microseconds, Paints times after once unmeasured, into Image cleared to white first.
TFigures Measure(QImage& Image, const std::function<void(TQXCanvas*)>& Paint) {
  std::vector<double> Micros;
  for (int i = -1; i < Paints; ++i) {
    Image.fill(Qt::white);
    const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
    const auto Start = std::chrono::steady_clock::now();
    Paint(Canvas.get());
    const double Elapsed =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count();
    if (i >= 0)
      Micros.push_back(Elapsed);
  }
  return {bench::Median(Micros), bench::Percentile(Micros, 0.99)};
}

void PaintPageAt(TPQuireEdit& Pages, int PageNo, TQXCanvas* Canvas, TPoint Origin, float Scale) {
  TPQXPagePaint Paint;
  Paint.PageNo = PageNo;
  Paint.Canvas = Canvas;
  Paint.Origin = Origin;
  Paint.ScaleX = Paint.ScaleY = Scale;
  Pages.PaintPage(Paint);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  InstallQtPlatform();
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  TPQuireEdit Pages;
  Pages.SetGraphicInterface(std::make_shared<TQXQtGraphicInterface>());
  Pages.SetFormatCanvas(Measuring.get());
  // The generator's pages are not the page editor's: read once, then as much more as makes
  // the pages asked for.
  constexpr int Target = 2010, Measured = 2000;
  Pages.LoadRTF(bench::MakeRTFDocument(Target), "");
  Pages.Format();
  Pages.LoadRTF(bench::MakeRTFDocument(Target * Target / std::max(Pages.PageCount(), 1)), "");
  Pages.Format();
  const int Last = std::min(Measured, Pages.PageCount());
  const TQXPageGeometry& Page = Pages.Page();
  QImage Full(Page.PageWidth, Page.PageHeight, QImage::Format_ARGB32_Premultiplied);
  const TFigures First = Measure(Full, [&](TQXCanvas* C) { PaintPageAt(Pages, 1, C, {}, 1); });
  const TFigures End = Measure(Full, [&](TQXCanvas* C) { PaintPageAt(Pages, Last, C, {}, 1); });
  std::printf("%d pages: one page at 100 %%: page 1 median %.0f us, 99th percentile %.0f us; "
              "page %d median %.0f us, 99th percentile %.0f us; larger median over smaller "
              "%.2f\n",
              Pages.PageCount(), First.Median, First.P99, Last, End.Median, End.P99,
              std::max(First.Median, End.Median) / std::min(First.Median, End.Median));
  // Two pages at 41 % with a gap of 10 between them.
  constexpr float Scale = 0.41f;
  const int PageWidth = static_cast<int>(Page.PageWidth * Scale + 0.5f);
  QImage Two(2 * PageWidth + 10, static_cast<int>(Page.PageHeight * Scale + 0.5f),
             QImage::Format_ARGB32_Premultiplied);
  const int Middle = Last / 2;
  const TFigures Spread = Measure(Two, [&](TQXCanvas* C) {
    PaintPageAt(Pages, Middle, C, {0, 0}, Scale);
    PaintPageAt(Pages, Middle + 1, C, {PageWidth + 10, 0}, Scale);
  });
  std::printf("two pages at 41 %% (pages %d and %d): median %.0f us, 99th percentile %.0f us "
              "(a timer tick is 50000 us)\n",
              Middle, Middle + 1, Spread.Median, Spread.P99);
  Pages.SetFormatCanvas(nullptr);
  return 0;
}
