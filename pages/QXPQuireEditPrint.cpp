// The page editor's printing: pages onto the installed printer, painted as on the screen.
#include <algorithm>

#include "base/QXPrinter.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

bool TPQuireEdit::IsPrintedPage(int PageNo) const {
  const TQXPageArrays& P = FPagination.Pages();
  const int First = P.PageStartItemNo[PageNo - 1], Last = P.PageEndItemNo[PageNo - 1];
  if (First < 0)
    return MaxPrintedItemNo < 0;
  return Last >= MinPrintedItemNo && (MaxPrintedItemNo < 0 || First <= MaxPrintedItemNo);
}

void TPQuireEdit::PrintRange(int StartPageNo, int EndPageNo) {
  TQXPrinter* const Device = Printer();
  StartPageNo = std::max(StartPageNo, 1);
  EndPageNo = std::min(EndPageNo, PageCount());
  if (!Device || StartPageNo > EndPageNo)
    return;
  Device->SetPaper({Page().PageWidth, Page().PageHeight});
  TQXCanvas* const Canvas = Device->BeginDoc(FQuireEdit.Document().DocParameters.Title);
  if (!Canvas)
    return;
  if (OnPrinting)
    OnPrinting(*this, 0, qxpsStarting);
  bool First = true;
  for (int PageNo = StartPageNo; PageNo <= EndPageNo; ++PageNo) {
    if (!IsPrintedPage(PageNo))
      continue;
    if (!First && !Device->NewPage())
      break;
    First = false;
    // At the page's own size, from the paper's corner.
    const int Dpi = Device->PixelsPerInch();
    DrawPage(PageNo, Page().PageWidth * Dpi / 96, false, true, true, Canvas, 0, 0,
             Page().PageHeight * Dpi / 96);
    if (OnPrinting)
      OnPrinting(*this, PageNo, qxpsProceeding);
  }
  Device->EndDoc();
  if (OnPrinting)
    OnPrinting(*this, 0, qxpsFinished);
}

} // namespace quire
