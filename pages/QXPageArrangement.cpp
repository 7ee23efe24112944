/*
 * Works out where each page stands in the client area and at which zoom, how far the view can
 * scroll, and which pages are visible or lie at a point. Pages in a grid or placed by the host are
 * kept in FPlaces, each derived from the one before; a single column is computed on demand
 * instead, as whole pages or as strips of content. Stored places and their furthest corner,
 * FMaxPosPage, depend on zoom, client size and page count, so they must be recalculated after a
 * change before rectangles or ranges are asked for. Rectangles have the scroll offsets taken off.
 */
#include "pages/QXPageArrangement.h"

#include <algorithm>
#include <cmath>

#include "base/QXUnits.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

namespace {

// A page length of Pixels at 100 % shown at Zoom percent.
int32_t AtZoom(int32_t Pixels, float Zoom) {
  return RoundSaturated(static_cast<double>(Pixels) * Zoom / 100);
}

} // namespace

int32_t TPQXPageArrangement::PageWidthPix() const {
  return AtZoom(FEdit.PageWidth100Pix(), FEdit.ViewProperty().ZoomPercent);
}

int32_t TPQXPageArrangement::PageHeightPix() const {
  return AtZoom(FEdit.PageHeight100Pix(), FEdit.ViewProperty().ZoomPercent);
}

// A column limit other than 1 means a grid, including 0, which PageColCount takes as no limit.
bool TPQXPageArrangement::Individually() const {
  return FEdit.ViewProperty().FreePosPage() || FEdit.ViewProperty().MaxPageColCount() != 1;
}

// Centres the page but keeps it at least the bound from the edge, then takes off the scroll
// offset. With a client of 1000 and a bound of 20, a page of 800 starts at 100, while one of 980
// starts at 20 instead of 10.
float TPQXPageArrangement::OffsetX() const {
  const float Centred = static_cast<float>(FEdit.ClientWidth - PageWidthPix()) / 2;
  return std::max(Centred, static_cast<float>(FEdit.PageProperty().BoundLeftRight())) - OffsetDocX;
}

float TPQXPageArrangement::OffsetY() const {
  return std::max(static_cast<float>(FEdit.ClientHeight - PageHeightPix()) / 2, 0.0f) - OffsetDocY;
}

int TPQXPageArrangement::PageColCount() const {
  if (FEdit.ViewProperty().MaxPageColCount() == 1)
    return 1;
  const int32_t W = PageWidthPix();
  // Only whole columns count, and there is at least one even if the page is wider than the window.
  // The inner max keeps the divisor above zero.
  int Columns = std::max<int>(1, (FEdit.ClientWidth - 2 * BorderWidth - WidthBetweenPage) /
                                     std::max(W + WidthBetweenPage, 1));
  if (const int Most = FEdit.ViewProperty().MaxPageColCount(); Most > 0)
    Columns = std::min(Columns, Most);
  return Columns;
}

// Limits the zoom the host chose for a page. ZoomMax is checked last and wins if the limits cross.
float TPQXPageArrangement::ClampZoom(float Zoom) const {
  const TPQXViewProperty& View = FEdit.ViewProperty();
  if (static_cast<float>(View.ZoomMin) >= Zoom)
    Zoom = static_cast<float>(View.ZoomMin);
  if (static_cast<float>(View.ZoomMax) <= Zoom)
    Zoom = static_cast<float>(View.ZoomMax);
  return Zoom;
}

