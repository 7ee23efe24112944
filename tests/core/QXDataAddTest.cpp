/*
 * Checks how text and items added to a document are cut into items, lines and paragraphs. Most
 * tests add to the fixture's document and compare a dump of it with one expected string, so that
 * style, paragraph style, line start and text are checked together. The paragraph argument steers
 * the adding calls: -1 continues the current line and a number from 0 starts a paragraph of that
 * style, unless the paragraph mode or the item before decides otherwise. The other tests read
 * single items, resolved styles or the progress events.
 */
#include <gtest/gtest.h>

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// One line per item: kind or style, paragraph style, flags (P paragraph start, B line break,
// S same line, F page break before), and text.
std::string Dump(const TCustomQXData& d) {
  std::string Out;
  for (int i = 0; i < d.ItemCount(); ++i) {
    const TCustomQXItemInfo& Item = d.GetItem(i);
    TQXItemOptions o = Item.ItemOptions;
    // The default style is stored as the largest int, so it is printed as 999. Negative numbers
    // are items that are not text: in the strings below -1 is a break, -11 a marker and -12 a tab.
    Out += std::to_string(Item.StyleNo == qxsDefStyle ? 999 : Item.StyleNo) + "/" +
           std::to_string(Item.ParaNo) + " " +
           (o.Contains(qxioSameAsPrev) ? "S"
            : o.Contains(qxioBR)       ? "B"
                                       : "P") +
           (o.Contains(qxioPageBreakBefore) ? "F" : "") + " " + Utf16ToUtf8(d.GetItemTextW(i)) +
           "\n";
  }
  return Out;
}

class QXDataAddTest : public ::testing::Test {
protected:
  // Declared before Data, which is given its address, so that it is built first and destroyed
  // last.
  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
};

TEST_F(QXDataAddTest, FirstItemStartsParagraphZero) {
  Data.AddNL(u"a", 0, -1);
  EXPECT_EQ(Dump(Data), "0/0 P a\n");
}

TEST_F(QXDataAddTest, ContinuingAndNewParagraphs) {
  Data.AddNL(u"a", 0, 0);
  Data.AddNL(u"b", 0, -1);
  Data.AddNL(u"c", 0, 1);
  EXPECT_EQ(Dump(Data), "0/0 P a\n0/0 S b\n0/1 P c\n");
  EXPECT_TRUE(Data.IsParaStart(0));
  EXPECT_FALSE(Data.IsParaStart(1));
  EXPECT_TRUE(Data.IsParaStart(2));
}

TEST_F(QXDataAddTest, NoNewParagraphsModeMakesLineBreaksButNotForBreakLines) {
  Data.AddNL(u"a", 0, 1);
  Data.SetAddParagraphMode(false);
  Data.AddNL(u"b", 0, 0);
  Data.AddBreak();
  Data.AddNL(u"c", 0, 0);
  // The line break keeps its paragraph's style; the break line is a paragraph of its own, and
  // what follows it starts a paragraph too.
  EXPECT_EQ(Dump(Data), "0/1 P a\n0/1 B b\n-1/0 P \n0/0 P c\n");
}

TEST_F(QXDataAddTest, ItemAfterFullWidthItemStartsANewLine) {
  Data.AddNL(u"a", 0, 0);
  Data.AddBreak();
  Data.AddNL(u"b", 0, -1);
  EXPECT_EQ(Dump(Data), "0/0 P a\n-1/0 P \n0/0 P b\n");
}

TEST_F(QXDataAddTest, MarkerIsNeverLeftAloneInItsParagraph) {
  Data.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
  // Nothing follows the marker on its line, so an empty text item is put there before the new
  // paragraph starts.
  Data.AddNL(u"next", 0, 0);
  EXPECT_EQ(Dump(Data), "-11/0 P \n0/0 S \n0/0 P next\n");
}

TEST_F(QXDataAddTest, MultiLineTextCutsIntoParagraphs) {
  // The first line takes paragraph style 0 and the later ones style 1. CR LF counts as one break,
  // while the two LFs leave an empty paragraph between b and c.
  Data.AddTextNL(u"a\r\nb\n\nc", 0, 0, 1);
  EXPECT_EQ(Dump(Data), "0/0 P a\n0/1 P b\n0/1 P \n0/1 P c\n");
}

TEST_F(QXDataAddTest, MultiLineSeparators) {
  struct TCase {
    std::u16string Text;
    std::string Expected;
  };
  const TCase Cases[] = {
      {u"a\n\rb", "0/0 P a\n0/1 P b\n"},         // LF CR is one break
      {u"a\r\rb", "0/0 P a\n0/1 P \n0/1 P b\n"}, // two CRs are two
      {u"a\fb", "0/0 P a\n0/1 PF b\n"},          // form feed: page break before the next
      {u"", "0/0 P \n"},
  };
  for (const TCase& c : Cases) {
    // The cases share one document, so each has to start from an empty one.
    Data.Clear();
    Data.AddTextNL(c.Text, 0, 0, 1);
    EXPECT_EQ(Dump(Data), c.Expected) << Utf16ToUtf8(c.Text);
  }
}

