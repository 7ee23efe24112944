// The side-by-side window's work on the Qt interface without a display, with the headless host
// and its manual timer: opening a generated RTF of about 500 and 2,000 A4 pages from its file to
// the first painted pair of pages (read, format, paginate, place the row, paint the editor's
// client area), median of 5 opens each in a new page editor; and one frame of the page-turning
// glide (a timer tick and the repaint of the client area with two pages in view) at the window's
// first size (692 × 528) and at 1920 × 1080, median and 99th percentile of 300 frames, turning
// forward through the middle of the 500-page document.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchDocument.h"

#include "pages/QXPQuireEdit.h"
#include "pages/QXPageRow.h"
#include "platform/QXHeadlessHost.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPlatform.h"

using namespace quire;

namespace {

// The window's editor area below its buttons, less the horizontal scroll bar.
constexpr int32_t ButtonsHeight = 39, ScrollBarHeight = 16;

double MicrosSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
      .count();
}

// A page editor as the window sets it up, over the Qt interface, with its row.
struct TWindow {
  TQXHeadlessHost Host;
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  TPQuireEdit Pages{&Host};
  TPQXPageRow Row{Host};
  QImage Client;

  TWindow(int32_t Width, int32_t Height)
      : Client(Width, Height - ButtonsHeight - ScrollBarHeight,
               QImage::Format_ARGB32_Premultiplied) {
    Pages.SetGraphicInterface(std::make_shared<TQXQtGraphicInterface>());
    Pages.SetFormatCanvas(Measuring.get());
    Row.Attach(Pages);
  }
  ~TWindow() { Pages.SetFormatCanvas(nullptr); }

  // As the window opens a file: read, sized, formatted, on page 1, the row turned to it.
  void Open(const QString& FileName) {
    QString Reason, EndedEarly;
    ReadIntoPages(Pages, FileName, Reason, EndedEarly);
    Pages.Resize(Client.width(), Client.height());
    Pages.Format();
    Pages.SetCurPage(1);
    Host.RunPosted();
    Row.Loaded();
  }
  void Paint() {
    Client.fill(Qt::white);
    const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Client);
    Pages.PaintView(Canvas.get(), {0, 0, Client.width(), Client.height()});
  }
};

// A generated RTF file of about Wanted pages of the page editor: the generator's pages are not
// the page editor's, so it is measured once and made again at the size that gives them.
QString WriteDocument(int Wanted, const QString& FileName) {
  std::string Rtf = bench::MakeRTFDocument(Wanted);
  {
    TWindow Probe(692, 528);
    Probe.Pages.LoadRTF(Rtf, "");
    Probe.Pages.Format();
    Rtf = bench::MakeRTFDocument(Wanted * Wanted / std::max(Probe.Pages.PageCount(), 1));
  }
  QFile File(FileName);
  File.open(QIODevice::WriteOnly);
  File.write(Rtf.data(), static_cast<qint64>(Rtf.size()));
  return FileName;
}

void MeasureOpen(int Wanted) {
  const QString FileName = WriteDocument(
      Wanted, QDir::temp().filePath(QStringLiteral("bench-page-row-%1.rtf").arg(Wanted)));
  std::vector<double> Millis;
  int PageCount = 0;
  for (int i = 0; i < 5; ++i) {
    TWindow Window(692, 528);
    const auto Start = std::chrono::steady_clock::now();
    Window.Open(FileName);
    Window.Paint();
    Millis.push_back(MicrosSince(Start) / 1000);
    PageCount = Window.Pages.PageCount();
  }
  std::printf("opening %d pages to the first painted pair: median %.0f ms%s\n", PageCount,
              bench::Median(Millis), Wanted == 500 ? " (goal: under 1000 ms)" : "");
  QFile::remove(FileName);
}

void MeasureFrames(const QString& FileName, int32_t Width, int32_t Height) {
  TWindow Window(Width, Height);
  Window.Open(FileName);
  const int Middle = Window.Pages.PageCount() / 2;
  Window.Pages.SetCurPage(Middle);
  Window.Row.Loaded();
  std::vector<double> Micros;
  while (Micros.size() < 300) {
    Window.Row.NextPage();
    while (Window.Row.Gliding()) {
      const auto Start = std::chrono::steady_clock::now();
      Window.Row.Timer1Timer();
      Window.Paint();
      Micros.push_back(MicrosSince(Start));
    }
  }
  std::printf("a frame of the glide at %d x %d (pages %d to %d): median %.0f us, 99th "
              "percentile %.0f us (a timer tick is 50000 us)\n",
              Width, Height, Middle, Window.Pages.CurrentPage(), bench::Median(Micros),
              bench::Percentile(Micros, 0.99));
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  InstallQtPlatform();
  MeasureOpen(500);
  MeasureOpen(2000);
  const QString FileName =
      WriteDocument(500, QDir::temp().filePath(QStringLiteral("bench-page-row-frames.rtf")));
  MeasureFrames(FileName, 692, 528);
  MeasureFrames(FileName, 1920, 1080);
  QFile::remove(FileName);
  return 0;
}
