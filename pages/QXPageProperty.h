#pragma once

#include <cstdint>

#include "base/QXGraphicInterface.h"
#include "core/QXDocParameters.h"
#include "pages/QXPageBreak.h"
#include "pages/QXPageFont.h"
#include "pages/QXPageFormats.h"
#include "pages/QXPageGeometry.h"

namespace quire {

class TPQuireEdit;

// Where the page number stands across and down the page.
enum TPQXHAlign : uint8_t { pqxhaLeft, pqxhaCenter, pqxhaRight };
enum TPQXVAlign : uint8_t { pqxvaUp, pqxvaDown };

// The paper of the page editor and the marks drawn on it, in the order a page setup lists them.
// Lengths are in the editor's UnitsProgram. The settings whose change reformats or repaginates
// are read here and changed through the editor's setters of the same names; the others are
// plain values the editor reads when it draws.
class TPQXPageProperty {
public:
  TQXPen PrintableAreaPen{clRed, 1, qxpsClear};
  TQXPen CaretPen{clBlack, 2};
  TQXPen BorderPen{RGBColor(62, 62, 62), 1};
  // The page width follows the window.
  bool AutoWidth() const { return FAutoWidth; }
  // false: one continuous page as high as the document.
  bool PageViewMode() const { return FPageViewMode; }
  // Pages drawn as strips of their content between page-break marks.
  bool ShowPageBreaks = false;
  TQXPageLength PageWidth() const { return FPageWidth; }
  TQXPageLength PageHeight() const { return FPageHeight; }
  TPQXPageFormat PageFormat() const { return FPageFormat; }
  TQXPageOrientation Orientation() const { return FOrientation; }
  // The gap between pages at 100 % in pixels, and its limits once zoomed.
  int32_t PageBreakHeight() const { return FPageBreakHeight; }
  int32_t MinPageBreakHeight() const { return FMinPageBreakHeight; }
  int32_t MaxPageBreakHeight() const { return FMaxPageBreakHeight; }
  // The least room in pixels left and right of a page in the view.
  int32_t BoundLeftRight() const { return FBoundLeftRight; }
  TQXPageLength LeftMargin() const { return FLeftMargin; }
  TQXPageLength RightMargin() const { return FRightMargin; }
  TQXPageLength TopMargin() const { return FTopMargin; }
  TQXPageLength BottomMargin() const { return FBottomMargin; }
  // Page numbers: whether they are printed, the first page that shows one, the number it shows,
  // and where (left and right swap on even pages with mirrored margins).
  bool PageNoVisible = true;
  int32_t PageNoFirst = 1;
  int32_t PageNoFromNumber = 1;
  TPQXHAlign PageNoHAlign = pqxhaCenter;
  TPQXVAlign PageNoVAlign = pqxvaDown;
  TPQXFont PageNoFont{u"Arial", 8, {}, clWindowText};
  // Keep the sorted list of the distinct z-orders the host gives pages.
  bool UsePageOrders = false;
  // The marks of automatic and explicit page breaks.
  TPQXPageBreak SoftPageBreak;
  TPQXPageBreak PageBreak{TQXPen{clBtnShadow, 1, qxpsDash}, u"Page break", dtaRight};
  bool MirrorMargins() const { return FMirrorMargins; }
  bool FacingPages() const { return FFacingPages; }
  // The distances of the header from the page's top edge and of the footer from its bottom.
  TQXPageLength HeaderY() const { return FHeaderY; }
  bool HeaderVisible() const { return FHeaderVisible; }
  TQXPageLength FooterY() const { return FFooterY; }
  bool FooterVisible() const { return FFooterVisible; }

private:
  friend class TPQuireEdit;

  bool FAutoWidth = false, FPageViewMode = true;
  TQXPageLength FPageWidth = 210, FPageHeight = 297;
  TPQXPageFormat FPageFormat = pqxfmA4;
  int32_t FPageBreakHeight = 20, FMinPageBreakHeight = 5, FMaxPageBreakHeight = 25;
  int32_t FBoundLeftRight = 20;
  TQXPageOrientation FOrientation = qxpoPortrait;
  TQXPageLength FLeftMargin = 35, FRightMargin = 15, FTopMargin = 25, FBottomMargin = 25;
  bool FMirrorMargins = false, FFacingPages = false;
  TQXPageLength FHeaderY = 10, FFooterY = 10;
  bool FHeaderVisible = true, FFooterVisible = true;
};

} // namespace quire
