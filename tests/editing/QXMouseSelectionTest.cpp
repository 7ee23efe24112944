// Selecting with the mouse in an editing document: clicks, drags in each mode, Shift+click,
// double and triple clicks, the line margin, presses inside the selection and right clicks.
#include "tests/editing/QXEditFixture.h"

#include <vector>

#include "base/QXTextEncoding.h"
#include "layout/QXHitTester.h"

namespace quire {

namespace {

class QXMouseSelectionTest : public QXEditTest {
protected:
  // "alpha beta " then "gamma" in two runs ("gam", "ma" in bold), and a second paragraph;
  // 20 pixels of left margin.
  QXMouseSelectionTest() {
    Doc.LeftMargin = 20;
    Doc.AddNL(u"alpha beta ", 0, 0);
    Doc.AddNL(u"gam", 0, -1);
    Doc.AddNL(u"ma", 1, -1);
    Doc.AddNL(u"second line", 0, 0);
    Format(300);
  }

  // A client point on the boundary of an item position, a little right of it, inside its line.
  TPoint At(TQXItemPos P, int32_t Nudge = 1) {
    int d = -1, Offs = 0;
    Doc.Item2DrawItem(P.ItemNo, P.Offs, d, Offs, qxdpBetterBelow);
    const std::vector<int32_t> Boundaries = TQXHitTester(Doc).Boundaries(d);
    return {Boundaries[Offs - 1] + Nudge, Doc.DrawItems[d].Top + 3};
  }

  void Down(TPoint P, TQXShiftState Shift = {}) { Doc.MouseDown(mbLeft, Shift, P.X, P.Y); }
  void DragTo(TPoint P) { Doc.MouseMove({ssLeft}, P.X, P.Y); }
  void Up(TPoint P) { Doc.MouseUp(mbLeft, {}, P.X, P.Y); }
  void Click(TPoint P, TQXShiftState Shift = {}) {
    Down(P, Shift);
    Up(P);
  }
};

// Pressing, dragging through points and releasing selects, by mode, from the anchor to the
// moving end; the caret stands at the moving end.
TEST_F(QXMouseSelectionTest, DragsInEachMode) {
  struct TCase {
    TQXSelectionMode Mode;
    TQXItemPos Press;
    std::vector<TQXItemPos> Path;
    TQXItemPos Anchor, End;
  };
  const std::vector<TCase> Cases = {
      // A click selects nothing.
      {qxsmWord, {0, 3}, {}, {0, 3}, {0, 3}},
      // Character by character.
      {qxsmChar, {0, 3}, {{0, 9}}, {0, 3}, {0, 9}},
      {qxsmChar, {0, 9}, {{0, 3}}, {0, 9}, {0, 3}},
      // Word by word, a word of two runs as one; back within the end word toward the start,
      // character by character.
      {qxsmWord, {0, 3}, {{1, 2}}, {0, 1}, {2, 3}},
      {qxsmWord, {0, 3}, {{1, 2}, {1, 3}, {1, 2}}, {0, 1}, {1, 2}},
      {qxsmWord, {0, 9}, {{0, 2}}, {0, 11}, {0, 1}},
      // Back into the start word: the press offset is the anchor again, characters from then.
      {qxsmWord, {0, 3}, {{0, 9}, {0, 4}}, {0, 3}, {0, 4}},
      // Within the start word, characters.
      {qxsmWord, {0, 3}, {{0, 5}}, {0, 3}, {0, 5}},
      // Paragraphs once the selection spans two.
      {qxsmParagraph, {0, 3}, {{0, 9}}, {0, 3}, {0, 9}},
      {qxsmParagraph, {0, 3}, {{3, 4}}, {0, 1}, {3, 12}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(Case.Mode) << " press "
                                      << Case.Press << " through " << Case.Path.size());
    Sheet.SelectionMode = Case.Mode;
    Doc.Deselect();
    Down(At(Case.Press));
    for (const TQXItemPos& P : Case.Path)
      DragTo(At(P));
    Up(At(Case.Path.empty() ? Case.Press : Case.Path.back()));
    EXPECT_FALSE(Doc.State.Contains(qxstMakingSelection));
    EXPECT_EQ(Selection(), (std::pair{Case.Anchor, Case.End}));
    EXPECT_EQ(Caret(), Case.End);
  }
}

// Shift+click extends from the caret: by characters, by whole words in the word mode, and to
// whole paragraphs at once in the paragraph mode.
TEST_F(QXMouseSelectionTest, ShiftClickExtendsFromTheCaret) {
  PutCaret({0, 3});
  Click(At({0, 9}), {ssShift});
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 1}, TQXItemPos{0, 11}}));
  Sheet.SelectionMode = qxsmChar;
  PutCaret({0, 3});
  Click(At({0, 9}), {ssShift});
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 3}, TQXItemPos{0, 9}}));
  Sheet.SelectionMode = qxsmParagraph;
  PutCaret({0, 3});
  Click(At({3, 4}), {ssShift});
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 1}, TQXItemPos{3, 12}}));
}

