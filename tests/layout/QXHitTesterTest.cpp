// Hit-testing on the deterministic interface: letters are 7 pixels wide, the space 4, lines 13
// high.
#include "QXFormatFixture.h"

using namespace quire;

namespace {

class QXHitTesterTest : public QXFormatTest {
protected:
  // The deterministic interface's advances in style 0 (style 1, bold, adds one).
  static int32_t Advance(char16_t c) {
    const std::u16string_view Narrow = u"iljtf.,;:'!|", Wide = u"mwMW";
    if (Narrow.find(c) != std::u16string_view::npos)
      return 3;
    return Wide.find(c) != std::u16string_view::npos ? 12 : c == u' ' ? 4 : 7;
  }

  struct THit {
    int No, Offs;
    bool operator==(const THit&) const = default;
  };
  THit Hit(int32_t X, int32_t Y, bool Strict = false) {
    THit h{};
    Doc.FindDrawItemForSel(X, Y, h.No, h.Offs, Strict, false);
    return h;
  }
};

// "abc def" then, on a line of its own, "gh": the nearest boundary of the point's character
// wins (a tie goes to the one at the left), a point right of a line gives its end, left of it
// its start, and a point below the last line belongs to it.
TEST_F(QXHitTesterTest, APointMapsToTheNearestCaretPosition) {
  Doc.LeftMargin = 20;
  Doc.AddNL(u"abc def", 0, 0);
  Doc.AddNL(u"gh", 0, 0);
  Lines(300);
  struct TCase {
    int32_t X, Y;
    bool Strict;
    THit Expected;
  };
  const TCase Cases[] = {
      {20 + 3, 5, false, {0, 1}},  // nearer the start of "a"
      {20 + 4, 5, false, {0, 2}},  // nearer its end
      {20 + 23, 5, false, {0, 4}}, // half-way across the space, 21..25: the left boundary
      {20 + 24, 5, false, {0, 5}}, // past its middle
      {250, 5, false, {0, 8}},     // right of the line: after its last character
      {2, 5, false, {0, 1}},       // in the left margin: before its first character
      {20 + 10, 13 + 2, false, {1, 2}},
      {20 + 10, 200, false, {1, 2}}, // below the document: the last line
      {250, 5, true, {-1, -1}},      // strict: nothing there
      {20 + 10, 5, true, {0, 2}},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(Hit(c.X, c.Y, c.Strict), c.Expected);
  }
  // Scrolled by 13 pixels, the first visible line is the second.
  Doc.VOffs = 13;
  EXPECT_EQ(Hit(20 + 10, 2), (THit{1, 2}));
}

// A point inside each character's box maps back to that character: its left quarter to the
// position before it, its right quarter to the one after it; and every drawing-item position
// goes to an item position and back unchanged, a boundary between two lines of one item
// belonging to the upper line.
TEST_F(QXHitTesterTest, PositionsGoRoundTrips) {
  Doc.AddNL(u"alpha beta gamma delta epsilon", 0, 0);
  Doc.AddNL(u"zeta", 1, -1);
  const std::vector<TQXShownLine> Shown = (Lines(80), ShownLines(Doc));
  ASSERT_GT(Shown.size(), 2u);
  for (int d = 0; d < Doc.DrawItems.Count(); ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    int32_t X = D.Left + D.GetSpaceAtLeft();
    const std::u16string Text = Doc.GetItemTextW(D.ItemNo).substr(D.Offs - 1, D.Length);
    for (int k = 0; k < D.Length; ++k) {
      const int32_t w = Advance(Text[k]) + (Doc.GetItemStyle(D.ItemNo) == 1);
      SCOPED_TRACE(std::to_string(d) + ":" + std::to_string(k));
      EXPECT_EQ(Hit(X + w / 4, D.Top + 2), (THit{d, k + 1}));
      EXPECT_EQ(Hit(X + w - std::max(1, w / 4), D.Top + 2), (THit{d, k + 2}));
      X += w;
    }
    for (int Offs = 1; Offs <= D.Length + 1; ++Offs) {
      int ItemNo = 0, ItemOffs = 0, Back = 0, BackOffs = 0;
      Doc.DrawItem2Item(d, Offs, ItemNo, ItemOffs);
      Doc.Item2DrawItem(ItemNo, ItemOffs, Back, BackOffs, qxdpStrict);
      const bool LineEnd = Offs == 1 && d > 0 && Doc.DrawItems[d - 1].ItemNo == D.ItemNo &&
                           Doc.DrawItems[d - 1].Offs + Doc.DrawItems[d - 1].Length == D.Offs;
      if (LineEnd)
        EXPECT_EQ((THit{Back, BackOffs}), (THit{d - 1, Doc.DrawItems[d - 1].Length + 1}));
      else
        EXPECT_EQ((THit{Back, BackOffs}), (THit{d, Offs}));
    }
  }
}

// A list marker never holds the caret; a hidden item's position goes to its neighbours.
TEST_F(QXHitTesterTest, MarkersAndHiddenItems) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel& Level = List.Levels.emplace_back();
  Level.ListType = qxlstDecimal;
  Level.FormatString = u"%0:s.";
  Level.LeftIndent = 30;
  Doc.SetListMarkerInfo(-1, 0, 0, 1, 0, false);
  Doc.AddNL(u"item", 0, -1);
  TFontInfo& Hidden = Sheet.TextStyles.Add();
  Hidden.Options.Include(qxteoHidden);
  Doc.AddNL(u"secret", Sheet.TextStyles.Count() - 1, -1);
  Doc.AddNL(u"shown", 0, -1);
  Lines(300);
  EXPECT_EQ(Hit(2, 5), (THit{1, 1})); // on the marker: the text after it
  EXPECT_EQ(Hit(2, 5, true), (THit{0, 0}));
  struct TCase {
    TQXDrawItemPosition Pos;
    THit Expected;
  };
  const int Shown = Doc.Item2FirstDrawItem(3);
  const TCase Cases[] = {
      {qxdpStrict, {-1, -1}}, {qxdpBetterAbove, {Shown - 1, 5}}, {qxdpBetterBelow, {Shown, 1}}};
  for (const TCase& c : Cases) {
    THit h{};
    Doc.Item2DrawItem(2, 3, h.No, h.Offs, c.Pos);
    EXPECT_EQ(h, c.Expected) << c.Pos;
  }
  Doc.Clear();
  Lines(300);
  EXPECT_EQ(Hit(5, 5), (THit{-1, -1}));
}

} // namespace
