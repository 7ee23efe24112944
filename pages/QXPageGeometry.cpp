/*
 * Converts page lengths between units and pixels, and works out how much of a page's top and
 * bottom is closed to text. PageReserves takes an offset from BandOffset for each edge, then
 * widens the one that carries the page number.
 */
#include "pages/QXPageGeometry.h"

#include <algorithm>

#include "base/QXUnits.h"

namespace quire {

namespace {

// Page lengths are pixels at a fixed 96 per inch.
constexpr int PagePixelsPerInch = 96;

} // namespace

double UnitsPerInchH(TQXUnits Units) {
  return UnitsPerInch(Units, PagePixelsPerInch);
}

double UnitsPerInchV(TQXUnits Units) {
  return UnitsPerInchH(Units);
}

int32_t PageLengthToPixels(TQXPageLength Length, TQXUnits Units) {
  return RoundHalfEven(Length * PagePixelsPerInch / UnitsPerInchH(Units));
}

TQXPageLength PixelsToPageLength(int32_t Pixels, TQXUnits Units) {
  return Pixels * UnitsPerInchH(Units) / PagePixelsPerInch;
}

TQXPageLength ConvertPageLength(TQXPageLength Length, TQXUnits From, TQXUnits To) {
  return From == To ? Length : Length * UnitsPerInchH(To) / UnitsPerInchH(From);
}

int32_t BandOffset(const TQXPageGeometry& Page, bool Header, TQXBandHeight Band) {
  const int32_t Margin = Header ? Page.TopMargin : Page.BottomMargin;
  // Without a band the margin is returned as it stands, not held to a third of the page.
  if (!Band)
    return Margin;
  const int32_t Third = Page.PageHeight / 3;
  int32_t Distance = Header ? Page.HeaderY : Page.FooterY;
  if (Page.PageViewMode)
    Distance = std::min(Distance, Third - Page.PageHeight / 12);
  // On a page 1130 high, a header band of 80 at distance 38 gives 118, which beats a margin of 94;
  // the cap is 376.
  const int32_t Offset = std::max(Saturated(int64_t{*Band} + Distance), Margin);
  return Page.PageViewMode ? std::min(Offset, Third) : Offset;
}

TQXPageReserves PageReserves(const TQXPageGeometry& Page, TQXBandHeight Header,
                             TQXBandHeight Footer) {
  TQXPageReserves Reserves{BandOffset(Page, true, Header), BandOffset(Page, false, Footer)};
  int32_t& NumberSide = Page.PageNoAtBottom ? Reserves.Bottom : Reserves.Top;
  // The page number shares the reserved room, so only the larger height counts.
  NumberSide = std::max(NumberSide, Page.PageNoHeight);
  return Reserves;
}

} // namespace quire