// The first page stands at the centring offsets below a gap; each next one below the one
// before, at its zoom; a grid fills rows of columns; the host may place a page itself.
void TPQXPageArrangement::CalculatePagePosition(int PageNo, bool IgnorePageCount) {
  // Page 1 is placed even in a document without pages.
  if (PageNo < 1 || (!IgnorePageCount && PageNo > std::max(FEdit.PageCount(), 1)))
    return;
  if (static_cast<size_t>(PageNo) > FPlaces.size())
    FPlaces.resize(static_cast<size_t>(PageNo));
  TPQXPagePlace Place;
  if (PageNo == 1) {
    Place = {static_cast<float>(RoundSaturated(OffsetX())),
             static_cast<float>(RoundSaturated(OffsetY() + Gap)), FEdit.ViewProperty().ZoomPercent,
             0};
  } else {
    // Reads the place of the page before, so pages have to be calculated in ascending order.
    const TPQXPagePlace& Before = FPlaces[PageNo - 2];
    // Copying the whole place passes on the left edge, zoom and z-order, so what the host chose
    // for one page holds for the following ones until it chooses again.
    Place = Before;
    // The height uses the earlier page's zoom: from 20, a page of 1000 at 50 % with a Gap of 10
    // puts the next at 530.
    Place.Y =
        Before.Y + static_cast<float>(RoundSaturated(
                       static_cast<double>(FEdit.PageHeight100Pix()) * Before.Zoom / 100 + Gap));
  }
  // The grid replaces both coordinates but keeps the zoom. With three columns, page 5 has index 4
  // and lands in the second column of the second row.
  if (FEdit.ViewProperty().MaxPageColCount() != 1) {
    const int32_t W = AtZoom(FEdit.PageWidth100Pix(), Place.Zoom);
    const int Columns = PageColCount();
    // Half of the width left over goes before the first column; the bound is the least that is
    // shared out.
    const int32_t Free =
        std::max(FEdit.ClientWidth - (W + WidthBetweenPage) * Columns - BorderWidth,
                 FEdit.PageProperty().BoundLeftRight());
    Place.X = static_cast<float>((W + WidthBetweenPage) * ((PageNo - 1) % Columns) + Free / 2 +
                                 BorderWidth);
    Place.Y =
        static_cast<float>((PageNo - 1) / Columns *
                               (AtZoom(FEdit.PageHeight100Pix(), Place.Zoom) + HeightBetweenPageY) +
                           BorderHeight);
  }
  if (FEdit.ViewProperty().FreePosPage() && OnGetPagePos)
    AskHost(PageNo, Place);
  FPlaces[PageNo - 1] = Place;
  // The furthest corner only grows here; CalculateAllPagePositions is what resets it.
  FMaxPosPage.X = std::max(FMaxPosPage.X,
                           RoundSaturated(Place.X) + AtZoom(FEdit.PageWidth100Pix(), Place.Zoom));
  FMaxPosPage.Y =
      std::max(FMaxPosPage.Y, RoundSaturated(Place.Y) +
                                  AtZoom(FEdit.PageHeight100Pix(), Place.Zoom) + BorderHeight);
}

// The host gets the position worked out so far, in whole pixels, and may change position, zoom and
// z-order. For a page beyond the page count it gets -1 for the items and the offset, and table
// rows 0 to -1.
void TPQXPageArrangement::AskHost(int PageNo, TPQXPagePlace& Place) {
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  const int i = PageNo - 1;
  const bool Known = PageNo <= FEdit.PageCount();
  const int StartItem = Known ? P.PageStartItemNo[i] : -1;
  const int EndItem = Known ? P.PageEndItemNo[i] : -1;
  const int StartDrawItem = Known ? P.PageStartDrawItemNo[i] : -1;
  const int Offset =
      StartDrawItem >= 0 ? FEdit.QuireEdit().Document().DrawItems[StartDrawItem].Offs : -1;
  TPoint Position{RoundSaturated(Place.X), RoundSaturated(Place.Y)};
  OnGetPagePos(FEdit, PageNo, StartItem, EndItem, Offset, Known ? P.PageStartTableRow[i] : 0,
               Known ? P.PageEndTableRow[i] : -1, Position, Place.Zoom, Place.ZOrder);
  Place.X = static_cast<float>(Position.X);
  Place.Y = static_cast<float>(Position.Y);
  Place.Zoom = ClampZoom(Place.Zoom);
  if (FEdit.PageProperty().UsePageOrders) {
    // Keeps FPOrders ascending and without duplicates, which GetClosestPageAt needs to go through
    // the orders from the top down.
    const auto At = std::lower_bound(FPOrders.begin(), FPOrders.end(), Place.ZOrder);
    if (At == FPOrders.end() || *At != Place.ZOrder)
      FPOrders.insert(At, Place.ZOrder);
  }
}

