// Finding text in a document: across formatting runs but not across objects or paragraphs,
// in either direction from a position, in any case or in its own, as a whole word or not.
#include <gtest/gtest.h>

#include "layout/QXTextSearch.h"
#include "tests/layout/QXFormatFixture.h"

namespace quire {
namespace {

TEST_F(QXFormatTest, TextIsFoundInRunsOfText) {
  const int Bold = Sheet.TextStyles.Count();
  Sheet.TextStyles.Add().Style.Include(fsBold);
  Doc.AddNL(u"Hello wor", 0, 0);           // item 0
  Doc.AddNL(u"ld, hello there", Bold, -1); // 1: the same paragraph in another style
  Doc.AddNL(u"world", 0, 0);               // 2: a new paragraph
  Doc.AddItem(u"", std::make_unique<TQXTestBoxItemInfo>(10, 10)); // 3: an object
  Doc.AddNL(u"helloworld", 0, -1);                                // 4
  Lines(600);
  struct TCase {
    const char16_t* Text;
    TQXItemPosition From;
    TQXSearchOptions Options;
    std::optional<TQXWordBounds> Found;
  };
  const TQXSearchOptions Down{qxsoDown}, Up{};
  const TCase Cases[] = {
      {u"world", {0, 1}, Down, TQXWordBounds{{0, 7}, {1, 3}}}, // over the change of style
      {u"world", {0, 8}, Down, TQXWordBounds{{2, 1}, {2, 6}}}, // starting inside the first
      {u"hello", {0, 1}, Down, TQXWordBounds{{0, 1}, {0, 6}}}, // in any case
      {u"hello", {0, 1}, {qxsoDown, qxsoMatchCase}, TQXWordBounds{{1, 5}, {1, 10}}},
      {u"hello", {4, 1}, Down, TQXWordBounds{{4, 1}, {4, 6}}},
      {u"hello", {4, 1}, {qxsoDown, qxsoWholeWord}, std::nullopt}, // "helloworld" is one word
      {u"world", {2, 1}, {qxsoDown, qxsoWholeWord}, TQXWordBounds{{2, 1}, {2, 6}}},
      {u"ldworld", {0, 1}, Down, std::nullopt},    // an object ends a run
      {u"thereworld", {0, 1}, Down, std::nullopt}, // so does a paragraph's start
      {u"hello", {4, 11}, Up, TQXWordBounds{{4, 1}, {4, 6}}},
      {u"hello", {4, 5}, Up, TQXWordBounds{{1, 5}, {1, 10}}}, // ending before the position
      {u"world", {1, 3}, Up, TQXWordBounds{{0, 7}, {1, 3}}},
      {u"world", {1, 2}, Up, std::nullopt},
      {u"", {0, 1}, Down, std::nullopt},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Text) + " from " + std::to_string(c.From.ItemNo) + ":" +
                 std::to_string(c.From.Offs));
    EXPECT_EQ(FindText(Doc, c.Text, c.From, c.Options), c.Found);
  }
}

// Hidden text is not searched while it is not shown.
TEST_F(QXFormatTest, HiddenTextIsNotFound) {
  const int Hidden = Sheet.TextStyles.Count();
  Sheet.TextStyles.Add().Options.Include(qxteoHidden);
  Doc.AddNL(u"seen ", 0, 0);
  Doc.AddNL(u"secret", Hidden, -1);
  Lines(600);
  EXPECT_EQ(FindText(Doc, u"secret", {0, 1}, {qxsoDown}), std::nullopt);
  Doc.Options.Include(qxoShowHiddenText);
  EXPECT_EQ(FindText(Doc, u"secret", {0, 1}, {qxsoDown}), (TQXWordBounds{{1, 1}, {1, 7}}));
}

} // namespace
} // namespace quire
