// Finished lines: tabs waiting for their text, alignment and justification, line spacing,
// objects aligned to the line's box, and right-to-left lines.
#include "QXFormatFixture.h"

using namespace quire;

namespace {

// A box aligned to its line's top, bottom or middle.
void AddAlignedBox(TQXTestDocument& Doc, int32_t Width, int32_t Height, TQXVAlign VAlign) {
  auto Box = std::make_unique<TQXTestBoxItemInfo>(Width, Height);
  Box->VAlign = VAlign;
  Box->ParaNo = -1;
  Doc.AddItem(u"box", std::move(Box));
}

// A box 100 wide, a tab, then text ("aaaaaiiiii" is 50 wide, "aaaaiiii" 40) on lines of 500:
// the text after a right tab at 300 spans 250..300; after a centre tab at 200 it spans 180..220
// (the tab starts 0 wide and ends 80); a right or centre stop past the line's end acts as a right
// stop at the end; a left tab shows its stop's leader.
TEST_F(QXFormatTest, TabsWaitingForTheirTextEndAtTheirStop) {
  struct TCase {
    const char* Name;
    TQXTabAlign Align;
    int32_t Position;
    std::u16string Text, Leader;
  };
  const TCase Cases[] = {
      {"right", qxtaRight, 300, u"aaaaaiiiii", u""},
      {"centre", qxtaCenter, 200, u"aaaaiiii", u""},
      {"right-beyond-the-edge", qxtaRight, 700, u"aaaaaiiiii", u""},
      {"centre-beyond-the-edge", qxtaCenter, 700, u"aaaaiiii", u""},
      {"left-with-leader", qxtaLeft, 150, u"aaaaiiii", u"."},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Doc.Clear();
    Sheet.ParaStyles[0].Tabs = TQXTabInfos();
    TQXTabInfo Stop;
    Stop.Align = Case.Align;
    Stop.Position = Case.Position;
    Stop.Leader = Case.Leader;
    Sheet.ParaStyles[0].Tabs.Add(Stop);
    AddBox(100, 10, 0);
    Doc.AddTab(0, -1);
    Doc.AddNL(Case.Text, 0, -1);
    ExpectLinesFile(Lines(500), Case.Name);
  }
}

// "aa bb cc dd" is 68 pixels on a line of 78: its three words after the first get shares 3, 3
// and 4 of the 10 free pixels. A line of one word and the paragraph's last line stay left; so
// does a justified paragraph reading left to right, and one reading right to left goes right.
// Only the text after a line's last tab is justified.
TEST_F(QXFormatTest, JustifiedLinesShareTheirFreeSpaceBetweenWords) {
  TQXTabInfo Stop;
  Stop.Position = 30;
  const auto AddJustified = [&](TQXBiDiMode Direction) {
    TParaInfo& Para = Sheet.ParaStyles.Add();
    Para.Alignment = qxaJustify;
    Para.BiDiMode = Direction;
    Para.Tabs.Add(Stop);
    return Sheet.ParaStyles.Count() - 1;
  };
  const int Justified = AddJustified(qxbdUnspecified);
  Doc.AddNL(u"aa bb cc dd eeeeeeeeee ffffffffff gg", 0, Justified);
  Doc.AddNL(u"aa bb", 0, AddJustified(qxbdLeftToRight));
  Doc.AddNL(u"ccccc dd", 0, -1);
  Doc.AddNL(u"aa bb", 0, AddJustified(qxbdRightToLeft));
  Doc.AddNL(u"ccccc dd", 0, -1);
  Doc.AddNL(u"a b", 0, Justified);
  Doc.AddTab(0, -1);
  Doc.AddNL(u"c d eeeeeeeeee", 0, -1);
  ExpectLinesFile(Lines(78));
}

// The end of a document whose last paragraph goes on in another document is no paragraph end:
// its last line is justified like the others.
TEST_F(QXFormatTest, ALastParagraphGoingOnElsewhereJustifiesItsLastLine) {
  Sheet.ParaStyles[0].Alignment = qxaJustify;
  Doc.AddNL(u"aa bb cc dd aa bb cc", 0, 0);
  const auto LastRight = [&] {
    Doc.Format();
    return Doc.DrawItems[Doc.DrawItems.Count() - 1].Right();
  };
  Doc.AreaWidth = 78;
  const int32_t Ragged = LastRight();
  Doc.State.Include(qxstLastParaAborted);
  EXPECT_LT(Ragged, 78);
  EXPECT_EQ(LastRight(), 78);
  // A partial reformat reaching the end finishes it the same way.
  Doc.FormatParas(0, Doc.DrawItems.Count() - 1, 0);
  EXPECT_EQ(Doc.DrawItems[Doc.DrawItems.Count() - 1].Right(), 78);
}

// Two lines "aaaa bbbb" in each line spacing: 150 % adds half the text's 13 pixels below each
// line (6), 60 % takes 5 away, 40 % acts as 100 %, space-between adds its 5 pixels; at-least
// 24 and exact 10 place lines 24 and 10 pixels apart (exact: ascent 8, descent 2, the text
// overlapping), keeping how far the line's box reaches beyond its text above and below.
TEST_F(QXFormatTest, EachLineSpacingTypePlacesTheLinesApart) {
  struct TSpacing {
    TQXLineSpacingType Type;
    int32_t Value;
  };
  const TSpacing Spacings[] = {{qxlsPercent, 150},          {qxlsPercent, 60},
                               {qxlsPercent, 40},           {qxlsSpaceBetween, 5},
                               {qxlsLineHeightAtLeast, 24}, {qxlsLineHeightExact, 10}};
  for (const TSpacing& s : Spacings) {
    TParaInfo& Para = Sheet.ParaStyles.Add();
    Para.LineSpacingType = s.Type;
    Para.LineSpacing = s.Value;
    Doc.AddNL(u"aaaa bbbb", 0, Sheet.ParaStyles.Count() - 1);
  }
  ExpectLinesFile(Lines(40));
}

// "ab" with boxes aligned to the line's top (10 by 20, higher than the text's 13), bottom and
// middle (10 by 5): they stand in the line's box, and the line ends below the high box. A box
// aligned to the bottom of "cd" and higher than it moves that line down until its top is the
// line's. Under an exact line height of 10 a box higher than the line stays at the line's top
// and reaches into the next line.
TEST_F(QXFormatTest, ObjectsAlignedToTheLinesBox) {
  Doc.AddNL(u"ab", 0, 0);
  AddAlignedBox(Doc, 10, 20, qxvaAbsTop);
  AddAlignedBox(Doc, 10, 5, qxvaAbsBottom);
  AddAlignedBox(Doc, 10, 5, qxvaAbsMiddle);
  Doc.AddNL(u"cd", 0, 0);
  AddAlignedBox(Doc, 10, 20, qxvaAbsBottom);
  TParaInfo& Exact = Sheet.ParaStyles.Add();
  Exact.LineSpacingType = qxlsLineHeightExact;
  Exact.LineSpacing = 10;
  const int ExactNo = Sheet.ParaStyles.Count() - 1;
  Doc.AddNL(u"ef", 0, ExactNo);
  AddAlignedBox(Doc, 10, 30, qxvaAbsTop);
  Doc.AddNL(u"gh", 0, ExactNo);
  ExpectLinesFile(Lines(200));
}

// Items in Hebrew and Latin letters on one line of 200 pixels. A right-to-left paragraph shows
// its first item at the right and a Latin run inside it left to right; a left-to-right
// paragraph shows a Hebrew run inside it right to left. Without a reading direction nothing
// is reordered.
TEST_F(QXFormatTest, RightToLeftAndMixedLinesAreLaidOutInVisualOrder) {
  struct TCase {
    const char* Name;
    TQXBiDiMode Direction;
    TQXAlignment Alignment;
    std::vector<std::u16string> Items;
  };
  const TCase Cases[] = {
      {"right-to-left", qxbdRightToLeft, qxaRight, {u"אבג", u" דהו", u" זחט"}},
      {"mixed-in-right-to-left", qxbdRightToLeft, qxaRight, {u"אבג", u" abc", u" def", u" דהו"}},
      {"mixed-in-left-to-right", qxbdLeftToRight, qxaLeft, {u"abc", u" אבג", u" דהו", u" def"}},
      {"no-direction", qxbdUnspecified, qxaLeft, {u"abc", u" אבג", u" דהו", u" def"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Doc.Clear();
    Sheet.ParaStyles[0].BiDiMode = Case.Direction;
    Sheet.ParaStyles[0].Alignment = Case.Alignment;
    for (const std::u16string& Text : Case.Items)
      Doc.AddNL(Text, 0, Doc.ItemCount() == 0 ? 0 : -1);
    ExpectLinesFile(Lines(200), Case.Name);
  }
}

// A right-to-left paragraph's first-line indent applies on the right.
TEST_F(QXFormatTest, RightToLeftFirstLineIndentIsOnTheRight) {
  Sheet.ParaStyles[0].BiDiMode = qxbdRightToLeft;
  Sheet.ParaStyles[0].Alignment = qxaRight;
  Sheet.ParaStyles[0].FirstIndent = 20;
  Doc.AddNL(u"אבג דהו זחט", 0, 0);
  Lines(60);
  ASSERT_GE(Doc.DrawItems.Count(), 2);
  EXPECT_EQ(Doc.DrawItems[0].Right(), 40);
  EXPECT_EQ(ShownLines(Doc)[1].Right, 60);
}

} // namespace
