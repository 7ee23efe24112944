#include "pages/QXViewPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/QXPrinter.h"
#include "base/QXScaledCanvas.h"
#include "base/QXUnits.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

namespace {

int32_t Scaled(int32_t Pixels, float Scale) {
  return RoundSaturated(static_cast<double>(Pixels) * Scale);
}

// Channel Shift (0 red, 8 green, 16 blue) of From moved Step of Steps towards To, in integers.
TColor Blend(TColor From, TColor To, int64_t Step, int64_t Steps) {
  const TColor A = ColorToRGB(From), B = ColorToRGB(To);
  TColor Result = 0;
  for (const int Shift : {0, 8, 16}) {
    const int64_t a = A >> Shift & 0xFF, b = B >> Shift & 0xFF;
    Result |= static_cast<TColor>(a + Step * (b - a) / std::max<int64_t>(Steps, 1)) << Shift;
  }
  return Result;
}

} // namespace

TPQXViewPainter::TPQXViewPainter(TPQuireEdit& Edit, TQXCanvas* Canvas, const TRect& R)
    : FEdit(Edit), FGI(*Edit.Style().GraphicInterface), FCanvas(Canvas), FR(R) {}

void TPQXViewPainter::Paint() {
  PaintBackground();
  const bool Strip = FEdit.PageProperty().ShowPageBreaks && !FEdit.Arrangement().Individually();
  if (Strip)
    PaintStrip();
  else
    PaintPages();
  PaintScrollHint();
}

// A box right of the client's middle, 30 pixels in from its right edge (from its left edge for
// a right-to-left document), at the hint's top: the page's number, and below it the page's first
// text, cut with "..." to fit.
void TPQXViewPainter::PaintScrollHint() {
  const int PageNo = FEdit.ScrollHintPage();
  if (PageNo == 0)
    return;
  const TPQXViewProperty& View = FEdit.ViewProperty();
  const int32_t Width = 170 * FCanvas->FontPixelsPerInch / 96;
  const std::u16string Number = View.HintPrefixText + FEdit.PageNumberText(PageNo);
  const int32_t LineHeight = ApplyPageFont(FGI, FCanvas, View.HintFont, u"GYgy").cy;
  const bool RightToLeft = FEdit.QuireEdit().BiDiMode() == qxbdRightToLeft;
  const int32_t Left = RightToLeft ? 170 + 30 : FEdit.ClientWidth - 30 - Width;
  const TRect Box{Left, FEdit.ScrollHintTop(), Left + Width,
                  FEdit.ScrollHintTop() + 2 * LineHeight + 10};
  FCanvas->Pen = TQXPen{clSilver, 1};
  FCanvas->Brush = TQXBrush{clInfoBk, qxbsSolid, {}};
  FGI.RoundRect(FCanvas, Box, 5);
  FGI.TextOut_W(FCanvas, Box.Left + 10, Box.Top + 5, Number);
  const std::u16string Text = FitWithEllipsis(FEdit.PageFirstText(PageNo), Width - 20);
  FGI.TextOut_W(FCanvas, Box.Left + 10, Box.Top + 5 + LineHeight, Text);
}

// Text as it fits in Width, else its longest prefix of at least 11 characters that fits with
// "..." after it: one measurement of how much fits beside the dots.
std::u16string TPQXViewPainter::FitWithEllipsis(const std::u16string& Text, int32_t Width) {
  TSize Size;
  FGI.GetTextExtentPoint32_W(FCanvas, Text, Size);
  if (Size.cx <= Width)
    return Text;
  TSize Dots;
  FGI.GetTextExtentPoint32_W(FCanvas, u"...", Dots);
  int32_t Fit = 0;
  FGI.GetTextExtentExPoint_W(FCanvas, Text, Width - Dots.cx, &Fit, nullptr, Size);
  return Text.substr(0, static_cast<size_t>(std::max(Fit, 11))) + u"...";
}

