#include <gtest/gtest.h>

#include <random>

#include "base/QuireError.h"
#include "core/QXTextItemInfo.h"
#include "layout/QXDrawLines.h"
#include "layout/QXFloatingDrawItems.h"
#include "layout/QXLineBreak.h"
#include "styles/QXParaInfo.h"

using namespace quire;

namespace {

std::unique_ptr<TQXDrawLineInfo> Numbered(int ItemNo) {
  return CreateEx(NewDrawLineInfo<TQXDrawLineInfo>, 0, 0, 1, 1, ItemNo, false);
}

std::vector<int> ItemNos(const TQXDrawLines& Lines) {
  std::vector<int> Result;
  for (int i = 0; i < Lines.Count(); ++i)
    Result.push_back(Lines.Get(i) ? Lines[i].ItemNo : -1);
  return Result;
}

TEST(QXDrawLinesTest, DeletionGapIsRefilledFromItsStart) {
  TQXDrawLines Lines;
  for (int i = 0; i < 5; ++i)
    Lines.Add(Numbered(i));
  Lines.MarkForDelete(1, 3);
  EXPECT_EQ(ItemNos(Lines), (std::vector<int>{0, -1, -1, -1, 4}));
  Lines.Insert(1, Numbered(10));
  Lines.Insert(2, Numbered(11));
  EXPECT_EQ(Lines.StartDeletedIndex(), 3);
  EXPECT_EQ(Lines.DeletedCount(), 1);
  // Deleting just before the gap widens it backwards.
  Lines.Delete(2);
  EXPECT_EQ(Lines.DeletedCount(), 2);
  Lines.DeleteMarked();
  EXPECT_EQ(ItemNos(Lines), (std::vector<int>{0, 10, 4}));
  // A used-up gap grows the list.
  Lines.MarkForDelete(1, 1);
  Lines.Insert(1, Numbered(20));
  Lines.Insert(2, Numbered(21));
  Lines.DeleteMarked();
  EXPECT_EQ(ItemNos(Lines), (std::vector<int>{0, 20, 21, 4}));
  EXPECT_DEBUG_DEATH(
      {
        Lines.MarkForDelete(1, 2);
        Lines.Insert(3, Numbered(30));
      },
      "deletion gap");
}

// Seeded insertions, deletions, gaps and moves on a list of blocks of three, against a plain
// list of what each drawing item must hold.
TEST(QXDrawLinesTest, BlocksHoldWhatAPlainListWould) {
  struct TExpected {
    int32_t ItemNo, Top, FloatTop; // FloatTop -1: not a float
  };
  const auto Make = [](const TExpected& E) {
    if (E.FloatTop < 0)
      return CreateEx(NewDrawLineInfo<TQXDrawLineInfo>, 0, E.Top, 1, 1, E.ItemNo, false);
    auto F = std::make_unique<TQXFloatingDrawLineInfo>();
    F->SetData(0, E.Top, E.ItemNo, false);
    F->FloatTop = E.FloatTop;
    return std::unique_ptr<TQXDrawLineInfo>(std::move(F));
  };
  std::mt19937 Random(11);
  TQXDrawLines Lines(3);
  std::vector<TExpected> Model;
  // Item numbers stay in order: each drawing item's is its index over two.
  const auto Renumbered = [&] {
    for (size_t i = 0; i < Model.size(); ++i)
      Model[i].ItemNo = static_cast<int32_t>(i / 2);
  };
  for (int Step = 0; Step < 400; ++Step) {
    SCOPED_TRACE(Step);
    const int Count = static_cast<int>(Model.size());
    const int At = static_cast<int>(Random() % (Model.size() + 1));
    const TExpected New{0, static_cast<int32_t>(Random() % 1000),
                        Random() % 5 == 0 ? static_cast<int32_t>(Random() % 1000) : -1};
    switch (Random() % 5) {
    case 0: // insert
      Lines.Insert(At, Make(New));
      Model.insert(Model.begin() + At, New);
      break;
    case 1: // delete
      if (At < Count) {
        Lines.Delete(At);
        Model.erase(Model.begin() + At);
      }
      break;
    case 2: { // free a range and refill part of it, or more than all of it
      const int Last = std::min(Count - 1, At + static_cast<int>(Random() % 8));
      const int Refill = static_cast<int>(Random() % 10);
      Lines.MarkForDelete(At, Last);
      Model.erase(Model.begin() + At, Model.begin() + std::max(At, Last + 1));
      for (int k = 0; k < Refill; ++k) {
        Lines.Insert(At + k, Make(New));
        Model.insert(Model.begin() + At + k, New);
      }
      Lines.DeleteMarked();
      break;
    }
    default: { // move the rest of the list
      const int32_t Dy = static_cast<int32_t>(Random() % 41) - 20;
      const int Inserted = static_cast<int>(Random() % 5) - 2;
      Lines.ShiftFrom(At, Dy, Inserted);
      for (size_t i = static_cast<size_t>(At); i < Model.size(); ++i) {
        Model[i].Top += Dy;
        Model[i].FloatTop += Model[i].FloatTop >= 0 ? Dy : 0;
        Model[i].ItemNo += Inserted;
      }
      break;
    }
    }
    if (Step % 7 != 6)
      continue; // let moves of several steps pile up before they are read
    ASSERT_EQ(Lines.Count(), static_cast<int>(Model.size()));
    for (size_t i = 0; i < Model.size(); ++i) {
      const TQXDrawLineInfo& D = Lines[static_cast<int>(i)];
      ASSERT_EQ(D.ItemNo, Model[i].ItemNo) << i;
      ASSERT_EQ(D.Top, Model[i].Top) << i;
      if (Model[i].FloatTop >= 0) {
        ASSERT_EQ(static_cast<const TQXFloatingDrawLineInfo&>(D).FloatTop, Model[i].FloatTop);
      }
    }
    // Number the items afresh, in order, to search for each one's first drawing item.
    Renumbered();
    for (size_t i = 0; i < Model.size(); ++i)
      Lines[static_cast<int>(i)].ItemNo = Model[i].ItemNo;
    for (int ItemNo = 0; ItemNo <= static_cast<int>(Model.size() / 2) + 1; ++ItemNo) {
      const int Expected = 2 * ItemNo < static_cast<int>(Model.size()) ? 2 * ItemNo : -1;
      ASSERT_EQ(Lines.FirstOfItem(ItemNo), Expected) << ItemNo;
    }
  }
}

TEST(QXDrawLinesTest, IndicesOutOfBoundsOrInTheGapThrow) {
  TQXDrawLines Lines;
  for (int i = 0; i < 3; ++i)
    Lines.Add(Numbered(i));
  const TQXDrawLines& Shown = Lines;
  for (int i : {-1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_THROW(Lines[i], EQuireError);
    EXPECT_THROW(Shown[i], EQuireError);
    EXPECT_THROW(Lines.Get(i), EQuireError);
  }
  Lines.MarkForDelete(1, 1);
  EXPECT_THROW(Shown[1], EQuireError);
  EXPECT_EQ(Lines.Get(1), nullptr);
  EXPECT_EQ(Shown[2].ItemNo, 2);
}

TEST(QXDrawLinesTest, StringsOfADrawingItem) {
  std::vector<std::unique_ptr<TCustomQXItemInfo>> Items;
  Items.push_back(std::make_unique<TQXTextItemInfo>());
  Items[0]->ItemText = "abcdef";
  TQXDrawLines Lines;
  Lines.Add(Numbered(0));
  Lines[0].Offs = 2;
  Lines[0].Length = 4;
  EXPECT_EQ(Lines.GetString(0, Items), "bcde");
  EXPECT_EQ(Lines.GetSubString(0, Items, 2, 2), "cd");
  EXPECT_EQ(Lines.GetRightString(0, Items, 3), "de");
  Items[0]->ItemOptions.Include(qxioUnicode);
  Items[0]->ItemText = std::string("a\0b\0c\0", 6);
  Lines[0].Offs = 2;
  Lines[0].Length = 2;
  EXPECT_EQ(Lines.GetString(0, Items), std::string("b\0c\0", 4));
}

TEST(QXDrawLinesTest, StandardClassFollowsSpacingAndAlignment) {
  TQXTextItemInfo Text;
  TParaInfo Para;
  auto Is = [&](auto Expected) { return GetStandardDrawLineInfoClass(Text, Para) == Expected; };
  EXPECT_TRUE(Is(NewDrawLineInfo<TQXDrawLineInfo>));
  Para.Alignment = qxaJustify;
  EXPECT_TRUE(Is(NewDrawLineInfo<TQXJustifyDrawLineInfo>));
  Para.LineSpacing = 150;
  EXPECT_TRUE(Is(NewDrawLineInfo<TQXSimpleLineHeightDrawLineInfo>));
  Para.LineSpacingType = qxlsLineHeightExact;
  EXPECT_TRUE(Is(NewDrawLineInfo<TQXComplexLineHeightDrawLineInfo>));
  // Only the subclasses store the extra values.
  TQXDrawLineInfo Plain;
  Plain.SetExtraSpaceBelow(5);
  EXPECT_EQ(Plain.GetExtraSpaceBelow(), 0);
  TQXComplexLineHeightDrawLineInfo Complex;
  Complex.SetExtraSpaceAbove(3);
  Complex.SetSpaceAtLeft(2);
  EXPECT_EQ(Complex.GetExtraSpaceAbove(), 3);
  EXPECT_EQ(Complex.GetSpaceAtLeft(), 2);
}

TEST(QXLineBreakTest, ClassesOfCharacters) {
  const std::pair<char16_t, TQXLineBreakClass> Cases[] = {
      {u'(', qxlbOpen},
      {0x3001, qxlbClose},
      {0x201C, qxlbQuotation},
      {0x00A0, qxlbGlue},
      {0x3005, qxlbNonStarter},
      {u'?', qxlbExclamation},
      {u'/', qxlbSymbol},
      {0x20AC, qxlbPrefix},
      {u'%', qxlbPostfix},
      {u'7', qxlbNumeric},
      {u'#', qxlbAlphabetic},
      {0x0E01, qxlbAlphabetic},
      {u';', qxlbSentencePunctuation},
      {0x4E00, qxlbIdeographic},
      {0xAC00, qxlbIdeographic},
      {0x2026, qxlbInseparable},
      {u'-', qxlbHyphen},
      {0x00AD, qxlbBreakAfter},
      {u'\t', qxlbBreakAfter},
      {0x00B4, qxlbBreakBefore},
      {0x2014, qxlbBreakBoth},
      {0x200B, qxlbZeroWidthSpace},
      {0x0301, qxlbCombining},
  };
  for (const auto& [c, Class] : Cases)
    EXPECT_EQ(GetLineBreakClass(c), Class) << static_cast<int>(c);
  EXPECT_EQ(GetBreakPair(qxlbIdeographic, qxlbIdeographic), qxbpAllowed);
  EXPECT_EQ(GetBreakPair(qxlbIdeographic, qxlbClose), qxbpNever);
  EXPECT_EQ(GetBreakPair(qxlbAlphabetic, qxlbAlphabetic), qxbpAfterSpaceOnly);
  EXPECT_EQ(GetBreakPair(qxlbBreakBoth, qxlbBreakBoth), qxbpNever);
}

} // namespace

namespace {

// A float of FloatTop..FloatBottom on its own line at Top.
std::unique_ptr<TQXDrawLineInfo> Float(int32_t Top, int32_t FloatTop, int32_t FloatBottom) {
  auto D = std::make_unique<TQXFloatingDrawLineInfo>();
  D->SetData(0, Top, 0, true);
  D->FloatTop = FloatTop;
  D->FloatHeight = FloatBottom - FloatTop;
  return D;
}

std::unique_ptr<TQXDrawLineInfo> Line(int32_t Top, bool AroundFloats) {
  std::unique_ptr<TQXDrawLineInfo> D =
      CreateEx(NewDrawLineInfo<TQXDrawLineInfo>, 0, Top, 1, 10, 0, true);
  D->FloatingAboveUsed = AroundFloats;
  return D;
}

// 0 a float 0..100 and 1 a line, both laid out without floats above, 2 a float 20..50 on a
// line of its own, laid out without floats above too: searches from below stop there. 3 and 4
// lines beside it, 5 a float 40..90 and 6 a line beside both.
TEST(QXDrawLinesTest, FloatSearchesStopAtTheFirstLineNotLaidOutAroundFloats) {
  TQXDrawLines Lines;
  Lines.Add(Float(0, 0, 100));
  Lines.Add(Line(10, false));
  Lines.Add(Float(20, 20, 50));
  Lines.Add(Line(30, true));
  Lines.Add(Line(40, true));
  Lines.Add(Float(40, 40, 90));
  Lines[5].FloatingAboveUsed = true;
  Lines.Add(Line(60, true));
  EXPECT_EQ(Lines.FindFirstFloatingAboveDrawItem(6), 2);
  TQXFloatingDrawItems Floats;
  Lines.AssignFloatingCrossingY(60, 6, Floats);
  ASSERT_EQ(Floats.Count(), 1); // the float ending at 50 is above 60
  EXPECT_EQ(Floats[0].FloatTop, 40);
  Lines.AssignFloatingCrossingY(45, 6, Floats);
  ASSERT_EQ(Floats.Count(), 2); // in the order they were placed
  EXPECT_EQ(Floats[0].FloatTop, 20);
  EXPECT_EQ(Floats.GetFloatBottom(), 90);
  Lines.AssignFloatingAboveDrawItem(4, Floats);
  EXPECT_EQ(Floats.Count(), 1);
  Floats.RemoveNonOverlapping(51);
  EXPECT_TRUE(Floats.Empty());
}

// Floats at the left (0..50 wide, 0..40 high) and right (150..200, 0..60) of lines 0..200.
TEST(QXDrawLinesTest, AdjustLineSizeFitsABandBetweenTheFloats) {
  TQXDrawLines Lines;
  Lines.Add(Float(0, 0, 40));
  Lines.Add(Float(0, 0, 60));
  Lines[1].FromNewLine = false;
  auto& Right = static_cast<TQXFloatingDrawLineInfo&>(Lines[1]);
  Right.FloatType = qxdifRight;
  Right.FloatLeft = 150;
  Right.FloatWidth = 50;
  static_cast<TQXFloatingDrawLineInfo&>(Lines[0]).FloatWidth = 50;
  struct TCase {
    int32_t Y, MinWidth;
    bool ClearLeft, ClearRight;
    TQXClearIgnore Ignore;
    int32_t Left, Width, NewY;
  };
  const TCase Cases[] = {
      {10, 50, false, false, {}, 50, 100, 10}, // between both
      {10, 120, false, false, {}, 0, 150, 41}, // below the left one, beside the right
      {10, 180, false, false, {}, 0, 200, 61}, // below both
      {10, 10, true, false, {}, 0, 150, 41},   // clearing the left
      {10, 10, false, true, {}, 0, 200, 61},   // clearing the right: below the left too
      {10, 10, true, true, {}, 0, 200, 61},    // clearing both
      {10, 10, true, false, {&static_cast<TQXFloatingDrawLineInfo&>(Lines[0])}, 50, 100, 10},
      {70, 10, false, false, {}, 0, 200, 70}, // below every float
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.NewY * 1000 + c.MinWidth);
    TQXFloatingDrawItems Floats;
    Lines.AssignFloatingCrossingY(0, 1, Floats);
    int32_t Left = 0, Width = 200, Y = c.Y;
    Floats.AdjustLineSize(0, c.MinWidth, c.Ignore, c.ClearRight, c.ClearLeft, true, Width, Left, Y,
                          200);
    EXPECT_EQ(Left, c.Left);
    EXPECT_EQ(Width, c.Width);
    EXPECT_EQ(Y, c.NewY);
  }
}

} // namespace
