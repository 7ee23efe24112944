// Feeds arbitrary bytes to the formatter on the Qt platform without a display: a document read
// as the program reads it (QXF or RTF into the page editor, pictures decoded by Qt) is
// formatted with the real fonts at the program's width, at a narrow one and on a
// high-resolution formatting canvas, every line is listed with the text it shows, part of it is
// painted and hit-tested, and the page editor formats it on its own paper, cuts it into pages
// and paints them.

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/QXGraphicInterface.h"
#include "base/QXUnits.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPlatform.h"
#include "tools/QXDump.h"
#include "tools/QXDumpLines.h"

using namespace quire;

namespace {

// Qt's warnings about the odd fonts and images inputs ask for would drown the fuzzer's output.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// The application the Qt services need, on the offscreen platform whatever the environment
// says, so that a run does not depend on a display. It is never destroyed: Qt's own globals,
// made after it, would be gone before it at exit.
void StartQt() {
  qInstallMessageHandler(DropQtMessage);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int Argc = 1;
  static char Name[] = "format_fuzzer";
  static char* Argv[] = {Name, nullptr};
  static QGuiApplication* Application = new QGuiApplication(Argc, Argv);
  (void)Application;
  InstallQtPlatform();
  StylePixelsPerInch = 96;
}

// Paints the top of the document and a band of its middle into a small image, and finds what
// lies under a few points of that band.
void PaintAndHit(TQXPlainFormattedData& Document) {
  static QImage Image(200, 200, QImage::Format_ARGB32_Premultiplied);
  const int32_t Middle = Document.DocumentHeight / 2;
  for (const int32_t Top : {0, Middle}) {
    Document.ScrollTo(Top, false);
    TQXPaintRequest Request;
    Request.ClipRect = {0, 0, 200, 200};
    Request.StrictTop = Top > 0;
    const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
    Document.PaintTo(Canvas.get(), Request);
    for (const int32_t Y : {-5, 0, 50, 199})
      for (const int32_t X : {-5, 0, 30, 500}) {
        int No = 0, Offs = 0, ItemNo = 0, ItemOffs = 0;
        Document.FindDrawItemForSel(X, Y, No, Offs, X == 30, false);
        Document.DrawItem2Item(No, Offs, ItemNo, ItemOffs);
        Document.Item2DrawItem(ItemNo, ItemOffs, No, Offs, qxdpBetterBelow);
      }
  }
  Document.ScrollTo(0, false);
}

// Formats at Width pixels measuring on Canvas and drawing on DrawCanvas (the same canvas, or a
// screen-resolution one when Canvas is the high-resolution formatting canvas), then lists the
// lines, which reads every drawing item's text back from its item, and paints some of them.
void FormatAt(TQXPlainFormattedData& Document, int32_t Width, TQXCanvas* Canvas,
              TQXCanvas* DrawCanvas) {
  Document.AreaWidth = Width;
  Document.FormatCanvas = Canvas;
  Document.DrawCanvas = DrawCanvas;
  Document.Format();
  (void)DumpLines(Document);
  PaintAndHit(Document);
}

// The page editor's format on the document's own paper, then its pages: its first and last
// page painted at a small zoom, its view of a small window at the default zoom and in a grid,
// and input through the pages.
void Paginate(TQXDumpedDocument& Document, TQXCanvas* Screen) {
  static const auto GI = std::make_shared<TQXQtGraphicInterface>();
  static QImage Image(200, 200, QImage::Format_ARGB32_Premultiplied);
  TPQuireEdit& Pages = Document.Pages();
  Pages.SetGraphicInterface(GI);
  Pages.SetFormatCanvas(Screen);
  Pages.Format();
  const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
  for (const int PageNo : {1, Pages.PageCount()}) {
    TPQXPagePaint Paint;
    Paint.PageNo = PageNo;
    Paint.Canvas = Canvas.get();
    Paint.ScaleX = Paint.ScaleY = 0.2f;
    Pages.PaintPage(Paint);
  }
  for (const int Columns : {1, 0}) {
    Pages.SetMaxPageColCount(Columns);
    Pages.Resize(200, 200);
    Pages.PaintView(Canvas.get(), {0, 0, 200, 200});
  }
  // Input through the pages: a click, the page keys plain, with Ctrl and with Shift, and the
  // links of every page.
  Pages.MouseDown(mbLeft, {}, 100, 100);
  Pages.MouseUp(mbLeft, {}, 100, 100);
  for (const TQXShiftState Shift : {TQXShiftState{}, TQXShiftState{ssCtrl}, TQXShiftState{ssShift}})
    Pages.KeyDown(qxkPageDown, Shift);
  for (int PageNo = 1; PageNo <= Pages.PageCount(); ++PageNo)
    (void)Pages.PageLinks(PageNo);
  Pages.PaintView(Canvas.get(), {0, 0, 200, 200});
  Pages.SetFormatCanvas(nullptr);
}

void Format(std::string_view Bytes) {
  static const std::unique_ptr<TQXCanvas> Screen = CreateMeasuringCanvas(96);
  static const std::unique_ptr<TQXCanvas> HighResolution =
      CreateMeasuringCanvas(FormatCanvasPixelsPerInch);
  TQXDumpedDocument Document;
  // The format is told by the content, as the program tells it; a read that ends early keeps
  // what it read.
  if (Bytes.starts_with("{\\rtf"))
    Document.LoadRTF(Bytes, "tests/fixtures/rtf");
  else if (!Document.Load(Bytes))
    return;
  Document.Document().Flags = ViewDocFlags; // as a view control shows the document
  FormatAt(Document.Document(), 600, Screen.get(), Screen.get());
  FormatAt(Document.Document(), 37, Screen.get(), Screen.get());
  FormatAt(Document.Document(), 600, HighResolution.get(), Screen.get());
  Paginate(Document, Screen.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Started = (StartQt(), true);
  (void)Started;
  Format(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
