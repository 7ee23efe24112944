// The scrolling model of a document's window: vertical units that keep tall documents within
// 32000 of them, the bars' ranges and pages, positions kept within them, the pixels moved on
// scrolling, and the bars' commands, keys and the wheel.
#include <gtest/gtest.h>

#include <vector>

#include "editing/QXScroller.h"
#include "platform/QXHeadlessHost.h"

namespace quire {

namespace {

using TBar = TQXHeadlessHost::TScrollBar;

class QXScrollerTest : public ::testing::Test {
protected:
  // A window of 300 × 200 pixels on a document of 1000 × 1005.
  void SetUp() override {
    Scroller.SetClientSize(300, 200);
    Scroller.SetDocumentAreaSize(1000, 1005, true);
    Scroller.OnVScrolled = [this](TQXScroller&) { ++VScrolls; };
  }

  TQXHeadlessHost Host;
  TQXScroller Scroller{&Host};
  int VScrolls = 0;
};

TEST_F(QXScrollerTest, TallDocumentsTakeALargerUnit) {
  const struct {
    int32_t Height;
    bool BarShown;
    int32_t Step;
  } Cases[] = {
      {400000, true, 13}, // 400000 div 32000 = 12, and 400000 div 12 = 33333 > 32000
      {320000, true, 10}, {320009, true, 10}, // 320009 div 10 = 32000
      {320010, true, 11}, {400000, false, 10}, {1000, true, 10},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Height);
    TQXScroller Tall;
    Tall.SetVScrollVisible(Case.BarShown);
    Tall.AdjustVScrollUnits(Case.Height);
    EXPECT_EQ(Tall.SmallStep(), Case.Step);
  }
  // Back to 10 once a tall document shrinks.
  TQXScroller Shrinking;
  Shrinking.AdjustVScrollUnits(400000);
  Shrinking.AdjustVScrollUnits(320000);
  EXPECT_EQ(Shrinking.SmallStep(), 10);
}

TEST_F(QXScrollerTest, TheBarsCoverTheDocument) {
  EXPECT_EQ(Scroller.XSize(), 1000);
  EXPECT_EQ(Scroller.YSize(), 101); // 1005 pixels in units of 10, the last one partly
  EXPECT_EQ(Host.Bars[qxsbHorizontal], (TBar{999, 300, 0, true}));
  EXPECT_EQ(Host.Bars[qxsbVertical], (TBar{100, 20, 0, true}));
  // Positions stay within the document when it shrinks.
  Scroller.SetVPos(1000);
  EXPECT_EQ(Scroller.VPos(), 81);
  Scroller.SetHPos(5000);
  EXPECT_EQ(Scroller.HPos(), 700);
  Scroller.SetDocumentAreaSize(500, 400, true);
  EXPECT_EQ(Scroller.VPos(), 20);
  EXPECT_EQ(Scroller.HPos(), 200);
  EXPECT_EQ(Host.Bars[qxsbVertical], (TBar{39, 20, 20, true}));
  // Hidden bars cannot scroll.
  Scroller.SetVScrollVisible(false);
  Scroller.SetHScrollVisible(false);
  EXPECT_EQ(Host.Bars[qxsbVertical], (TBar{1, 2, 0, false}));
  EXPECT_EQ(Host.Bars[qxsbHorizontal], (TBar{1, 2, 0, false}));
}

TEST_F(QXScrollerTest, ScrollingMovesTheWindowsPixels) {
  Scroller.SetVPos(5);
  Scroller.SetHPos(30);
  Scroller.ScrollTo(129); // the unit of pixel 129
  EXPECT_EQ(Scroller.VPos(), 12);
  EXPECT_EQ(Host.WindowMoves, (std::vector<TPoint>{{0, -50}, {-30, 0}, {0, -70}}));
  EXPECT_EQ(VScrolls, 2);
  // No move, no event; without redraw the pixels stay; a full redraw repaints instead.
  Scroller.SetVPos(12);
  Scroller.SetVPos(3, false);
  Scroller.FullRedraw = true;
  Scroller.SetVPos(4);
  EXPECT_EQ(Host.WindowMoves.size(), 3u);
  EXPECT_EQ(Host.Invalidated.size(), 1u);
  EXPECT_EQ(VScrolls, 4);
  // The vertical position can be held at the top.
  Scroller.NoVScroll = true;
  Scroller.SetVPos(50);
  EXPECT_EQ(Scroller.VPos(), 0);
}

TEST_F(QXScrollerTest, CommandsKeysAndTheWheel) {
  const struct {
    const char* Name;
    std::function<void(TQXScroller&)> Do;
    int32_t VPos, HPos;
  } Cases[] = {
      {"line down", [](TQXScroller& S) { S.VScroll(qxscLineDown); }, 41, 100},
      {"line down by the factor",
       [](TQXScroller& S) {
         S.ScrollFactor = 3;
         S.VScroll(qxscLineDown);
       },
       43, 100},
      {"page up", [](TQXScroller& S) { S.VScroll(qxscPageUp); }, 20, 100},
      {"top and bottom", [](TQXScroller& S) { S.VScroll(qxscBottom); }, 81, 100},
      {"thumb", [](TQXScroller& S) { S.VScroll(qxscThumbTrack, 7); }, 7, 100},
      {"thumb without tracking",
       [](TQXScroller& S) {
         S.Tracking = false;
         S.VScroll(qxscThumbTrack, 7);
         S.HScroll(qxscThumbTrack, 7);
       },
       40, 100},
      {"thumb dropped without tracking",
       [](TQXScroller& S) {
         S.Tracking = false;
         S.VScroll(qxscThumbPosition, 7);
       },
       7, 100},
      {"horizontal line and page",
       [](TQXScroller& S) {
         S.HScroll(qxscLineDown);
         S.HScroll(qxscPageDown);
       },
       40, 410},
      {"keys",
       [](TQXScroller& S) {
         S.KeyScroll(qxkEnd);
         S.KeyScroll(qxkLeft);
       },
       81, 90},
      {"keys not taken",
       [](TQXScroller& S) {
         S.KeyboardScroll = false;
         EXPECT_FALSE(S.KeyScroll(qxkPageDown));
       },
       40, 100},
      // Three lines a notch at step 2 move 2 units; one line, 1 (2/3 rounded).
      {"wheel", [](TQXScroller& S) { EXPECT_TRUE(S.Wheel(1, 3)); }, 42, 100},
      {"wheel up, one line", [](TQXScroller& S) { S.Wheel(-2, 1); }, 38, 100},
      {"wheel by pages", [](TQXScroller& S) { S.Wheel(1, -1); }, 60, 100},
      {"wheel of no lines", [](TQXScroller& S) { EXPECT_TRUE(S.Wheel(1, 0)); }, 40, 100},
      {"no wheel",
       [](TQXScroller& S) {
         S.WheelStep = 0;
         EXPECT_FALSE(S.Wheel(1, 3));
       },
       40, 100},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TQXScroller S;
    S.SetClientSize(300, 200);
    S.SetDocumentAreaSize(1000, 1005, true);
    S.SetVPos(40);
    S.SetHPos(100);
    Case.Do(S);
    EXPECT_EQ(S.VPos(), Case.VPos);
    EXPECT_EQ(S.HPos(), Case.HPos);
  }
}

TEST_F(QXScrollerTest, TheUnitIsSetOnlyWhereItFits) {
  Scroller.SetVPos(30); // pixel 300
  EXPECT_TRUE(Scroller.SetVSmallStep(20));
  EXPECT_EQ(Scroller.SmallStep(), 20);
  EXPECT_EQ(Scroller.YSize(), 51);
  EXPECT_EQ(Scroller.VPos(), 15);
  EXPECT_FALSE(Scroller.SetVSmallStep(0));
  EXPECT_FALSE(Scroller.SetVSmallStep(-5));
  Scroller.SetDocumentAreaSize(1000, 400000, true);
  EXPECT_FALSE(Scroller.SetVSmallStep(12));
  EXPECT_EQ(Scroller.SmallStep(), 20);
  Scroller.SetVScrollVisible(false);
  EXPECT_TRUE(Scroller.SetVSmallStep(12));
}

} // namespace

} // namespace quire
