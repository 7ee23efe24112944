// Input through the pages: client points translated into the inner editor's document, clicks
// placing the caret on the page under them, the page keys and the wheel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXPageEditorFixture.h"
#include "editing/QXEditQXData.h"
#include "platform/QXHeadlessHost.h"

namespace quire {
namespace {

// Pages of 384 × 192 at 100 % in a single column: 40 lines of 16 pixels, 7 to a page.
class QXPageInputTest : public QXPageEditorTest {
protected:
  QXPageInputTest() {
    EXPECT_EQ(Pages.LoadRTF(PaperDocument(40), ""), rtf_ec_OK);
    Pages.Format();
    Pages.SetZoomPercent(100);
    Pages.Resize(500, 300);
    Pages.SetCurPage(1);
  }

  TQXEditQXData& Doc() { return Pages.QuireEdit().EditData(); }
  // The line of the caret, from 0.
  int CaretLine() { return Doc().DrawItems[Doc().CaretDrawItemNo].Top / 16; }
};

TEST_F(QXPageInputTest, ClicksPlaceTheCaretOnThePageUnderThem) {
  ASSERT_EQ(Pages.PageCount(), 6);
  const TRect First = Pages.GetPageClientRect(1);
  const TRect Second = Pages.GetPageClientRect(2);
  const struct {
    const char* What;
    TPoint At;
    int Line, Page;
  } Cases[] = {
      {"the third line of page 1", {First.Left + 60, First.Top + 32 + 2 * 16 + 8}, 2, 1},
      // Below the last line, in the bottom margin: the page's last line, not the next page's.
      {"the bottom margin of page 1", {First.Left + 60, First.Bottom - 4}, 6, 1},
      // Above the text, in the top margin: the page's first line.
      {"the top margin of page 2", {Second.Left + 60, Second.Top + 4}, 7, 2},
      // Left of the page: held in it.
      {"left of page 2", {Second.Left - 30, Second.Top + 32 + 8}, 7, 2},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.What);
    Pages.MouseDown(mbLeft, {}, c.At.X, c.At.Y);
    Pages.MouseUp(mbLeft, {}, c.At.X, c.At.Y);
    EXPECT_EQ(CaretLine(), c.Line);
    EXPECT_EQ(Pages.CurrentPage(), c.Page);
    EXPECT_FALSE(Doc().SelectionExists());
  }
  const TPQXEditorPoint Off = Pages.ConvertPQXtoQX({Second.Left - 30, Second.Top + 40});
  EXPECT_FALSE(Off.OnPage);
  EXPECT_TRUE(Off.LeftOfText);
  EXPECT_FALSE(Off.InText);
  const TPQXEditorPoint In = Pages.ConvertPQXtoQX({Second.Left + 60, Second.Top + 40});
  EXPECT_TRUE(In.OnPage && In.InText && !In.LeftOfText);
  EXPECT_EQ(In.PageNo, 2);
}

TEST_F(QXPageInputTest, PageKeysMoveByNineTenthsOfTheViewOrByPages) {
  // Nine tenths of 300 pixels at 100 %: 270 pixels, 16 lines and a bit further down.
  Pages.KeyDown(qxkPageDown, {});
  EXPECT_EQ(CaretLine(), 16);
  Pages.KeyDown(qxkPageUp, {});
  EXPECT_EQ(CaretLine(), 0);
  // With Shift the selection extends from where the caret was.
  Pages.KeyDown(qxkPageDown, TQXShiftState{ssShift});
  EXPECT_TRUE(Doc().SelectionExists());
  // With Ctrl to the next page's start; on the last page nothing happens.
  Pages.KeyDown(qxkPageDown, TQXShiftState{ssCtrl});
  EXPECT_FALSE(Doc().SelectionExists());
  EXPECT_EQ(Pages.CurrentPage(), 4);
  EXPECT_EQ(CaretLine(), 21);
  Pages.KeyDown(qxkPageDown, TQXShiftState{ssCtrl});
  Pages.KeyDown(qxkPageDown, TQXShiftState{ssCtrl});
  EXPECT_EQ(Pages.CurrentPage(), 6);
  EXPECT_EQ(CaretLine(), 35);
  // Past the end the caret goes to the document's end.
  Pages.KeyDown(qxkPageDown, {});
  EXPECT_EQ(CaretLine(), 39);
  // Other keys reach the inner editor.
  EXPECT_TRUE(Pages.KeyDown(qxkHome, TQXShiftState{ssCtrl}));
  EXPECT_EQ(CaretLine(), 0);
  EXPECT_EQ(Pages.CurrentPage(), 1);
}

TEST_F(QXPageInputTest, TheWheelScrollsOrZoomsUnlessTheHostTakesIt) {
  // A step of 40 (1200 at the view's 3 lines of 10 pixels a notch).
  Pages.SetZoomPercent(495);
  Pages.MouseWheel(TQXShiftState{ssCtrl}, 1200, {});
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 500);
  Pages.SetZoomPercent(25);
  Pages.ViewProperty().ZoomMin = 5;
  Pages.MouseWheel(TQXShiftState{ssCtrl}, -1200, {});
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 10);
  Pages.ViewProperty().ZoomMin = 20;
  Pages.SetZoomPercent(100);
  Pages.MouseWheel({}, -120, {});
  EXPECT_EQ(Pages.VScrollPos(), 4);
  // Two lines a notch: 120 div 20.
  Pages.SetWheelStep(2);
  Pages.MouseWheel({}, -120, {});
  EXPECT_EQ(Pages.VScrollPos(), 10);
  Pages.OnMouseWheel = [](TPQuireEdit&, TQXShiftState, int32_t, TPoint, bool& Handled) {
    Handled = true;
  };
  EXPECT_TRUE(Pages.MouseWheel({}, -120, {}));
  EXPECT_EQ(Pages.VScrollPos(), 10);
}

