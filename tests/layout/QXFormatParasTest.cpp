#include <random>
#include <vector>

#include "QXFormatFixture.h"
#include "core/QXTextItemInfo.h"

using namespace quire;

namespace {

std::unique_ptr<TCustomQXItemInfo> NewParagraph(int StyleNo) {
  auto Item = std::make_unique<TQXTextItemInfo>();
  Item->StyleNo = StyleNo;
  Item->ItemOptions.Include(qxioUnicode);
  return Item;
}

std::string Storage(const std::u16string& Text) {
  std::string Bytes;
  for (char16_t c : Text) {
    Bytes += static_cast<char>(c & 0xFF);
    Bytes += static_cast<char>(c >> 8);
  }
  return Bytes;
}

class QXFormatParasTest : public QXFormatTest {
protected:
  QXFormatParasTest() {
    TParaInfo& Spaced = Sheet.ParaStyles.Add();
    Spaced.SetSpaceBefore(3);
    Spaced.SetSpaceAfter(5);
    Doc.AreaWidth = 120;
    // Blocks of a few drawing items, so that edits move drawing items of many blocks.
    Doc.EditableDrawItems() = TQXDrawLines(4);
    std::mt19937 Random(7);
    for (int p = 0; p < 12; ++p) {
      Doc.AddNL(Words(Random, 3 + p % 5), 0, p % 2);
      if (p % 3 == 0)
        Doc.AddNL(Words(Random, 2), 1, -1);
      if (p % 4 == 1)
        AddBox(10, 5 + p * 3, -1);
    }
    Doc.Format();
  }

  static std::u16string Words(std::mt19937& Random, int Count) {
    std::u16string Text;
    for (int w = 0; w < Count; ++w) {
      const int Length = 1 + static_cast<int>(Random() % 9);
      for (int i = 0; i < Length; ++i)
        Text += static_cast<char16_t>(u'a' + Random() % 26);
      Text += u' ';
    }
    return Text;
  }

