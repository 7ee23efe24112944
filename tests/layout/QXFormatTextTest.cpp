#include "QXFormatFixture.h"
#include "base/QuireError.h"

using namespace quire;

namespace {

TEST_F(QXFormatTest, WrapsAtSpacesAndDropsTheTrailingSpace) {
  Doc.AddNL(u"aaaa bbbb cccc", 0, 0);
  EXPECT_EQ(Lines(70), "0 item=0 offs=1 len=9 rect=0,0,60,13 LP- \"aaaa bbbb\"\n"
                       "1 item=0 offs=11 len=4 rect=0,13,28,26 L-- \"cccc\"\n");
  EXPECT_EQ(Doc.DocumentHeight, 26);
  EXPECT_EQ(Doc.GetItem(0).DrawItemNo, 0);
}

TEST_F(QXFormatTest, TrimmedSpacesBelongToNoDrawingItem) {
  Doc.Flags.Include(qxflTrim);
  Doc.AddNL(u"aaaa bbbb", 0, 0);
  EXPECT_EQ(Lines(40), "0 item=0 offs=1 len=4 rect=0,0,28,13 LP- \"aaaa\"\n"
                       "1 item=0 offs=6 len=4 rect=0,13,28,26 L-- \"bbbb\"\n");
}

TEST_F(QXFormatTest, WordLongerThanTheLineIsCutWhereItStopsFitting) {
  Doc.AddNL(u"abcdefghij", 0, 0);
  EXPECT_EQ(Lines(30), "0 item=0 offs=1 len=4 rect=0,0,28,13 LP- \"abcd\"\n"
                       "1 item=0 offs=5 len=6 rect=0,13,30,26 L-- \"efghij\"\n");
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
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&, const TQXStyle&, const TQXScreenAndDevice&,
                           TQXDevicePixels&) override {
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
  EXPECT_EQ(Lines(40), "0 item=0 offs=1 len=4 rect=0,0,25,13 LP- \"abc\u00AD\"\n"
                       "1 item=0 offs=5 len=5 rect=0,13,31,26 L-- \"defgh\"\n");
}

TEST_F(QXFormatTest, WordsAcrossItemsUnderEachWrapMode) {
  // "xx " then "wo" + "rd" in two styles with no space between: 51 pixels for "xx word".
  Doc.AddNL(u"xx wo", 0, 0);
  Doc.AddNL(u"rd", 1, -1);
  Sheet.LineWrapMode = qxWrapNormal;
  EXPECT_EQ(Lines(45), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"xx\"\n"
                       "1 item=0 offs=4 len=2 rect=0,13,19,26 L-- \"wo\"\n"
                       "2 item=1 offs=1 len=2 rect=19,13,35,26 --- \"rd\"\n");
  Sheet.LineWrapMode = qxWrapSimple;
  EXPECT_EQ(Lines(45), "0 item=0 offs=1 len=5 rect=0,0,37,13 LP- \"xx wo\"\n"
                       "1 item=1 offs=1 len=2 rect=0,13,16,26 L-- \"rd\"\n");
  // Anywhere: the line is filled up to its last pixel.
  Sheet.LineWrapMode = qxWrapAnywhere;
  EXPECT_EQ(Lines(45), "0 item=0 offs=1 len=5 rect=0,0,37,13 LP- \"xx wo\"\n"
                       "1 item=1 offs=1 len=1 rect=37,0,45,13 --- \"r\"\n"
                       "2 item=1 offs=2 len=1 rect=0,13,8,26 L-- \"d\"\n");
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
      {"a space starting the next item", {u"Some words here", u" inline code"}, 120, false,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"the same, trimmed", {u"Some words here", u" inline code"}, 120, true,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"the same, one word wraps", {u"Some words here", u" inline code"}, 102, false,
       {{u"Some words", 77}, {u"here inline code", 94}}},
      {"a space ending the item", {u"Some words here ", u"inline code"}, 120, false,
       {{u"Some words here", 109}, {u"inline code", 62}}},
      {"a word across items", {u"xx wo", u"rd"}, 45, false, {{u"xx", 14}, {u"word", 33}}},
      {"spaces at a wrap", {u"aaaa    bbbb"}, 40, false, {{u"aaaa", 28}, {u"bbbb", 28}}},
      {"spaces at a wrap, trimmed", {u"aaaa    bbbb"}, 40, true, {{u"aaaa", 28}, {u"bbbb", 28}}},
      {"spaces at a wrap across items", {u"aaaa  ", u"  bbbb"}, 40, false,
       {{u"aaaa", 28}, {u"bbbb", 28}}},
      // "xx abc" is 39 pixels: the box glued to "abc" takes it along.
      {"text glued to a box", {u"xx abc", u"\uFFFC"}, 50, false, {{u"xx", 14}, {u"abc", 43}}},
      {"a box glued to text", {u"xx ", u"\uFFFC", u"abc"}, 50, false,
       {{u"xx", 14}, {u"abc", 43}}},
      {"a space after the text", {u"xx abc ", u"\uFFFC"}, 50, false,
       {{u"xx abc", 39}, {u"", 22}}},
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
    EXPECT_EQ(Doc.DrawItems[Doc.GetItem(1).DrawItemNo].FromNewLine, Case.BoxStartsLine);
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
  EXPECT_EQ(Lines(100), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"ab\"\n"
                        "1 item=1 offs=1 len=0 rect=0,13,0,26 LP- \"\"\n"
                        "2 item=2 offs=1 len=2 rect=0,26,14,39 LP- \"cd\"\n");
}

TEST_F(QXFormatTest, TallObjectRaisesTheLine) {
  Doc.AddNL(u"ab", 0, 0);
  AddBox(20, 30, -1);
  Doc.AddNL(u"cd", 0, -1);
  // All share the baseline 30: the text moves down by the box's extra height.
  EXPECT_EQ(Lines(100), "0 item=0 offs=1 len=2 rect=0,20,14,33 LP- \"ab\"\n"
                        "1 item=1 offs=0 len=0 rect=14,0,34,30 ---\n"
                        "2 item=2 offs=1 len=2 rect=34,20,48,33 --- \"cd\"\n");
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
  EXPECT_EQ(Lines(60), "0 item=0 offs=1 len=4 rect=16,5,44,18 LP- \"aaaa\"\n"
                       "1 item=0 offs=6 len=4 rect=10,18,38,31 L-- \"bbbb\"\n"
                       "2 item=1 offs=1 len=2 rect=0,38,14,51 LP- \"cc\"\n");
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
  EXPECT_EQ(Lines(100), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"ab\"\n"
                        "1 item=1 offs=0 len=0 rect=0,13,100,14 LP-\n"
                        "2 item=2 offs=1 len=2 rect=0,14,14,27 LP- \"cd\"\n");
}

TEST_F(QXFormatTest, JustifiedParagraphsAreCutIntoWords) {
  Sheet.ParaStyles[0].Alignment = qxaJustify;
  Doc.AddNL(u"aa bb cc", 0, 0);
  EXPECT_EQ(Lines(200), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"aa\"\n"
                        "1 item=0 offs=3 len=3 rect=14,0,32,13 --- \" bb\"\n"
                        "2 item=0 offs=6 len=3 rect=32,0,50,13 --- \" cc\"\n");
}

TEST_F(QXFormatTest, HiddenItemsHaveNoDrawingItems) {
  Sheet.TextStyles[1].Options.Include(qxteoHidden);
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddNL(u"hidden", 1, -1);
  Doc.AddNL(u"cd", 0, -1);
  EXPECT_EQ(Lines(100), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"ab\"\n"
                        "1 item=2 offs=1 len=2 rect=14,0,28,13 --- \"cd\"\n");
  EXPECT_EQ(Doc.GetItem(1).DrawItemNo, -1);
}

} // namespace