// Orders and furthest corner are cleared first, as placing pages only adds to them; otherwise the
// scroll range could not shrink.
void TPQXPageArrangement::CalculateAllPagePositions() {
  FPOrders.clear();
  FMaxPosPage = {};
  for (int PageNo = 1; PageNo <= std::max(FEdit.PageCount(), 1); ++PageNo)
    CalculatePagePosition(PageNo, false);
}

// The single column is computed on demand and needs nothing. When pages were removed, all are
// placed again, because the furthest corner may have belonged to one of them; otherwise only From
// to To are recalculated.
void TPQXPageArrangement::PagesChanged(int From, int To, int Count) {
  if (!Individually())
    return;
  if (static_cast<size_t>(std::max(Count, 1)) < FPlaces.size()) {
    FPlaces.resize(static_cast<size_t>(std::max(Count, 1)));
    CalculateAllPagePositions();
    return;
  }
  for (int PageNo = std::max(From, 1); PageNo <= To; ++PageNo)
    CalculatePagePosition(PageNo, false);
}

TRect TPQXPageArrangement::GetPageClientRect(int PageNo) const {
  if (PageNo < 1 || PageNo > FEdit.PageCount())
    return {};
  // A page that has no stored place yet falls through to the column's rectangle.
  if (Individually() && static_cast<size_t>(PageNo) <= FPlaces.size()) {
    const TPQXPagePlace& Place = FPlaces[PageNo - 1];
    const int32_t Left = RoundSaturated(Place.X - OffsetDocX),
                  Top = RoundSaturated(Place.Y - OffsetDocY);
    return {Left, Top, Left + AtZoom(FEdit.PageWidth100Pix(), Place.Zoom),
            Top + AtZoom(FEdit.PageHeight100Pix(), Place.Zoom)};
  }
  TRect R = ColumnRect(PageNo);
  Align(R);
  return R;
}

// Where the column's pages start from the client's left edge, before alignment: centred, at
// least the bound from it.
int32_t TPQXPageArrangement::ColumnLeft() const {
  return RoundSaturated(std::max(static_cast<float>(FEdit.ClientWidth - PageWidthPix()) / 2,
                                 static_cast<float>(FEdit.PageProperty().BoundLeftRight())) -
                        OffsetDocX);
}

// A page of the column, or with ShowPageBreaks a strip as tall as its content.
TRect TPQXPageArrangement::ColumnRect(int PageNo) const {
  const int32_t Left = ColumnLeft();
  if (!FEdit.PageProperty().ShowPageBreaks) {
    // Page 1 already has a gap above it. With a height of 1000 and a Gap of 10, page 3 starts at 3
    // * 10 + 2 * 1000 = 2030.
    const int32_t Top =
        RoundSaturated(static_cast<double>(Gap) * PageNo +
                       static_cast<double>(PageNo - 1) * PageHeightPix() - OffsetDocY);
    return {Left, Top, Left + PageWidthPix(), Top + PageHeightPix()};
  }
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  int64_t Above = 0;
  // Heights are summed at 100 % and scaled once in StripRect, so rounding errors do not add up
  // from page to page.
  for (int i = 0; i + 1 < PageNo; ++i)
    Above += P.FQXPageRectArray[i].Height();
  return StripRect(PageNo, Above);
}

