// Memory: the formatting benchmark's document of about
// 2,000,000 characters, loaded and formatted on the Qt graphic interface, against
// QTextDocument holding and laying out the same paragraphs and runs: each side runs in a child
// process of its own, which reports its peak resident size. Both start from the same floor, a
// child that starts Qt and measures text in the benchmark's font (Qt's font system alone takes
// several megabytes); the ratio compares what each side's document adds to it. Then the bytes
// each text item, drawing item and style takes on the heap (a million of each, on the headless
// interface).

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "FormatBenchDocument.h"
#include "QtBenchDocument.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

using namespace quire;

namespace {

constexpr size_t Characters = 2'000'000;
constexpr int Million = 1'000'000;

// The peak resident size of this process, in kilobytes.
long PeakKilobytes() {
  std::ifstream Status("/proc/self/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("VmHWM:", 0) == 0)
      return std::stol(Line.substr(6));
  return -1;
}

// The heap bytes in use.
size_t HeapBytes() {
  return mallinfo2().uordblks;
}

// Runs Work in a child process with a QGuiApplication and returns the child's peak resident
// size in kilobytes.
long PeakOfChild(const std::function<void()>& Work) {
  std::fflush(stdout);
  int Pipe[2];
  if (pipe(Pipe) != 0)
    return -1;
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    int argc = 1;
    char Name[] = "memory_qt";
    char* argv[] = {Name, nullptr};
    QGuiApplication App(argc, argv);
    Work();
    std::fflush(stdout);
    const long Peak = PeakKilobytes();
    (void)!write(Pipe[1], &Peak, sizeof Peak);
    _exit(0);
  }
  close(Pipe[1]);
  long Peak = -1;
  (void)!read(Pipe[0], &Peak, sizeof Peak);
  close(Pipe[0]);
  waitpid(Child, nullptr, 0);
  return Peak;
}

void FontsOnly() {
  std::printf("floor: a text measured %.0f pixels wide\n",
              QFontMetricsF(bench::QtFont()).horizontalAdvance(QStringLiteral("floor")));
}

void QuireDocument() {
  const bench::TQtFormattedDocument Formatted(Characters);
  const TQXPlainFormattedData& Doc = Formatted.Doc;
  std::printf("quire: %d items, %d drawing items, height %d\n", Doc.ItemCount(),
              Doc.DrawItems.Count(), Doc.DocumentHeight);
}

void QtDocument() {
  // The same paragraphs and runs, taken from an engine document that is gone before the layout,
  // so that only QTextDocument's own memory stays.
  auto QtDoc = std::make_unique<QTextDocument>();
  {
    TQXStyle Sheet;
    bench::SetUpSheet(Sheet);
    TCustomQXData Doc(&Sheet);
    bench::Fill(Doc, Characters);
    bench::FillQtDocument(*QtDoc, Doc, bench::QtFont());
  }
  QtDoc->setDocumentMargin(0);
  QtDoc->setTextWidth(bench::TextWidthPx);
  std::printf("qt: %d blocks, height %.0f\n", QtDoc->blockCount(),
              QtDoc->documentLayout()->documentSize().height());
}

// The heap bytes Add takes for each of a million objects.
double BytesEach(const std::function<void()>& Add) {
  const size_t Before = HeapBytes();
  Add();
  return static_cast<double>(HeapBytes() - Before) / Million;
}

void BytesPerObject() {
  auto GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  Sheet.GraphicInterface = GI;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Doc(&Sheet);
  Doc.FormatCanvas = Canvas.get();
  const double Item = BytesEach([&] {
    for (int i = 0; i < Million; ++i)
      Doc.AddNL(u"a", 0, 0);
  });
  const double DrawingItem = BytesEach([&] { Doc.Format(); });
  TQXStyle Styles;
  const double TextStyle = BytesEach([&] {
    for (int i = 0; i < Million; ++i)
      Styles.TextStyles.Add();
  });
  const double ParaStyle = BytesEach([&] {
    for (int i = 0; i < Million; ++i)
      Styles.ParaStyles.Add();
  });
  std::printf("heap bytes each: one-character paragraph %.0f, its drawing item %.0f, text style "
              "%.0f, paragraph style %.0f\n",
              Item, DrawingItem, TextStyle, ParaStyle);
}

} // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const long Floor = PeakOfChild(FontsOnly);
  const long QuirePeak = PeakOfChild(QuireDocument);
  const long QtPeak = PeakOfChild(QtDocument);
  std::printf("characters: %zu\n", Characters);
  std::printf("peak resident size: floor %ld KB, quire %ld KB, qt %ld KB\n", Floor, QuirePeak,
              QtPeak);
  std::printf("above the floor: quire %ld KB, qt %ld KB, ratio (quire / qt) %.2f\n",
              QuirePeak - Floor, QtPeak - Floor,
              static_cast<double>(QuirePeak - Floor) / static_cast<double>(QtPeak - Floor));
  BytesPerObject(); // last: the children must not start from its heap
  return 0;
}