  // The listing after a partial reformat must equal a full format's; both keep the invariants.
  void ExpectSameAsFullFormat(const char* Edit) {
    SCOPED_TRACE(Edit);
    Doc.CheckInvariants();
    const std::string Partial = DumpLines(Doc);
    const int32_t Height = Doc.DocumentHeight;
    Doc.Format();
    Doc.CheckInvariants();
    ASSERT_EQ(Partial, DumpLines(Doc));
    EXPECT_EQ(Height, Doc.DocumentHeight);
  }
};

// Three edits reformatted in part, then a full format: moves recorded on the blocks of the
// drawing list by one edit are combined with the next edit's before anything reads them.
TEST_F(QXFormatParasTest, SeededEditsGiveTheSameDrawingItemsAsAFullFormat) {
  std::mt19937 Random(2024);
  const auto EveryThird = [this](int Round, const char* Edit) {
    if (Round % 3 == 2)
      ExpectSameAsFullFormat(Edit);
  };
  for (int Round = 0; Round < 90; ++Round) {
    const int ItemNo = static_cast<int>(Random() % Doc.ItemCount());
    if (!Doc.GetItem(ItemNo).IsText())
      continue;
    const int First = Doc.Item2FirstDrawItem(ItemNo), Last = LastDrawItem(Doc, ItemNo);
    switch (Random() % 3) {
    case 0: { // type characters
      std::u16string Text = Doc.GetItemTextW(ItemNo);
      Text.insert(Random() % (Text.size() + 1), Round % 4 == 0 ? u"wide words " : u"x");
      Doc.SetItemTextW(ItemNo, Text);
      Doc.FormatParas(First, Last, 0);
      EveryThird(Round, "typing");
      break;
    }
    case 1: { // delete characters
      std::u16string Text = Doc.GetItemTextW(ItemNo);
      if (Text.size() > 3)
        Text.erase(Random() % (Text.size() - 2), 2);
      Doc.SetItemTextW(ItemNo, Text);
      Doc.FormatParas(First, Last, 0);
      EveryThird(Round, "deleting");
      break;
    }
    default: { // a new paragraph after the item's paragraph
      int End = ItemNo;
      while (End + 1 < Doc.ItemCount() && !Doc.GetItem(End + 1).IsParaStart())
        ++End;
      Doc.InsertItemAsIsR(End + 1, Storage(u"new paragraph text here"), NewParagraph(0));
      Doc.FormatParas(First, LastDrawItem(Doc, End), 1);
      EveryThird(Round, "inserting a paragraph");
      break;
    }
    }
  }
}

// Paragraphs of one style with contextual spacing stand without space between them; beside
// another style each keeps its own. Paragraphs inserted and retyped among them give the lines
// a full format gives, also for the neighbours whose spacing the edit changed.
TEST_F(QXFormatParasTest, ContextualSpacingDropsTheSpaceBetweenParagraphsOfOneStyle) {
  TParaInfo& Listed = Sheet.ParaStyles.Add();
  Listed.SetSpaceBefore(4);
  Listed.SetSpaceAfter(6);
  Listed.Options.Include(qxpaoContextualSpacing);
  const int ListedNo = Sheet.ParaStyles.Count() - 1;
  TParaInfo& Spaced = Sheet.ParaStyles.Add();
  Spaced.SetSpaceBefore(3);
  Spaced.SetSpaceAfter(5);
  const int SpacedNo = Sheet.ParaStyles.Count() - 1;
  Doc.Clear();
  for (const int ParaNo : {ListedNo, ListedNo, SpacedNo, ListedNo, 0, ListedNo, ListedNo})
    Doc.AddNL(u"item", 0, ParaNo);
  Doc.Format();
  const auto GapAbove = [this](int ItemNo) {
    const TQXDrawLineInfo& Above = Doc.DrawItems[Doc.Item2FirstDrawItem(ItemNo - 1)];
    return Doc.DrawItems[Doc.Item2FirstDrawItem(ItemNo)].Top - (Above.Top + Above.Height);
  };
  // Listed, Listed: none; Listed, Spaced: 6 + 3; Spaced, Listed: 5 + 4; Listed, plain: 6.
  EXPECT_EQ((std::vector<int32_t>{GapAbove(1), GapAbove(2), GapAbove(3), GapAbove(4)}),
            (std::vector<int32_t>{0, 9, 9, 6}));
  std::mt19937 Random(11);
  for (int Round = 0; Round < 40; ++Round) {
    const int ItemNo = static_cast<int>(Random() % Doc.ItemCount());
    const int First = Doc.Item2FirstDrawItem(ItemNo), Last = LastDrawItem(Doc, ItemNo);
    if (Random() % 2 == 0) {
      Doc.SetItemTextW(ItemNo, Doc.GetItemTextW(ItemNo) + u" more");
      Doc.FormatParas(First, Last, 0);
    } else {
      auto Item = NewParagraph(0);
      const int Styles[] = {ListedNo, ListedNo, SpacedNo, 0};
      Item->ParaNo = Styles[Random() % 4];
      Doc.InsertItemAsIsR(ItemNo + 1, Storage(u"new"), std::move(Item));
      Doc.FormatParas(First, Last, 1);
    }
    ExpectSameAsFullFormat("an edit among listed paragraphs");
  }
}

TEST_F(QXFormatParasTest, InsertingAParagraphShiftsTheRest) {
  const int Count = Doc.DrawItems.Count();
  const int32_t LastTop = Doc.DrawItems[Count - 1].Top;
  const int Para1 = Doc.Item2FirstDrawItem(1);
  int End = 1;
  while (!Doc.GetItem(End + 1).IsParaStart())
    ++End;
  Doc.InsertItemAsIsR(End + 1, Storage(u"one line"), NewParagraph(0));
  Doc.FormatParas(Para1, LastDrawItem(Doc, End), 1);
  EXPECT_EQ(Doc.DrawItems.Count(), Count + 1);
  EXPECT_EQ(Doc.DrawItems[Count].Top, LastTop + 13);
  EXPECT_EQ(Doc.DrawItems[Count].ItemNo, Doc.ItemCount() - 1);
  EXPECT_GT(Doc.InvalidBottom, Doc.InvalidTop);
}

} // namespace

