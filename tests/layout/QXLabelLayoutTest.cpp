#include <gtest/gtest.h>

#include "core/QXLabelItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "tests/layout/QXFormatFixture.h"

namespace quire {
namespace {

// Labels are as wide as their text in their text style (at least their minimal width), plus
// their spacing on both sides, and as high as the style's font.
TEST_F(QXFormatTest, LabelsMeasureTheirTextInTheirTextStyle) {
  StylePixelsPerInch = 96;
  Doc.AddNL(u"ab", 0, 0);
  auto Plain = std::make_unique<TQXLabelItemInfo>(u"abc", 0);
  Plain->ParaNo = -1;
  auto Wide = std::make_unique<TQXLabelItemInfo>(u"ab", 1);
  Wide->ParaNo = -1;
  Wide->FMinWidth = 40;
  Wide->FAlignment = qxaCenter;
  auto Seq = std::make_unique<TQXSeqItemInfo>(u"s", qxseqUpperRoman, 0, 2, true, u"(%s)");
  Seq->ParaNo = -1;
  Seq->Spacing = 0;
  TQXLabelItemInfo &PlainSeen = *Plain, &WideSeen = *Wide;
  Doc.AddItem(u"", std::move(Plain));
  Doc.AddItem(u"", std::move(Wide));
  Doc.AddItem(u"", std::move(Seq));
  Lines(600);
  StylePixelsPerInch = 0;
  struct TExpected {
    int32_t Left, Width, Height;
  };
  // "ab" 14; "abc" 21 + 2; "ab" in bold 16 inside 40, + 2; "(II)" 4 + 7 + 7 + 4.
  const TExpected Expected[] = {{14, 23, 13}, {37, 42, 13}, {79, 22, 13}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TQXDrawLineInfo& D = Doc.DrawItems[Doc.Item2FirstDrawItem(i + 1)];
    EXPECT_EQ(D.Left, Expected[i].Left);
    EXPECT_EQ(D.Width, Expected[i].Width);
    EXPECT_EQ(D.Height, Expected[i].Height);
  }
  EXPECT_EQ(PlainSeen.Descend, 3);
  EXPECT_EQ(WideSeen.Width, 40);
  EXPECT_EQ(WideSeen.TextLeft, 12);
  EXPECT_TRUE(WideSeen.FUpdated);
}

// The minimal width counts a label's text before any pass has laid it out.
TEST_F(QXFormatTest, ALabelsMinimalWidthIsItsMeasuredText) {
  StylePixelsPerInch = 96;
  Doc.AddItem(u"", std::make_unique<TQXLabelItemInfo>(u"abcdefghij", 0));
  TQXScreenAndDevice sad;
  EXPECT_EQ(Doc.CalculateMinLineWidth(0, &sad, Canvas.get()),
            7 * 7 + 3 * 3 + 2); // f, i, j are narrow
  StylePixelsPerInch = 0;
}

} // namespace
} // namespace quire
