#include "QXFormatFixture.h"
#include "base/QuireError.h"

using namespace quire;

namespace {

TEST_F(QXFormatTest, WrapsAtSpacesAndDropsTheTrailingSpace) {
  Doc.AddNL(u"aaaa bbbb cccc", 0, 0);
  ExpectLinesFile(Lines(70));
  EXPECT_EQ(Doc.DocumentHeight, 26);
  EXPECT_EQ(Doc.Item2FirstDrawItem(0), 0);
}

TEST_F(QXFormatTest, TrimmedSpacesBelongToNoDrawingItem) {
  Doc.Flags.Include(qxflTrim);
  Doc.AddNL(u"aaaa bbbb", 0, 0);
  ExpectLinesFile(Lines(40));
}

TEST_F(QXFormatTest, WordLongerThanTheLineIsCutWhereItStopsFitting) {
  Doc.AddNL(u"abcdefghij", 0, 0);
  ExpectLinesFile(Lines(30));
  // Narrower than one character: still one character per line.
  Doc.AddNL(u"mw", 0, 0);
  const std::string Narrow = Lines(5);
  EXPECT_NE(Narrow.find("item=1 offs=1 len=1"), std::string::npos) << Narrow;
  EXPECT_NE(Narrow.find("item=1 offs=2 len=1"), std::string::npos) << Narrow;
  // A surrogate pair is never split.
  Doc.AddNL(u"\U0001F600\U0001F600", 0, 0);
  const std::string Pairs = Lines(5);
  EXPECT_NE(Pairs.find("item=2 offs=1 len=2"), std::string::npos) << Pairs;
  EXPECT_NE(Pairs.find("item=2 offs=3 len=2"), std::string::npos) << Pairs;
}

// An item that fails while it is laid out.
class TQXFailingItemInfo : public TQXRectItemInfo {
public:
  TQXFailingItemInfo() { StyleNo = qxsPicture; }
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&, const TQXStyle&,
                                   const TQXScreenAndDevice&, TQXDevicePixels&) override {
    throw EQuireError("failing item");
  }
};

TEST_F(QXFormatTest, ExceptionsFromItemsLeaveAnUnformattedDocument) {
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddItem(u"x", std::make_unique<TQXFailingItemInfo>());
  Doc.AreaWidth = 100;
  EXPECT_THROW(Doc.Format(), EQuireError);
  EXPECT_EQ(Doc.DrawItems.Count(), 0);
  EXPECT_FALSE(Doc.State.Contains(qxstFormatting));
  EXPECT_EQ(Doc.GetFontInfoCache(), nullptr);
}

// Break classes on mixed scripts: each case is one paragraph formatted at a width; the result
// lists the pieces of the lines.
struct TQXBreakCase {
  const char* Name;
  std::u16string Text;
  int32_t Width;
  std::vector<std::u16string> Pieces;
};

TEST_F(QXFormatTest, BreakClassesOnMixedScripts) {
  const TQXBreakCase Cases[] = {
      {"ideographs break anywhere", u"一二三四五", 40, {u"一二三", u"四五"}},
      {"a closing bracket never starts a line", u"一二三）四", 40, {u"一二", u"三）四"}},
      {"a non-breaking space glues", u"aaaa\u00A0bbbb", 40, {u"aaaa\u00A0b", u"bbb"}},
      {"after a hyphen", u"aaa-bbbb", 40, {u"aaa-", u"bbbb"}},
      {"an opening bracket stays with what follows", u"aa (bb", 30, {u"aa", u"(bb"}},
      {"sentence punctuation stays with its word", u"aaaa, bb", 31, {u"aaaa,", u"bb"}},
      {"numbers and percent", u"aa 100%", 40, {u"aa", u"100%"}},
      {"a combining mark stays with its base", u"aaaae\u0301e", 34, {u"aaaa", u"e\u0301e"}},
  };
  for (const TQXBreakCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Doc.Clear();
    Doc.AddNL(c.Text, 0, 0);
    Lines(c.Width);
    std::vector<std::u16string> Pieces;
    for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
      const TQXDrawLineInfo& D = Doc.DrawItems[i];
      Pieces.push_back(c.Text.substr(D.Offs - 1, D.Length));
    }
    EXPECT_EQ(Pieces, c.Pieces);
  }
}

TEST_F(QXFormatTest, SoftHyphenShowsOnlyAtALineEnd) {
  Doc.AddNL(u"abc\u00ADdefgh", 0, 0);
  // Inside a line the soft hyphen takes no width.
  EXPECT_EQ(Lines(200), "0 item=0 offs=1 len=9 rect=0,0,52,13 LP- \"abc\u00ADdefgh\"\n");
  // Broken at it: the first line is wider by the hyphen (4 pixels).
  ExpectLinesFile(Lines(40));
}

