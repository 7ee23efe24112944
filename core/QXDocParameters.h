#pragma once

#include <string>

#include "base/QXUnits.h"

namespace quire {

enum TQXPageOrientation : uint8_t { qxpoPortrait, qxpoLandscape };
enum TQXZoomMode : uint8_t { qxzmFullPage, qxzmPageWidth, qxzmCustom };

// The page settings a document carries: paper, margins and header and footer positions in
// Units, the zoom, and a few descriptive strings.
struct TQXDocParameters {
  TQXUnits Units = qxuInches;
  TQXPageOrientation Orientation = qxpoPortrait;
  int32_t ZoomPercent = 100;
  TQXZoomMode ZoomMode = qxzmCustom;
  double PageWidth = 8.2677165; // A4
  double PageHeight = 11.692913;
  double LeftMargin = 1.25, RightMargin = 1.25, TopMargin = 1, BottomMargin = 1;
  double HeaderY = 0.5, FooterY = 0.5;
  bool MirrorMargins = false, FacingPages = false, TitlePage = false;
  std::u16string Author, Title, Comments;

  void Reset() { *this = TQXDocParameters(); }
  bool operator==(const TQXDocParameters&) const = default;
};

} // namespace quire
