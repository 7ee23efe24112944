// Paper sizes by name and back, and page lengths in 100 % pixels.
#include <gtest/gtest.h>

#include "pages/QXPageFormats.h"

namespace quire {
namespace {

TEST(QXPageFormatsTest, FormatsGiveTheirSizesInAnyUnit) {
  const TQXPaperSize Custom{100, 50};
  const struct {
    TPQXPageFormat Format;
    TQXUnits Units;
    bool Landscape;
    TQXPaperSize Size;
  } Cases[] = {
      {pqxfmA4, qxuMillimeters, false, {210, 297}},
      {pqxfmA4, qxuMillimeters, true, {210, 297}}, // always the table's (portrait) size
      {pqxfmA4, qxuCentimeters, false, {21, 29.7}},
      {pqxfmLetter, qxuInches, false, {216 / 25.4, 279 / 25.4}},
      {pqxfmB5, qxuMillimeters, false, {176, 250}},
      {pqxfmJISB5, qxuMillimeters, false, {182, 257}},
      {pqxfmC6, qxuMillimeters, false, {114, 162}},
      {pqxfm4A0, qxuMillimeters, false, {1682, 2378}},
      {pqxfmPA4, qxuMillimeters, false, {210, 280}},
      {pqxfmANSI_B, qxuMillimeters, false, {432, 279}}, // wider than high, as held
      {pqxfmArch_E1, qxuMillimeters, false, {1067, 762}},
      {pqxfmInternationalBusinessCard, qxuMillimeters, false, {53.98, 85.6}},
      {pqxfmQuadDemy, qxuMillimeters, false, {889, 1143}},
      {pqxfmA4, qxuPixels, false, {210 / 25.4 * 96, 297 / 25.4 * 96}},
      {pqxfmCustom, qxuMillimeters, false, Custom},
      {pqxfmCustom, qxuMillimeters, true, {50, 100}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.Format));
    const TQXPaperSize Size = ConvertPageFormatToPageSize(c.Format, c.Units, Custom, c.Landscape);
    EXPECT_NEAR(Size.Width, c.Size.Width, 1e-9);
    EXPECT_NEAR(Size.Height, c.Size.Height, 1e-9);
  }
}

TEST(QXPageFormatsTest, SizesFindTheFirstFormatOfTheirWholeMillimetres) {
  const struct {
    TQXUnits Units;
    TQXPaperSize Size;
    TPQXPageFormat Format;
  } Cases[] = {
      {qxuInches, {8.5, 11}, pqxfmLetter},       // 215.9 × 279.4 mm rounds to 216 × 279
      {qxuMillimeters, {279, 432}, pqxfmLedger}, // not Tabloid, which comes later
      {qxuMillimeters, {210.4, 296.6}, pqxfmA4},
      {qxuCentimeters, {5.398, 8.56}, pqxfmInternationalBusinessCard},
      {qxuMillimeters, {297, 210}, pqxfmCustom}, // landscape is no size of the table
      {qxuMillimeters, {1, 1}, pqxfmCustom},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(ConvertPageSizeToPageFormat(c.Units, c.Size), c.Format)
        << c.Size.Width << " x " << c.Size.Height;
  // Every named format is found again from its own size, unless an earlier one has it.
  for (int f = pqxfmCustom + 1; f < PageFormatCount; ++f) {
    const auto Format = static_cast<TPQXPageFormat>(f);
    const TPQXPageFormat Found = ConvertPageSizeToPageFormat(
        qxuMillimeters, ConvertPageFormatToPageSize(Format, qxuMillimeters, {}, false));
    EXPECT_LE(Found, Format);
    EXPECT_NE(Found, pqxfmCustom) << f;
  }
}

} // namespace
} // namespace quire
