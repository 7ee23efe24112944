/*
 * Checks a list style and its levels from the bottom up: a level's defaults and type traits, the
 * hex form of its marker strings, then when two lists count as the same, and last how a sheet's
 * collection searches by that. Apart from the last test, lists are built directly, with levels
 * appended by hand, so no sheet is involved. A list's id is drawn when first asked for, and
 * several checks exist to keep that delay from showing in comparisons.
 */
#include <gtest/gtest.h>

#include "base/QuireError.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

TEST(QXListInfoTest, Defaults) {
  TQXListInfo List;
  EXPECT_EQ(List.StyleName, u"List Style");
  EXPECT_TRUE(List.Levels.empty());
  TQXListLevel Level;
  EXPECT_EQ(Level.ListType, qxlstBullet);
  EXPECT_EQ(Level.FormatString, u"\u00B7");
  EXPECT_EQ(Level.FirstIndent, 10);
  EXPECT_EQ(Level.StartFrom, 1);
  EXPECT_EQ(Level.Options, (TQXListLevelOptions{qxloContinuous, qxloLevelReset}));
  EXPECT_FALSE(Level.HasFontObject());
  EXPECT_TRUE(Level.GetFont().IsDefault());
  EXPECT_EQ(Level.GetFont().Name, u"Arial");
  EXPECT_EQ(Level.GetFont().Size, 8);
}

TEST(QXListInfoTest, LevelLookup) {
  TQXListInfo List;
  // GetLevel gives null for an empty list and for a negative number, so callers must be ready for
  // it. A number past the end gives the deepest level instead: with three levels, 5 yields index
  // 2.
  EXPECT_EQ(List.GetLevel(0), nullptr);
  for (TQXListType t : {qxlstDecimal, qxlstBullet, qxlstUpperRoman})
    List.Levels.emplace_back().ListType = t;
  EXPECT_EQ(List.GetLevel(5), &List.Levels[2]);
  EXPECT_EQ(List.GetLevel(1), &List.Levels[1]);
  EXPECT_EQ(List.GetLevel(-1), nullptr);
  EXPECT_TRUE(List.HasNumbering());
  // The bullet at level 1 is enough to make this false, while a single numbered level is enough
  // for HasNumbering.
  EXPECT_FALSE(List.AllNumbered());
  EXPECT_TRUE(List.HasVariableWidth());
}

TEST(QXListInfoTest, LevelClassification) {
  struct TCase {
    TQXListType Type;
    bool Numbering, VariableWidth, Font;
  };
  // The three traits are independent: an image list counter is numbered but has no font and no
  // variable width, while both bullet kinds use a font without being numbered.
  const TCase Cases[] = {
      {qxlstBullet, false, false, true},           {qxlstPicture, false, false, false},
      {qxlstImageList, false, false, false},       {qxlstDecimal, true, true, true},
      {qxlstLowerAlpha, true, true, true},         {qxlstUpperRoman, true, true, true},
      {qxlstImageListCounter, true, false, false}, {qxlstUnicodeBullet, false, false, true}};
  for (const TCase& c : Cases) {
    TQXListLevel l;
    l.ListType = c.Type;
    EXPECT_EQ(l.HasNumbering(), c.Numbering) << c.Type;
    EXPECT_EQ(l.HasVariableWidth(), c.VariableWidth) << c.Type;
    EXPECT_EQ(l.UsesFont(), c.Font) << c.Type;
  }
}

TEST(QXListInfoTest, FormatStringCodes) {
  TQXListLevel Level;
  // The W form writes four hex digits for each UTF-16 unit, the plain form two for each character,
  // so '%' becomes 0025 or 25.
  EXPECT_EQ(Level.GetFormatStringCodeW(), "00B7");
  Level.FormatString = u"%0:s.";
  EXPECT_EQ(Level.GetFormatStringCode(), "25303A732E");
  EXPECT_EQ(Level.GetFormatStringCodeW(), "00250030003A0073002E");
  Level.FormatStringW = u"\u2022";
  EXPECT_EQ(Level.GetFormatStringWCode(), "2022");

  TQXListLevel Read;
  EXPECT_TRUE(Read.SetFormatStringCode("25303A732E"));
  EXPECT_EQ(Read.FormatString, u"%0:s.");
  EXPECT_TRUE(Read.SetFormatStringCodeW("0025002D2013"));
  EXPECT_EQ(Read.FormatString, u"%-\u2013");
  // Two digits are only half a UTF-16 unit: the code is refused and the string stays empty.
  EXPECT_FALSE(Read.SetFormatStringWCode("20"));
  EXPECT_TRUE(Read.FormatStringW.empty());
}

