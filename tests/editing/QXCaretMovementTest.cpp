// The keyboard's caret movements, as the key table calls them, on the deterministic interface.
#include "tests/editing/QXEditFixture.h"

#include <vector>

#include "tests/layout/QXFormatFixture.h"

namespace quire {

namespace {

class QXCaretMovementTest : public QXEditTest {
protected:
  // "alpha beta " then "gamma delta" in two runs ("gam", and "ma delta" in bold), an empty
  // paragraph, and "end": three lines at 300 pixels.
  QXCaretMovementTest() {
    Doc.AddNL(u"alpha beta ", 0, 0);
    Doc.AddNL(u"gam", 0, -1);
    Doc.AddNL(u"ma delta", 1, -1);
    Doc.AddNL(u"", 0, 0);
    Doc.AddNL(u"end", 0, 0);
    Format(300);
  }
};

TEST_F(QXCaretMovementTest, EachMovementFromEachPlace) {
  struct TCase {
    TQXItemPos From;
    TQXMove Move;
    bool Shift, Ctrl;
    TQXItemPos To;
    bool Out;
    TQXItemPos Anchor; // the selection's other end; the caret itself when nothing is selected
  };
  constexpr bool S = true, C = true, _ = false;
  const std::vector<TCase> Cases = {
      // By character, over item and line ends, out at the document's ends.
      {{0, 1}, TQXMove::Right, _, _, {0, 2}, _, {0, 2}},
      {{0, 1}, TQXMove::Left, _, _, {0, 1}, true, {0, 1}},
      {{2, 9}, TQXMove::Right, _, _, {3, 1}, _, {3, 1}},
      {{3, 1}, TQXMove::Right, _, _, {4, 1}, _, {4, 1}},
      {{4, 1}, TQXMove::Left, _, _, {3, 1}, _, {3, 1}},
      {{3, 1}, TQXMove::Left, _, _, {2, 9}, _, {2, 9}},
      {{4, 4}, TQXMove::Right, _, _, {4, 4}, true, {4, 4}},
      // By word: a word split over two runs is one word; the end of one item and the start of
      // the next are one place, the first item's end.
      {{0, 3}, TQXMove::Right, _, C, {0, 7}, _, {0, 7}},
      {{0, 7}, TQXMove::Right, _, C, {0, 12}, _, {0, 12}},
      {{0, 12}, TQXMove::Right, _, C, {2, 4}, _, {2, 4}},
      {{2, 4}, TQXMove::Left, _, C, {0, 12}, _, {0, 12}},
      {{0, 9}, TQXMove::Left, _, C, {0, 7}, _, {0, 7}},
      {{0, 7}, TQXMove::Left, _, C, {0, 1}, _, {0, 1}},
      {{0, 1}, TQXMove::Left, _, C, {0, 1}, true, {0, 1}},
      {{2, 6}, TQXMove::Right, _, C, {2, 9}, _, {2, 9}},
      // Line ends and document ends; Home and End report Ctrl.
      {{0, 9}, TQXMove::Home, _, _, {0, 1}, _, {0, 1}},
      {{0, 9}, TQXMove::End, _, _, {2, 9}, _, {2, 9}},
      {{2, 3}, TQXMove::Home, _, C, {0, 1}, true, {0, 1}},
      {{0, 3}, TQXMove::End, _, C, {4, 4}, true, {4, 4}},
      // Lines, keeping the column: "al|pha" is 14 pixels in, as "en|d".
      {{0, 3}, TQXMove::Down, _, _, {3, 1}, _, {3, 1}},
      {{4, 3}, TQXMove::Up, _, _, {3, 1}, _, {3, 1}},
      {{4, 2}, TQXMove::Down, _, _, {4, 2}, true, {4, 2}},
      {{0, 2}, TQXMove::Up, _, _, {0, 2}, true, {0, 2}},
      // Paragraphs.
      {{0, 3}, TQXMove::Down, _, C, {3, 1}, _, {3, 1}},
      {{4, 3}, TQXMove::Up, _, C, {4, 1}, _, {4, 1}},
      {{4, 1}, TQXMove::Up, _, C, {3, 1}, _, {3, 1}},
      {{4, 2}, TQXMove::Down, _, C, {4, 4}, _, {4, 4}},
      // With Shift the selection grows from the caret.
      {{0, 1}, TQXMove::Right, S, _, {0, 2}, _, {0, 1}},
      {{0, 3}, TQXMove::End, S, _, {2, 9}, _, {0, 3}},
      {{0, 3}, TQXMove::Right, S, C, {0, 7}, _, {0, 3}},
      {{4, 2}, TQXMove::Up, S, _, {3, 1}, _, {4, 2}},
      // With Shift on the first or last line the caret first goes to the line's end.
      {{0, 3}, TQXMove::Up, S, _, {0, 1}, _, {0, 3}},
      {{4, 2}, TQXMove::Down, S, _, {4, 4}, _, {4, 2}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << Case.From << " move " << static_cast<int>(Case.Move) << " shift "
                 << Case.Shift << " ctrl " << Case.Ctrl);
    PutCaret(Case.From);
    EXPECT_EQ(Press(Case.Move, Case.Shift, Case.Ctrl), Case.Out);
    EXPECT_EQ(Caret(), Case.To);
    EXPECT_EQ(Doc.SelectionExists(), Case.Anchor != Case.To);
    if (Case.Anchor != Case.To) {
      EXPECT_EQ(Selection(), (std::pair{Case.Anchor, Case.To}));
    }
  }
}

// Up and Down over lines of different lengths come back to the column they started from; a
// horizontal movement forgets it.
TEST_F(QXEditTest, UpAndDownKeepTheColumn) {
  Doc.AddNL(u"aaaaaaaaaa", 0, 0);
  Doc.AddNL(u"bb", 0, 0);
  Doc.AddNL(u"cccccccccc", 0, 0);
  Format(300);
  PutCaret({0, 9});
  Press(TQXMove::Down);
  EXPECT_EQ(Caret(), (TQXItemPos{1, 3}));
  Press(TQXMove::Down);
  EXPECT_EQ(Caret(), (TQXItemPos{2, 9}));
  Press(TQXMove::Up);
  Press(TQXMove::Left); // "b|b", 7 pixels in
  Press(TQXMove::Up);
  EXPECT_EQ(Caret(), (TQXItemPos{0, 2}));
}

// In a right-to-left paragraph the caret moves in reading order: Right goes on through the
// text, whichever way the runs stand on the line, and a picture's stops are mirrored.
TEST_F(QXEditTest, MovementInARightToLeftParagraph) {
  TParaInfo& Para = Sheet.ParaStyles.Add();
  Para.BiDiMode = qxbdRightToLeft;
  Para.Alignment = qxaRight;
  Doc.AddNL(u"\u05D0\u05D1", 0, Sheet.ParaStyles.Count() - 1);
  auto Picture = std::make_unique<TQXTestBoxItemInfo>(10, 10);
  Picture->ParaNo = -1; // in the paragraph
  Doc.AddItem(u"box", std::move(Picture));
  Doc.AddNL(u"\u05D2", 0, -1);
  Format(300);
  const TQXDrawLineInfo& Box = Doc.DrawItems[1];
  std::vector<TQXItemPos> Visited{Caret()};
  while (!Press(TQXMove::Right))
    Visited.push_back(Caret());
  EXPECT_EQ(Visited, (std::vector<TQXItemPos>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}}));
  // The box's end stop is its left edge.
  PutCaret({1, 1});
  EXPECT_EQ(Doc.CharEnds[Doc.CaretOffs].X, Box.Left);
  EXPECT_LT(Box.Left, Doc.DrawItems[0].Left); // the first run stands right of the box
}

