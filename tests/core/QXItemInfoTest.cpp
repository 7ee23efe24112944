/*
 * Tests document items from single flags up to whole documents: the paragraph flags and their
 * setters, the yes/no properties items report, the registry that creates items from style numbers,
 * deletion and range expansion in a document, picture sizes, and the memory budget for decoded
 * pictures. Many tests are tables of a start state, a change and an expected result, with flags
 * written as short strings so that a failure can be read directly. Each test builds its own sheet
 * and items, while item classes are registered through free functions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "base/QXPictureBudget.h"
#include "base/QuireError.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXItemRegistry.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// The letters stand in the numeric order of TQXItemOption, so a change to the first seven values
// of that enum must be repeated here. Output follows that order too, not the order in which flags
// were set.
std::string Flags(const TCustomQXItemInfo& Item) {
  std::string Out;
  const char* Names = "SPBUlrG";
  for (int i = 0; i < 7; ++i)
    if (Item.ItemOptions.Contains(static_cast<TQXItemOption>(i)))
      Out += Names[i];
  return Out;
}

TEST(QXItemInfoTest, ParagraphFlagSettersKeepTheInvariants) {
  struct TCase {
    TQXItemOptions Start;
    std::function<void(TCustomQXItemInfo&)> Change;
    const char* Expected;
  };
  // Joining the previous item, breaking the line and breaking the page exclude one another, so
  // setting one removes the others. The clear flags need an item that begins a line: joining drops
  // them, and setting one on a joined item does nothing. The Unicode flag is about storage and
  // survives.
  const TCase Cases[] = {
      {{qxioBR, qxioClearLeft}, [](auto& i) { i.SetSameAsPrev(true); }, "S"},
      {{qxioPageBreakBefore}, [](auto& i) { i.SetSameAsPrev(true); }, "S"},
      {{qxioSameAsPrev}, [](auto& i) { i.SetBR(true); }, "B"},
      {{qxioPageBreakBefore}, [](auto& i) { i.SetBR(true); }, "B"},
      {{qxioSameAsPrev, qxioUnicode}, [](auto& i) { i.SetPageBreakBefore(true); }, "PU"},
      {{qxioBR}, [](auto& i) { i.SetPageBreakBefore(true); }, "P"},
      {{qxioSameAsPrev}, [](auto& i) { i.SetClearLeft(true); }, "S"},
      {{qxioBR}, [](auto& i) { i.SetClearRight(true); }, "Br"},
      {{}, [](auto& i) { i.SetClearLeft(true); }, "l"},
  };
  for (const TCase& c : Cases) {
    TQXTextItemInfo Item;
    Item.ItemOptions = c.Start;
    c.Change(Item);
    EXPECT_EQ(Flags(Item), c.Expected);
  }
}

TEST(QXItemInfoTest, FullWidthItemsNeverBreakALine) {
  TQXBreakItemInfo Break;
  Break.SetBR(true);
  // With neither S nor B set an item starts a paragraph, so an empty string here goes with
  // IsParaStart being true.
  EXPECT_EQ(Flags(Break), "");
  EXPECT_TRUE(Break.GetBoolValue(qxbpFullWidth));
  EXPECT_TRUE(Break.GetBoolValue(qxbpIgnorePara));
  EXPECT_TRUE(Break.IsParaStart());
}

TEST(QXItemInfoTest, AssignParaPropertiesCopiesThroughTheSetters) {
  TQXTextItemInfo Source, Target;
  Source.ItemOptions = {qxioBR, qxioClearRight};
  Target.ItemOptions = {qxioSameAsPrev, qxioUnicode};
  Target.AssignParaProperties(Source);
  // S goes because the copied line break excludes it; U stays because it belongs to the target's
  // text, not to its paragraph.
  EXPECT_EQ(Flags(Target), "BUr");
}

TEST(QXItemInfoTest, BoolPropertiesAndBreakWidthByte) {
  TQXTextItemInfo Text;
  EXPECT_TRUE(Text.GetBoolValue(qxbpValid));
  EXPECT_FALSE(Text.GetBoolValue(qxbpFullWidth));
  TQXStyle Sheet;
  Text.StyleNo = 4; // "Jump 1"
  EXPECT_TRUE(Text.GetBoolValueEx(qxbpJump, Sheet));
  EXPECT_TRUE(Text.GetBoolValueEx(qxbpPrintToBMPIfNoMetafiles, Sheet));
  TQXGraphicItemInfo Picture(nullptr, qxvaLeft);
  EXPECT_TRUE(Picture.GetBoolValue(qxbpFloating));
  // Only the low byte of the width is kept, with no clamping to 255: 300 - 256 = 44.
  EXPECT_EQ(TQXBreakItemInfo(clNone, qxbsLine, 300).LineWidth, 44);
}

TEST(QXItemInfoTest, DefaultStyleTextAnswersByItsParagraphsTextStyle) {
  TQXStyle Sheet;
  Sheet.TextStyles[4].HoverColor = clRed; // "Jump 1" reacts to the mouse
  Sheet.ParaStyles[1].DefStyleNo = 4;
  struct TCase {
    int ParaNo;
    bool Link;
  };
  // Paragraph style 0 has no default text style: its text is in style 0.
  for (TCase c : {TCase{1, true}, TCase{0, false}}) {
    // The item stores just the placeholder style. The real one is looked up through ParaNo in the
    // sheet passed with each query, so the same text is a link in paragraph style 1 and plain in
    // style 0.
    TQXTextItemInfo Text;
    Text.StyleNo = qxsDefStyle;
    Text.ParaNo = c.ParaNo;
    for (TQXItemBoolPropertyEx p : {qxbpJump, qxbpAllowsFocus, qxbpXORFocus, qxbpHotColdJump})
      EXPECT_EQ(Text.GetBoolValueEx(p, Sheet), c.Link) << c.ParaNo << " " << p;
  }
}

class TTestItem : public TQXNonTextItemInfo {};
class TOtherTestItem : public TQXNonTextItemInfo {};

TEST(QXItemRegistryTest, RegisteringAndCreating) {
  RegisterItemClass<TTestItem>(-300);
  RegisterItemClass<TTestItem>(-300); // the same pair again: nothing happens
  const char* Message = "Can't register Quire item type - this StyleNo is already registered";
  // -300 now belongs to TTestItem and is refused to another class; the other three are refused
  // even to TTestItem. 5 lies among the text style numbers.
  for (int Code : {-300, -9, -2, 5}) {
    try {
      if (Code == -300)
        RegisterItemClass<TOtherTestItem>(Code);
      else
        RegisterItemClass<TTestItem>(Code);
      // Reached only if the registration did not throw.
      ADD_FAILURE() << Code;
    } catch (const EQuireError& e) {
      EXPECT_STREQ(e.what(), Message);
    }
  }
  auto Item = CreateItemForStyleNo(-300);
  ASSERT_NE(dynamic_cast<TTestItem*>(Item.get()), nullptr);
  EXPECT_EQ(Item->StyleNo, -300);
  EXPECT_NE(dynamic_cast<TQXTabItemInfo*>(CreateItemForStyleNo(qxsTab).get()), nullptr);
  // A text style number needs no registration; the new item carries it as its StyleNo. Codes that
  // cannot be created give null instead of an exception.
  EXPECT_EQ(CreateItemForStyleNo(7)->StyleNo, 7);
  EXPECT_EQ(CreateItemForStyleNo(-400), nullptr);
  EXPECT_EQ(CreateItemForStyleNo(qxsCheckpoint), nullptr);
}

TEST(QXDataTest, DeleteItemsCutsTheCountToTheEnd) {
  TQXStyle Sheet;
  TCustomQXData Data(&Sheet);
  for (int i = 0; i < 7; ++i)
    Data.AddNL(std::u16string(1, u'0' + i), 0, 0);
  // A start just past the last item deletes nothing. In the next call only items 5 and 6 exist, so
  // the count of 10 is cut to 2.
  Data.DeleteItems(7, 1);
  EXPECT_EQ(Data.ItemCount(), 7);
  Data.DeleteItems(5, 10);
  ASSERT_EQ(Data.ItemCount(), 5);
  EXPECT_EQ(Data.GetItemTextW(4), u"4");
}

TEST(QXDataTest, DeletingAParagraphStartKeepsTheFirstItemAParagraphStart) {
  TQXStyle Sheet;
  TCustomQXData Data(&Sheet);
  Data.AddNL(u"a", 0, 0);
  Data.AddNL(u"b", 0, -1);
  // "b" continued the line of "a"; left first, it has nothing to continue and must become a
  // paragraph start.
  Data.DeleteItems(0, 1);
  EXPECT_TRUE(Data.IsParaStart(0));
}

TEST(QXDataTest, DeletingKeepsOneParagraphStyleInEachParagraph) {
  struct TCase {
    const char* Items; // P<n> starts a paragraph in style n, S continues the line, B breaks it
    int First, Count;
    const char* Expected; // paragraph style and flag of each remaining item
  };
  // Items that lose their paragraph start join the paragraph before and take its style, up to the
  // next start: in "P0 P1 S P2 S" the first S goes from style 1 to 0, while the P2 paragraph is
  // untouched. With nothing before them, as in "P1 P2 S", the first one left starts a paragraph
  // and keeps style 2.
  const TCase Cases[] = {
      {"P0 P1 S", 1, 1, "0P 0S"},      {"P0 P1 B", 1, 1, "0P 0B"},
      {"P0 P1 S S", 1, 1, "0P 0S 0S"}, {"P0 P1 S P2 S", 1, 1, "0P 0S 2P 2S"},
      {"P0 S P1 S", 1, 2, "0P 0S"},    {"P0 S S", 1, 1, "0P 0S"},
      {"P1 P2 S", 0, 2, "2P"},
  };
  for (const TCase& c : Cases) {
    TQXStyle Sheet;
    TCustomQXData Data(&Sheet);
    std::istringstream Items(c.Items);
    for (std::string Token; Items >> Token;) {
      // With paragraph mode off, a paragraph number that is not negative breaks the line instead
      // of starting a paragraph. It is set for every token, so a B does not affect the items after
      // it.
      Data.SetAddParagraphMode(Token != "B");
      Data.AddNL(u"x", 0, Token[0] == 'S' ? -1 : Token[0] == 'B' ? 0 : Token[1] - '0');
    }
    Data.DeleteItems(c.First, c.Count);
    std::string Out;
    for (int i = 0; i < Data.ItemCount(); ++i)
      Out += (i ? " " : "") + std::to_string(Data.GetItemPara(i)) +
             (Data.IsParaStart(i)     ? "P"
              : Data.IsFromNewLine(i) ? "B"
                                      : "S");
    EXPECT_EQ(Out, c.Expected) << c.Items << " delete " << c.First << "," << c.Count;
  }
}

TEST(QXDataTest, ExpandToParagraphsAndLines) {
  TQXStyle Sheet;
  TCustomQXData Data(&Sheet);
  Data.AddNL(u"a", 0, 0);
  Data.AddNL(u"b", 0, 1);
  Data.AddNL(u"c", 0, -1);
  Data.AddTextBlockNLA("d\ne", 0, -1, u"");
  Data.AddNL(u"f", 0, 0);
  int Start, End;
  // Items 1 to 4 are b, c, d and e: the newline in the text block breaks the line but not the
  // paragraph. The section therefore stops at d, item 3.
  Data.ExpandToPara(2, 2, Start, End);
  EXPECT_EQ(std::make_pair(Start, End), std::make_pair(1, 4));
  Data.ExpandToParaSection(2, 2, Start, End);
  EXPECT_EQ(std::make_pair(Start, End), std::make_pair(1, 3));
  Data.SetParagraphStyleToAll(1);
  EXPECT_EQ(Data.GetItemPara(5), 1);
}

} // namespace

namespace {

// A picture of a given natural size.
class TSizedGraphic final : public TQXGraphic {
public:
  std::string ClassName() const override { return "TBitmap"; }
  std::string Data() const override { return ""; }
  // Being decoded is what makes the budget tests below charge for this picture.
  bool IsDecoded() const override { return true; }
  int Width() const override { return 30; }
  int Height() const override { return 20; }
  std::unique_ptr<TQXGraphic> Clone() const override { return std::make_unique<TSizedGraphic>(); }
};

TEST(QXItemInfoTest, PictureSizeIsItsOwnOrTheSetOnePlusTheBorder) {
  TQXStyle Sheet;
  TQXGraphicItemInfo Picture(std::make_unique<TSizedGraphic>(), qxvaBaseline);
  EXPECT_EQ(Picture.GetWidth(Sheet).Value(), 32); // natural width + 2 × spacing 1
  Picture.Spacing = 0;
  EXPECT_EQ(Picture.GetWidth(Sheet).Value(), 30);
  Picture.ImageHeight = 50;
  Picture.BorderWidth = 2;
  Picture.OuterVSpacing = 1;
  // The set height replaces the natural 20, and border and outer spacing count on both sides: 50 +
  // 2 × 2 + 2 × 1 = 56.
  EXPECT_EQ(Picture.GetHeight(Sheet).Value(), 56);
}

// Lengths a document gives an object are cut to 2^20 style units either way, so that its size
// stays far inside 32 bits: a 30 x 20 picture with every length at the 32-bit extremes.
TEST(QXItemInfoTest, ObjectLengthsAreCutToTheirRange) {
  TQXStyle Sheet;
  TQXGraphicItemInfo Picture(std::make_unique<TSizedGraphic>(), qxvaBaseline);
  constexpr int32_t Huge = std::numeric_limits<int32_t>::max();
  for (TQXExtraItemProperty Prop : {qxepImageWidth, qxepImageHeight, qxepSpacing, qxepBorderWidth,
                                    qxepOuterHSpacing, qxepOuterVSpacing, qxepVShift})
    EXPECT_TRUE(Picture.SetExtraIntProperty(Prop, Huge));
  EXPECT_EQ(Picture.ImageWidth, MaxObjectLength);
  EXPECT_EQ(Picture.VShift, MaxObjectLength);
  // One length for the image plus spacing, border and outer spacing on two sides each: 1 + 2 × 3 =
  // 7.
  EXPECT_EQ(Picture.GetWidth(Sheet).Value(), 7 * MaxObjectLength);
  EXPECT_EQ(Picture.GetHeight(Sheet).Value(), 7 * MaxObjectLength);
  EXPECT_TRUE(Picture.SetExtraIntProperty(qxepVShift, std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(Picture.VShift, -MaxObjectLength);
  // Spacing has a lower limit of 0, unlike the vertical shift, which may be negative. The setter
  // still returns true when it cuts a value.
  EXPECT_TRUE(Picture.SetExtraIntProperty(qxepSpacing, -5));
  EXPECT_EQ(Picture.Spacing, 0);
}

// Decoded pictures may take 64 times their document's size, at least 256 MB, at 4 bytes a pixel;
// undecoded ones take nothing.
TEST(QXPictureBudgetTest, TakesWhatIsLeftAtFourBytesAPixel) {
  // 64 × 1000 bytes is far below the floor, so the floor applies; 64 × 10 MB is above it.
  EXPECT_EQ(TQXPictureBudget(1000).Left(), TQXPictureBudget::Floor);
  EXPECT_EQ(TQXPictureBudget(size_t{10} << 20).Left(), int64_t{640} << 20);
  TQXPictureBudget Budget(0);
  const TSizedGraphic Picture; // 30 x 20
  ASSERT_TRUE(Budget.Take(Picture));
  EXPECT_EQ(Budget.Left(), TQXPictureBudget::Floor - 30 * 20 * 4);
  TQXPictureBudget Spent(0);
  // 2400 is the cost of one picture, 30 × 20 × 4, so the loop ends with too little left for
  // another. The refused call must then leave the remainder as it was.
  while (Spent.Left() >= 2400)
    ASSERT_TRUE(Spent.Take(Picture));
  const int64_t Left = Spent.Left();
  EXPECT_FALSE(Spent.Take(Picture));
  EXPECT_EQ(Spent.Left(), Left);
}

} // namespace
