/*
 * Checks merging one sheet's styles into another in three modes: Map only picks the nearest local
 * style, Append adds every incoming one, and SmartMerge reuses equal styles and adds the rest.
 * Each merge fills Mapping with one local number per source style, and the references held by
 * added styles are translated through it. Paragraph styles also refer to text styles, so their
 * merge can take the mapping of an earlier text merge.
 */
#include <gtest/gtest.h>

#include "styles/QXStyle.h"

using namespace quire;

namespace {

TEST(QXStyleMergeTest, MapIntoASingleStyleSheetMapsEverythingToZero) {
  TQXStyle Local, Source;
  Local.TextStyles.Clear();
  // Deliberately unlike every source style: Map must still choose it, since it neither adds styles
  // nor leaves one unmapped.
  Local.TextStyles.AddFont(u"Courier New", 30, 0x0000FF, clNone, {fsItalic});
  std::vector<int32_t> Mapping;
  Local.TextStyles.MergeWith(Source.TextStyles, qxs_merge_Map, Mapping);
  EXPECT_EQ(Mapping, std::vector<int32_t>(6, 0));
  EXPECT_EQ(Local.TextStyles.Count(), 1);
}

TEST(QXStyleMergeTest, MapChoosesTheMostSimilarStyle) {
  TQXStyle Local, Source;
  Source.TextStyles.Clear();
  TFontInfo& BigBold = Source.TextStyles.AddFont(u"Arial", 11, 0xFF0000, clNone, {fsBold});
  BigBold.Jump = false;
  TFontInfo& Link = Source.TextStyles.Add();
  Link.Jump = true;
  Link.Style = {fsUnderline};
  Link.Color = 0x008000;
  Source.TextStyles.Add().Style = {fsItalic};
  std::vector<int32_t> Mapping;
  Local.TextStyles.MergeWith(Source.TextStyles, qxs_merge_Map, Mapping);
  // Bold blue text is most like the Heading; a link maps among links; italic to Keywords.
  EXPECT_EQ(Mapping, (std::vector<int32_t>{1, 4, 3}));
}

TEST(QXStyleMergeTest, SmartMergeReusesEqualStylesAndAppendsTheRest) {
  TQXStyle Local, Source;
  TFontInfo& Red = Source.TextStyles.AddFont(u"Arial", 10, 0x0000FF, clNone, {});
  // Points forward to the style added next, so it can be translated only once that style has its
  // place in the mapping.
  Red.NextStyleNo = 7;
  Red.BaseStyleNo = 0;
  TFontInfo& Chain = Source.TextStyles.AddFont(u"Arial", 14, 0x0000FF, clNone, {});
  Chain.NextStyleNo = 6; // refers to the red style above
  std::vector<int32_t> Mapping;
  int Added = 0;
  Local.TextStyles.MergeWith(Source.TextStyles, qxs_merge_SmartMerge, Mapping, nullptr,
                             [&](auto&, int Index) { Added += Index; });
  EXPECT_EQ(Mapping, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The callback gets the local index of each added style; the six reused ones are not reported,
  // which leaves 6 and 7.
  EXPECT_EQ(Added, 6 + 7);
  EXPECT_FALSE(Local.TextStyles[6].Standard);
  EXPECT_TRUE(Local.TextStyles[5].Standard);
  EXPECT_EQ(Local.TextStyles[6].NextStyleNo, 7); // translated through the mapping
  EXPECT_EQ(Local.TextStyles[7].NextStyleNo, 6);
  EXPECT_EQ(Local.TextStyles[6].BaseStyleNo, 0);

  // Merging the same styles again adds nothing.
  Local.TextStyles.MergeWith(Source.TextStyles, qxs_merge_SmartMerge, Mapping);
  EXPECT_EQ(Local.TextStyles.Count(), 8);
  EXPECT_EQ(Mapping[7], 7);
}

TEST(QXStyleMergeTest, AppendModeAndParagraphDefaultTextStyles) {
  TQXStyle Local, Source;
  Source.ParaStyles[1].DefStyleNo = 3;
  Source.ParaStyles[1].NextParaNo = 0;
  // These numbers need not exist in the local sheet, as they are only looked up: default text
  // style 3 becomes entry 3, which is 13.
  std::vector<int32_t> TextMapping{10, 11, 12, 13, 14, 15}, Mapping;
  Local.ParaStyles.MergeWith(Source.ParaStyles, qxs_merge_Append, Mapping, &TextMapping);
  // Append does not look for equals: source style 0 matches local style 0 and still becomes 2. The
  // next paragraph number 0 therefore turns into 2 below.
  EXPECT_EQ(Mapping, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Local.ParaStyles[3].DefStyleNo, 13);
  EXPECT_EQ(Local.ParaStyles[3].NextParaNo, 2);
  EXPECT_EQ(Local.ParaStyles[3].StyleName, u"Centered");
}

TEST(QXStyleMergeTest, SmartMergeMatchesParagraphDefaultTextStylesThroughTheTextMapping) {
  struct TCase {
    int32_t Incoming, Local;
    bool WithTextMapping;
    int32_t Expected; // local paragraph style of incoming style 0
  };
  const std::vector<int32_t> TextMapping{0, 3, 2, 1, 4, 5}; // source styles 1 and 3 swap
  // Source style 9 lies outside the text mapping: it translates to none.
  const TCase Cases[] = {{-1, -1, true, 0}, {1, 3, true, 0},  {1, 1, true, 2}, {1, -1, true, 2},
                         {9, -1, true, 0},  {1, 1, false, 0}, {1, 3, false, 2}};
  for (const TCase& c : Cases) {
    TQXStyle Local, Source;
    Source.ParaStyles[0].DefStyleNo = c.Incoming;
    Local.ParaStyles[0].DefStyleNo = c.Local;
    std::vector<int32_t> Mapping;
    Local.ParaStyles.MergeWith(Source.ParaStyles, qxs_merge_SmartMerge, Mapping,
                               c.WithTextMapping ? &TextMapping : nullptr);
    EXPECT_EQ(Mapping[0], c.Expected) << c.Incoming << " " << c.Local << " " << c.WithTextMapping;
  }
}

TEST(QXStyleMergeTest, SmartMergeNeverSharesANumberedListBetweenTwoSources) {
  TQXStyle Local, Source;
  TQXListInfo Numbered;
  Numbered.Levels.emplace_back().ListType = qxlstDecimal;
  Local.ListStyles.AddCopy(Numbered);
  Source.ListStyles.AddCopy(Numbered);
  Source.ListStyles.AddCopy(Numbered);
  TQXListInfo Bullets;
  Bullets.Levels.emplace_back();
  Source.ListStyles.AddCopy(Bullets);
  Source.ListStyles.AddCopy(Bullets);
  std::vector<int32_t> Mapping;
  Local.ListStyles.MergeWith(Source.ListStyles, qxs_merge_SmartMerge, Mapping);
  // The first numbered list takes local list 0, which is then spoken for, so its twin is added as
  // 1. Bullets have no count to mix up: the first is added as 2 and the second shares it.
  EXPECT_EQ(Mapping, (std::vector<int32_t>{0, 1, 2, 2}));
  EXPECT_EQ(Local.ListStyles[1].GetListID(), Source.ListStyles[1].GetListID());

  NeverMergeNumberedLists = true;
  Local.ListStyles.MergeWith(Source.ListStyles, qxs_merge_SmartMerge, Mapping);
  // Both numbered lists are added again although equals stand at 0 and 1, while the bullets still
  // share 2.
  EXPECT_EQ(Mapping, (std::vector<int32_t>{3, 4, 2, 2}));
  NeverMergeNumberedLists = false;
}

} // namespace
