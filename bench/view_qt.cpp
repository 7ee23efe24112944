// The document view on the Qt interface, without a display: opening a generated RTF of 10 and
// of 2,000 pages into a view 800 × 1000 pixels and showing its first screen (the load, the
// format and the first paint; the view made and freed outside the clock), as the time per
// page, median of five; then scrolling one screen down and painting it at the start, middle
// and end of each document, median and 99th percentile of 50, and how the medians compare.

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchDocument.h"

#include "base/QXUnits.h"
#include "editing/QXQuire.h"
#include "platform/QXHeadlessHost.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtPlatform.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

constexpr int Width = 800, Height = 1000;
constexpr int Opens = 5, Scrolls = 50;

double Microseconds(const std::function<void()>& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
      .count();
}

// A view of the window's size over its own style sheet, reading as the program does, painting
// into Image.
struct TBenchView {
  TBenchView() {
    View.SetStyle(&Sheet);
    View.SetFormatCanvas(Measure.get());
    View.Resize(Width, Height);
    TQXRTFReaderProperties& Import = View.RTFReadProperties();
    Import.TextStyleMode = Import.ParaStyleMode = qxrsAddIfNeeded;
    Import.ReadDocParameters = true;
    Image.fill(Qt::white);
  }
  void Paint() { View.Paint(Canvas.get(), {0, 0, Width, Height}); }

  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Measure = CreateMeasuringCanvas(96);
  TQXHeadlessHost Host;
  TCustomQuire View{&Host};
  QImage Image{Width, Height, QImage::Format_ARGB32_Premultiplied};
  std::unique_ptr<TQXCanvas> Canvas = CreateImageCanvas(Image);
};

// One screen down from the start, the middle and the end (a screen above it) of the document,
// painted: the medians, printed with their 99th percentiles.
std::vector<double> ScrollMedians(TBenchView& Bench, int Pages) {
  TCustomQuire& View = Bench.View;
  const int32_t Page = View.ClientHeight() / View.SmallStep();
  const int32_t Last = std::max(View.YSize() - 2 * Page, 0);
  std::vector<double> Medians;
  for (const auto& [Name, From] :
       {std::pair<const char*, int32_t>{"start", 0}, {"middle", Last / 2}, {"end", Last}}) {
    std::vector<double> Times;
    for (int i = 0; i < Scrolls; ++i) {
      View.SetVPos(From, false);
      Times.push_back(Microseconds([&] {
        View.VScroll(qxscPageDown);
        Bench.Paint();
      }));
    }
    Medians.push_back(bench::Median(Times));
    std::printf("%d pages, %s: a screen down and painted, median %.0f us (99th percentile %.0f)\n",
                Pages, Name, Medians.back(), bench::Percentile(Times, 0.99));
  }
  return Medians;
}

} // namespace

int main(int argc, char* argv[]) {
  QGuiApplication App(argc, argv);
  InstallQtPlatform();
  StylePixelsPerInch = 96;
  std::vector<double> All;
  for (const int Pages : {10, 2000}) {
    const std::string Rtf = bench::MakeRTFDocument(Pages);
    std::vector<double> OpenTimes;
    std::unique_ptr<TBenchView> Bench;
    for (int i = 0; i < Opens; ++i) {
      Bench = std::make_unique<TBenchView>();
      OpenTimes.push_back(Microseconds([&] {
        Bench->View.LoadRTF(Rtf);
        Bench->View.Format();
        Bench->Paint();
      }));
    }
    std::printf("%d pages: opened and the first screen shown in %.1f ms, %.1f us a page\n", Pages,
                bench::Median(OpenTimes) / 1000, bench::Median(OpenTimes) / Pages);
    const std::vector<double> Medians = ScrollMedians(*Bench, Pages);
    const auto [Low, High] = std::minmax_element(Medians.begin(), Medians.end());
    std::printf("%d pages: largest scrolling median / smallest: %.2f x\n", Pages, *High / *Low);
    All.insert(All.end(), Medians.begin(), Medians.end());
  }
  const auto [Low, High] = std::minmax_element(All.begin(), All.end());
  std::printf("both documents: largest scrolling median / smallest: %.2f x\n", *High / *Low);
  return 0;
}
