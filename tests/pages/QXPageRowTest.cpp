// The side-by-side window's row of pages on the headless host with its manual timer: where the
// pages lie for a client width, the glide to the current page's pair, the buttons, the wheel,
// keys and clicks, and resizing.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "QXPageEditorFixture.h"
#include "editing/QXEditQXData.h"
#include "pages/QXPageRow.h"
#include "platform/QXHeadlessHost.h"

namespace quire {
namespace {

// The window's editor at its client width of 692 (no vertical scroll bar) and its height of 489
// less the horizontal scroll bar, with an A4 document of a given number of pages, sized before it
// formats as the window does it.
class QXPageRowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InstallHeadlessPlatform(); }
  QXPageRowTest() {
    Pages.SetGraphicInterface(GI);
    Pages.SetFormatCanvas(Canvas.get());
    Row.Attach(Pages);
  }

  void Open(int PageCount) {
    std::string Rtf = "{\\rtf1\\ansi\\paperw11906\\paperh16838";
    for (int i = 1; i <= PageCount; ++i)
      Rtf += "page " + std::to_string(i) + (i < PageCount ? "\\page " : "");
    ASSERT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
    Pages.Resize(692, 473);
    Pages.Format();
    Pages.SetCurPage(1);
    Host.RunPosted();
    Row.Loaded();
    ASSERT_EQ(Pages.PageCount(), PageCount);
  }

  // Fires the glide's timer while it is set: the scroll positions it went through.
  std::vector<int32_t> Glide() {
    std::vector<int32_t> Positions;
    for (int i = 0; i < 1000 && Host.Timers.contains(TPQXPageRow::GlideTimer); ++i) {
      Row.Timer1Timer();
      Positions.push_back(Pages.HScrollPos());
    }
    return Positions;
  }

  // Where the row rests for the current page: its pair starts there (the last page shows
  // with the one before it).
  int32_t PairPos(int32_t a) const {
    int p = Pages.CurrentPage();
    if (p > 1 && p == Pages.PageCount())
      --p;
    return (p - 1) * (a + 15);
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXHeadlessHost Host;
  TPQuireEdit Pages{&Host};
  TPQXPageRow Row{Host};
};

TEST_F(QXPageRowTest, PagesStandInARowOfTwoToTheClientWidth) {
  const struct {
    int32_t ClientWidth;
    int32_t a;
    float Zoom;
  } Cases[] = {
      {692, 323, 323 * 100.0f / 794}, // the window as it opens: 338 from page to page
      {1920, 937, 937 * 100.0f / 794},
      {200, 77, 20}, // below the least zoom: drawn at it, placed a + 15 apart all the same
      {45, 0, 20},
      {9000, 4477, 500},
  };
  Open(3);
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.ClientWidth);
    Pages.Resize(c.ClientWidth, 473);
    Host.RunPosted();
    for (int PageNo = 1; PageNo <= 3; ++PageNo) {
      TPoint Position;
      float Zoom = 0;
      Row.pqxeGetPagePos(Pages, PageNo, Position, Zoom);
      EXPECT_EQ(Position, (TPoint{(PageNo - 1) * (c.a + 15) + 15, 10}));
      EXPECT_FLOAT_EQ(Zoom, c.Zoom);
      EXPECT_EQ(Pages.GetZoomPercent(PageNo), Zoom);
      EXPECT_EQ(Pages.Arrangement().Place(PageNo).X, static_cast<float>(Position.X));
    }
  }
}

TEST_F(QXPageRowTest, TheNextPageGlidesInFiveTicksAndEndsOnThePair) {
  Open(5);
  EXPECT_EQ(Pages.CurrentPage(), 1);
  EXPECT_EQ(Pages.HScrollPos(), 0);
  // The pages' tops 10 below the client's: going to the first page zoomed it before scrolling.
  EXPECT_EQ(Pages.GetPageClientRect(1), (TRect{15, 10, 15 + 323, 10 + 457}));
  // Once the caret is on a page the editor zooms as the page does, and may scroll across.
  EXPECT_EQ(Pages.ViewProperty().ZoomMode, qxzmCustom);
  EXPECT_FLOAT_EQ(Pages.ViewProperty().ZoomPercent, 323 * 100.0f / 794);
  Row.NextPage();
  EXPECT_EQ(Pages.CurrentPage(), 2);
  EXPECT_EQ(Row.TargetHPos, 338);
  EXPECT_EQ(Row.HStep, 67);
  EXPECT_EQ(Host.Timers.at(TPQXPageRow::GlideTimer), 50);
  EXPECT_EQ(Glide(), (std::vector<int32_t>{67, 134, 201, 268, 335, 338}));
  EXPECT_FALSE(Row.Gliding());
  // Back again, gliding the other way.
  Row.PriorPage();
  EXPECT_EQ(Row.HStep, -67);
  EXPECT_EQ(Glide().back(), 0);
}

