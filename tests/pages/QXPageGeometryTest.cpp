/*
 * Checks page measurement as pure arithmetic, with no editor or canvas: lengths converted between
 * units and 96-per-inch pixels, then the space that header, footer and page number take from a
 * page's text. The band and page number tests fill a TQXPageGeometry by hand and read back offsets
 * or reserves in pixels.
 */
#include <gtest/gtest.h>

#include "pages/QXPageGeometry.h"

namespace quire {
namespace {

TEST(QXPageGeometryTest, LengthsBecomePixelsAt96PerInchTiesToEven) {
  // 2.5 gives 2 but 3.5 gives 4, so adding a half and truncating would fail here; 210 mm is 793.7
  // and gives 794.
  struct TCase {
    double Length;
    TQXUnits Units;
    int32_t Pixels;
  } Cases[] = {{210, qxuMillimeters, 794}, {297, qxuMillimeters, 1123}, {1, qxuInches, 96},
               {2.54, qxuCentimeters, 96}, {72, qxuPoints, 96},         {6, qxuPicas, 96},
               {2.5, qxuPixels, 2},        {3.5, qxuPixels, 4},         {0.75, qxuPoints, 1}};
  for (const TCase& c : Cases)
    EXPECT_EQ(PageLengthToPixels(c.Length, c.Units), c.Pixels) << c.Length << " " << c.Units;
  EXPECT_DOUBLE_EQ(PixelsToPageLength(96, qxuCentimeters), 2.54);
  EXPECT_DOUBLE_EQ(PixelsToPageLength(132, qxuMillimeters), 132 * 25.4 / 96);
}

TEST(QXPageGeometryTest, LengthsConvertBetweenUnits) {
  EXPECT_DOUBLE_EQ(ConvertPageLength(35, qxuMillimeters, qxuCentimeters), 3.5);
  EXPECT_DOUBLE_EQ(ConvertPageLength(1, qxuInches, qxuPoints), 72);
  // Compared exactly: converting to the same unit must not disturb the last bits.
  EXPECT_EQ(ConvertPageLength(8.2677165, qxuInches, qxuInches), 8.2677165);
}

// A page 1200 high: a third is 400, the header distance at most 400 - 100.
TEST(QXPageGeometryTest, BandOffsetsFollowTheBandsThatHaveContent) {
  struct TCase {
    const char* Name;
    bool PageViewMode;
    int32_t Margin, Distance;
    // Empty means no band, which leaves the margin alone to decide.
    TQXBandHeight Band;
    int32_t Offset;
  } Cases[] = {
      {"no band: the margin", true, 90, 40, std::nullopt, 90},
      {"a short band stays within the margin", true, 90, 40, 30, 90},
      {"a high band pushes the text down", true, 90, 40, 100, 140},
      {"at most a third of the page", true, 90, 40, 500, 400},
      {"the distance is limited", true, 90, 350, 50, 350},
      {"a continuous page has no limit", false, 90, 350, 500, 850},
      {"a margin past a third gives way to a band", true, 450, 40, 10, 400},
  };
  // With a band, the larger of margin and distance plus band counts, then the cap: 40 + 100 = 140
  // beats 90, while 540 is cut to 400. A distance of 350 is first cut to 300, giving 350 with a
  // band of 50.
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TQXPageGeometry Page;
    Page.PageHeight = 1200;
    Page.PageViewMode = c.PageViewMode;
    // Equal values on both sides let one expected offset serve header and footer.
    Page.TopMargin = Page.BottomMargin = c.Margin;
    Page.HeaderY = Page.FooterY = c.Distance;
    EXPECT_EQ(BandOffset(Page, true, c.Band), c.Offset);
    EXPECT_EQ(BandOffset(Page, false, c.Band), c.Offset);
  }
}

TEST(QXPageGeometryTest, ThePageNumberReservesItsHeightOnItsSide) {
  TQXPageGeometry Page;
  Page.PageHeight = 1000;
  Page.TopMargin = 50;
  Page.BottomMargin = 20;
  Page.PageNoHeight = 30;
  EXPECT_EQ(PageReserves(Page).Top, 50);
  // The number shares the margin instead of adding to it: the larger of 20 and 30, leaving 1000 -
  // 50 - 30 = 920.
  EXPECT_EQ(PageReserves(Page).Bottom, 30);
  EXPECT_EQ(PageReserves(Page).Available(Page), 920);
  Page.PageNoAtBottom = false;
  // At the top, the margin of 50 already holds the 30.
  EXPECT_EQ(PageReserves(Page).Top, 50);
  EXPECT_EQ(PageReserves(Page).Bottom, 20);
}

} // namespace
} // namespace quire
