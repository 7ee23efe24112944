#pragma once

#include <cstdint>
#include <string>

#include "base/QXGraphicInterface.h"
#include "base/QXSet.h"
#include "core/QXDocParameters.h"
#include "pages/QXPageFont.h"
#include "pages/QXPageGeometry.h"

namespace quire {

class TPQuireEdit;

// Which part of a page the mouse treats as its text: the area between the margins or the whole
// page.
enum TPQXWorkArea : uint8_t { pqxwaTextRect, pqxwaPageRect };
// Where pages stand in the single column.
enum TPQXAlignPageH : uint8_t { pqxaphLeft, pqxaphRight, pqxaphCenter };
enum TPQXAlignPageV : uint8_t { pqxapvTop, pqxapvCenter };
enum TPQXMarginBound : uint8_t { pqxmbLeft, pqxmbRight, pqxmbTop, pqxmbBottom };
using TPQXMarginBounds = TQXSet<TPQXMarginBound, 4>;
// Editing, or previewing, where clicks zoom in and out.
enum TPQXViewMode : uint8_t { pqxvmEditMode, pqxvmPreviewMode };
// The look of the zoom panel's buttons.
enum TPQXIconStyle : uint8_t { pqxisNormal, pqxisFlat };

// How the page editor shows its pages, in the order a page setup lists them: zoom, page
// arrangement, the titles and shading of the main, header and footer areas, the scroll hint and
// the table icons. The page size as shown, the column limit and the wheel's step are read here
// and set by the editor; the others are plain values.
class TPQXViewProperty {
public:
  // For a right-to-left document the vertical scroll bar moves to the left side.
  bool AutoVScrollBarPosition = true;
  TPQXWorkArea WorkArea = pqxwaPageRect;
  // The wheel with Ctrl zooms.
  bool MouseWheelZoom = true;
  TPQXAlignPageH AlignPageH = pqxaphCenter;
  // Top: no gap above the first page.
  TPQXAlignPageV AlignPageV = pqxapvCenter;
  TPQXMarginBounds MarginBounds = TPQXMarginBounds::All();
  // Margin lines painted in edit mode, and their pen.
  bool MarginsRectVisible = false;
  TQXPen MarginsPen{clSilver, 1, qxpsDot};
  // The size of the page as shown, in UnitsProgram: the paper's in page view mode, otherwise
  // as the window (AutoWidth) or the document (one continuous page) make it.
  TQXPageLength PageWidth() const { return FPageWidth; }
  TQXPageLength PageHeight() const { return FPageHeight; }
  // Lines a wheel notch scrolls, given to the inner editors.
  int32_t WheelStep() const { return FWheelStep; }
  // The page-number hint while the vertical scroll bar is dragged.
  bool ShowScrollHint = true;
  TPQXFont HintFont{u"Arial", 10, {}, clInfoText};
  std::u16string HintPrefixText = u"Page ";
  // The table-selection icon near tables, shown after TableIconDelay milliseconds.
  bool UseTableIcons = true;
  uint32_t TableIconDelay = 3000;
  TPQXViewMode ViewMode = pqxvmEditMode;
  // Page positions and zooms come from the host's OnGetPagePos.
  bool FreePosPage() const { return FFreePosPage; }
  TPQXFont ZoomPanelFont{u"Arial", 8, {}, clWindowText};
  // The zoom in percent, that of edit mode, and how each is chosen.
  float ZoomPercent = 100;
  float ZoomPercentEdit = 100;
  TQXZoomMode ZoomMode = qxzmPageWidth;
  TQXZoomMode ZoomModeEdit = qxzmPageWidth;
  // The zooms of preview mode's zoom-in and zoom-out clicks, and their modes.
  float ZoomPercentIN = 100;
  TQXZoomMode ZoomModeIN = qxzmFullPage;
  float ZoomPercentOUT = 100;
  TQXZoomMode ZoomModeOUT = qxzmCustom;
  bool ZoomPanelVisible = false;
  // The most page columns: 0 as many as fit, 1 a single column; a negative count is taken as
  // 0.
  int32_t MaxPageColCount() const { return FMaxPageColCount; }
  int32_t ZoomMin = 20, ZoomMax = 500;
  // What is drawn while a header or footer is edited over the main text, and around the header
  // and footer areas.
  std::u16string MainTitle;
  TPQXFont MainTitleFont = TitleFont();
  TQXPen MainPen{TitleLineColor, 1, qxpsClear};
  std::u16string HeaderTitle = u"Header", FooterTitle = u"Footer";
  TPQXFont HeaderTitleFont = TitleFont(), FooterTitleFont = TitleFont();
  TQXPen HeaderPen{TitleLineColor, 1, qxpsDot}, FooterPen{TitleLineColor, 1, qxpsDot};
  TColor MainTitleColor = TitleTabColor, HeaderTitleColor = TitleTabColor,
         FooterTitleColor = TitleTabColor;
  // Shading of the main text while a header or footer is edited, and of the header and footer
  // while the main text is.
  bool MainDocumentShade = true;
  bool HeaderFooterShade = false;
  TPQXIconStyle IconStyle = pqxisNormal;

private:
  friend class TPQuireEdit;

  static constexpr TColor TitleLineColor = RGBColor(75, 120, 202);
  static constexpr TColor TitleTabColor = RGBColor(213, 226, 243);
  static TPQXFont TitleFont() { return {u"", 0, {}, RGBColor(11, 72, 154)}; }

  TQXPageLength FPageWidth = 210, FPageHeight = 297;
  bool FFreePosPage = false;
  int32_t FMaxPageColCount = 0;
  int32_t FWheelStep = 3;
};

} // namespace quire
