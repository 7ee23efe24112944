/*
 * Checks the style sheet as a whole: its default styles, the substitutes given for bad numbers,
 * lengths in pixels and twips, borders, tabs and hover behaviour. A sheet's lengths are in its
 * Units, and converting them depends on the global StylePixelsPerInch. Tests that set this to 96,
 * which makes a pixel 15 twips, put it back to 0 at the end, since it outlives the sheet. The
 * expected numbers follow from that ratio and from the rounding rules pinned down in the unit
 * conversion test.
 */
#include <gtest/gtest.h>

#include "base/QXScreenAndDevice.h"
#include "base/QXTextEncoding.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

TEST(QXStyleTest, DefaultSheet) {
  TQXStyle s;
  // A wrong count has to stop the test here, as a number out of range below would yield a
  // substitute style rather than an error.
  ASSERT_EQ(s.TextStyles.Count(), 6);
  ASSERT_EQ(s.ParaStyles.Count(), 2);
  EXPECT_EQ(s.ListStyles.Count(), 0);
  struct TExpected {
    const char16_t* Name;
    TFontStyles Style;
    TColor Color;
    bool Jump;
  };
  const TExpected Expected[] = {
      {u"Normal text", {}, clWindowText, false},  {u"Heading", {fsBold}, 0xFF0000, false},
      {u"Subheading", {fsBold}, 0x800000, false}, {u"Keywords", {fsItalic}, 0x000080, false},
      {u"Jump 1", {fsUnderline}, 0x008000, true}, {u"Jump 2", {fsUnderline}, 0x008000, true}};
  for (int i = 0; i < 6; ++i) {
    const TFontInfo& f = s.TextStyles[i];
    EXPECT_EQ(f.StyleName, Expected[i].Name);
    EXPECT_EQ(f.Style, Expected[i].Style) << i;
    EXPECT_EQ(f.Color, Expected[i].Color) << i;
    EXPECT_EQ(f.Jump, Expected[i].Jump) << i;
    EXPECT_EQ(f.FontName, u"Arial");
    // SizeDouble counts half points, so 20 is a size of 10.
    EXPECT_EQ(f.SizeDouble, 20);
    EXPECT_EQ(f.Size(), 10);
    EXPECT_TRUE(f.Unicode);
    EXPECT_TRUE(f.Standard);
  }
  EXPECT_EQ(s.ParaStyles[0].StyleName, u"Paragraph Style");
  EXPECT_EQ(s.ParaStyles[1].StyleName, u"Centered");
  EXPECT_EQ(s.ParaStyles[1].Alignment, qxaCenter);
  EXPECT_EQ(s.TextStyles.Add().StyleName, u"Font Style");
  s.DefaultUnicodeStyles = false;
  EXPECT_FALSE(s.TextStyles.Add().Unicode);
}

TEST(QXStyleTest, SubstituteStylesMarkBadNumbers) {
  TQXStyle s;
  // Renamed before the first bad lookup, because the substitute borrows this font name when it is
  // made and is then kept.
  s.TextStyles[0].FontName = u"Courier New";
  for (int Bad : {-1, 6}) {
    const TFontInfo& f = s.TextStyles[Bad];
    EXPECT_EQ(f.Color, clWhite);
    EXPECT_EQ(f.BackColor, clRed);
    EXPECT_EQ(f.FontName, u"Courier New");
    // There are only two paragraph styles, so the first number past their end is 2 where it is 6
    // for text.
    const TParaInfo& p = s.ParaStyles[Bad == 6 ? 2 : Bad];
    EXPECT_EQ(p.SpaceBefore(), 3);
    EXPECT_EQ(p.SpaceAfter(), 3);
    EXPECT_EQ(p.LeftIndent, 3);
    EXPECT_EQ(p.RightIndent, 3);
    EXPECT_EQ(p.Border.Style, qxbSingle);
    EXPECT_EQ(p.Border.Color, clRed);
    EXPECT_EQ(p.Border.Width, 2);
    EXPECT_EQ(p.Border.BorderOffsets.Top, 1);
  }
  EXPECT_EQ(&s.TextStyles[-1], &s.TextStyles[100]); // created once, kept
  EXPECT_EQ(s.TextStyles.Count(), 6);
}

TEST(QXStyleTest, SubstituteParagraphStyleInATwipsSheet) {
  TQXStyle s;
  StylePixelsPerInch = 96;
  s.ConvertToDifferentUnits(qxstuTwips);
  // The substitute's lengths are fixed in pixels and must follow the sheet's units: 3 pixels are
  // 45 twips and the border's 2 are 30.
  EXPECT_EQ(s.ParaStyles[9].LeftIndent, 45);
  EXPECT_EQ(s.ParaStyles[9].Border.Width, 30);
  StylePixelsPerInch = 0;
}

