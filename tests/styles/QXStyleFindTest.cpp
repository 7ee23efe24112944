/*
 * Checks how styles are compared and how a sheet is searched for one that fits. The searches start
 * from a base style, change or mask some attributes and return the index of a match or -1; the Ex
 * variant appends a style instead of failing. Expected numbers rest on the default sheet, whose
 * six text styles take 0 to 5, so the first one added is 6.
 */
#include <gtest/gtest.h>

#include "styles/QXStyle.h"

using namespace quire;

namespace {

TEST(QXStyleFindTest, FindSuchStyleWithMasks) {
  TQXStyle s;
  TFontInfo Wanted = s.TextStyles[0];
  Wanted.Color = 0x008000;
  // With an empty mask any valid base style matches.
  EXPECT_EQ(s.TextStyles.FindSuchStyle(3, Wanted, {}), 3);
  // Only the colour must match: the base is tried first, then index order.
  EXPECT_EQ(s.TextStyles.FindSuchStyle(5, Wanted, {qxfiColor}), 5);
  // Style 0 has another colour, so the scan reaches Jump 1 at 4 first. Starting from 5 gave 5,
  // because a matching base wins over lower indexes.
  EXPECT_EQ(s.TextStyles.FindSuchStyle(0, Wanted, {qxfiColor}), 4);
  Wanted.Color = 0x123456;
  EXPECT_EQ(s.TextStyles.FindSuchStyle(0, Wanted, {qxfiColor}), -1);
  EXPECT_EQ(s.TextStyles.FindSuchStyleEx(0, Wanted, {qxfiColor}), 6);
  EXPECT_EQ(s.TextStyles.Count(), 7);
  EXPECT_FALSE(s.TextStyles[6].Standard);
  // The style added a moment ago is found again, so repeated requests do not grow the sheet.
  EXPECT_EQ(s.TextStyles.FindSuchStyleEx(0, Wanted, {qxfiColor}), 6);
}

TEST(QXStyleFindTest, FontNamesDifferingInCaseAreEqual) {
  TFontInfo a, b;
  a.FontName = u"arial";
  b.FontName = u"ARIAL";
  EXPECT_TRUE(a.IsEqual(b, {}));
  EXPECT_TRUE(a.IsSimpleEqual(b, false));
  // Comparing with b itself gives the value of a perfect match, so a difference in case must cost
  // nothing.
  EXPECT_EQ(a.SimilarityValue(b, qxstuPixels), b.SimilarityValue(b, qxstuPixels));
}

TEST(QXStyleFindTest, EqualityHonoursIgnoreListsAndNames) {
  TFontInfo a, b;
  b.Style = {fsBold};
  b.NextStyleNo = 3;
  EXPECT_FALSE(a.IsEqual(b, {qxfiBold}));
  // The set names the properties whose differences are overlooked; one that is left out, as the
  // next style was above, still decides.
  EXPECT_TRUE(a.IsEqual(b, {qxfiBold, qxfiNextStyleNo}));
  b = a;
  b.StyleTemplateId = 2; // never ignorable
  EXPECT_FALSE(a.IsEqual(b, TQXFontInfoProperties::All()));
  b = a;
  b.StyleName = u"Other";
  EXPECT_TRUE(a.IsEqual(b, {}));
  CompareStyleNames = true;
  EXPECT_FALSE(a.IsEqual(b, {}));
  // The switch is global, so it must be put back or later tests in this process would compare
  // names too.
  CompareStyleNames = false;

  TParaInfo p, q;
  q.Options = {qxpaoWidowOrphanControl}; // takes no part in equality
  EXPECT_TRUE(p.IsEqual(q, {}));
  q.Border.VisibleBorders.Top = false;
  EXPECT_FALSE(p.IsEqual(q, {}));
  EXPECT_TRUE(p.IsEqual(q, {qxpiBorder_Vis_Top}));
  q = p;
  q.Tabs.Add({qxtaLeft, 10, u""});
  EXPECT_FALSE(p.IsEqual(q, {}));
  EXPECT_TRUE(p.IsEqual(q, {qxpiTabs}));
}

TEST(QXStyleFindTest, FindStyleWithOneAttributeChanged) {
  TQXStyle s;
  // Heading (1) and Subheading (2) differ from Normal text (0) in colour and boldness.
  EXPECT_EQ(s.TextStyles.FindStyleWithColor(1, 0x800000, clNone), 2);
  // Normal text is not bold, so with this colour it equals no style, although Subheading has the
  // colour.
  EXPECT_EQ(s.TextStyles.FindStyleWithColor(0, 0x800000, clNone), -1);
  // The third argument selects which font styles change and the second gives their new values:
  // this takes italic away from Keywords, and no plain style has its colour.
  EXPECT_EQ(s.TextStyles.FindStyleWithFontStyle(3, {}, {fsItalic}), -1);
  EXPECT_EQ(s.TextStyles.FindStyleWithFontStyle(1, {fsBold}, {fsBold}), 1);
  EXPECT_EQ(s.TextStyles.FindStyleWithFontSize(0, 10), 0);
  EXPECT_EQ(s.TextStyles.FindStyleWithFontSize(0, 12), -1);
  s.TextStyles.AddFont(u"Times New Roman", 12, clWindowText, clNone, {}).StyleName = u"Normal text";
  EXPECT_EQ(s.TextStyles.FindStyleWithFontName(0, u"times new roman"), -1);
  // The size is in half points: 24 matches the 12 point style just added as 6. The search above
  // kept the base's 10 points and so missed it.
  EXPECT_EQ(s.TextStyles.FindStyleWithFont(0, u"Times New Roman", 24, {}, 1, clWindowText), 6);
  s.TextStyles.AddFontEx(u"Arial", 10, clWindowText, clNone, {}, 204);
  EXPECT_EQ(s.TextStyles.FindStyleWithCharset(0, 204), 7);
  EXPECT_EQ(s.ParaStyles.FindStyleWithAlignment(0, qxaCenter), 1);
  EXPECT_EQ(s.ParaStyles.FindStyleWithAlignment(1, qxaRight), -1);
}

TEST(QXStyleFindTest, FindDuplicate) {
  TQXStyle s;
  // The two jump styles differ only in name, so each is the other's duplicate; a style is not
  // reported as its own.
  EXPECT_EQ(s.TextStyles.FindDuplicate(4), 5);
  EXPECT_EQ(s.TextStyles.FindDuplicate(5), 4);
  EXPECT_EQ(s.TextStyles.FindDuplicate(0), -1);
}

} // namespace
