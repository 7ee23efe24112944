// Where the page editor shows its pages: the single column, the grid of page columns and pages
// the host places, zoom modes for window sizes, scroll ranges, and the current page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXPageEditorFixture.h"
#include "editing/QXEditQXData.h"

namespace quire {
namespace {

// A4 (794 × 1123 at 100 %) with 120 lines of 16 pixels, about 50 to a page.
class QXPageArrangementTest : public QXPageEditorTest {
protected:
  QXPageArrangementTest() {
    std::string Rtf = "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440"
                      "\\margb1440";
    for (int i = 0; i < 120; ++i)
      Rtf += "line " + std::to_string(i) + "\\par ";
    EXPECT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
    Pages.Format();
  }

  // Columns of pages (1: the single column) in a client of Width × Height at a custom Zoom.
  void Show(int Columns, int32_t Width, int32_t Height, float Zoom) {
    Pages.SetMaxPageColCount(Columns);
    Pages.SetZoomPercent(Zoom);
    Pages.Resize(Width, Height);
  }
};

TEST_F(QXPageArrangementTest, TheSingleColumnCentresPagesBelowEachOther) {
  ASSERT_EQ(Pages.PageWidth100Pix(), 794);
  ASSERT_EQ(Pages.PageHeight100Pix(), 1123);
  ASSERT_GE(Pages.PageCount(), 3);
  Show(1, 900, 600, 100);
  EXPECT_EQ(Pages.GetPageClientRect(2), (TRect{53, 2 * 10 + 1123, 53 + 794, 2 * 10 + 2 * 1123}));
  Pages.SetVScrollPos(60); // steps of 10 pixels
  EXPECT_EQ(Pages.GetPageClientRect(2).Top, 2 * 10 + 1123 - 600);
  EXPECT_EQ(Pages.Arrangement().VisiblePages(), (std::pair{1, 2}));
  // A narrow window keeps the bound of 20 on the left.
  Show(1, 500, 600, 100);
  EXPECT_EQ(Pages.GetPageClientRect(1).Left, 20);
  EXPECT_EQ(Pages.GetPageClientRect(0), TRect{});
  EXPECT_EQ(Pages.GetPageClientRect(Pages.PageCount() + 1), TRect{});
}

TEST_F(QXPageArrangementTest, AGridFillsRowsOfAsManyColumnsAsFit) {
  const struct {
    int MaxColumns;
    int Columns;
  } Cases[] = {{0, 2}, {1, 1}, {3, 2}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.MaxColumns);
    Show(c.MaxColumns, 1000, 800, 50);
    EXPECT_EQ(Pages.Arrangement().PageColCount(), c.Columns);
  }
  // Pages 397 × 562 at 50 %: free = 1000 - 407 × 2 - 10 = 176, columns from 88 + 10.
  Show(0, 1000, 800, 50);
  const std::vector<TRect> Expected = {
      {98, 30, 495, 592}, {505, 30, 902, 592}, {98, 602, 495, 1164}};
  for (int PageNo = 1; PageNo <= 3; ++PageNo)
    EXPECT_EQ(Pages.GetPageClientRect(PageNo), Expected[PageNo - 1]) << PageNo;
  EXPECT_EQ(Pages.Arrangement().GetClosestPageAt({600, 100}, 1), 2);
  EXPECT_EQ(Pages.Arrangement().GetClosestPageAt({100, 700}, 1), 3);
  // A limit of one column places the pages below each other at once, and back.
  Pages.SetMaxPageColCount(1);
  EXPECT_EQ(Pages.GetPageClientRect(2).Left, Pages.GetPageClientRect(1).Left);
  Pages.SetMaxPageColCount(0);
  EXPECT_EQ(Pages.GetPageClientRect(2), Expected[1]);
}

TEST_F(QXPageArrangementTest, TheHostPlacesPagesAtZoomsWithinTheLimits) {
  Pages.Arrangement().OnGetPagePos = [](TPQuireEdit&, int PageNo, int, int, int, int, int,
                                        TPoint& Position, float& Zoom, int& ZOrder) {
    Position = {100 * PageNo, 50};
    Zoom = PageNo == 1 ? 600 : 10;
    ZOrder = PageNo;
  };
  Pages.SetFreePosPage(true);
  Show(1, 900, 600, 100);
  EXPECT_EQ(Pages.GetZoomPercent(1), 500);
  EXPECT_EQ(Pages.GetZoomPercent(2), 20);
  // Resizing scrolled to the caret on page 1, at 500 %; back at the start the pages stand where
  // the host put them.
  EXPECT_GT(Pages.HScrollPos() + Pages.VScrollPos(), 0);
  Pages.SetHScrollPos(0);
  Pages.SetVScrollPos(0);
  EXPECT_EQ(Pages.GetPageClientRect(2), (TRect{200, 50, 200 + 159, 50 + 225}));
}

TEST_F(QXPageArrangementTest, ZoomModesFollowTheWindowAndZoomsAreClamped) {
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomMode(qxzmPageWidth);
  Pages.Resize(900, 600);
  // (900 - 2 × 20 - 2) × 100 / 794, to nearest.
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 108);
  EXPECT_FALSE(Pages.Arrangement().HorizontalRange().Enabled);
  Pages.Resize(1200, 600);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 146);
  // More room beside the page narrows the page width's zoom at once: (1200 - 2 × 100 - 2) ×
  // 100 / 794, to nearest.
  Pages.SetBoundLeftRight(100);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 126);
  Pages.SetBoundLeftRight(20);
  // The height less the borders over the page's height and twice its share of the gap.
  Pages.SetZoomMode(qxzmFullPage);
  EXPECT_NEAR(Pages.ViewProperty().ZoomPercent, 46.19, 0.01);
  for (const auto& [Asked, Got] : {std::pair{0.5f, 20.0f}, {700.0f, 500.0f}, {75.0f, 75.0f}}) {
    Pages.SetZoomPercent(Asked);
    EXPECT_EQ(Pages.ViewProperty().ZoomPercent, Got) << Asked;
    EXPECT_EQ(Pages.ViewProperty().ZoomMode, qxzmCustom);
  }
  Pages.ZoomToFullPages(2);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, ((1200 - 20 - 10) / 2 - 10) * 100 / 794);
}

