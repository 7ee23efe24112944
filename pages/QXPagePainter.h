#pragma once

#include <cstdint>

#include "base/QXGeometry.h"
#include "base/QXGraphicInterface.h"
#include "layout/QXFormattedData.h"

namespace quire {

class TPQuireEdit;

// One page to paint: its number (from 1), the canvas, the page's rectangle on it, and the
// scale of 100 % page pixels to canvas pixels across and down.
struct TPQXPagePaint {
  int PageNo = 1;
  TQXCanvas* Canvas = nullptr;
  TPoint Origin;
  float ScaleX = 1, ScaleY = 1;
  bool Printing = false, UseWordPainters = false;
  bool PageNoVisible = true;
};

// Paints one page of a page editor in 100 % page pixels through the canvas's transform: the
// paper, the page's part of the column between the header and footer offsets, the page
// number, the footnotes and endnotes below their separators, and the header and footer.
class TPQXPagePainter {
public:
  TPQXPagePainter(TPQuireEdit& Edit, const TPQXPagePaint& Paint);
  void Paint();

private:
  int32_t ContentLeft() const;
  int32_t TextWidth() const;
  void PaintPaper();
  void PaintContent();
  void PaintPageNumber();
  void PaintFootnotes();
  void PaintEndnotes(int TextPages);
  void PaintBands();
  // Draws the line above notes from X, Width long, at Y.
  void PaintSeparator(int32_t X, int32_t Y, int32_t Width);
  // Notes of Kind among items First..Last of the column, stacked from Y down.
  void PaintNotes(int First, int Last, int32_t Kind, int32_t Y);
  // Paints what Request asks of Doc, clipped to the band of the page from ClipTop to ClipBottom.
  void PaintDocument(TCustomQXFormattedData& Doc, const TQXPaintRequest& Request, int32_t ClipTop,
                     int32_t ClipBottom);

  TPQuireEdit& FEdit;
  const TPQXPagePaint& FPaint;
  TQXGraphicInterface& FGI;
  TQXCanvas* const FCanvas;
  const int FIndex; // the page's index in the page arrays
};

} // namespace quire