// A gradient runs from the begin colour to the middle one at PercentMiddle of the area, then to
// the end colour, one line of pixels at a time.
void TPQXViewPainter::PaintBackground() {
  const TPQXBackgroundProperty& Back = FEdit.BackgroundProperty();
  if (!Back.Visible || Back.FillType == pqxtfFlat) {
    FGI.FillColorRect(FCanvas, FR, Back.Visible ? Back.ColorBegin : FEdit.Color);
    return;
  }
  const bool Across = Back.FillType == pqxtfGradientH;
  const int64_t Size = Across ? FEdit.ClientWidth : FEdit.ClientHeight;
  const int64_t Middle = std::llround(static_cast<double>(Size) * Back.PercentMiddle / 100);
  const int32_t From = Across ? FR.Left : FR.Top, To = Across ? FR.Right : FR.Bottom;
  for (int32_t i = std::max(From, 0); i < To; ++i) {
    const int64_t k = i - 1;
    const TColor Color = i == 0 ? Back.ColorBegin
                         : k <= Middle
                             ? Blend(Back.ColorBegin, Back.ColorMiddle, k, Middle)
                             : Blend(Back.ColorMiddle, Back.ColorEnd, k - Middle, Size - Middle);
    FGI.FillColorRect(
        FCanvas, Across ? TRect{i, FR.Top, i + 1, FR.Bottom} : TRect{FR.Left, i, FR.Right, i + 1},
        Color);
  }
}

void TPQXViewPainter::PaintPages() {
  const TPQXPageArrangement& Arrangement = FEdit.Arrangement();
  const bool ByOrder = FEdit.ViewProperty().FreePosPage() && FEdit.PageProperty().UsePageOrders &&
                       !Arrangement.ListPOrder().empty();
  if (!ByOrder) {
    const auto [First, Last] = Arrangement.VisiblePages();
    for (int PageNo = std::max(First, 1); PageNo <= Last; ++PageNo)
      PaintPageAt(PageNo);
    return;
  }
  // Higher z-orders cover lower ones.
  for (const int Order : Arrangement.ListPOrder())
    for (int PageNo = 1; PageNo <= FEdit.PageCount(); ++PageNo)
      if (Arrangement.Place(PageNo).ZOrder == Order)
        PaintPageAt(PageNo);
}

void TPQXViewPainter::PaintPageAt(int PageNo) {
  const TRect Page = FEdit.GetPageClientRect(PageNo);
  if (!Page.Intersects(FR))
    return;
  const float Scale = FEdit.GetZoomPercent(PageNo) / 100;
  TPQXPagePaint Paint;
  Paint.PageNo = PageNo;
  Paint.Canvas = FCanvas;
  Paint.Origin = {Page.Left, Page.Top};
  Paint.ScaleX = Paint.ScaleY = Scale;
  FEdit.PaintPage(Paint);
  PaintMarginLines(PageNo, Page, Scale);
  PaintPrintableArea(Page);
  if (!FEdit.Previewing())
    PaintEditingBands(Page, Scale);
  PaintBorder(Page);
}

// While the main text is edited: the header and footer bands shaded when asked for, and a line
// in the main pen along the header band's bottom and the footer band's top, each with the main
// title's tab inside the main band.
void TPQXViewPainter::PaintEditingBands(const TRect& Page, float Scale) {
  const TPQXViewProperty& View = FEdit.ViewProperty();
  const TQXPageReserves Reserves = FEdit.Pagination().Reserves();
  const int32_t HeaderBottom = Page.Top + Scaled(Reserves.Top, Scale);
  const int32_t FooterTop = Page.Bottom - Scaled(Reserves.Bottom, Scale);
  if (View.HeaderFooterShade) {
    Shade({Page.Left, Page.Top, Page.Right, HeaderBottom});
    Shade({Page.Left, FooterTop, Page.Right, Page.Bottom});
  }
  for (const auto& [Y, Below] : {std::pair{HeaderBottom, true}, std::pair{FooterTop, false}}) {
    Line(View.MainPen, Page.Left, Y, Page.Right, Y);
    PaintTitleTab(View.MainTitle, View.MainTitleFont, View.MainTitleColor, View.MainPen, Page, Y,
                  Below);
  }
}

// A 50 % dot pattern of the document's colour (white for none) over R, which dims what is
// there.
void TPQXViewPainter::Shade(const TRect& R) {
  TColor Color = FEdit.QuireEdit().Document().GetColor();
  if (Color == clNone)
    Color = clWhite;
  const int Saved = FGI.SaveCanvasState(FCanvas);
  FCanvas->Brush = {Color, qxbsDense50, {R.Left, R.Top}};
  FCanvas->TransparentBack = true;
  FGI.FillRect(FCanvas, R);
  FGI.RestoreCanvasState(FCanvas, Saved);
}