// A double click selects the word at the point, over its runs, and reports it; a triple click
// the paragraph.
TEST_F(QXMouseSelectionTest, DoubleAndTripleClicks) {
  std::vector<std::u16string> Words;
  Doc.OnQXDblClick = [&](TCustomQXFormattedData&, const std::u16string& Word, int) {
    Words.push_back(Word);
  };
  for (const auto& [Point, From, To] :
       {std::tuple{TQXItemPos{0, 8}, TQXItemPos{0, 7}, TQXItemPos{0, 11}},
        {TQXItemPos{2, 2}, TQXItemPos{1, 1}, TQXItemPos{2, 3}},
        {TQXItemPos{0, 1}, TQXItemPos{0, 1}, TQXItemPos{0, 6}}}) {
    SCOPED_TRACE(::testing::Message() << "at " << Point);
    const TPoint P = At(Point);
    Down(P);
    Up(P);
    Doc.MouseDown(mbLeft, {ssDouble}, P.X, P.Y);
    Doc.DblClick(P.X, P.Y);
    Up(P);
    EXPECT_EQ(Selection(), (std::pair{From, To}));
  }
  EXPECT_EQ(Words, (std::vector<std::u16string>{u"beta", u"gamma", u"alpha"}));
  Doc.TripleClick();
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 1}, TQXItemPos{2, 3}}));
  // Without selecting by double clicks, a double click only reports the word.
  Doc.Options.Exclude(qxoDblClickSelectsWord);
  PutCaret({3, 2});
  Doc.DblClick(At({3, 3}).X, At({3, 3}).Y);
  EXPECT_FALSE(Doc.SelectionExists());
  EXPECT_EQ(Words.back(), u"second");
}

// A press in the left margin selects its whole line, and a drag whole lines; not in a
// right-to-left document.
TEST_F(QXMouseSelectionTest, TheLeftMarginSelectsLines) {
  const int32_t Y0 = At({0, 1}).Y, Y1 = At({3, 1}).Y;
  Down({5, Y0});
  Up({5, Y0});
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 1}, TQXItemPos{2, 3}}));
  Down({5, Y1});
  DragTo({5, Y0});
  Up({5, Y0});
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{3, 12}, TQXItemPos{0, 1}}));
  Doc.BiDiMode = qxbdRightToLeft;
  Click({5, Y0});
  EXPECT_FALSE(Doc.SelectionExists());
}

// A press inside the selection followed by a release collapses it at the click; a right click
// outside the selection collapses it there, inside it keeps it.
TEST_F(QXMouseSelectionTest, PressesInsideTheSelectionAndRightClicks) {
  Doc.SetSelectionBounds(0, 2, 0, 10);
  Doc.DoOnSelection(false);
  Click(At({0, 5}));
  EXPECT_FALSE(Doc.SelectionExists());
  EXPECT_EQ(Caret(), (TQXItemPos{0, 5}));
  Doc.SetSelectionBounds(0, 2, 0, 10);
  Doc.DoOnSelection(false);
  const TPoint Inside = At({0, 5}), Outside = At({3, 4});
  Doc.MouseDown(mbRight, {}, Inside.X, Inside.Y);
  Doc.MouseUp(mbRight, {}, Inside.X, Inside.Y);
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 2}, TQXItemPos{0, 10}}));
  Doc.MouseDown(mbRight, {}, Outside.X, Outside.Y);
  Doc.MouseUp(mbRight, {}, Outside.X, Outside.Y);
  EXPECT_FALSE(Doc.SelectionExists());
  EXPECT_EQ(Caret(), (TQXItemPos{3, 4}));
}

// Presses and releases are reported with the item under the point; a right click reports its
// word, and with qxoSingleClick a single click does what a double click reports.
TEST_F(QXMouseSelectionTest, PressesReleasesAndTheirWords) {
  std::vector<std::string> Heard;
  const auto Button = [&](const char* What) {
    return [&Heard, What](TCustomQXFormattedData&, TQXMouseButton B, TQXShiftState, int ItemNo,
                          int32_t, int32_t) {
      Heard.push_back(std::string(What) + " " + std::to_string(B) + " " + std::to_string(ItemNo));
    };
  };
  Doc.OnQXMouseDown = Button("down");
  Doc.OnQXMouseUp = Button("up");
  Doc.OnQXRightClick = [&](TCustomQXFormattedData&, const std::u16string& Word, int StyleNo,
                           int32_t, int32_t) {
    Heard.push_back("right " + Utf16ToUtf8(Word) + " " + std::to_string(StyleNo));
  };
  Doc.OnQXDblClick = [&](TCustomQXFormattedData&, const std::u16string& Word, int) {
    Heard.push_back("word " + Utf16ToUtf8(Word));
  };
  const TPoint Gamma = At({2, 2}), Second = At({3, 3});
  Doc.MouseDown(mbRight, {}, Gamma.X, Gamma.Y);
  Doc.MouseUp(mbRight, {}, Gamma.X, Gamma.Y);
  Doc.Options.Include(qxoSingleClick);
  Click(Second);
  EXPECT_EQ(Heard, (std::vector<std::string>{"down 1 2", "up 1 2", "right gamma 1", "down 0 3",
                                             "word second", "up 0 3"}));
}

} // namespace

} // namespace quire