TEST_F(QXDataAddTest, TabsBecomeTabItemsOrSpaces) {
  // With SpacesInTab at its default each tab is an item of its own, and the tab at the end leaves
  // no empty text after it.
  Data.AddTextNL(u"x\ty\t", 3, 0, 0);
  EXPECT_EQ(Dump(Data), "3/0 P x\n-12/0 S \n3/0 S y\n-12/0 S \n");
  // The tab remembers the style of the text it was cut from, 3, beside its own StyleNo of -12. The
  // cast to a reference throws if the item is of another kind.
  EXPECT_EQ(dynamic_cast<TQXTabItemInfo&>(Data.GetItem(1)).GetAssociatedTextStyleNo(), 3);

  Data.Clear();
  Sheet.SpacesInTab = 2;
  Data.AddTextNL(u"x\ty", 0, 0, 0);
  EXPECT_EQ(Dump(Data), "0/0 P x  y\n");
}

TEST_F(QXDataAddTest, SingleItemFormsReplaceTabsBySpaces) {
  Data.AddNL(u"a\tb", 0, 0);
  // Tabs are replaced when the text is added, so this change reaches the second item but not the
  // first, whose tab became no space at all.
  Sheet.SpacesInTab = 3;
  Data.AddNL(u"a\tb", 0, 0);
  TCustomQXData NoSheet;
  NoSheet.AddNL(u"a\tb", 0, 0);
  EXPECT_EQ(Data.GetItemTextW(0), u"ab");
  EXPECT_EQ(Data.GetItemTextW(1), u"a   b");
  EXPECT_EQ(NoSheet.GetItemTextW(0), u"a        b");
}

TEST_F(QXDataAddTest, TextBlockKeepsOneParagraphOfLines) {
  Data.AddNL(u"before", 0, 1);
  Data.AddTextBlockNLA("one\r\ntwo\nthree", 0, 0, u"");
  EXPECT_EQ(Dump(Data), "0/1 P before\n0/0 P one\n0/0 B two\n0/0 B three\n");
}

TEST_F(QXDataAddTest, DefaultTextStyleIsStoredAsMaxInt) {
  // Text style -1 asks for the default. It is not resolved on adding but stored as qxsDefStyle,
  // and looked up through the item's paragraph style when read: style 1 gives 2 here, while the
  // untouched style 0 gives 0.
  Sheet.ParaStyles[1].DefStyleNo = 2;
  Data.AddNL(u"a", -1, 1);
  EXPECT_EQ(Data.GetItemStyle(0), qxsDefStyle);
  EXPECT_EQ(Data.GetActualStyle(Data.GetItem(0)), 2);
  EXPECT_EQ(Data.GetActualStyleEx(qxsDefStyle, 0), 0);
}

TEST_F(QXDataAddTest, AddFmtFormatsThenAdds) {
  // %0:s picks argument 0 by its number, so Book is used twice.
  Data.AddFmt(u"%s has %d pages (%0:s)", {std::u16string(u"Book"), int64_t(12)}, 0, 0);
  EXPECT_EQ(Data.GetItemTextW(0), u"Book has 12 pages (Book)");
}

TEST_F(QXDataAddTest, ProgressIsReportedForLongTexts) {
  std::vector<int> Seen;
  std::vector<TQXProgressStage> Stages;
  Data.OnProgress = [&](TCustomQXData& Sender, TQXProgressStage Stage, int Percent) {
    EXPECT_EQ(&Sender, &Data);
    Stages.push_back(Stage);
    if (Stage == qxpgRunning)
      Seen.push_back(Percent);
  };
  Data.AddTextNLA(std::string(10, 'x'), 0, 0, 0);
  EXPECT_TRUE(Seen.empty());
  std::string Long;
  // 20000 lines of 100 characters make 2,000,000, enough for percentages to be reported, unlike
  // the ten characters before.
  for (int i = 0; i < 20000; ++i)
    Long += std::string(99, 'x') + "\n";
  Data.AddTextNLA(Long, 0, 0, 0);
  ASSERT_FALSE(Seen.empty());
  EXPECT_TRUE(std::is_sorted(Seen.begin(), Seen.end()));
  EXPECT_EQ(Seen.back(), 100);
  EXPECT_EQ(Stages.front(), qxpgStarting);
  EXPECT_EQ(Stages.back(), qxpgEnding);
}

} // namespace
