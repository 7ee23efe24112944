// The page editor's view of its pages: client size, zoom, scroll positions, the current page
// and the caret on the pages.
#include <algorithm>
#include <cmath>

#include "editing/QXEditQXData.h"
#include "pages/QXPQuireEdit.h"
#include "pages/QXViewPainter.h"

namespace quire {

// The new size is stored before the zoom, the page places and the caret are worked out, since all
// of them depend on it. OnResizing runs before anything has changed and OnResize when everything
// is in place. While CanUpdatePosition is off, the zoom stays and the view does not follow the
// caret.
void TPQuireEdit::Resize(int32_t Width, int32_t Height) {
  if (OnResizing)
    OnResizing(*this);
  // Runs while the old client size is still set, so the repaint that removes a shown hint covers
  // the old client area.
  HideScrollHint();
  ClientWidth = std::max(Width, 0);
  ClientHeight = std::max(Height, 0);
  // Page width and full page follow the window (applying the zoom places the pages); a custom
  // zoom stays.
  const bool Zoomed = CanUpdatePosition && FViewProperty.ZoomMode != qxzmCustom;
  // Passing the mode already set means SetZoomMode sees no change of mode, so a different zoom
  // resets the offsets and is notified from ApplyZoom.
  if (Zoomed)
    SetZoomMode(FViewProperty.ZoomMode);
  // The page follows the window's width; a size that keeps it reformats nothing.
  const bool Widened = FPageProperty.AutoWidth() && AutoPageWidth() != FPageWidth100Pix;
  if (Widened)
    ApplyPageWidth();
  // ApplyZoom has already placed the pages when the zoom was applied; they need placing again only
  // if the page width changed after that.
  if (!Zoomed || Widened) {
    FArrangement.CalculateAllPagePositions();
    KeepOffsetsInRange();
  }
  if (CanUpdatePosition)
    ScrollToCaret();
  PlaceCaret();
  if (OnResize)
    OnResize(*this);
}

// The mode becomes custom in the view and in the document, so a later Resize keeps this zoom. With
// ZoomMin 10 and ZoomMax 500, a zoom of 0.5 becomes 1 and then 10, and 900 becomes 500. ZoomMax is
// applied last and wins if the limits cross.
void TPQuireEdit::SetZoomPercent(float Zoom) {
  FViewProperty.ZoomMode = DocParameters().ZoomMode = qxzmCustom;
  if (Zoom <= 1)
    Zoom = 1;
  if (static_cast<float>(FViewProperty.ZoomMin) >= Zoom)
    Zoom = static_cast<float>(FViewProperty.ZoomMin);
  if (static_cast<float>(FViewProperty.ZoomMax) <= Zoom)
    Zoom = static_cast<float>(FViewProperty.ZoomMax);
  // The comparison needs the old percentage, which ApplyZoom overwrites first.
  ApplyZoom(Zoom, Zoom != FViewProperty.ZoomPercent);
}

// A changed zoom starts the view at the pages' start; the same zoom keeps the offsets.
void TPQuireEdit::ApplyZoom(float Zoom, bool Changed) {
  FViewProperty.ZoomPercent = Zoom;
  // The document keeps whole percents while the view keeps the fraction: 66.6 is stored there as
  // 67.
  DocParameters().ZoomPercent = static_cast<int32_t>(std::lround(Zoom));
  // The offsets are cleared before the pages are placed, because the first page's place is taken
  // from OffsetX and OffsetY, which subtract them.
  if (Changed && CanScroll)
    FArrangement.OffsetDocX = FArrangement.OffsetDocY = 0;
  FArrangement.CalculateAllPagePositions();
  KeepOffsetsInRange();
  PlaceCaret();
  if (Changed && OnZoomChanged)
    OnZoomChanged(*this);
}

// The vertical range counts small steps but OffsetDocY is in pixels, so a limit of 40 with a step
// of 12 allows 480 pixels. The product is taken in 64 bits so that a long document does not
// overflow it. The horizontal range is in pixels already.
void TPQuireEdit::KeepOffsetsInRange() {
  const TPQXScrollRange H = FArrangement.HorizontalRange(), V = FArrangement.VerticalRange();
  const float MaxX = static_cast<float>(H.Limit());
  const float MaxY = static_cast<float>(int64_t{V.Limit()} * FQuireEdit.SmallStep());
  FArrangement.OffsetDocX = std::clamp(FArrangement.OffsetDocX, 0.0f, MaxX);
  FArrangement.OffsetDocY = std::clamp(FArrangement.OffsetDocY, 0.0f, MaxY);
}

void TPQuireEdit::SetZoomMode(TQXZoomMode Mode) {
  const bool Changed = Mode != FViewProperty.ZoomMode;
  FViewProperty.ZoomMode = DocParameters().ZoomMode = Mode;
  float Zoom = FArrangement.ZoomForMode(Mode, FViewProperty.ZoomPercent);
  // With AutoWidth the page itself follows the window's width, so fitting the zoom to the window
  // as well would apply the width twice.
  if (FPageProperty.AutoWidth() && Mode != qxzmCustom)
    Zoom = 100;
  const bool ZoomChanged = Zoom != FViewProperty.ZoomPercent;
  FArrangement.OffsetDocX = 0;
  // Without a change of mode, a new zoom resets both offsets and is notified from ApplyZoom. With
  // one, ApplyZoom is told that nothing changed: the vertical offset survives, cut to the new
  // range, and the notification comes from the lines below, even if the percentage is the same.
  // OnZoomChanged therefore fires at most once here.
  ApplyZoom(std::max(Zoom, 1.0f), ZoomChanged && !Changed);
  if (Changed && Mode != qxzmCustom && OnZoomChanged)
    OnZoomChanged(*this);
}

// Finds the width left for one of ColCount columns, each followed by the space between pages. If
// BorderWidth were 4 and WidthBetweenPage 10, a client of 1028 and two columns would give 1010 / 2
// - 10 = 495, and a page of 800 would get 61 %. The division drops the fraction so that the
// columns still fit, and SetZoomPercent lifts a result that is too small or negative.
void TPQuireEdit::ZoomToFullPages(int ColCount) {
  const int32_t Room =
      (ClientWidth - 2 * TPQXPageArrangement::BorderWidth - TPQXPageArrangement::WidthBetweenPage) /
          std::max(ColCount, 1) -
      TPQXPageArrangement::WidthBetweenPage;
  SetZoomPercent(static_cast<float>(Room * 100 / std::max(FPageWidth100Pix, 1)));
}

int32_t TPQuireEdit::HScrollPos() const {
  return static_cast<int32_t>(std::lround(FArrangement.OffsetDocX));
}

// Counts in small steps, not pixels: an offset of 130 with a step of 12 is position 10.
int32_t TPQuireEdit::VScrollPos() const {
  return static_cast<int32_t>(std::lround(FArrangement.OffsetDocY)) / FQuireEdit.SmallStep();
}

void TPQuireEdit::SetHScrollPos(int32_t Pos) {
  const int32_t Old = HScrollPos();
  // Has to be taken before the offset moves, and is looked up only when a handler will need the
  // comparison.
  const int FirstBefore = OnPageScrolled ? GetFirstVisiblePage() : 0;
  FArrangement.OffsetDocX =
      static_cast<float>(std::clamp(Pos, 0, FArrangement.HorizontalRange().Limit()));
  if (HScrollPos() == Old)
    return;
  Scrolled(OnHScrolled, FirstBefore);
}

void TPQuireEdit::SetVScrollPos(int32_t Pos) {
  const int32_t Old = VScrollPos();
  const int FirstBefore = OnPageScrolled ? GetFirstVisiblePage() : 0;
  const int32_t Step = FQuireEdit.SmallStep();
  // The offset lands on a whole number of small steps, within the range.
  FArrangement.OffsetDocY =
      static_cast<float>(int64_t{std::clamp(Pos, 0, FArrangement.VerticalRange().Limit())} * Step);
  if (VScrollPos() == Old)
    return;
  Scrolled(OnVScrolled, FirstBefore);
}

// The caret is placed before the handlers run, so they find it at its scrolled position.
// OnPageScrolled fires only if the first visible page differs from FirstBefore, which both callers
// fill in only when that handler is set.
void TPQuireEdit::Scrolled(const TNotifyEvent& Bar, int FirstBefore) {
  PlaceCaret();
  if (Bar)
    Bar(*this);
  if (OnPageScrolled && GetFirstVisiblePage() != FirstBefore)
    OnPageScrolled(*this);
}

// With three columns, page 5 is in column 2 of row 2. A current page of 0 counts as page 1.
int TPQuireEdit::PageCol() const {
  return (std::max(FCurrentPage, 1) - 1) % PageColCount() + 1;
}

int TPQuireEdit::PageRow() const {
  return (std::max(FCurrentPage, 1) - 1) / PageColCount() + 1;
}

int TPQuireEdit::PageRowCount() const {
  return (std::max(PageCount(), 1) - 1) / PageColCount() + 1;
}

// Answers in small steps, as SetVScrollPos takes them; the start is limited to 0, the end is left
// to that setter. The client rectangle has the scroll offset taken off, so it is added back first.
// For the middle, a page at 1000 and 800 high in a client of 600 gives 1000 + 400 - 300 = 1100, or
// 110 with a step of 10.
int32_t TPQuireEdit::GetScrollPosAtPageNo(int PageNo, TPQXPagePos Position) const {
  const TRect Page = GetPageClientRect(std::clamp(PageNo, 1, std::max(PageCount(), 1)));
  const double Top = Page.Top + static_cast<double>(FArrangement.OffsetDocY);
  const double Gap = FArrangement.BreakGap();
  double Y = Top - Gap;
  if (Position == pqxppMiddle)
    Y = Top + Page.Height() / 2.0 - ClientHeight / 2.0;
  else if (Position == pqxppBottom)
    Y = Top + Page.Height() + Gap - ClientHeight;
  return std::max(static_cast<int32_t>(std::lround(Y)), 0) / FQuireEdit.SmallStep();
}

// Leaves the view alone while the whole caret is in the client area, between the page's sides and
// above its bottom reserve; otherwise it centres on the caret.
void TPQuireEdit::ScrollToCaret() {
  const TRect Caret = GetQXCaretRect();
  if (!CanUpdatePosition || Caret == NoCaret)
    return;
  const int PageNo = GetQXPageNoEx(FQuireEdit.EditData().CaretDrawItemNo);
  const TRect Page = GetPageClientRect(PageNo);
  const double Scale = static_cast<double>(GetZoomPercent(PageNo)) / 100;
  // The reserve is a length at 100 %, so it is scaled: a page bottom at 900 with a reserve of 96
  // at 50 % gives 852.
  const int32_t FooterTop =
      Page.Bottom - static_cast<int32_t>(std::lround(FPagination.Reserves().Bottom * Scale));
  const bool InClient = Caret.Left >= 0 && Caret.Right <= ClientWidth && Caret.Top >= 0 &&
                        Caret.Bottom <= ClientHeight;
  const bool InPage = Caret.Left >= Page.Left && Caret.Right <= Page.Right;
  if (InClient && InPage && Caret.Bottom <= FooterTop)
    return;
  CentreOnCaret(Caret, false);
}

void TPQuireEdit::ScrollCaretToCenter() {
  const TRect Caret = GetQXCaretRect();
  if (Caret != NoCaret)
    CentreOnCaret(Caret, true);
}

// Adds the offsets to turn the client position into a scrolled one, then takes off half the
// client. A caret top of 700 with an offset of 500, a client height of 600 and a step of 10 gives
// (1200 - 300) / 10 - 1 = 89. The setters limit results that are negative or too large.
void TPQuireEdit::CentreOnCaret(const TRect& Caret, bool Middle) {
  const int32_t Step = FQuireEdit.SmallStep();
  const int32_t Y = Middle ? (Caret.Top + Caret.Bottom) / 2 : Caret.Top;
  SetHScrollPos(static_cast<int32_t>(std::lround(Caret.Left + FArrangement.OffsetDocX)) -
                ClientWidth / 2 - 1);
  SetVScrollPos(
      (static_cast<int32_t>(std::lround(Y + FArrangement.OffsetDocY)) - ClientHeight / 2) / Step -
      1);
}

void TPQuireEdit::SetCurPage(int PageNo) {
  if (PageNo < 1 || PageNo > PageCount())
    return;
  // The page's own zoom first, so that the view scrolls to the page as it will be shown.
  FollowPageZoom(PageNo);
  const int32_t Step = FQuireEdit.SmallStep();
  const TRect R = GetPageClientRect(PageNo);
  // Subtracting OffsetY adds the scroll offset back and leaves centring room above a page shorter
  // than the window. For a taller page with its top at 300 and an offset of 500 this is 800
  // pixels.
  SetVScrollPos(static_cast<int32_t>(
      (std::lround(static_cast<float>(R.Top) - FArrangement.OffsetY())) / Step));
  const int First = FPagination.Pages().PageStartDrawItemNo[PageNo - 1];
  if (First < 0) {
    // A page of endnotes only: no caret on it until notes are edited.
    Repaginate();
    return;
  }
  TQXEditQXData& Doc = FQuireEdit.EditData();
  Doc.CaretDrawItemNo = First;
  Doc.OnChangeCaretLine(-1);
  Doc.ChangeCaret(false, false, false, false);
  SetCurrentPage(PageNo);
}

void TPQuireEdit::PriorCurPage() {
  if (FCurrentPage > 1)
    SetCurPage(FCurrentPage - 1);
}

void TPQuireEdit::NextCurPage() {
  if (FCurrentPage < PageCount())
    SetCurPage(FCurrentPage + 1);
}

void TPQuireEdit::SetCurrentPage(int PageNo) {
  if (PageNo == FCurrentPage)
    return;
  // Set before the zoom and the notification, so handlers of either already see the new page.
  FCurrentPage = PageNo;
  FollowPageZoom(PageNo);
  if (OnCurrentPageChange)
    OnCurrentPageChange(*this);
}

void TPQuireEdit::FollowPageZoom(int PageNo) {
  const float Zoom = GetZoomPercent(PageNo);
  if (!FArrangement.Individually() || Zoom == FViewProperty.ZoomPercent)
    return;
  FViewProperty.ZoomMode = DocParameters().ZoomMode = qxzmCustom;
  // With CanScroll off, ApplyZoom does not send the view back to the pages' start. OnZoomChanged
  // also runs in this state, and ScrollByBar does nothing during it.
  const bool Scroll = CanScroll;
  CanScroll = false;
  ApplyZoom(Zoom, true);
  CanScroll = Scroll;
}

int32_t TPQuireEdit::PageContentLeft(int PageNo) const {
  const TQXPageGeometry& Paper = Page();
  // With mirrored margins, even pages have the right margin on their left.
  return FPageProperty.MirrorMargins() && PageNo % 2 == 0 ? Paper.RightMargin : Paper.LeftMargin;
}

// The last text page whose part of the column starts at or above y.
int TPQuireEdit::GetQXPageNo(TPoint Point) const {
  const TQXPageArrays& P = FPagination.Pages();
  const int Text = FPagination.TextPageCount();
  // Relies on page tops in ascending order. With tops 0, 900 and 1800, a y of 900 is on page 2;
  // anything above the first top counts as page 1.
  const auto Rects = P.FQXPageRectArray.begin();
  const auto After = std::upper_bound(Rects, Rects + std::max(Text, 0), Point.Y,
                                      [](int32_t Y, const TRect& R) { return Y < R.Top; });
  return std::max(static_cast<int>(After - Rects), 1);
}

int TPQuireEdit::GetQXPageNoEx(int DrawItemNo) const {
  const TQXPageArrays& P = FPagination.Pages();
  const int Text = FPagination.TextPageCount();
  const auto Starts = P.PageStartDrawItemNo.begin();
  // With pages starting at items 0, 40 and 85, item 84 is on page 2. When several pages start at
  // the same item, the last of them is found.
  const auto After = std::upper_bound(Starts, Starts + std::max(Text, 0), DrawItemNo);
  return std::max(static_cast<int>(After - Starts), 1);
}

// The caret of the inner editor (zero width, as high as its drawing item) on its page at the
// page's zoom.
TRect TPQuireEdit::GetQXCaretRect() const {
  const TQXEditQXData& Doc = FQuireEdit.EditData();
  if (PageCount() == 0 || Doc.CaretDrawItemNo < 0 || Doc.CaretOffs < 0 ||
      Doc.CaretOffs >= static_cast<int>(Doc.CharEnds.size()))
    return NoCaret;
  const TQXCharPos& Stop = Doc.CharEnds[Doc.CaretOffs];
  const TQXDrawLineInfo& D = Doc.DrawItems[Doc.CaretDrawItemNo];
  const int32_t X = Stop.X + Stop.MoveRightTo - 1;
  // Looks a little above the item's bottom, since a bottom equal to the next page's top would
  // count as that page. For an item from 880 to 900 with a page starting at 900, 897 finds the
  // right one. The item's top is the limit for very low items.
  const int PageNo = GetQXPageNo({X, std::max(D.Top, D.Bottom() - 3)});
  const TRect Page = GetPageClientRect(PageNo);
  const double Scale = static_cast<double>(GetZoomPercent(PageNo)) / 100;
  const auto ToView = [&](int32_t DocY) {
    const TPoint P = ColumnToPage(PageNo, {X, DocY});
    return TPoint{Page.Left + static_cast<int32_t>(std::lround(P.X * Scale)),
                  Page.Top + static_cast<int32_t>(std::lround(P.Y * Scale))};
  };
  const TPoint Top = ToView(D.Top), Bottom = ToView(D.Bottom());
  return {Top.X, Top.Y, Bottom.X, Bottom.Y};
}

// A column y of 1000 on a page whose part starts at 900, under a top reserve of 96, is 196 on the
// paper. Both are at 100 %. PageNo must be a page with an entry in FQXPageRectArray, as it is not
// checked; the same holds for PageToColumn, the exact inverse.
TPoint TPQuireEdit::ColumnToPage(int PageNo, TPoint Point) const {
  const TRect& Shown = FPagination.Pages().FQXPageRectArray[PageNo - 1];
  return {Point.X - Shown.Left + PageContentLeft(PageNo),
          Point.Y - Shown.Top + FPagination.Reserves().Top};
}

TPoint TPQuireEdit::PageToColumn(int PageNo, TPoint Point) const {
  const TRect& Shown = FPagination.Pages().FQXPageRectArray[PageNo - 1];
  return {Point.X - PageContentLeft(PageNo) + Shown.Left,
          Point.Y - FPagination.Reserves().Top + Shown.Top};
}

// Gives one link per drawing item, so an item broken over two lines yields two rectangles with the
// same tag. They are in page coordinates at 100 %. Pages outside the text pages have none.
std::vector<TPQXPageLink> TPQuireEdit::PageLinks(int PageNo) {
  std::vector<TPQXPageLink> Links;
  if (PageNo < 1 || PageNo > FPagination.TextPageCount())
    return Links;
  const TQXPageArrays& P = FPagination.Pages();
  const TQXEditQXData& Doc = FQuireEdit.EditData();
  const int First = P.PageStartDrawItemNo[PageNo - 1];
  const int End =
      PageNo < FPagination.TextPageCount() ? P.PageStartDrawItemNo[PageNo] : Doc.DrawItems.Count();
  for (int d = std::max(First, 0); d < End && d < Doc.DrawItems.Count(); ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    const TCustomQXItemInfo& Item = Doc.GetItem(D.ItemNo);
    if (Item.GetTag().empty() || !Item.GetBoolValueEx(qxbpJump, FStyle))
      continue;
    const TPoint TopLeft = ColumnToPage(PageNo, {D.Left, D.Top});
    Links.push_back(
        {{TopLeft.X, TopLeft.Y, TopLeft.X + D.Width, TopLeft.Y + D.Height}, Item.GetTag()});
  }
  return Links;
}

void TPQuireEdit::UpdateBuffer() {
  UpdateBufferAt({0, 0, ClientWidth, ClientHeight});
}

void TPQuireEdit::UpdateBufferAt(const TRect& R) {
  if (!FHost || !FCanUpdate)
    return;
  const TRect Part = R.Intersection({0, 0, ClientWidth, ClientHeight});
  if (Part.IsEmpty())
    return;
  // Until the posted call runs, further requests only widen the waiting rectangle, so many changes
  // end in one invalidation.
  if (FPendingRefresh) {
    FPendingRefresh = FPendingRefresh->Union(Part);
    return;
  }
  FPendingRefresh = Part;
  PlaceCaret();
  FHost->PostWhileAlive(FAlive, [this] {
    if (!FPendingRefresh)
      return;
    const TRect Pending = *FPendingRefresh;
    // Cleared before invalidating, so a request made meanwhile posts a new call instead of being
    // lost.
    FPendingRefresh.reset();
    FHost->InvalidateRect(&Pending);
  });
}

// Requests made while updating is off are dropped, not remembered, so switching it on refreshes
// the whole client area.
void TPQuireEdit::SetCanUpdate(bool On) {
  FCanUpdate = On;
  if (On)
    UpdateBuffer();
}

void TPQuireEdit::PaintView(TQXCanvas* Canvas, const TRect& R) {
  TPQXViewPainter(*this, Canvas, R).Paint();
}

void TPQuireEdit::UpdateCaretPosition() {
  const TQXEditQXData& Doc = FQuireEdit.EditData();
  if (Doc.CaretDrawItemNo >= 0 && Doc.CaretDrawItemNo < Doc.DrawItems.Count() && PageCount() > 0)
    SetCurrentPage(GetQXPageNoEx(Doc.CaretDrawItemNo));
}

void TPQuireEdit::ScrollByBar(TQXScrollBarKind Bar, int32_t Pos, int32_t PointerY,
                              int32_t BarHeight) {
  if (!CanScroll)
    return;
  if (Bar == qxsbHorizontal) {
    SetHScrollPos(Pos);
    return;
  }
  SetVScrollPos(Pos);
  if (!FViewProperty.ShowScrollHint || PageCount() == 0)
    return;
  // Read back after scrolling, because SetVScrollPos may have limited Pos.
  const int64_t Y = int64_t{VScrollPos()} * FQuireEdit.SmallStep();
  int PageNo = 0;
  if (FArrangement.Individually()) {
    // The first page whose height spans the offset is taken; between pages none is found and the
    // hint is left as it was.
    for (int i = 1; i <= PageCount() && PageNo == 0; ++i) {
      const TPQXPagePlace& Place = FArrangement.Place(i);
      const TRect R = GetPageClientRect(i);
      const int64_t Top = static_cast<int64_t>(std::lround(Place.Y));
      if (Y >= Top && Y < Top + R.Height())
        PageNo = i;
    }
  } else {
    const int32_t Height = FArrangement.PageHeightPix();
    const int64_t Pitch =
        std::max<int64_t>(std::lround(static_cast<double>(Height) + FArrangement.BreakGap()), 1);
    // A quarter of a page is added so that the next page is named early: with height 1000 and
    // pitch 1020, an offset of 770 gives 1020 / 1020 + 1 = page 2.
    PageNo = static_cast<int>(std::clamp<int64_t>((Y + Height / 4) / Pitch + 1, 1, PageCount()));
  }
  if (PageNo == 0)
    return;
  FHintPage = PageNo;
  // The inner max keeps the upper limit from falling below 10 on a short bar, which std::clamp
  // does not allow.
  FHintTop = std::clamp(PointerY, int32_t{10}, std::max(BarHeight - 60, int32_t{10}));
  if (FHost) {
    FHost->HideCaret();
    FHost->SetTimer(ScrollHintTimer, ScrollHintTime);
    UpdateBuffer();
  }
}

// FHintPage is 0 while no hint is shown, so repeated calls do nothing.
void TPQuireEdit::HideScrollHint() {
  if (FHintPage == 0)
    return;
  FHintPage = 0;
  if (FHost) {
    FHost->KillTimer(ScrollHintTimer);
    UpdateBuffer();
  }
  PlaceCaret();
}

void TPQuireEdit::Timer(int Id) {
  if (Id == ScrollHintTimer)
    HideScrollHint();
}

// Finds the first paragraph on the page that starts with text and is not blank, and returns it
// whole; an empty string means there is none.
std::u16string TPQuireEdit::PageFirstText(int PageNo) const {
  if (PageNo < 1 || PageNo > FPagination.TextPageCount())
    return {};
  const TQXPageArrays& P = FPagination.Pages();
  const TQXEditQXData& Doc = FQuireEdit.EditData();
  int First = P.PageStartItemNo[PageNo - 1];
  const int Last = P.PageEndItemNo[PageNo - 1];
  // A page that starts inside an item shows the next one's text.
  if (const int d = P.PageStartDrawItemNo[PageNo - 1];
      d > 0 && d < Doc.DrawItems.Count() && Doc.DrawItems[d - 1].ItemNo == First)
    ++First;
  const auto Blank = [](const std::u16string& Text) {
    return Text.find_first_not_of(u" \t\u00A0") == std::u16string::npos;
  };
  for (int i = std::max(First, 0); i <= Last && i < Doc.ItemCount(); ++i) {
    if (!Doc.GetItem(i).IsFromNewLine() || !Doc.GetItem(i).IsText())
      continue;
    std::u16string Text = Doc.GetItemTextW(i);
    if (Blank(Text))
      continue;
    // Joins the text items up to the next paragraph or the first item that is not text. The bound
    // is the document's end, so a paragraph running onto the next page is still complete.
    for (int j = i + 1;
         j < Doc.ItemCount() && !Doc.GetItem(j).IsFromNewLine() && Doc.GetItem(j).IsText(); ++j)
      Text += Doc.GetItemTextW(j);
    return Text;
  }
  return {};
}

} // namespace quire