TEST_F(QXFormatTest, WordsAcrossItemsUnderEachWrapMode) {
  // "xx " then "wo" + "rd" in two styles with no space between: 51 pixels for "xx word".
  Doc.AddNL(u"xx wo", 0, 0);
  Doc.AddNL(u"rd", 1, -1);
  Sheet.LineWrapMode = qxWrapNormal;
  ExpectLinesFile(Lines(45), "normal");
  Sheet.LineWrapMode = qxWrapSimple;
  ExpectLinesFile(Lines(45), "simple");
  // Anywhere: the line is filled up to its last pixel.
  Sheet.LineWrapMode = qxWrapAnywhere;
  ExpectLinesFile(Lines(45), "anywhere");
}

// Lines as their text and right edge, the way a row of the table below states them.
std::vector<std::pair<std::u16string, int32_t>> TextAndRight(const TCustomQXFormattedData& Doc) {
  std::vector<std::pair<std::u16string, int32_t>> Lines;
  for (const TQXShownLine& Line : ShownLines(Doc))
    Lines.emplace_back(Line.Text, Line.Right);
  return Lines;
}

// Items of one paragraph in two styles of the same metrics, "\uFFFC" standing for a 22 by 10
// pixel box: where the text is cut into items changes nothing of the lines, and spaces at a wrap
// never count in a line's width.
TEST_F(QXFormatTest, WordsAcrossItemsWrapAsInOneItem) {
  TFontInfo& Blue = Sheet.TextStyles.Add();
  Blue = Sheet.TextStyles[0];
  Blue.Color = 0xFF0000;
  const int BlueNo = Sheet.TextStyles.Count() - 1;
  struct TCase {
    const char* Name;
    std::vector<std::u16string> Items;
    int32_t Width;
    bool Trim;
    std::vector<std::pair<std::u16string, int32_t>> Lines;
  } const Cases[] = {
      // "Some words here" is 109 pixels; the next item's leading space ends its line.
      {"a space starting the next item",
       {u"Some words here", u" inline code"},
       120,
       false,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"the same, trimmed",
       {u"Some words here", u" inline code"},
       120,
       true,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"the same, one word wraps",
       {u"Some words here", u" inline code"},
       102,
       false,
       {{u"Some words", 77}, {u"here inline code", 94}}},
      {"a space ending the item",
       {u"Some words here ", u"inline code"},
       120,
       false,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"a word across items", {u"xx wo", u"rd"}, 45, false, {{u"xx", 14}, {u"word", 33}}},
      {"spaces at a wrap", {u"aaaa    bbbb"}, 40, false, {{u"aaaa", 28}, {u"bbbb", 28}}},
      {"spaces at a wrap, trimmed", {u"aaaa    bbbb"}, 40, true, {{u"aaaa", 28}, {u"bbbb", 28}}},
      {"spaces at a wrap across items",
       {u"aaaa  ", u"  bbbb"},
       40,
       false,
       {{u"aaaa", 28}, {u"bbbb", 28}}},
      // "xx abc" is 39 pixels: the box glued to "abc" takes it along.
      {"text glued to a box", {u"xx abc", u"\uFFFC"}, 50, false, {{u"xx", 14}, {u"abc", 43}}},
      {"a box glued to text", {u"xx ", u"\uFFFC", u"abc"}, 50, false, {{u"xx", 14}, {u"abc", 43}}},
      {"a space after the text", {u"xx abc ", u"\uFFFC"}, 50, false, {{u"xx abc", 39}, {u"", 22}}},
  };
  Sheet.LineWrapMode = qxWrapNormal;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Doc.Clear();
    Doc.Flags.Set(qxflTrim, Case.Trim);
    for (const std::u16string& Item : Case.Items) {
      const int ParaNo = Doc.ItemCount() == 0 ? 0 : -1;
      if (Item == u"\uFFFC")
        AddBox(22, 10, ParaNo);
      else
        Doc.AddNL(Item, Doc.ItemCount() % 2 == 0 ? 0 : BlueNo, ParaNo);
    }
    Lines(Case.Width);
    EXPECT_EQ(TextAndRight(Doc), Case.Lines);
  }
}