// A tab with a title, 10 pixels in from the page's left edge, below or above the line at Y:
// only for a title that is not blank, on a page wide enough for the text width and 20 more.
void TPQXViewPainter::PaintTitleTab(const std::u16string& Title, const TPQXFont& Font, TColor Color,
                                    const TQXPen& Pen, const TRect& Page, int32_t Y, bool Below) {
  if (Pen.Style == qxpsClear || Title.find_first_not_of(u" \t") == std::u16string::npos)
    return;
  const TSize Size = ApplyPageFont(FGI, FCanvas, Font, Title);
  if (Page.Width() < Size.cx + 20)
    return;
  const int32_t Left = Page.Left + 10, Height = Size.cy + 6;
  const TRect Tab{Left, Below ? Y : Y - Height, Left + Size.cx + 10, Below ? Y + Height : Y};
  FGI.FillColorRect(FCanvas, Tab, Color);
  Frame(TQXPen{Pen.Color, 1}, Tab);
  FGI.TextOut_W(FCanvas, Tab.Left + 5, Tab.Top + 3, Title);
}

// In edit mode, when asked for: the margins' lines, reaching an overshoot past the corners of
// the text area; a header or footer reaching into the margin leaves only the pieces outside it.
void TPQXViewPainter::PaintMarginLines(int PageNo, const TRect& Page, float Scale) {
  const TPQXViewProperty& View = FEdit.ViewProperty();
  if (View.ViewMode != pqxvmEditMode || !View.MarginsRectVisible)
    return;
  const TQXPageGeometry& Paper = FEdit.Page();
  const TQXPageReserves Reserves = FEdit.Pagination().Reserves();
  const int32_t o = Scaled(15, Scale);
  const int32_t Left = Page.Left + Scaled(FEdit.PageContentLeft(PageNo), Scale);
  const int32_t Right = Left + Scaled(Paper.TextWidth(), Scale);
  const int32_t Top = Page.Top + Scaled(Paper.TopMargin, Scale);
  const int32_t Bottom = Page.Bottom - Scaled(Paper.BottomMargin, Scale);
  const TQXPen& Pen = View.MarginsPen;
  const int32_t Up = std::max(Top - o, Page.Top), Down = std::min(Bottom + o, Page.Bottom);
  Line(Pen, Left, Up, Left, Down);
  Line(Pen, Right, Up, Right, Down);
  for (const auto& [Y, Band] : {std::pair{Top, Reserves.Top > Paper.TopMargin},
                                std::pair{Bottom, Reserves.Bottom > Paper.BottomMargin}}) {
    if (Band) {
      Line(Pen, Left - o, Y, Left, Y);
      Line(Pen, Right, Y, Right + o, Y);
    } else {
      Line(Pen, Left - o, Y, Right + o, Y);
    }
  }
}

// With a printer and a pen for it, a frame inset from the page's edges as the printer's
// unprintable strips are from its paper's.
void TPQXViewPainter::PaintPrintableArea(const TRect& Page) {
  const TQXPen& Pen = FEdit.PageProperty().PrintableAreaPen;
  const TQXPrinter* Device = Printer();
  if (Pen.Style == qxpsClear || !Device)
    return;
  const TSize Paper = Device->PaperSize();
  const TRect M = Device->UnprintableMargins();
  if (Paper.cx <= 0 || Paper.cy <= 0)
    return;
  const auto Inset = [](int32_t Length, int32_t Strip, int32_t Of) {
    return static_cast<int32_t>(int64_t{Length} * Strip / Of);
  };
  Frame(Pen, {Page.Left + Inset(Page.Width(), M.Left, Paper.cx),
              Page.Top + Inset(Page.Height(), M.Top, Paper.cy),
              Page.Right - Inset(Page.Width(), M.Right, Paper.cx),
              Page.Bottom - Inset(Page.Height(), M.Bottom, Paper.cy)});
}

void TPQXViewPainter::PaintBorder(const TRect& Page) {
  Frame(FEdit.PageProperty().BorderPen, Page);
}

void TPQXViewPainter::Frame(const TQXPen& Pen, const TRect& R) {
  FCanvas->Pen = Pen;
  const TPoint Corners[] = {{R.Left, R.Top},
                            {R.Right - 1, R.Top},
                            {R.Right - 1, R.Bottom - 1},
                            {R.Left, R.Bottom - 1},
                            {R.Left, R.Top}};
  FGI.Polyline(FCanvas, Corners, 5);
}