TEST_F(QXPageArrangementTest, ScrollRangesCoverThePages) {
  Show(1, 900, 600, 100);
  const int Count = Pages.PageCount();
  // A break gap of 20: 20 + (20 + 1123) × pages, in steps of 10.
  EXPECT_EQ(Pages.Arrangement().VerticalRange(),
            (TPQXScrollRange{(20 + 1143 * Count) / 10 - 1, 60, true}));
  EXPECT_EQ(Pages.Arrangement().HorizontalRange(), TPQXScrollRange{});
  Show(1, 500, 600, 100);
  EXPECT_EQ(Pages.Arrangement().HorizontalRange(), (TPQXScrollRange{40 + 794 - 1, 500, true}));
  // A gap of 10 between pages changes the range at once.
  Pages.SetPageBreakHeight(10);
  EXPECT_EQ(Pages.Arrangement().VerticalRange().Max, (10 + 1133 * Count) / 10 - 1);
  Pages.SetPageBreakHeight(20);
  // Scrolling ends where the pages end at the client's edge, not beyond them.
  Pages.SetHScrollPos(100000);
  EXPECT_EQ(Pages.HScrollPos(), 40 + 794 - 500);
  Pages.SetVScrollPos(100000);
  EXPECT_EQ(Pages.VScrollPos(), (20 + 1143 * Count) / 10 - 60);
  EXPECT_EQ(Pages.GetLastVisiblePage(), Count);
}

TEST_F(QXPageArrangementTest, MovingToAPageMovesTheViewAndTheCaret) {
  Show(1, 900, 600, 100);
  std::vector<int> Changes;
  Pages.OnCurrentPageChange = [&Changes](TPQuireEdit& Sender) {
    Changes.push_back(Sender.CurrentPage());
  };
  Pages.SetCurPage(2);
  EXPECT_EQ(Pages.CurrentPage(), 2);
  EXPECT_EQ(Pages.VScrollPos(), (2 * 10 + 1123) / 10);
  const TQXEditQXData& Doc = Pages.QuireEdit().EditData();
  EXPECT_EQ(Doc.CaretDrawItemNo, Pages.Pagination().Pages().PageStartDrawItemNo[1]);
  const TRect Caret = Pages.GetQXCaretRect();
  const TRect Page = Pages.GetPageClientRect(2);
  EXPECT_EQ(Caret.Left, Page.Left + 96) << "at the left margin";
  EXPECT_GT(Caret.Top, Page.Top + 96 - 2);
  EXPECT_EQ(Caret.Bottom - Caret.Top, 16);
  Pages.LastCurPage();
  Pages.NextCurPage();
  EXPECT_EQ(Pages.CurrentPage(), Pages.PageCount());
  Pages.FirstCurPage();
  Pages.PriorCurPage();
  EXPECT_EQ(Changes, (std::vector<int>{2, Pages.PageCount(), 1}));
}

// Scroll positions that show a page at the view's top, middle and bottom; the caret centred;
// rows and columns of the grid.
TEST_F(QXPageArrangementTest, ScrollPositionsForPagesAndTheCaret) {
  Show(1, 900, 600, 100);
  // Page 2 starts 1,143 pixels down; the break gap is 20, the scroll step 10.
  EXPECT_EQ(Pages.GetScrollPosAtPageNo(2, pqxppTop), (1143 - 20) / 10);
  EXPECT_EQ(Pages.GetScrollPosAtPageNo(2, pqxppMiddle), (1143 + 562 - 300) / 10);
  EXPECT_EQ(Pages.GetScrollPosAtPageNo(2, pqxppBottom), (1143 + 1123 + 20 - 600) / 10);
  Pages.SetCurPage(2);
  Pages.ScrollCaretToCenter();
  const TRect Caret = Pages.GetQXCaretRect();
  EXPECT_NEAR((Caret.Top + Caret.Bottom) / 2, 300, 20);
  int Scrolled = 0;
  Pages.OnVScrolled = [&Scrolled](TPQuireEdit&) { ++Scrolled; };
  Pages.ScrollToCaret();
  EXPECT_EQ(Scrolled, 0) << "a caret in view stays";
  Pages.SetVScrollPos(0);
  Pages.ScrollToCaret();
  EXPECT_EQ(Scrolled, 2);
  // Centred, the caret near page 2's top leaves the end of page 1 in view.
  EXPECT_EQ(Pages.GetFirstVisiblePage(), 1);
  EXPECT_EQ(Pages.GetLastVisiblePage(), 2);

  Show(0, 1000, 800, 50);
  Pages.SetCurPage(3);
  EXPECT_EQ(Pages.PageColCount(), 2);
  EXPECT_EQ(Pages.PageCol(), 1);
  EXPECT_EQ(Pages.PageRow(), 2);
  EXPECT_EQ(Pages.PageRowCount(), (Pages.PageCount() - 1) / 2 + 1);
}

} // namespace
} // namespace quire