// Under the normal wrap mode an object takes the text glued after it along to a new line: up to
// the next break opportunity, where an object breaks like a letter, and within the characters
// allowed on a line, where it counts as one.
TEST_F(QXFormatTest, TextGluedToAnObjectMovesWithIt) {
  struct TCase {
    const char* Name;
    const char16_t* After;
    int MaxLength;
    bool BoxStartsLine;
  } const Cases[] = {
      // "xx " 18 + box 20 + "ab" 14 = 52 > 45.
      {"letters", u"ab cd", 0, true},
      // A break is allowed before an ideograph: the box stays.
      {"ideographs", u"\u4E00\u4E8C", 0, false},
      // A space after the box: nothing is glued.
      {"space", u" ab", 0, false},
      // "xx " fills the 3 characters of the line.
      {"limit", u" ab", 3, true},
  };
  Sheet.LineWrapMode = qxWrapNormal;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Doc.Clear();
    Doc.MaxLength = Case.MaxLength;
    Doc.AddNL(u"xx ", 0, 0);
    AddBox(20, 10, -1);
    Doc.AddNL(Case.After, 0, -1);
    Lines(45);
    EXPECT_EQ(Doc.DrawItems[Doc.Item2FirstDrawItem(1)].FromNewLine, Case.BoxStartsLine);
  }
}

TEST_F(QXFormatTest, MaxLengthLimitsCharactersPerLine) {
  Doc.MaxLength = 10;
  Doc.AddNL(u"abcdefghijklmnopqrstuvwxy", 0, 0);
  Lines(1000);
  ASSERT_EQ(Doc.DrawItems.Count(), 3);
  EXPECT_EQ(Doc.DrawItems[0].Length, 10);
  EXPECT_EQ(Doc.DrawItems[1].Length, 10);
  EXPECT_EQ(Doc.DrawItems[2].Length, 5);
}

TEST_F(QXFormatTest, EmptyParagraphHasOneEmptyDrawingItem) {
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddNL(u"", 0, 0);
  Doc.AddNL(u"cd", 0, 0);
  ExpectLinesFile(Lines(100));
}

TEST_F(QXFormatTest, TallObjectRaisesTheLine) {
  Doc.AddNL(u"ab", 0, 0);
  AddBox(20, 30, -1);
  Doc.AddNL(u"cd", 0, -1);
  // All share the baseline 30: the text moves down by the box's extra height.
  ExpectLinesFile(Lines(100));
  EXPECT_EQ(Doc.DocumentHeight, 33);
}

TEST_F(QXFormatTest, ExactLineHeight) {
  Sheet.TextStyles.AddFont(u"Arial", 15, 0, clNone, {}); // em size 20: ascent 16, descent 4
  const int Big = Sheet.TextStyles.Count() - 1;
  TParaInfo& Para = Sheet.ParaStyles[0];
  Para.LineSpacingType = qxlsLineHeightExact;
  Para.LineSpacing = 10;
  Doc.AddNL(u"aa bb cc", Big, 0);
  Lines(40);
  ASSERT_EQ(Doc.DrawItems.Count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Doc.DrawItems[i].Top, -8 + 10 * i); // baselines 8, 18, 28
  EXPECT_EQ(Doc.DocumentHeight, 30);
}

TEST_F(QXFormatTest, ParagraphSpacingAndIndents) {
  TParaInfo& Para = Sheet.ParaStyles.Add();
  Para.SetSpaceBefore(5);
  Para.SetSpaceAfter(7);
  Para.LeftIndent = 10;
  Para.FirstIndent = 6;
  Para.RightIndent = 4;
  const int P = Sheet.ParaStyles.Count() - 1;
  Doc.AddNL(u"aaaa bbbb", 0, P);
  Doc.AddNL(u"cc", 0, 0);
  ExpectLinesFile(Lines(60));
}

TEST_F(QXFormatTest, NoWrapKeepsTheParagraphOnOneLine) {
  Doc.WordWrap = false;
  Doc.AddNL(u"aaaa bbbb cccc", 0, 0);
  EXPECT_EQ(Lines(30), "0 item=0 offs=1 len=14 rect=0,0,92,13 LP- \"aaaa bbbb cccc\"\n");
  // The document is as wide as its widest line section.
  EXPECT_EQ(Doc.DocumentWidth, 92);
}

TEST_F(QXFormatTest, MinimalWidthIsTheWidestWord) {
  Doc.AddNL(u"aa bbbbbb c", 0, 0);
  Doc.AreaWidth = 20;
  Doc.Format();
  EXPECT_EQ(Doc.DocumentWidth, 42);
  EXPECT_EQ(Doc.DrawItems[1].Length, 6);
}