TEST(QXListInfoTest, IdentityAndSimpleEquality) {
  TQXListInfo a, b;
  a.Levels.emplace_back();
  b.Levels.emplace_back();
  int32_t Id = a.GetListID();
  EXPECT_GE(Id, 1);
  EXPECT_LE(Id, 2147483646);
  EXPECT_EQ(a.GetListID(), Id);
  // Picks an id that surely differs from a's and stays at 1 or above.
  b.SetListID(Id == 1 ? 2 : Id - 1);
  // The last argument decides whether differing ids are overlooked; with false, equal levels are
  // not enough.
  EXPECT_FALSE(a.IsSimpleEqual(b, true, false));
  EXPECT_TRUE(a.IsSimpleEqual(b, true, true));
  TQXListInfo Copy = a;
  EXPECT_EQ(Copy.GetListID(), Id);
  b.Levels[0].Font().Name = u"ARIAL";
  EXPECT_TRUE(a.IsSimpleEqual(b, true, true));
  b.Levels[0].Font().Size = 9;
  EXPECT_FALSE(a.IsSimpleEqual(b, true, true));
  // StartFrom only matters for numbered levels.
  b.Levels[0].Font().Size = 8;
  b.Levels[0].StartFrom = 4;
  EXPECT_TRUE(a.IsSimpleEqual(b, true, true));
  a.Levels[0].ListType = b.Levels[0].ListType = qxlstDecimal;
  EXPECT_FALSE(a.IsSimpleEqual(b, true, true));
}

TEST(QXListInfoTest, DrawingAnIdLazilyNeverChangesEquality) {
  TQXListInfo a, b;
  a.Levels.emplace_back();
  b.Levels.emplace_back();
  // Two lists are different lists whether or not their ids have been asked for yet.
  EXPECT_FALSE(a.IsSimpleEqual(b, true, false));
  a.GetListID();
  b.GetListID();
  EXPECT_FALSE(a.IsSimpleEqual(b, true, false));
  TQXListInfo Fresh;
  Fresh.Levels.emplace_back();
  // Copied before an id was asked for, yet still the same list: if each side later drew an id of
  // its own, the comparison below would fail.
  TQXListInfo Copy = Fresh;
  EXPECT_TRUE(Fresh.IsSimpleEqual(Copy, true, false));
}

TEST(QXListInfoTest, CollectionFindsAndAdds) {
  TQXStyle s;
  std::vector<TQXListLevel> Levels(2);
  Levels[1].ListType = qxlstDecimal;
  // The last argument asks for a missing style to be added: without it the result is -1, with it
  // the index of the new style.
  EXPECT_EQ(s.ListStyles.FindStyleWithLevels(Levels, u"Numbers", false), -1);
  EXPECT_EQ(s.ListStyles.FindStyleWithLevels(Levels, u"Numbers", true), 0);
  ASSERT_EQ(s.ListStyles.Count(), 1);
  EXPECT_TRUE(s.ListStyles[0].OneLevelPreview);
  EXPECT_FALSE(s.ListStyles[0].Standard);
  EXPECT_EQ(s.ListStyles[0].StyleName, u"Numbers");

  TQXListInfo Same = s.ListStyles[0];
  // The search overlooks the id but not OneLevelPreview, so only the second change makes the list
  // a new one.
  Same.SetListID(12345);
  EXPECT_EQ(s.ListStyles.FindSuchStyle(Same, false), 0);
  Same.OneLevelPreview = false;
  EXPECT_EQ(s.ListStyles.FindSuchStyle(Same, false), -1);
  EXPECT_EQ(s.ListStyles.FindSuchStyle(Same, true), 1);
  // Two styles exist now, so 2 is the first bad index. List styles throw here, unlike text and
  // paragraph styles, which answer with a substitute.
  EXPECT_THROW(s.ListStyles[2], EQuireError);
}

} // namespace
