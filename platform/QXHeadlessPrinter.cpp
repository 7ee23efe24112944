/*
 * Logs the job's calls and collects page drawings from one canvas kept from BeginDoc to EndDoc.
 */
#include "platform/QXHeadlessPrinter.h"

#include <string>

#include "base/QXTextEncoding.h"

namespace quire {

TSize TQXHeadlessPrinter::PaperSize() const {
  return FLandscape ? TSize{Portrait.cy, Portrait.cx} : Portrait;
}

void TQXHeadlessPrinter::SetPaper(TSize Size) {
  // Only the orientation is kept: 3508x2480 turns the paper, a square size does not.
  FLandscape = Size.cx > Size.cy;
  Calls.push_back("paper " + std::to_string(Size.cx) + "x" + std::to_string(Size.cy));
}

TQXCanvas* TQXHeadlessPrinter::BeginDoc(const std::u16string& Title) {
  Calls.push_back("begin " + Utf16ToUtf8(Title));
  FCanvas = FGI.CreateCanvas(FPixelsPerInch);
  return FCanvas.get();
}

bool TQXHeadlessPrinter::NewPage() {
  Calls.push_back("new page");
  // The page is kept even when FailNewPage makes the call report failure.
  TakePage();
  return !FailNewPage;
}

void TQXHeadlessPrinter::EndDoc() {
  Calls.push_back("end");
  TakePage();
  FCanvas.reset();
}

void TQXHeadlessPrinter::TakePage() {
  // Without a canvas, as after EndDoc, no page is added.
  if (FCanvas)
    Pages.push_back(FGI.TakeDrawLog(FCanvas.get()));
}

} // namespace quire