void TPQXViewPainter::Line(const TQXPen& Pen, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (Pen.Style == qxpsClear)
    return;
  FCanvas->Pen = Pen;
  const TPoint Points[] = {{X1, Y1}, {X2, Y2}};
  FGI.Polyline(FCanvas, Points, 2);
}

// The strip is as wide as a page and as high as the document with the page's top and bottom
// margins; the column is drawn in it at the zoom, below the top margin.
void TPQXViewPainter::PaintStrip() {
  if (FEdit.PageCount() == 0)
    return;
  const float Scale = FEdit.ViewProperty().ZoomPercent / 100;
  const TRect First = FEdit.GetPageClientRect(1);
  const TRect Last = FEdit.GetPageClientRect(FEdit.PageCount());
  const TRect Strip{First.Left, First.Top, First.Right, Last.Bottom};
  if (!Strip.Intersects(FR))
    return;
  FGI.FillColorRect(FCanvas, Strip, clWhite);
  PaintStripContent(Strip, Scale);
  PaintBorder(Strip);
}

// The column below the strip's top margin, and the marks where pages start.
void TPQXViewPainter::PaintStripContent(const TRect& Strip, float Scale) {
  const TQXPageGeometry& Paper = FEdit.Page();
  const TQXScaledCanvas Zoomed(FGI, FCanvas, Scale, Scale, static_cast<float>(Strip.Left),
                               static_cast<float>(Strip.Top) + Paper.TopMargin * Scale);
  TCustomQXFormattedData& Column = FEdit.QuireEdit().Document();
  // The document rows the paint rectangle shows.
  const int32_t Top =
      static_cast<int32_t>(std::floor((FR.Top - Strip.Top) / Scale)) - Paper.TopMargin;
  const int32_t Bottom =
      static_cast<int32_t>(std::ceil((FR.Bottom - Strip.Top) / Scale)) - Paper.TopMargin;
  TQXPaintRequest Request;
  Request.ClipRect = {-Column.GetHOffs(), Top - Column.GetVOffs(),
                      Paper.PageWidth - Column.GetHOffs(), Bottom - Column.GetVOffs()};
  Request.ExtraYOffs = -Top;
  Column.PaintTo(FCanvas, Request);
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  for (int PageNo = 2; PageNo <= FEdit.PageCount(); ++PageNo)
    if (P.PageStartDrawItemNo[PageNo - 1] >= 0)
      PaintPageBreak(PageNo, P.FQXPageRectArray[PageNo - 1].Top);
}

// The host's mark, or a line in the pen of an explicit or an automatic break with its text on a
// label in the tooltip colour, right of, left of or on the line.
void TPQXViewPainter::PaintPageBreak(int PageNo, int32_t Y) {
  const TQXPageGeometry& Paper = FEdit.Page();
  const int ItemNo = FEdit.Pagination().Pages().PageStartItemNo[PageNo - 1];
  const bool Soft = !FEdit.QuireEdit().Document().GetPageBreaksBeforeItems(ItemNo);
  if (FEdit.OnDrawPageBreak) {
    FEdit.OnDrawPageBreak(FEdit, FCanvas, 0, Paper.PageWidth, Y, Soft);
    return;
  }
  const TPQXPageBreak& Mark =
      Soft ? FEdit.PageProperty().SoftPageBreak : FEdit.PageProperty().PageBreak;
  Line(Mark.Pen, 0, Y, Paper.PageWidth, Y);
  if (Mark.Text.empty())
    return;
  const TSize Size = ApplyPageFont(FGI, FCanvas, {u"Arial", 7, {}, Mark.Pen.Color}, Mark.Text);
  const int32_t X = Mark.Alignment == dtaRight  ? Paper.PageWidth + 3
                    : Mark.Alignment == dtaLeft ? 6 - Size.cx
                                                : (Paper.PageWidth - Size.cx) / 2;
  const int32_t Top = Y - Size.cy / 2;
  FCanvas->Pen = TQXPen{clInfoBk, 1};
  FCanvas->Brush = TQXBrush{clInfoBk, qxbsSolid, {}};
  FGI.RoundRect(FCanvas, {X - 3, Top - 3, X + Size.cx + 3, Top + Size.cy + 3}, 3);
  FGI.TextOut_W(FCanvas, X, Top, Mark.Text);
}

} // namespace quire