// In preview mode a click on a page toggles between the zoom-in and the zoom-out setting and
// places no caret; settings that are equal change nothing; a click off the pages does nothing.
TEST_F(QXPageInputTest, PreviewClicksToggleTheZoom) {
  Pages.SetZoomPercent(100);
  std::vector<std::string> Events;
  Pages.OnChangeViewModeBefore = [&](TPQuireEdit& Sender) {
    Events.push_back(Sender.Previewing() ? "before, previewing" : "before, editing");
  };
  Pages.OnChangeViewModeAfter = [&](TPQuireEdit& Sender) {
    Events.push_back(Sender.Previewing() ? "after, previewing" : "after, editing");
  };
  int Clicked = 0;
  Pages.OnClickPage = [&](TPQuireEdit&, TQXMouseButton, TQXShiftState, int32_t, int32_t,
                          int PageNo) { Clicked = PageNo; };
  Pages.SetViewMode(pqxvmPreviewMode);
  Pages.SetViewMode(pqxvmPreviewMode);
  EXPECT_EQ(Events, (std::vector<std::string>{"before, editing", "after, previewing"}));
  TPQXViewProperty& View = Pages.ViewProperty();
  View.ZoomModeIN = qxzmFullPage;
  View.ZoomModeOUT = qxzmCustom;
  View.ZoomPercentOUT = 100;
  const float FullPage = Pages.ZoomPercentIN();
  EXPECT_EQ(FullPage, Pages.Arrangement().ZoomForMode(qxzmFullPage, 100));
  const auto Click = [&](TPoint At) {
    Pages.MouseDown(mbLeft, {}, At.X, At.Y);
    Pages.MouseUp(mbLeft, {}, At.X, At.Y);
  };
  const auto OnPage = [&] {
    const TRect First = Pages.GetPageClientRect(1);
    return TPoint{First.Left + 20, First.Top + 20};
  };
  const struct {
    TQXZoomMode Mode;
    float Zoom;
  } Expected[] = {{qxzmFullPage, FullPage}, {qxzmCustom, 100}, {qxzmFullPage, FullPage}};
  for (const auto& e : Expected) {
    Clicked = 0;
    Click(OnPage());
    EXPECT_EQ(Clicked, 1);
    EXPECT_EQ(View.ZoomMode, e.Mode);
    EXPECT_FLOAT_EQ(View.ZoomPercent, e.Zoom);
  }
  EXPECT_EQ(CaretLine(), 0);
  // Off the pages nothing happens.
  Clicked = 0;
  Click({1, 1});
  EXPECT_EQ(Clicked, 0);
  EXPECT_EQ(View.ZoomMode, qxzmFullPage);
  // Equal settings: the zoom stays.
  View.ZoomModeOUT = qxzmFullPage;
  Click(OnPage());
  EXPECT_EQ(View.ZoomMode, qxzmFullPage);
  EXPECT_FLOAT_EQ(View.ZoomPercent, FullPage);
  // Back in edit mode the zoom it had comes back, and a click places the caret and reports
  // its page.
  Pages.SetViewMode(pqxvmEditMode);
  EXPECT_EQ(View.ZoomMode, qxzmCustom);
  EXPECT_EQ(View.ZoomPercent, 100);
  const TRect First = Pages.GetPageClientRect(1);
  Click({First.Left + 60, First.Top + 32 + 2 * 16 + 8});
  EXPECT_EQ(CaretLine(), 2);
  EXPECT_EQ(Clicked, 1);
}

