// The caret of an editing document: its stops on a line, how it shows on the host, the current
// styles it carries, and where formatting leaves it.
#include "tests/editing/QXEditFixture.h"

#include <vector>

#include "base/QuireError.h"
#include "core/QXMarkerList.h"
#include "core/QXTabItemInfo.h"
#include "tests/layout/QXFormatFixture.h"

namespace quire {

namespace {

using QXCaretTest = QXEditTest;

// A list paragraph "ab", a tab, "cd" in bold (8 pixels a letter): the marker gets no stop,
// every character boundary one, and between two drawing items stands only the end of the left
// one; a tab is a non-text item, its end drawn one pixel right of it.
TEST_F(QXCaretTest, TheStopsOfALineWithAMarkerATabAndTwoRuns) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel& Level = List.Levels.emplace_back();
  Level.ListType = qxlstBullet;
  Level.FormatString = u"*";
  Level.LeftIndent = 20;
  Level.FirstIndent = 0;
  Doc.SetListMarkerInfo(-1, 0, 0, 1, 0, false);
  Doc.AddNL(u"ab", 0, -1);
  auto Tab = std::make_unique<TQXTabItemInfo>();
  Tab->ParaNo = -1; // in the paragraph
  Doc.AddItem(u"tab", std::move(Tab));
  Doc.AddNL(u"cd", 1, -1);
  Format(300);
  const int Text = Doc.Item2FirstDrawItem(1), Tabs = Doc.Item2FirstDrawItem(2),
            Bolds = Doc.Item2FirstDrawItem(3);
  const TQXDrawLineInfo& T = Doc.DrawItems[Tabs];
  const TQXDrawLineInfo& B = Doc.DrawItems[Bolds];
  // The caret starts on the text after the marker.
  EXPECT_EQ(Doc.CaretDrawItemNo, Text);
  EXPECT_EQ(Doc.CaretOffs, 0);
  const std::vector<TQXCharPos> Expected = {
      {20, Text, 1, 1},        {27, Text, 2, 1},          {34, Text, 3, 1},
      {T.Right(), Tabs, 1, 2}, {B.Left + 8, Bolds, 2, 1}, {B.Right(), Bolds, 3, 1},
  };
  EXPECT_EQ(Doc.CharEnds, Expected);
  // A position at the start of the bold run is the tab's end stop.
  PutCaret({3, 1});
  EXPECT_EQ(Doc.CaretOffs, 3);
  EXPECT_EQ(Caret(), (TQXItemPos{2, 1}));
  // On the marker, the caret goes to the text after it.
  PutCaret({0, 0});
  EXPECT_EQ(Caret(), (TQXItemPos{1, 1}));
}

// The caret shows on the host two pixels above its drawing item down to its bottom, as high as
// it plus two, and the selection's both ends follow it while nothing is selected.
TEST_F(QXCaretTest, TheCaretShowsOnTheHostWhereItsStopIs) {
  Doc.AddNL(u"abc", 0, 0);
  Format(300);
  Host.CaretCalls.clear();
  PutCaret({0, 3});
  EXPECT_EQ(Host.CaretCalls,
            (std::vector<std::string>{"hide", "destroy", "create 1x15", "pos 14,-2", "show"}));
  EXPECT_TRUE(Host.CaretShown);
  EXPECT_EQ(Doc.CaretHeight, 15);
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 3}, TQXItemPos{0, 3}}));
  // Without the focus the host's caret stays as it was.
  Doc.Focused = false;
  Host.CaretCalls.clear();
  PutCaret({0, 1});
  EXPECT_TRUE(Host.CaretCalls.empty());
}

// A caret on an object 1200 pixels high is 1000 high.
TEST_F(QXCaretTest, TheCaretHeightIsBounded) {
  Doc.AddItem(u"tall", std::make_unique<TQXTestBoxItemInfo>(10, 1200));
  Format(300);
  EXPECT_EQ(Doc.CaretHeight, 1000);
}

// Between a run of style 1 and a run of style 2 the only stop is the end of the first run,
// whose style typing continues; at the start of a paragraph, the paragraph's first run.
TEST_F(QXCaretTest, TheCurrentStylesComeFromTheRunTypingContinues) {
  Sheet.ParaStyles.Add();
  Doc.AddNL(u"aa", 1, 0);
  Doc.AddNL(u"bb", 2, -1);
  Doc.AddNL(u"cc", 2, 1);
  Format(300);
  PutCaret({1, 1});
  EXPECT_EQ(Doc.FCurTextStyleNo, 1);
  EXPECT_EQ(Doc.FCurParaStyleNo, 0);
  PutCaret({1, 2});
  EXPECT_EQ(Doc.FCurTextStyleNo, 2);
  PutCaret({2, 1});
  EXPECT_EQ(Doc.FCurTextStyleNo, 2);
  EXPECT_EQ(Doc.FCurParaStyleNo, 1);
  // A style that does not switch automatically is passed over for the one before.
  Sheet.TextStyles[2].Protection.Include(qxprDoNotAutoSwitch);
  PutCaret({0, 2});
  PutCaret({2, 2});
  EXPECT_EQ(Doc.FCurTextStyleNo, 1);
}