TEST(QXStyleTest, UnitConversions) {
  struct TCase {
    int32_t Twips, Pixels;
  };
  // A length that is not zero never vanishes: 7 twips are 0.47 of a pixel and still give 1, or -1
  // when negative. Otherwise the nearest pixel is taken, so 23 twips (1.53) give 2.
  for (TCase c : {TCase{1440, 96}, {15, 1}, {7, 1}, {-7, -1}, {0, 0}, {23, 2}})
    EXPECT_EQ(TwipsToPixels(c.Twips, 96), c.Pixels) << c.Twips;
  EXPECT_EQ(PixelsToTwips(1, 96), 15);
  EXPECT_EQ(PixelsToTwips(0, 96), 0);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  // Unlike RoundHalfEven, MulDiv rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  // 20 half points are 10 points, and 10 * 96 / 72 is 13.3, rounded to 13 and returned negated.
  EXPECT_EQ(FontHeightAt(20, 96), -13);
  StylePixelsPerInch = 96;
  EXPECT_DOUBLE_EQ(TwipsToUnits(1440, qxuCentimeters), 2.54);
  EXPECT_EQ(UnitsToTwips(25.4, qxuMillimeters), 1440);
  EXPECT_EQ(UnitsToTwips(96, qxuPixels), 1440);
  EXPECT_DOUBLE_EQ(TwipsToUnits(20, qxuPoints), 1.0);

  TQXStyle s;
  EXPECT_EQ(s.GetAsTwips(2), 30);
  EXPECT_EQ(s.TwipsToUnits(7), 1);
  // Setting Units directly suffices because only the conversion functions are checked here;
  // ConvertToDifferentUnits would rescale the styles as well.
  s.Units = qxstuTwips;
  EXPECT_EQ(s.GetAsPixels(1440).Value(), 96);
  EXPECT_EQ(s.PixelsToUnits(TQXScreenPixels(2)), 30);
  // Screen resolution comes first, then the device's: one screen pixel is 6.25 printer pixels. So
  // 10 go to 62.5, rounded to 63, and 63 come back as 10.08, rounded to 10.
  TQXScreenAndDevice Printer{96, 96, 600, 600, {}, {}};
  EXPECT_EQ(s.GetAsDevicePixelsX(1440, &Printer).Value(), 600);
  // One twip is 0.42 of a device pixel, and here too a length above zero keeps at least one.
  EXPECT_EQ(s.GetAsDevicePixelsX(1, &Printer).Value(), 1);
  s.Units = qxstuPixels;
  EXPECT_EQ(s.GetAsDevicePixelsY(96, &Printer).Value(), 600);
  EXPECT_EQ(Printer.ScreenToDeviceX(TQXScreenPixels(10)).Value(), 63);
  EXPECT_EQ(Printer.DeviceToScreenY(TQXDevicePixels(63)).Value(), 10);
  StylePixelsPerInch = 0;
}

TEST(QXStyleTest, ConvertToDifferentUnitsConvertsEveryLength) {
  StylePixelsPerInch = 96;
  TQXStyle s;
  TParaInfo& p = s.ParaStyles[0];
  p.LeftIndent = 10;
  p.SetSpaceAfter(4);
  p.LineSpacing = 150; // percent: not a length
  p.Tabs.Add({qxtaLeft, 100, u""});
  p.Background.BorderOffsets.Left = 2;
  // With an exact line height the spacing is a length and is converted, 20 to 300, whereas the
  // percentage in style 0 must stay as it is.
  s.ParaStyles[1].LineSpacingType = qxlsLineHeightExact;
  s.ParaStyles[1].LineSpacing = 20;
  s.TextStyles[0].CharSpacing = 1;
  s.ListStyles.Add().Levels.emplace_back();
  s.ConvertToDifferentUnits(qxstuTwips);
  EXPECT_EQ(s.Units, qxstuTwips);
  EXPECT_EQ(s.DefTabWidth, 720);
  EXPECT_EQ(p.LeftIndent, 150);
  EXPECT_EQ(p.SpaceAfter(), 60);
  EXPECT_EQ(p.LineSpacing, 150);
  EXPECT_EQ(p.Tabs[0].Position, 1500);
  EXPECT_EQ(p.Background.BorderOffsets.Left, 30);
  EXPECT_EQ(p.Border.Width, 15);
  EXPECT_EQ(s.ParaStyles[1].LineSpacing, 300);
  EXPECT_EQ(s.TextStyles[0].CharSpacing, 15);
  EXPECT_EQ(s.ListStyles[0].Levels[0].FirstIndent, 150);
  s.ConvertToDifferentUnits(qxstuTwips); // already: nothing happens
  EXPECT_EQ(p.LeftIndent, 150);
  s.ConvertToDifferentUnits(qxstuPixels);
  // Whole pixels survive the round trip, because each became an exact multiple of 15 twips.
  EXPECT_EQ(p.LeftIndent, 10);
  StylePixelsPerInch = 0;
}

TEST(QXStyleTest, SpacingIsNeverNegative) {
  TParaInfo p;
  p.SetSpaceBefore(-5);
  p.SetSpaceAfter(-1);
  EXPECT_EQ(p.SpaceBefore(), 0);
  EXPECT_EQ(p.SpaceAfter(), 0);
}