// The strip of page PageNo below Above pixels of the earlier pages' content: the first with the
// top margin above its content, the last with the bottom margin below it, and every strip after
// the first below the top margin too.
TRect TPQXPageArrangement::StripRect(int PageNo, int64_t Above) const {
  const TQXPageGeometry& Page = FEdit.Page();
  const double Zoom = FEdit.ViewProperty().ZoomPercent;
  // The first strip contains the top margin, so later ones start below it. With a margin of 50 and
  // 500 of content on page 1, that strip is 550 high at 100 % and the second starts 550 below the
  // first.
  if (PageNo > 1)
    Above += Page.TopMargin;
  int64_t Height = FEdit.Pagination().Pages().FQXPageRectArray[PageNo - 1].Height();
  Height +=
      (PageNo == 1 ? Page.TopMargin : 0) + (PageNo == FEdit.PageCount() ? Page.BottomMargin : 0);
  const int32_t Left = ColumnLeft();
  const int32_t Top = RoundSaturated(Gap + Zoom * static_cast<double>(Above) / 100 - OffsetDocY);
  return {Left, Top, Left + PageWidthPix(),
          Top + RoundSaturated(Zoom * static_cast<double>(Height) / 100)};
}

// The strips one after the other, aligned, each placed from the heights summed so far:
// Visit(PageNo, Rect) until it returns true; the page it stopped at, 0 when it never did.
template <typename TVisit>
int TPQXPageArrangement::WalkStrips(TVisit&& Visit) const {
  // Carries the sum along, where asking ColumnRect for every page would add up all earlier heights
  // again each time.
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  int64_t Above = 0;
  for (int PageNo = 1; PageNo <= FEdit.PageCount(); ++PageNo) {
    TRect R = StripRect(PageNo, Above);
    Align(R);
    if (Visit(PageNo, R))
      return PageNo;
    Above += P.FQXPageRectArray[PageNo - 1].Height();
  }
  return 0;
}

// The column's pages keep their room from the client's edges as AlignPageH and AutoWidth ask;
// at the top they lose the gap above them.
void TPQXPageArrangement::Align(TRect& R) const {
  const TPQXViewProperty& View = FEdit.ViewProperty();
  const int32_t Bound = FEdit.PageProperty().BoundLeftRight();
  const bool AutoWidth = FEdit.PageProperty().AutoWidth();
  int32_t Dx = 0;
  // With AutoWidth the left edge goes to the bound. Otherwise, in an unscrolled view, both cases
  // bring it to 0: with a bound of 20, a left of 100 moves by -100 and a left of 20 by -20.
  if (View.AlignPageH == pqxaphLeft)
    Dx = AutoWidth ? Bound - R.Left : R.Left > Bound ? -R.Left : -Bound;
  else if (View.AlignPageH == pqxaphRight && (AutoWidth || FEdit.ClientWidth - R.Right > Bound))
    Dx = FEdit.ClientWidth - Bound - R.Right;
  R.Left += Dx;
  R.Right += Dx;
  // The column starts one Gap down, so taking it off puts the first page at the client's top when
  // unscrolled.
  if (View.AlignPageV == pqxapvTop) {
    R.Top -= Gap;
    R.Bottom -= Gap;
  }
}

// Only free placement gives pages a zoom of their own; grid and column use the view's.
float TPQXPageArrangement::GetZoomPercent(int PageNo) const {
  if (FEdit.ViewProperty().FreePosPage() && PageNo >= 1 && PageNo <= FEdit.PageCount() &&
      static_cast<size_t>(PageNo) <= FPlaces.size())
    return FPlaces[PageNo - 1].Zoom;
  return FEdit.ViewProperty().ZoomPercent;
}

// The result is not limited here and can be zero or negative in a tiny window; SetZoomMode raises
// it to at least 1.
float TPQXPageArrangement::ZoomForMode(TQXZoomMode Mode, float Custom) const {
  const int64_t Bound = FEdit.PageProperty().BoundLeftRight();
  const int64_t Width100 = std::max(FEdit.PageWidth100Pix(), 1);
  const int64_t Height100 = std::max(FEdit.PageHeight100Pix(), 1);
  switch (Mode) {
  case qxzmPageWidth: {
    // With a client of 1042 and a bound of 20, 1000 pixels remain; for a page of 794 that is
    // 100397 / 794, so 126 %. A negative numerator is mirrored, as integer division rounds towards
    // zero.
    const int64_t Numerator = (FEdit.ClientWidth - 2 * Bound - 2) * 100;
    // Multiply, then divide rounding to nearest.
    return static_cast<float>(Numerator >= 0 ? (Numerator + Width100 / 2) / Width100
                                             : -((-Numerator + Width100 / 2) / Width100));
  }
  case qxzmFullPage: {
    const double W = (static_cast<double>(FEdit.ClientWidth) * 100 - Bound * 200 - 200) / Width100;
    const double Room = static_cast<double>(FEdit.ClientHeight) * 100 - BorderHeight * 200 - 200;
    const double H = Room / Height100;
    // The gap does not grow with the zoom, so it is converted to page pixels at 100 %: a Gap of 10
    // at 50 % takes 20. The zoom from the first fit is used for this, and the floor of 1e-6 avoids
    // dividing by zero or a negative value.
    const double E = Gap * 100 / std::max(std::min(W, H), 1e-6);
    return static_cast<float>(std::min(W, Room / (Height100 + 2 * E)));
  }
  case qxzmCustom:
    break;
  }
  return Custom;
}