// Page Down moves the caret by about a screenful and scrolls its line to the top; Page Up comes
// back; past the ends they go to the document's start and end.
TEST_F(QXEditTest, PageDownAndPageUp) {
  for (int i = 0; i < 40; ++i)
    Doc.AddNL(u"line", 0, 0);
  Doc.AreaHeight = 130; // ten lines
  Format(300);
  Press(TQXMove::PageDown);
  const int Line = Caret().ItemNo;
  EXPECT_GT(Line, 5);
  EXPECT_LT(Line, 15);
  EXPECT_EQ(Doc.VOffs, Doc.DrawItems[Doc.CaretDrawItemNo].Top);
  EXPECT_EQ(Host.Scrolls.back(), (TPoint{0, Doc.VOffs}));
  Press(TQXMove::PageUp);
  EXPECT_LT(Caret().ItemNo, Line);
  Press(TQXMove::PageUp);
  EXPECT_EQ(Caret(), (TQXItemPos{0, 1}));
  for (int i = 0; i < 10; ++i)
    Press(TQXMove::PageDown);
  EXPECT_EQ(Caret(), (TQXItemPos{39, 5}));
}

// An object that takes the caret inside itself (as a table enters a cell) gets it from the side
// the caret arrives through, with the caret's x from its left edge from above or below; with
// Shift the caret passes it.
TEST_F(QXEditTest, AnItemMayTakeTheCaretInside) {
  struct TEntering : TQXTestBoxItemInfo {
    TEntering() : TQXTestBoxItemInfo(40, 10) {}
    bool EnterItem(TQXEnterDirection From, int32_t Coord) override {
      Entries.emplace_back(From, Coord);
      return true;
    }
    std::vector<std::pair<TQXEnterDirection, int32_t>> Entries;
  };
  Doc.AddNL(u"ab", 0, 0);
  auto Owned = std::make_unique<TEntering>();
  TEntering& Box = *Owned;
  Owned->ParaNo = -1;
  Doc.AddItem(u"cells", std::move(Owned));
  Doc.AddNL(u"cd", 0, -1);
  Doc.AddNL(u"efghijklmn", 0, 0);
  Format(300);
  PutCaret({0, 3});
  Press(TQXMove::Right);
  EXPECT_EQ(Caret(), (TQXItemPos{0, 3})); // taken inside
  PutCaret({1, 1});
  Press(TQXMove::Left);
  PutCaret({3, 5}); // 24 pixels in ("f" is narrow): 10 into the box
  Press(TQXMove::Up);
  Press(TQXMove::Right, true);
  EXPECT_EQ(Caret(), (TQXItemPos{3, 6}));
  EXPECT_EQ(Box.Entries, (std::vector<std::pair<TQXEnterDirection, int32_t>>{
                             {qxedLeft, 0}, {qxedRight, 0}, {qxedBottom, 10}}));
}

} // namespace

} // namespace quire
