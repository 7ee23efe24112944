/*
 * Drives a QPrinter as the engine's printer. A job runs from BeginDoc, which starts the painter
 * and lends out a canvas on it, through NewPage between pages, to EndDoc. The canvas belongs to
 * this object and is invalid after EndDoc.
 */
#include "platform/QXQtPrinter.h"

#include <QPageLayout>
#include <QPageSize>

#include "platform/QXQtCanvas.h"

namespace quire {

TQXQtPrinter::TQXQtPrinter(const QString& OutputFile) {
  if (!OutputFile.isEmpty()) {
    FPrinter.setOutputFormat(QPrinter::PdfFormat);
    FPrinter.setOutputFileName(OutputFile);
  }
  // Full page puts the painter's origin at the paper's corner instead of the printable area's.
  FPrinter.setFullPage(true);
}

TQXQtPrinter::~TQXQtPrinter() {
  EndDoc();
}

TSize TQXQtPrinter::PaperSize() const {
  const QRect Paper = FPrinter.pageLayout().fullRectPixels(FPrinter.resolution());
  return {Paper.width(), Paper.height()};
}

TRect TQXQtPrinter::UnprintableMargins() const {
  const QMargins M = FPrinter.pageLayout().marginsPixels(FPrinter.resolution());
  return {M.left(), M.top(), M.right(), M.bottom()};
}

// A named paper size when one matches, else the size itself; the printable area the printer's.
void TQXQtPrinter::SetPaper(TSize Size) {
  const bool Landscape = Size.cx > Size.cy;
  // Size is in pixels at 96 per inch, and 0.75 makes points of them: 794 by 1123 gives 595.5 by
  // 842.25, which the fuzzy match takes as A4.
  const QSizeF Portrait(std::min(Size.cx, Size.cy) * 0.75, std::max(Size.cx, Size.cy) * 0.75);
  const QPageSize::PageSizeId Named =
      QPageSize::id(Portrait, QPageSize::Point, QPageSize::FuzzyMatch);
  FPrinter.setPageSize(Named != QPageSize::Custom ? QPageSize(Named)
                                                  : QPageSize(Portrait, QPageSize::Point));
  FPrinter.setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TQXCanvas* TQXQtPrinter::BeginDoc(const std::u16string& Title) {
  FPrinter.setDocName(QString::fromStdU16String(Title));
  if (!FPainter.begin(&FPrinter))
    return nullptr;
  FCanvas = CreateWidgetCanvas(FPainter);
  return FCanvas.get();
}

bool TQXQtPrinter::NewPage() {
  return FPrinter.newPage();
}

void TQXQtPrinter::EndDoc() {
  // The canvas works on the painter, so it goes first. Calling this again, as the destructor does
  // after a finished job, does nothing.
  FCanvas.reset();
  if (FPainter.isActive())
    FPainter.end();
}

} // namespace quire