// An empty editing document gets one empty item: its line has one stop, and every arrow tries
// to leave the document.
TEST_F(QXCaretTest, AnEmptyDocumentIsPreparedForEditing) {
  Doc.AreaWidth = Doc.MaxTextWidth = 300;
  Doc.PrepareForEdit();
  ASSERT_EQ(Doc.ItemCount(), 1);
  EXPECT_EQ(Doc.CharEnds.size(), 1u);
  EXPECT_EQ(Caret(), (TQXItemPos{0, 1}));
  for (const TQXMove Move : {TQXMove::Left, TQXMove::Right, TQXMove::Up, TQXMove::Down}) {
    SCOPED_TRACE(static_cast<int>(Move));
    EXPECT_TRUE(Press(Move));
    EXPECT_EQ(Caret(), (TQXItemPos{0, 1}));
  }
}

// A stop number outside the caret's line is a fault of the caller: the caret goes to the
// document's start and the error is raised.
TEST_F(QXCaretTest, AStopOutsideTheLineIsRefused) {
  Doc.AddNL(u"abc", 0, 0);
  Format(300);
  PutCaret({0, 3});
  Doc.CaretOffs = 17;
  EXPECT_THROW(Doc.ChangeCaret(false, false, false, false), EQuireError);
  EXPECT_EQ(Caret(), (TQXItemPos{0, 1}));
}

// Positions from outside are kept inside their drawing items, moved off a list marker, or
// refused when their item does not exist; everything selects from the first drawing item's
// start to the last one's end.
TEST_F(QXCaretTest, PositionsFromOutsideAreClampedOrRefused) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  List.Levels.emplace_back().ListType = qxlstBullet;
  Doc.SetListMarkerInfo(-1, 0, 0, 1, 0, false);
  Doc.AddNL(u"abc", 0, -1);
  Doc.AddItem(u"box", std::make_unique<TQXTestBoxItemInfo>(10, 10));
  Format(300);
  struct TCase {
    TQXItemPos From, To;
    bool Selected;
    TQXItemPos ClampedFrom, ClampedTo;
  };
  for (const TCase& Case : {
           TCase{{1, -3}, {1, 1000}, true, {1, 1}, {1, 4}},
           TCase{{0, 0}, {2, 5}, true, {1, 1}, {2, 1}},
           TCase{{-5, 1}, {1, 2}, false, {}, {}},
           TCase{{1, 2}, {100, 1}, false, {}, {}},
       }) {
    SCOPED_TRACE(::testing::Message() << Case.From << " " << Case.To);
    Doc.SetSelectionBounds(Case.From.ItemNo, Case.From.Offs, Case.To.ItemNo, Case.To.Offs);
    EXPECT_EQ(Doc.SelectionExists(), Case.Selected);
    if (Case.Selected) {
      EXPECT_EQ(Selection(), (std::pair{Case.ClampedFrom, Case.ClampedTo}));
    }
    Doc.DoOnSelection(false);
  }
  Doc.SelectAll();
  Doc.DoOnSelection(false);
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 0}, TQXItemPos{2, 1}}));
  EXPECT_EQ(Caret(), (TQXItemPos{2, 1}));
}

// A hyperlink under the caret is highlighted as if the pointer were over it, with the runs of
// the same link beside it; elsewhere, or in a read-only editor, nothing is.
TEST_F(QXCaretTest, AHyperlinkUnderTheCaretIsHighlighted) {
  for (const bool Bold : {false, true}) {
    TFontInfo& Link = Sheet.TextStyles.Add();
    Link.Jump = true;
    Link.HoverColor = clRed;
    if (Bold)
      Link.Style.Include(fsBold);
  }
  Doc.AddNL(u"see ", 0, 0);
  const int Links = Sheet.TextStyles.Count() - 2;
  Doc.AddNLTag(u"the ", Links, -1, u"target");
  Doc.AddNLTag(u"link", Links + 1, -1, u"target");
  Doc.AddNL(u" here", 0, -1);
  Format(300);
  PutCaret({1, 2});
  EXPECT_TRUE(Doc.State.Contains(qxstDrawHover));
  EXPECT_EQ(Doc.LastJumpDIMovedAboveFirst, 1);
  EXPECT_EQ(Doc.LastJumpDIMovedAboveLast, 2);
  PutCaret({3, 3});
  EXPECT_FALSE(Doc.State.Contains(qxstDrawHover));
  Doc.ReadOnly = true;
  PutCaret({2, 2});
  EXPECT_FALSE(Doc.State.Contains(qxstDrawHover));
}

// Formatted again at another width, the document keeps the selection and the caret in item
// terms; formatted anew, the caret starts at the document's start and nothing is selected.
TEST_F(QXCaretTest, TheSelectionAndTheCaretSurviveAReformatAtAnotherWidth) {
  Doc.AddNL(u"aaaa bbbb cccc dddd", 0, 0);
  Format(300);
  Doc.SetSelectionBounds(0, 3, 0, 13);
  Doc.DoOnSelection(false);
  Doc.AreaWidth = Doc.MaxTextWidth = 40;
  Doc.Format_(true, false, true, 0, nullptr, false, false, true, false, false);
  EXPECT_GT(Doc.DrawItems.Count(), 1);
  EXPECT_EQ(Selection(), (std::pair{TQXItemPos{0, 3}, TQXItemPos{0, 13}}));
  EXPECT_EQ(Caret(), (TQXItemPos{0, 13}));
  Format(300);
  EXPECT_FALSE(Doc.SelectionExists());
  EXPECT_EQ(Caret(), (TQXItemPos{0, 1}));
}

} // namespace

} // namespace quire
