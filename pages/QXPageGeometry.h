#pragma once

#include <cstdint>
#include <optional>

#include "base/QXUnits.h"

namespace quire {

// The paper a document is cut into, in pixels at 100 % zoom (96 per inch whatever the screen):
// the page, its margins, the distances of the header and the footer from the page's edges, and
// what is reserved for the page number (0: no number shown).
struct TQXPageGeometry {
  int32_t PageWidth = 797, PageHeight = 1130;
  int32_t LeftMargin = 132, RightMargin = 57, TopMargin = 94, BottomMargin = 94;
  int32_t HeaderY = 38, FooterY = 38;
  // false: one continuous page as high as the document.
  bool PageViewMode = true;
  int32_t PageNoHeight = 0;
  bool PageNoAtBottom = true;

  // The width the column is formatted at.
  int32_t TextWidth() const { return PageWidth - LeftMargin - RightMargin; }
  bool operator==(const TQXPageGeometry&) const = default;
};

// A page length, in the page editor's or a document's units.
using TQXPageLength = double;

// Units per inch of page lengths, across and down (the same), where a pixel is 1/96 inch.
double UnitsPerInchH(TQXUnits Units);
double UnitsPerInchV(TQXUnits Units);
// A page length in a document's units as 100 % pixels, rounded to nearest with ties to even;
// and 100 % pixels in Units.
int32_t PageLengthToPixels(TQXPageLength Length, TQXUnits Units);
TQXPageLength PixelsToPageLength(int32_t Pixels, TQXUnits Units);
// A page length in From as a length in To (the same length when the units are).
TQXPageLength ConvertPageLength(TQXPageLength Length, TQXUnits From, TQXUnits To);

// The height of a header or footer band: its document's height less its editor's top and
// bottom margins; none while no such editor is attached, the band is hidden or its document is
// empty and neither band is being edited.
using TQXBandHeight = std::optional<int32_t>;

// Where the text starts below the page's top edge (Header true) or ends above its bottom edge:
// the margin, unless a band with content and its distance from the edge reach further (at most
// a third of the page in page view mode).
int32_t BandOffset(const TQXPageGeometry& Page, bool Header, TQXBandHeight Band);

// The room left for text between the header and footer offsets and the page number.
struct TQXPageReserves {
  int32_t Top = 0, Bottom = 0;
  int32_t Available(const TQXPageGeometry& Page) const { return Page.PageHeight - Top - Bottom; }
};
TQXPageReserves PageReserves(const TQXPageGeometry& Page, TQXBandHeight Header = std::nullopt,
                             TQXBandHeight Footer = std::nullopt);

} // namespace quire
