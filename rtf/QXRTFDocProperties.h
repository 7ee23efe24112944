/*
 * Holds section and document settings with their starting values; lengths are in twips, 1440 to
 * the inch, and the comparisons cover every field.
 */
#pragma once

#include <cstdint>
#include <string>

#include "rtf/QXRTFTypes.h"

namespace quire {

// The section formatting of a group; reset by \sectd.
struct TQXRTFSectProperties {
  int32_t FColumnCount = 1;
  TQXRTFSectionBreakType FSectionBreakType = rtf_sbk_Page;
  // 720 twips is half an inch.
  int32_t FPageNumberXTw = 720;
  int32_t FPageNumberYTw = 720;
  TQXRTFPageNumberFormat FPageNumberFormat = rtf_pg_Decimal;
  int32_t FHeaderYTw = 720;
  int32_t FFooterYTw = 720;
  bool FHasTitlePage = false;

  bool operator==(const TQXRTFSectProperties&) const = default;
};

// Page set-up, view and information of the document.
struct TQXRTFDocProperties {
  // 12240 by 15840 twips is 8.5 by 11 inches, the US Letter size.
  int32_t FPaperWidthTw = 12240;
  int32_t FPaperHeightTw = 15840;
  // 1800 twips is 1.25 inches at the sides, against 1 inch above and below.
  int32_t FLeftMarginTw = 1800;
  int32_t FRightMarginTw = 1800;
  int32_t FTopMarginTw = 1440;
  int32_t FBottomMarginTw = 1440;
  int32_t FPageNumberStart = 1;
  bool FFacingPages = false;
  bool FMirrorMargins = false;
  bool FLandscape = false;
  int32_t FViewScale = 100;
  TQXRTFZoomKind FZoomKind = rtf_zk_None;
  bool FFootnotePageRestart = false;
  std::u16string FAuthor;
  std::u16string FTitle;
  std::u16string FComments;

  bool operator==(const TQXRTFDocProperties&) const = default;
};

} // namespace quire
