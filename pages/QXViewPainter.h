#pragma once

#include <cstdint>
#include <string>

#include "base/QXGeometry.h"
#include "base/QXGraphicInterface.h"
#include "pages/QXPageFont.h"

namespace quire {

class TPQuireEdit;

// Paints a part of the page editor's client area: the background around the pages (the
// editor's colour, or the background property's flat or gradient fill), then each page meeting
// it at its place and zoom with the margin lines, the printable area, the main text's band lines
// and title tabs and the page border, pages placed freely in passes of ascending z-order; in the
// single column with ShowPageBreaks the whole document as one strip with a mark where each page
// after the first starts; then the scroll hint while it shows.
class TPQXViewPainter {
public:
  TPQXViewPainter(TPQuireEdit& Edit, TQXCanvas* Canvas, const TRect& R);
  void Paint();

private:
  void PaintBackground();
  void PaintPages();
  void PaintPageAt(int PageNo);
  void PaintMarginLines(int PageNo, const TRect& Page, float Scale);
  void PaintEditingBands(const TRect& Page, float Scale);
  void Shade(const TRect& R);
  void PaintTitleTab(const std::u16string& Title, const TPQXFont& Font, TColor Color,
                     const TQXPen& Pen, const TRect& Page, int32_t Y, bool Below);
  void PaintPrintableArea(const TRect& Page);
  void PaintBorder(const TRect& Page);
  void Frame(const TQXPen& Pen, const TRect& R);
  void PaintStrip();
  void PaintStripContent(const TRect& Strip, float Scale);
  void PaintPageBreak(int PageNo, int32_t Y);
  void PaintScrollHint();
  std::u16string FitWithEllipsis(const std::u16string& Text, int32_t Width);
  // A line from (X1, Y1) to (X2, Y2) in Pen; a clear pen draws nothing.
  void Line(const TQXPen& Pen, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

  TPQuireEdit& FEdit;
  TQXGraphicInterface& FGI;
  TQXCanvas* const FCanvas;
  const TRect FR;
};

} // namespace quire
