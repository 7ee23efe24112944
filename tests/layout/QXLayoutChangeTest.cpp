#include <gtest/gtest.h>

#include "QXFormatFixture.h"
#include "layout/QXLayoutChange.h"

using namespace quire;

namespace {

// Two changes in a row make one run over both, in the numbering before the first and after
// the second.
TEST(QXLayoutChangeTest, ChangesInARowCoverBoth) {
  const struct {
    const char* Name;
    TQXIndexChange First, Next, Both;
  } Cases[] = {
      {"the next one further down", {10, 12, 15}, {20, 21, 21}, {10, 18, 21}},
      {"the next one above", {10, 12, 15}, {2, 4, 3}, {2, 12, 14}},
      {"overlapping", {10, 12, 15}, {13, 20, 18}, {10, 17, 18}},
      {"inside it", {10, 20, 20}, {12, 14, 18}, {10, 20, 24}},
      {"around it", {10, 12, 15}, {5, 30, 6}, {5, 27, 6}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.First.Then(c.Next), c.Both);
  }
}

TEST(QXLayoutChangeTest, AWholeChangeAbsorbsTheRest) {
  const TQXLayoutChange Part{TQXLayoutChange::lcPart, {1, 2, 3}, {0, 1, 1}, 5};
  TQXLayoutChange Change;
  Change.Add(Part);
  EXPECT_EQ(Change, Part);
  Change.Add(Part);
  EXPECT_EQ(Change.DrawItems, (TQXIndexChange{1, 2, 4}));
  EXPECT_EQ(Change.Dy, 10);
  Change.Add(TQXLayoutChange::Whole());
  Change.Add(Part);
  EXPECT_EQ(Change, TQXLayoutChange::Whole());
}

// Formatting tells what it changed: everything at first and after a full format, then the
// paragraph a partial reformat laid out again and how far the lines after it moved.
TEST_F(QXFormatTest, FormattingTellsWhatItChanged) {
  Doc.AreaWidth = 100;
  Doc.AddNL(u"aaaa aaaa", 0, 0);
  Doc.AddNL(u"bbbb", 0, 0);
  Doc.AddNL(u"cccc", 0, 0);
  EXPECT_EQ(Doc.TakeLayoutChange(), TQXLayoutChange::Whole());
  Doc.Format();
  EXPECT_EQ(Doc.TakeLayoutChange(), TQXLayoutChange::Whole());
  EXPECT_EQ(Doc.TakeLayoutChange(), TQXLayoutChange());
  Doc.SetItemTextW(1, u"bbbb bbbb bbbb bbbb bbbb");
  Doc.FormatParas(1, 1, 0);
  const TQXLayoutChange Change = Doc.TakeLayoutChange();
  EXPECT_EQ(Change.Kind, TQXLayoutChange::lcPart);
  EXPECT_EQ(Change.DrawItems, (TQXIndexChange{1, 2, 3}));
  EXPECT_EQ(Change.Items, (TQXIndexChange{1, 2, 2}));
  EXPECT_EQ(Change.Dy, Doc.DrawItems[3].Top - Doc.DrawItems[2].Top);
}

} // namespace