TEST_F(QXPageRowTest, EdgeCases) {
  // The caret on the last of five pages shows pages 4 and 5.
  Open(5);
  Pages.LastCurPage();
  Row.DoScrolling();
  EXPECT_EQ(Row.TargetHPos, 3 * 338);
  EXPECT_EQ(Row.OldCurrentPage, 4);
  Glide();
  EXPECT_EQ(Pages.HScrollPos(), 3 * 338);
  // On the last page the next page does nothing; on the first the wheel away from the user does
  // nothing visible.
  Row.NextPage();
  EXPECT_FALSE(Row.Gliding());
  Pages.FirstCurPage();
  Row.DoScrolling();
  Glide();
  bool Handled = false;
  Row.pqxeMouseWheel(120, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(Pages.CurrentPage(), 1);
  EXPECT_EQ(Pages.HScrollPos(), 0);
  EXPECT_FALSE(Row.Gliding());
  // Four pixels or less are jumped at once.
  Pages.SetHScrollPos(334);
  Row.NextPage();
  EXPECT_FALSE(Host.Timers.contains(TPQXPageRow::GlideTimer));
  EXPECT_EQ(Pages.HScrollPos(), 338);
  // The wheel towards the user turns to the next page.
  Row.pqxeMouseWheel(-120, Handled);
  EXPECT_EQ(Pages.CurrentPage(), 3);
  EXPECT_EQ(Glide().back(), 2 * 338);
}

TEST_F(QXPageRowTest, AOnePageDocumentNeverScrolls) {
  Open(1);
  for (const bool Next : {true, false}) {
    Next ? Row.NextPage() : Row.PriorPage();
    EXPECT_EQ(Row.TargetHPos, 0);
    EXPECT_EQ(Pages.HScrollPos(), 0);
    EXPECT_FALSE(Row.Gliding());
  }
}

TEST_F(QXPageRowTest, AResizeJumpsToThePairOnceItIsOver) {
  Open(5);
  Row.NextPage();
  Row.NextPage();
  Glide();
  ASSERT_EQ(Pages.HScrollPos(), 2 * 338);
  Host.RunPosted();
  Pages.Resize(1000, 600);
  EXPECT_TRUE(Row.Resizing);
  EXPECT_FALSE(Pages.CanScroll);
  EXPECT_FALSE(Pages.CanUpdatePosition);
  EXPECT_FALSE(Pages.CanUpdate());
  ASSERT_FALSE(Host.Posted.empty());
  Host.Invalidated.clear();
  Host.RunPosted();
  EXPECT_FALSE(Row.Resizing);
  // Repainting comes back on with one repaint of the whole client area.
  EXPECT_TRUE(Pages.CanUpdate());
  EXPECT_EQ(Host.Invalidated, (std::vector<std::optional<TRect>>{TRect{0, 0, 1000, 600}}));
  EXPECT_TRUE(Pages.CanScroll);
  EXPECT_TRUE(Pages.CanUpdatePosition);
  EXPECT_FALSE(Host.Timers.contains(TPQXPageRow::GlideTimer));
  const int32_t a = (1000 - 45) / 2;
  EXPECT_EQ(Pages.HScrollPos(), 2 * (a + 15));
}

TEST_F(QXPageRowTest, KeysAndClicksTurnTheRowWhenReleased) {
  Open(5);
  // Ctrl+Page Down moves the caret to page 2 after the key; the row turns when it is released.
  Pages.KeyDown(qxkPageDown, TQXShiftState{ssCtrl});
  EXPECT_FALSE(Pages.CanUpdatePosition);
  Host.RunPosted();
  EXPECT_EQ(Pages.CurrentPage(), 2);
  EXPECT_FALSE(Row.Gliding());
  Pages.KeyUp(qxkPageDown, TQXShiftState{ssCtrl});
  EXPECT_TRUE(Pages.CanUpdatePosition);
  EXPECT_EQ(Glide().back(), 338);
  // A click on page 3 (the right of the two) puts the caret there, and the release turns the row.
  const TRect Third = Pages.GetPageClientRect(3);
  Pages.MouseDown(mbLeft, {}, Third.Left + 40, Third.Top + 120);
  Pages.MouseUp(mbLeft, {}, Third.Left + 40, Third.Top + 120);
  EXPECT_EQ(Pages.CurrentPage(), 3);
  EXPECT_EQ(Glide().back(), 2 * 338);
  // The caret is drawn on its page.
  ASSERT_TRUE(Host.Caret.has_value());
  EXPECT_TRUE(Host.CaretShown);
  EXPECT_TRUE(Pages.GetPageClientRect(3).Contains({Host.Caret->Left + 1, Host.Caret->Top}));
  // Only while the window has the focus.
  Pages.SetFocused(false);
  EXPECT_FALSE(Host.CaretShown);
  Pages.SetFocused(true);
  EXPECT_TRUE(Host.CaretShown);
}

// Buttons, the wheel, keys, ticks and resizes in any order, an animation running or not: once
// the glide and the posted messages have run, the row rests on the current page's pair.
TEST_F(QXPageRowTest, AnyInputEndsOnAPair) {
  for (const int PageCount : {1, 2, 7}) {
    SCOPED_TRACE(PageCount);
    Open(PageCount);
    std::mt19937 Random(static_cast<unsigned>(PageCount));
    int32_t Width = 692;
    for (int Step = 0; Step < 300; ++Step) {
      bool Handled = false;
      switch (Random() % 8) {
      case 0:
        Row.NextPage();
        break;
      case 1:
        Row.PriorPage();
        break;
      case 2:
        Row.pqxeMouseWheel(Random() % 2 ? 120 : -120, Handled);
        break;
      case 3:
        Pages.KeyDown(Random() % 2 ? qxkPageDown : qxkPageUp, TQXShiftState{ssCtrl});
        break;
      case 4:
        Pages.KeyUp(qxkPageDown, TQXShiftState{ssCtrl});
        break;
      case 5:
        Width = 300 + static_cast<int32_t>(Random() % 1700);
        Pages.Resize(Width, 473);
        break;
      case 6:
        Host.RunPosted();
        break;
      default:
        if (Host.Timers.contains(TPQXPageRow::GlideTimer))
          Row.Timer1Timer();
      }
    }
    Host.RunPosted();
    Pages.KeyUp(qxkPageDown, {});
    Glide();
    EXPECT_FALSE(Row.Resizing);
    EXPECT_EQ(Pages.HScrollPos(), PairPos((Width - 45) / 2));
  }
}

} // namespace
} // namespace quire