TEST(QXStyleTest, BorderTotalWidth) {
  TQXBorder b;
  b.Width = 2;
  b.InternalWidth = 3;
  // With lines of 2 and gaps of 3, double is 2 + 3 + 2 and triple is 3 * 2 + 2 * 3. The thick
  // kinds come to 9, which fits one line of double width: 2 + 3 + 4.
  const std::pair<TQXBorderStyle, int> Cases[] = {{qxbNone, 0},        {qxbSingle, 2},
                                                  {qxbDouble, 7},      {qxbTriple, 12},
                                                  {qxbThickInside, 9}, {qxbThickOutside, 9}};
  for (auto [Style, Width] : Cases) {
    b.Style = Style;
    EXPECT_EQ(b.GetTotalWidth(), Width) << Style;
  }
}

TEST(QXStyleTest, TabsStaySorted) {
  TQXTabInfos Tabs;
  Tabs.Add({qxtaLeft, 200, u""});
  Tabs.Add({qxtaRight, 50, u"."});
  Tabs.Add({qxtaCenter, 100, u""});
  EXPECT_EQ(Tabs[0].Position, 50);
  // Moving a tab can change its index, so the new one is returned: 50 becomes 300 and goes from
  // first to last, taking its leader along.
  EXPECT_EQ(Tabs.SetPosition(0, 300), 2);
  EXPECT_EQ(Tabs[0].Position, 100);
  EXPECT_EQ(Tabs[2].Leader, u".");
}

TEST(QXStyleTest, NextTabStop) {
  TQXStyle s;
  TParaInfo& p = s.ParaStyles[0];
  p.Tabs.Add({qxtaRight, 100, u""});
  p.Tabs.Add({qxtaLeft, 200, u"."});
  struct TCase {
    int X, LeftIndent;
    TQXTabStop Expected;
  };
  // The style has tabs at 100 and 200, and a stop carries the alignment and leader of the tab it
  // came from. Stops from the indent or the default width are left aligned without a leader.
  const TCase Cases[] = {
      {150, 0, {qxtaLeft, u".", 200}},  {20, 0, {qxtaRight, u"", 100}},
      {250, 0, {qxtaLeft, u"", 288}}, // past the tabs: the next multiple of 48
      {288, 0, {qxtaLeft, u"", 336}}, // strictly after X
      {20, 60, {qxtaLeft, u"", 60}},  // the hanging indent stops first
      {150, 180, {qxtaLeft, u"", 180}},
  };
  for (const TCase& c : Cases)
    EXPECT_EQ(s.GetNextTab(0, c.X, 0, c.LeftIndent, qxbdUnspecified, nullptr), c.Expected) << c.X;
  // Beyond all tabs, the indent stop when the tabs lie left of it.
  TParaInfo& q = s.ParaStyles[1];
  q.Tabs.Add({qxtaLeft, 10, u""});
  // The only tab, at 10, is already passed. The indent at 50 is chosen even though the default
  // stop at 48 would come sooner.
  EXPECT_EQ(s.GetNextTab(1, 30, 0, 50, qxbdUnspecified, nullptr).Position, 50);
  // Tab positions and the indent stop count from the device description's left margin: with
  // a margin of 20, X = 100 lies left of the indent stop (20 + 90) and of the tab at 220.
  TQXScreenAndDevice sad{96, 96, 96, 96, TQXDevicePixels(20), {}};
  EXPECT_EQ(s.GetNextTab(0, 150, 0, 0, qxbdUnspecified, &sad).Position, 220);
  EXPECT_EQ(s.GetNextTab(0, 100, 0, 90, qxbdUnspecified, &sad).Position, 110);
  // Right to left: X is mirrored by the indents and mirrored back.
  EXPECT_EQ(s.GetNextTab(0, 130, 20, 0, qxbdRightToLeft, nullptr).Position, 180);
}

TEST(QXStyleTest, HoverColorAndSensitivity) {
  TQXStyle s;
  EXPECT_FALSE(s.StyleHoverSensitive(4));
  s.HoverColor = 0x0000FF;
  // A style without a hover colour of its own takes the sheet's.
  EXPECT_EQ(s.GetHoverColor(4), 0x0000FFu);
  EXPECT_TRUE(s.StyleHoverSensitive(4));
  s.HoverColor = clNone;
  s.TextStyles[4].HoverBackColor = 0xFFFF00;
  // A hover background is enough by itself, with no hover text colour set.
  EXPECT_TRUE(s.StyleHoverSensitive(4));
  // The handler has the last word: style 4 would count as sensitive through its hover background,
  // and the handler turns that off.
  s.OnStyleHoverSensitive = [](TQXStyle&, int StyleNo, bool& Sensitive) {
    Sensitive = StyleNo != 4;
  };
  EXPECT_FALSE(s.StyleHoverSensitive(4));
}

} // namespace