TEST_F(QXFormatTest, SecondPassWhenAScrollBarAppears) {
  Doc.VScrollBarWidth = 17;
  Doc.AreaHeight = 20;
  Doc.AddNL(u"aaaa bbbb cccc", 0, 0);
  Doc.AddNL(u"dd", 0, 0);
  Lines(100);
  EXPECT_TRUE(Doc.VScrollBarVisible());
  EXPECT_EQ(Doc.TextWidth, 83);
  EXPECT_EQ(Doc.DrawItems[0].Length, 9); // "aaaa bbbb cccc" is 92 pixels: it wraps at 83
}

TEST_F(QXFormatTest, BreakItemTakesTheWholeLine) {
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddBreak();
  Doc.AddNL(u"cd", 0, 0);
  ExpectLinesFile(Lines(100));
}

TEST_F(QXFormatTest, JustifiedParagraphsAreCutIntoWords) {
  Sheet.ParaStyles[0].Alignment = qxaJustify;
  Doc.AddNL(u"aa bb cc", 0, 0);
  ExpectLinesFile(Lines(200));
}

TEST_F(QXFormatTest, HiddenItemsHaveNoDrawingItems) {
  Sheet.TextStyles[1].Options.Include(qxteoHidden);
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddNL(u"hidden", 1, -1);
  Doc.AddNL(u"cd", 0, -1);
  ExpectLinesFile(Lines(100));
  EXPECT_EQ(Doc.Item2FirstDrawItem(1), -1);
}

} // namespace

namespace {

TEST_F(QXFormatTest, EightBitTextBreaksOnlyAtSpaces) {
  Sheet.TextStyles[0].Unicode = false;
  Doc.AddNL(u"aaa-bbbb cc", 0, 0);
  ASSERT_FALSE(Doc.GetItem(0).ItemOptions.Contains(qxioUnicode));
  // Not at the hyphen: the word is cut where it stops fitting.
  ExpectLinesFile(Lines(50));
}

TEST_F(QXFormatTest, ListParagraphsIndentByTheirLevel) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel Level;
  Level.MarkerIndent = 5;
  Level.LeftIndent = 20;
  List.Levels.push_back(Level);
  Doc.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
  Doc.AddNL(u"aaaa bbbb", 0, -1);
  // The first line starts at the marker indent, where the marker's box reaches to the text's
  // first-line position (left indent 20 + first indent 10); the other lines start at the
  // level's left indent; a marker's line keeps its trailing space.
  ExpectLinesFile(Lines(60));
}

} // namespace

namespace {

TEST_F(QXFormatTest, MinimalWidthOfAListParagraph) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel Level;
  Level.MarkerIndent = 5;
  Level.LeftIndent = 20;
  Level.FirstIndent = 10;
  List.Levels.push_back(Level);
  Doc.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
  Doc.AddNL(u"aaaa", 0, -1);
  Doc.AreaWidth = 10;
  Doc.Format();
  // Left indent 20 + first indent 10 (the first line), then "aaaa" (28) after the marker's
  // bullet (3 pixels in its 8-point font).
  EXPECT_EQ(Doc.DocumentWidth, 61);
}

} // namespace

namespace {

TEST_F(QXFormatTest, FirstParagraphContinuesTheListOfAPrecedingPart) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel Level;
  Level.MarkerIndent = 5;
  Level.LeftIndent = 20;
  List.Levels.push_back(Level);
  Doc.FFirstParaListNo = 0;
  Doc.FFirstParaLevel = 0;
  Doc.AddNL(u"aaaa", 0, 0);
  Doc.AddNL(u"bbbb", 0, 0);
  ExpectLinesFile(Lines(100));
}

} // namespace

namespace {

TEST_F(QXFormatTest, TabsReachTheNextTabStop) {
  TQXTabInfo Stop;
  Stop.Position = 50;
  Sheet.ParaStyles[0].Tabs.Add(Stop);
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddTab(0, -1);
  Doc.AddNL(u"cd", 0, -1);
  // The tab is as high as its text style and ends at the stop.
  ExpectLinesFile(Lines(200));
}

} // namespace

namespace {

TEST_F(QXFormatTest, CharacterSpacingOnADeviceOfAnotherResolution) {
  std::unique_ptr<TQXCanvas> Device = GI->CreateCanvas(192);
  Doc.FormatCanvas = Device.get();
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddNL(u"ab", 1, 0);
  Sheet.TextStyles[1] = Sheet.TextStyles[0];
  Sheet.TextStyles[1].CharSpacing = 2; // 4 device pixels after each character
  Lines(400);
  EXPECT_EQ(Doc.DrawItems[1].Width - Doc.DrawItems[0].Width, 8);
}

} // namespace

