#include "tests/layout/QXFormatFixture.h"

#include "core/QXMarkerList.h"

namespace quire {

namespace {

class QXMarkerLayoutTest : public QXFormatTest {
protected:
  TQXListLevel& AddLevel(TQXListInfo& List, TQXListType Type, const std::u16string& Format,
                         int32_t MarkerIndent, int32_t LeftIndent) {
    TQXListLevel& Level = List.Levels.emplace_back();
    Level.ListType = Type;
    Level.FormatString = Format;
    Level.MarkerIndent = MarkerIndent;
    Level.LeftIndent = LeftIndent;
    return Level;
  }
  void AddListParagraph(int Level, const std::u16string& Text) {
    Doc.SetListMarkerInfo(-1, 0, Level, 1, 0, false);
    Doc.AddNL(Text, 0, -1);
  }
};

// Numbers are measured in their level's font (12 points here, 16 pixels high) and the text
// starts at the level's first-line position unless the number is wider.
TEST_F(QXMarkerLayoutTest, NumberedList) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  AddLevel(List, qxlstDecimal, u"%0:s.", 0, 20).Font().Size = 12;
  AddLevel(List, qxlstLowerRoman, u"%0:s.%1:s)", 20, 30).MarkerAlignment = qxmaRight;
  AddListParagraph(0, u"one two");
  AddListParagraph(1, u"nested");
  AddListParagraph(1, u"again");
  AddListParagraph(0, u"three");
  ExpectLinesFile(Lines(90));
}

// A bullet is its level's format text; a centred one shares the box's free space.
TEST_F(QXMarkerLayoutTest, BulletedList) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  AddLevel(List, qxlstBullet, u"\u2022", 5, 25).MarkerAlignment = qxmaCenter;
  AddLevel(List, qxlstUnicodeBullet, u"", 25, 40).FormatStringW = u"-";
  AddListParagraph(0, u"first");
  AddListParagraph(1, u"inner");
  AddListParagraph(0, u"a long paragraph");
  ExpectLinesFile(Lines(90));
}

// A number wider than the room to the text pushes the text right.
TEST_F(QXMarkerLayoutTest, WideNumberPushesTheText) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel& Level = AddLevel(List, qxlstUpperRoman, u"%0:s.", 0, 0);
  Level.FirstIndent = 4;
  Doc.SetListMarkerInfo(-1, 0, 0, 1888, 0, true);
  Doc.AddNL(u"x", 0, -1);
  Lines(200);
  const TQXMarkerItemInfo& Marker = dynamic_cast<const TQXMarkerItemInfo&>(Doc.GetItem(0));
  EXPECT_EQ(Marker.DisplayString, u"MDCCCLXXXVIII.");
  EXPECT_GT(Marker.FWidth, 4);
  EXPECT_EQ(Doc.DrawItems[0].Width, Marker.FWidth);
  EXPECT_EQ(Doc.DrawItems[1].Left, Marker.FWidth);
}

// In a right-to-left paragraph the marker's box is mirrored: it ends the level's marker indent
// from the right, and its alignments are those of right-to-left text (left stands at the box's
// right end, where that text starts).
TEST_F(QXMarkerLayoutTest, TheBoxOfARightToLeftParagraphIsMirrored) {
  TParaInfo& Para = Sheet.ParaStyles.Add();
  Para.BiDiMode = qxbdRightToLeft;
  Para.Alignment = qxaRight;
  const int ParaNo = Sheet.ParaStyles.Count() - 1;
  TQXListInfo& List = Sheet.ListStyles.Add();
  for (const TQXMarkerAlignment Alignment : {qxmaLeft, qxmaRight, qxmaCenter})
    AddLevel(List, qxlstDecimal, u"%0:s.", 5, 45).MarkerAlignment = Alignment;
  for (int Level = 0; Level < 3; ++Level) {
    Doc.SetListMarkerInfo(-1, 0, Level, 1, 0, false);
    Doc.AddNL(u"\u05D0\u05D1", 0, -1);
    Doc.GetItem(Doc.ItemCount() - 2).ParaNo = Doc.GetItem(Doc.ItemCount() - 1).ParaNo = ParaNo;
  }
  Lines(200);
  struct TCase {
    int32_t Left, SpaceAtLeft;
  };
  // The box is 50 wide (to the text's first-line position), the number "1." 9.
  const TCase Expected[] = {{145, 41}, {145, 0}, {145, 21}};
  for (int Level = 0; Level < 3; ++Level) {
    SCOPED_TRACE(Level);
    const TQXDrawLineInfo& Marker = Doc.DrawItems[Doc.Item2FirstDrawItem(Level * 2)];
    EXPECT_EQ(Marker.Left, Expected[Level].Left);
    EXPECT_EQ(Marker.Width, 50);
    EXPECT_EQ(Marker.GetSpaceAtLeft(), Expected[Level].SpaceAtLeft);
  }
}

} // namespace

} // namespace quire