float TPQXPageArrangement::BreakGap() const {
  const TPQXPageProperty& Page = FEdit.PageProperty();
  const float Zoomed =
      static_cast<float>(Page.PageBreakHeight()) * FEdit.ViewProperty().ZoomPercent / 100;
  // The zoomed gap is held between the two limits; the minimum is applied last and wins if they
  // cross.
  return std::max(static_cast<float>(Page.MinPageBreakHeight()),
                  std::min(static_cast<float>(Page.MaxPageBreakHeight()), Zoomed));
}

TPQXScrollRange TPQXPageArrangement::HorizontalRange() const {
  const int32_t Bound = FEdit.PageProperty().BoundLeftRight();
  // The furthest corner already includes the space on the left, so only the right bound is added;
  // the column needs both. A bound of 20 and a page of 1200 give 1240 and a Max of 1239.
  const int64_t Extent =
      Individually() ? int64_t{Bound} + FMaxPosPage.X : 2 * int64_t{Bound} + PageWidthPix();
  const int32_t Max = Saturated(Extent - 1);
  // Nothing scrolls when the client covers the extent, nor in page width mode, where the page is
  // fitted to the client.
  if (FEdit.ClientWidth >= Max || FEdit.ViewProperty().ZoomMode == qxzmPageWidth)
    return {};
  return {Max, std::min(FEdit.ClientWidth, Max), true};
}

TPQXScrollRange TPQXPageArrangement::VerticalRange() const {
  const int32_t Step = FEdit.QuireEdit().SmallStep();
  double Extent;
  if (Individually())
    Extent = FMaxPosPage.Y;
  else if (FEdit.PageProperty().ShowPageBreaks)
    Extent = 2 * static_cast<double>(BreakGap()) +
             static_cast<double>(FEdit.QuireEdit().Document().DocumentHeight) *
                 FEdit.ViewProperty().ZoomPercent / 100;
  else
    Extent = BreakGap() + (static_cast<double>(BreakGap()) + PageHeightPix()) * FEdit.PageCount();
  // Counted in small steps. Two pages of 1000 with a break gap of 20 give 20 + 2 * 1020 = 2060
  // pixels, so with a step of 10 Max is 205; a client of 600 shows 60 of them.
  const int32_t Max = std::max(RoundSaturated(Extent), 0) / Step - 1;
  if (FEdit.ClientHeight / Step >= Max)
    return {};
  return {Max, std::min(FEdit.ClientHeight / Step, Max), true};
}