namespace {

// Measured on a distinct formatting canvas, with fonts a hundred times larger, the lines break
// where they do on the drawing canvas; widths are the finer measurement scaled back.
TEST_F(QXFormatTest, HighResolutionFormattingCanvasBreaksTheSameLines) {
  Doc.AddNL(u"aaaa bbbb cccc\u00ADdddd 一二三四五六", 0, 0);
  Doc.AddNL(u"8-bit text wraps too", 1, 0);
  Lines(70);
  std::vector<std::pair<int, int>> Direct;
  std::vector<int32_t> DirectWidths;
  for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
    Direct.emplace_back(Doc.DrawItems[i].Offs, Doc.DrawItems[i].Length);
    DirectWidths.push_back(Doc.DrawItems[i].Width);
  }
  std::unique_ptr<TQXCanvas> Formatting = GI->CreateCanvas(96);
  Doc.DrawCanvas = Canvas.get();
  Doc.FormatCanvas = Formatting.get();
  Lines(70);
  ASSERT_EQ(Doc.DrawItems.Count(), static_cast<int>(Direct.size()));
  for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
    EXPECT_EQ(std::make_pair(Doc.DrawItems[i].Offs, Doc.DrawItems[i].Length), Direct[i]);
    EXPECT_NEAR(Doc.DrawItems[i].Width, DirectWidths[i], DirectWidths[i] / 10 + 1);
  }
}

} // namespace

namespace {

// "ab", a tab, "cd": the text after a right tab ends at its stop (100), after a centre tab it is
// centred on it.
TEST_F(QXFormatTest, RightAndCentreTabsWaitForTheirText) {
  const std::pair<TQXTabAlign, const char*> Cases[] = {{qxtaRight, "right"},
                                                       {qxtaCenter, "centre"}};
  for (const auto& [Align, Case] : Cases) {
    Doc.Clear();
    Sheet.ParaStyles[0].Tabs = TQXTabInfos();
    TQXTabInfo Stop;
    Stop.Position = 100;
    Stop.Align = Align;
    Sheet.ParaStyles[0].Tabs.Add(Stop);
    Doc.AddNL(u"ab", 0, 0);
    Doc.AddTab(0, -1);
    Doc.AddNL(u"cd", 0, -1);
    ExpectLinesFile(Lines(200), Case);
  }
}

} // namespace

namespace {

// Trimmed, "aaaa" (28 pixels) then an item "   bb" at 40 pixels: the item's spaces end the line
// and belong to no drawing item, but under every alignment the item keeps an empty drawing item
// there, its first.
TEST_F(QXFormatTest, AnItemWhoseSpacesEndALineKeepsADrawingItemThere) {
  Doc.Flags.Include(qxflTrim);
  for (TQXAlignment Alignment : {qxaLeft, qxaJustify}) {
    SCOPED_TRACE(static_cast<int>(Alignment));
    Sheet.ParaStyles[0].Alignment = Alignment;
    Doc.Clear();
    Doc.AddNL(u"aaaa", 0, 0);
    Doc.AddNL(u"   bb", 0, -1);
    Lines(40);
    ASSERT_EQ(Doc.DrawItems.Count(), 3);
    const TQXDrawLineInfo& Spaces = Doc.DrawItems[Doc.Item2FirstDrawItem(1)];
    EXPECT_EQ(Doc.Item2FirstDrawItem(1), 1);
    EXPECT_FALSE(Spaces.FromNewLine);
    EXPECT_EQ(Spaces.Length, 0);
    EXPECT_EQ(Doc.DrawItems[2].Offs, 4);
  }
}

} // namespace

namespace {

// A justified line of 40 pixels ends in the spaces of two items, "aaaa  " and "  bbbb": they are
// dropped without moving the drawing items after them, in a full format as in a partial one.
TEST_F(QXFormatTest, JustifiedSpacesOfTwoItemsEndingALineAreDroppedInPlace) {
  Sheet.ParaStyles[0].Alignment = qxaJustify;
  Doc.AddNL(u"aaaa  ", 0, 0);
  Doc.AddNL(u"  bbbb", 0, -1);
  const std::string Full = Lines(40);
  EXPECT_EQ(Doc.DrawItems[Doc.Item2FirstDrawItem(1)].ItemNo, 1);
  Doc.FormatParas(0, Doc.DrawItems.Count() - 1, 0);
  Doc.CheckInvariants();
  EXPECT_EQ(DumpLines(Doc), Full);
}

} // namespace