namespace {

TEST_F(QXFormatTest, EightBitTextBreaksOnlyAtSpaces) {
  Sheet.TextStyles[0].Unicode = false;
  Doc.AddNL(u"aaa-bbbb cc", 0, 0);
  ASSERT_FALSE(Doc.GetItem(0).ItemOptions.Contains(qxioUnicode));
  // Not at the hyphen: the word is cut where it stops fitting.
  EXPECT_EQ(Lines(50), "0 item=0 offs=1 len=7 rect=0,0,46,13 LP- \"aaa-bbb\"\n"
                       "1 item=0 offs=8 len=4 rect=0,13,25,26 L-- \"b cc\"\n");
}

TEST_F(QXFormatTest, ListParagraphsIndentByTheirLevel) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  TQXListLevel Level;
  Level.MarkerIndent = 5;
  Level.LeftIndent = 20;
  List.Levels.push_back(Level);
  Doc.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
  Doc.AddNL(u"aaaa bbbb", 0, -1);
  // The first line starts at the marker indent, the others at the level's left indent; a
  // marker's line keeps its trailing space.
  EXPECT_EQ(Lines(60), "0 item=0 offs=0 len=0 rect=5,2,13,10 LP-\n"
                       "1 item=1 offs=1 len=5 rect=13,0,45,13 --- \"aaaa \"\n"
                       "2 item=1 offs=6 len=4 rect=20,13,48,26 L-- \"bbbb\"\n");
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
  // Left indent 20 + first indent 10 (the first line), then "aaaa" (28) after the marker (8).
  EXPECT_EQ(Doc.DocumentWidth, 66);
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
  EXPECT_EQ(Lines(100), "0 item=0 offs=1 len=4 rect=20,0,48,13 LP- \"aaaa\"\n"
                        "1 item=1 offs=1 len=4 rect=0,13,28,26 LP- \"bbbb\"\n");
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
  EXPECT_EQ(Lines(200), "0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"ab\"\n"
                        "1 item=1 offs=0 len=0 rect=14,0,50,13 ---\n"
                        "2 item=2 offs=1 len=2 rect=50,0,64,13 --- \"cd\"\n");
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
  const std::pair<TQXTabAlign, const char*> Cases[] = {
      {qxtaRight, "1 item=1 offs=0 len=0 rect=14,0,86,13 ---\n"
                  "2 item=2 offs=1 len=2 rect=86,0,100,13 --- \"cd\"\n"},
      {qxtaCenter, "1 item=1 offs=0 len=0 rect=14,0,93,13 ---\n"
                   "2 item=2 offs=1 len=2 rect=93,0,107,13 --- \"cd\"\n"},
  };
  for (const auto& [Align, Expected] : Cases) {
    Doc.Clear();
    Sheet.ParaStyles[0].Tabs = TQXTabInfos();
    TQXTabInfo Stop;
    Stop.Position = 100;
    Stop.Align = Align;
    Sheet.ParaStyles[0].Tabs.Add(Stop);
    Doc.AddNL(u"ab", 0, 0);
    Doc.AddTab(0, -1);
    Doc.AddNL(u"cd", 0, -1);
    EXPECT_EQ(Lines(200),
              std::string("0 item=0 offs=1 len=2 rect=0,0,14,13 LP- \"ab\"\n") + Expected);
  }
}

} // namespace