// Scrolling down a line at a time reports each page that reaches the view's top once, and
// scrolling back up the pages it leaves there; steps within a page report nothing.
TEST_F(QXPageInputTest, ScrollingReportsEachPageReachingTheTop) {
  std::vector<int> Tops;
  Pages.OnPageScrolled = [&Tops](TPQuireEdit& Sender) {
    Tops.push_back(Sender.GetFirstVisiblePage());
  };
  const int32_t Steps = Pages.Arrangement().VerticalRange().Limit();
  for (int32_t Step = 0; Step < Steps; ++Step)
    Pages.SetVScrollPos(Pages.VScrollPos() + 1);
  const int Last = Pages.GetFirstVisiblePage();
  ASSERT_GT(Last, 3);
  std::vector<int> Down;
  for (int PageNo = 2; PageNo <= Last; ++PageNo)
    Down.push_back(PageNo);
  EXPECT_EQ(Tops, Down);
  Tops.clear();
  Pages.SetVScrollPos(0);
  EXPECT_EQ(Tops, std::vector<int>{1});
}

// In preview mode the pointer over a page shows the magnifier of what a click there does; off
// the pages, and when the two settings are equal, the default pointer.
TEST_F(QXPageInputTest, PreviewShowsTheZoomOfAClickAsThePointer) {
  TQXHeadlessHost Host;
  TPQuireEdit Hosted(&Host);
  Hosted.SetGraphicInterface(GI);
  Hosted.SetFormatCanvas(Canvas.get());
  ASSERT_EQ(Hosted.LoadRTF(PaperDocument(40), ""), rtf_ec_OK);
  Hosted.Format();
  Hosted.SetZoomPercent(100);
  Hosted.Resize(500, 300);
  Hosted.SetViewMode(pqxvmPreviewMode);
  const auto PointerAt = [&](TPoint At) {
    Hosted.MouseMove({}, At.X, At.Y);
    return Host.Cursors.back();
  };
  const auto OnPage = [&] {
    const TRect First = Hosted.GetPageClientRect(1);
    return TPoint{First.Left + 20, First.Top + 20};
  };
  EXPECT_EQ(PointerAt(OnPage()), crZoomIn);
  EXPECT_EQ(PointerAt({1, 1}), crDefault);
  Hosted.MouseDown(mbLeft, {}, OnPage().X, OnPage().Y);
  Hosted.MouseUp(mbLeft, {}, OnPage().X, OnPage().Y);
  ASSERT_EQ(Hosted.ViewProperty().ZoomMode, qxzmFullPage);
  EXPECT_EQ(PointerAt(OnPage()), crZoomOut);
  Hosted.ViewProperty().ZoomModeOUT = qxzmFullPage;
  EXPECT_EQ(PointerAt(OnPage()), crDefault);
}

// The zoom of edit mode applies at once in edit mode, and waits while previewing zooms in and
// out.
TEST_F(QXPageInputTest, TheEditZoomAppliesInEditMode) {
  int Changed = 0;
  Pages.OnZoomViewChanged = [&](TPQuireEdit&) { ++Changed; };
  Pages.SetZoomPercentEdit(150);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 150);
  Pages.SetViewMode(pqxvmPreviewMode);
  Pages.SetZoomPercentEdit(75);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 150);
  EXPECT_EQ(Changed, 2);
  Pages.SetZoomPercent(40);
  Pages.SetViewMode(pqxvmEditMode);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 75);
}

} // namespace
} // namespace quire