namespace {

TEST_F(QXFormatParasTest, AppendingFormatsOnlyTheTail) {
  Doc.AddNL(u"appended paragraph with some words", 0, 0);
  Doc.AddNL(u"and a second one", 1, 1);
  EXPECT_TRUE(Doc.Format_(false, false, false, 0, nullptr, true, false, false, true, false));
  const std::string Tail = DumpLines(Doc);
  const int32_t Height = Doc.DocumentHeight;
  Doc.Format();
  EXPECT_EQ(Tail, DumpLines(Doc));
  EXPECT_EQ(Height, Doc.DocumentHeight);
  // Nothing new: nothing to do.
  EXPECT_FALSE(Doc.Format_(false, false, false, 0, nullptr, true, false, false, true, false));
}

TEST_F(QXFormatParasTest, ResizingReformatsOnlyWhenTheWrappingWidthChanges) {
  EXPECT_FALSE(Doc.Format_(true, false, false, 0, nullptr, false, false, false, true, false));
  const int Item = Doc.DrawItems[Doc.DrawItems.Count() / 2].ItemNo;
  Doc.VOffs = Doc.DrawItems[Doc.Item2FirstDrawItem(Item)].Top + 3;
  Doc.AreaWidth = 200;
  EXPECT_TRUE(Doc.Format_(true, false, false, 0, nullptr, false, false, false, true, false));
  EXPECT_EQ(Doc.TextWidth, 200);
  // The item at the top of the view stays there.
  EXPECT_EQ(Doc.VOffs, Doc.DrawItems[Doc.Item2FirstDrawItem(Item)].Top + 3);
}

} // namespace

namespace {

// Measuring pieces from the prefix extents of their item's text lays out the same lines as
// measuring each piece on its own, at widths that wrap words, cut them, or hold whole
// paragraphs.
TEST_F(QXFormatParasTest, MeasuringFromPrefixExtentsGivesTheSameLines) {
  for (const int32_t Width : {120, 25, 400}) {
    SCOPED_TRACE(Width);
    const std::string FromExtents = Lines(Width);
    GI->ClaimAdditive(false);
    EXPECT_EQ(FromExtents, Lines(Width));
    GI->ClaimAdditive(true);
  }
}

// Fitting with one extent call lays out the same lines as the interpolation search.
TEST_F(QXFormatParasTest, FittingWithExtentsGivesTheSameLines) {
  const std::string Interpolated = DumpLines(Doc);
  AlwaysFitWithExtents = true;
  Doc.Format();
  AlwaysFitWithExtents = false;
  EXPECT_EQ(Interpolated, DumpLines(Doc));
}

} // namespace

namespace {

// Three paragraphs "aaaa", "bbbb", "cccc"; typing into the middle one and reformatting it alone
// lays out what a full format does, next to lines whose at-least or exact height makes them
// reach beyond their text (ascent 10, descent 3) or fall within it.
TEST_F(QXFormatTest, PartialFormattingNextToLinesOfTheirOwnHeight) {
  struct TCase {
    const char* Name;
    TQXLineSpacingType Type;
    int32_t Height;
    bool Middle; // the middle paragraph has the height, else the two around it
  } const Cases[] = {
      {"at least 24 around", qxlsLineHeightAtLeast, 24, false},
      {"exactly 10 around", qxlsLineHeightExact, 10, false},
      {"exactly 20 around", qxlsLineHeightExact, 20, false},
      {"at least 24 in the middle", qxlsLineHeightAtLeast, 24, true},
      {"exactly 10 in the middle", qxlsLineHeightExact, 10, true},
  };
  TParaInfo& Own = Sheet.ParaStyles.Add();
  const int OwnNo = Sheet.ParaStyles.Count() - 1;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Own.LineSpacingType = Case.Type;
    Own.LineSpacing = Case.Height;
    Doc.Clear();
    Doc.AddNL(u"aaaa", 0, Case.Middle ? 0 : OwnNo);
    Doc.AddNL(u"bbbb", 0, Case.Middle ? OwnNo : 0);
    Doc.AddNL(u"cccc", 0, Case.Middle ? 0 : OwnNo);
    Lines(200);
    Doc.SetItemTextW(1, u"bbbbb");
    Doc.FormatParas(1, 1, 0);
    Doc.CheckInvariants();
    const std::string Partial = DumpLines(Doc);
    EXPECT_EQ(Partial, Lines(200));
  }
}

} // namespace