int TPQXPageArrangement::GetClosestPageAt(TPoint Point, int Current) const {
  const int Count = FEdit.PageCount();
  if (Count == 0)
    return Current;
  // Point includes the scroll offsets while page rectangles do not, so they are taken off for the
  // comparisons.
  const TPoint View{Point.X - RoundSaturated(OffsetDocX), Point.Y - RoundSaturated(OffsetDocY)};
  if (FEdit.ViewProperty().FreePosPage()) {
    // Higher z-orders cover lower ones.
    std::vector<int> Orders = FPOrders;
    // With page orders off, a single dummy order makes one pass, and the first page in number
    // order that contains the point is taken. A point on no page keeps Current.
    if (Orders.empty() || !FEdit.PageProperty().UsePageOrders)
      Orders = {0};
    const bool ByOrder = FEdit.PageProperty().UsePageOrders;
    for (auto Order = Orders.rbegin(); Order != Orders.rend(); ++Order)
      for (int PageNo = 1; PageNo <= Count; ++PageNo)
        if ((!ByOrder || Place(PageNo).ZOrder == *Order) &&
            GetPageClientRect(PageNo).Contains(View))
          return PageNo;
    return Current;
  }
  if (FEdit.PageProperty().ShowPageBreaks) {
    // Stops at the first strip that ends below the point, so space above a strip belongs to it; a
    // point below them all gives the last page.
    const int Strip = WalkStrips([&](int, const TRect& R) { return View.Y < R.Bottom; });
    return Strip != 0 ? Strip : Count;
  }
  // The row, then the column band of the row that holds the point.
  const int Columns = PageColCount();
  const int32_t RowPitch = std::max(RoundSaturated(static_cast<double>(PageHeightPix()) + Gap), 1);
  const int Row = std::max((Point.Y - BorderHeight) / RowPitch + 1, 1);
  // A row past the end falls back to the last page.
  const int First = std::min((Row - 1) * Columns + 1, Count);
  for (int PageNo = First, Column = 0; Column < Columns && PageNo <= Count; ++PageNo, ++Column) {
    const TRect R = GetPageClientRect(PageNo);
    // A page's band runs from the right edge of the page before to the left edge of the next, so a
    // point between two pages goes to the left one, which is tried first. The first band starts at
    // the client's edge and the last has no end.
    const int32_t BandLeft = Column == 0 ? 0 : GetPageClientRect(PageNo - 1).Right;
    const bool Last = Column + 1 == Columns || PageNo == Count;
    const int32_t BandRight = Last ? MaxInt : GetPageClientRect(PageNo + 1).Left;
    const int32_t BandTop = PageNo == 1 ? 0 : R.Top;
    if (View.X >= BandLeft && View.X < BandRight && View.Y >= BandTop && View.Y < R.Bottom + Gap)
      return PageNo;
  }
  // A point outside every band gives the first page of its row.
  return First;
}

// In the single column the first page below the scroll offset is counted out, and the walk
// starts next to it; strips are walked from the first with their heights summed; pages placed
// one by one are each looked at.
std::pair<int, int> TPQXPageArrangement::VisiblePages() const {
  const int Count = FEdit.PageCount();
  const TRect Client{0, 0, FEdit.ClientWidth, FEdit.ClientHeight};
  if (!Individually() && FEdit.PageProperty().ShowPageBreaks) {
    int First = 0, Last = 0;
    WalkStrips([&](int PageNo, const TRect& R) {
      // Once a strip has been visible, the first one that is not ends the walk, as all later ones
      // lie further down.
      if (!R.Intersects(Client))
        return First != 0;
      First = First != 0 ? First : PageNo;
      Last = PageNo;
      return false;
    });
    return {First, Last};
  }
  const auto Meets = [&](int PageNo) { return GetPageClientRect(PageNo).Intersects(Client); };
  int PageNo = 1;
  // The estimate can be one page off, and the loops below correct it. With a height of 1000 and a
  // Gap of 10, an offset of 2500 gives page 2, which ends at 2020, so the walk moves on to page 3.
  if (!Individually())
    PageNo = std::clamp(
        static_cast<int>(OffsetDocY / static_cast<float>(std::max(PageHeightPix() + Gap, 1))), 1,
        std::max(Count, 1));
  while (PageNo > 1 && Meets(PageNo - 1))
    --PageNo;
  while (PageNo <= Count && !Meets(PageNo))
    ++PageNo;
  // No visible page, or no pages, gives 0 and 0.
  if (PageNo > Count)
    return {0, 0};
  int Last = PageNo;
  // The result is the first unbroken run of visible page numbers.
  while (Last < Count && Meets(Last + 1))
    ++Last;
  return {PageNo, Last};
}

} // namespace quire
