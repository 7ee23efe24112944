// The page editor's printing: pages onto the installed printer, painted as on the screen.
#include <algorithm>
#include <array>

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

namespace {

// The margins a printer can print within, in 100 % pixels: its unprintable strips, rounded up.
TRect PrintableMargins(const TQXPrinter& Device) {
  const int64_t Dpi = std::max(Device.PixelsPerInch(), 1);
  const auto Pixels = [Dpi](int32_t Strip) {
    return Saturated((std::max<int64_t>(Strip, 0) * 96 + Dpi - 1) / Dpi);
  };
  const TRect Strips = Device.UnprintableMargins();
  return {Pixels(Strips.Left), Pixels(Strips.Top), Pixels(Strips.Right), Pixels(Strips.Bottom)};
}

} // namespace

// With pqxfmmAutoCorrect, margins narrower than the printer's unprintable strips are widened to
// them for the job (the pages reflow), and the document gets its own back after it.
class TPQuireEdit::TPrintMargins {
public:
  TPrintMargins(TPQuireEdit& Edit, const TQXPrinter& Device)
      : FEdit(Edit), FKept{Edit.FPageProperty.FLeftMargin, Edit.FPageProperty.FTopMargin,
                           Edit.FPageProperty.FRightMargin, Edit.FPageProperty.FBottomMargin} {
    if (Edit.FixMarginsMode != pqxfmmAutoCorrect)
      return;
    const TRect Need = PrintableMargins(Device);
    const auto Widen = [this](int32_t Margin, int32_t Needed) {
      if (Margin >= Needed)
        return -1; // kept
      FWidened = true;
      return Needed;
    };
    const int32_t Left = Widen(Edit.FLeftMargin100Pix, Need.Left);
    const int32_t Top = Widen(Edit.FTopMargin100Pix, Need.Top);
    const int32_t Right = Widen(Edit.FRightMargin100Pix, Need.Right);
    const int32_t Bottom = Widen(Edit.FBottomMargin100Pix, Need.Bottom);
    if (FWidened)
      Edit.SetMargin(Left, Top, Right, Bottom);
  }
  ~TPrintMargins() {
    if (FWidened)
      FEdit.SetMarginUnit(FKept[0], FKept[1], FKept[2], FKept[3]);
  }
  TPrintMargins(const TPrintMargins&) = delete;
  TPrintMargins& operator=(const TPrintMargins&) = delete;

private:
  TPQuireEdit& FEdit;
  const std::array<TQXPageLength, 4> FKept;
  bool FWidened = false;
};

void TPQuireEdit::PrintRange(int StartPageNo, int EndPageNo) {
  TQXPrinter* const Device = Printer();
  StartPageNo = std::max(StartPageNo, 1);
  if (!Device || StartPageNo > std::min(EndPageNo, PageCount()))
    return;
  Device->SetPaper({Page().PageWidth, Page().PageHeight});
  const TPrintMargins Margins(*this, *Device);
  EndPageNo = std::min(EndPageNo, PageCount());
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
