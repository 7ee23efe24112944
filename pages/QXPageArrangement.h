#pragma once

#include <algorithm>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/QXGeometry.h"
#include "core/QXDocParameters.h"

namespace quire {

class TPQuireEdit;

// Where a page lies on the scrollable surface (layout space, screen pixels at the zoom), the
// zoom it is shown at and its z-order.
struct TPQXPagePlace {
  float X = 0, Y = 0;
  float Zoom = 100;
  int ZOrder = 0;
};

// A scroll bar's range: its maximum, its page size, and whether it is enabled (disabled bars
// have maximum 0).
struct TPQXScrollRange {
  int32_t Max = 0, Page = 0;
  bool Enabled = false;
  // The largest position: the bar's page then ends at Max, the view at the pages' end.
  int32_t Limit() const { return Enabled ? std::max(Max - Page + 1, 0) : 0; }
  bool operator==(const TPQXScrollRange&) const = default;
};

// How the page editor lays its pages out for a client area: one centred column, a grid of page
// columns (the view property's MaxPageColCount other than 1), or pages the host places
// (FreePosPage with OnGetPagePos), each page then at its own zoom. It maps pages between layout
// space and view space (layout minus the scroll offsets), gives the zoom of the zoom modes and
// the scroll ranges. The client area and the page's lengths at 100 % are the page editor's.
class TPQXPageArrangement {
public:
  static constexpr int32_t WidthBetweenPage = 10, HeightBetweenPageY = 10;
  static constexpr int32_t BorderWidth = 10, BorderHeight = 30;
  // The vertical gap between pages in every arrangement.
  static constexpr int32_t Gap = HeightBetweenPageY;

  explicit TPQXPageArrangement(TPQuireEdit& Edit) : FEdit(Edit) {}

  // The scroll offsets: pixels across, and pixels down (a multiple of the inner editor's
  // scroll step when set from the scroll bar).
  float OffsetDocX = 0, OffsetDocY = 0;

  // The page at the global zoom, in screen pixels.
  int32_t PageWidthPix() const;
  int32_t PageHeightPix() const;
  // Pages placed one by one: free positions or a grid.
  bool Individually() const;
  // The centring offsets less the scroll offsets.
  float OffsetX() const;
  float OffsetY() const;
  // Page columns of the arrangement: 1 in the single column.
  int PageColCount() const;

  // Places page PageNo (from 1; pages after the page count only with IgnorePageCount), after
  // the page before it; then all pages in order.
  void CalculatePagePosition(int PageNo, bool IgnorePageCount);
  void CalculateAllPagePositions();
  // Pagination changed pages From..To of Count: pages placed one by one are placed again.
  void PagesChanged(int From, int To, int Count);
  const TPQXPagePlace& Place(int PageNo) const { return FPlaces[PageNo - 1]; }
  // The right and bottom extent of the pages placed one by one.
  TPoint MaxPosPage() const { return FMaxPosPage; }
  // The sorted distinct z-orders the host gave, with UsePageOrders.
  const std::vector<int>& ListPOrder() const { return FPOrders; }

  // The page's rectangle in view space; empty outside 1..PageCount.
  TRect GetPageClientRect(int PageNo) const;
  // The page's own zoom when pages are placed freely, else the global zoom.
  float GetZoomPercent(int PageNo) const;
  // The zoom a mode gives for the client area (the custom mode: Custom).
  float ZoomForMode(TQXZoomMode Mode, float Custom) const;
  // The vertical space between pages that the single column's scroll range counts.
  float BreakGap() const;
  TPQXScrollRange HorizontalRange() const;
  TPQXScrollRange VerticalRange() const;
  // The page a layout-space point lies on or nearest to; Current when no page holds it among
  // freely placed pages.
  int GetClosestPageAt(TPoint Point, int Current) const;
  // The first and last page whose rectangle meets the client area (0 and 0 for none); in the
  // single column the pages in between do too.
  std::pair<int, int> VisiblePages() const;

  // The host's placement of a page: its items and table rows, then the position, zoom and
  // z-order to use, preset to the editor's own.
  using TGetPagePosEvent = std::function<void(
      TPQuireEdit& Sender, int PageNo, int StartItemNo, int EndItemNo, int OffsetInStartItem,
      int StartTableRow, int EndTableRow, TPoint& Position, float& ZoomPercent, int& ZOrder)>;
  TGetPagePosEvent OnGetPagePos;

private:
  // The single column's page before alignment, and its horizontal alignment.
  int32_t ColumnLeft() const;
  TRect ColumnRect(int PageNo) const;
  TRect StripRect(int PageNo, int64_t Above) const;
  template <typename TVisit>
  int WalkStrips(TVisit&& Visit) const;
  void Align(TRect& R) const;
  void AskHost(int PageNo, TPQXPagePlace& Place);
  float ClampZoom(float Zoom) const;

  TPQuireEdit& FEdit;
  std::vector<TPQXPagePlace> FPlaces{1};
  std::vector<int> FPOrders;
  TPoint FMaxPosPage;
};

} // namespace quire
