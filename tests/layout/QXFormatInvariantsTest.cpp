#include <functional>
#include <random>

#include "QXFormatFixture.h"
#include "base/QuireError.h"

using namespace quire;

namespace {

// Random paragraphs of mixed scripts and objects in random paragraph styles, formatted under
// every wrap mode, with and without trimming and a characters-per-line limit, at widths from 1
// to 200 pixels: the drawing items keep their invariants.
class QXFormatInvariantsTest : public QXFormatTest {
protected:
  static std::u16string RandomText(std::mt19937& Random) {
    static const std::u16string Pieces[] = {
        u"word",    u" ",  u"  ", u"一二三",     u"）",   u"(",  u"\u00AD", u"\u00A0", u"-",
        u"e\u0301", u"mw", u"il", u"\U0001F600", u"100%", u", ", u"שלום",   u" עולם",  u"مرحبا"};
    std::u16string Text;
    const int Count = static_cast<int>(Random() % 12);
    for (int i = 0; i < Count; ++i)
      Text += Pieces[Random() % std::size(Pieces)];
    return Text;
  }

  // Paragraph styles beside style 0 (left-aligned, single spacing), all with its tab stops:
  // every alignment, spacing before and after, every line spacing type (line heights below,
  // near and above the font's 13 pixels, percentages below and above 100), left, right and
  // first-line indents, a hanging one among them, and both reading directions.
  void AddParagraphStyles() {
    struct TStyle {
      TQXAlignment Alignment;
      TQXLineSpacingType SpacingType;
      int32_t LineSpacing;
      TQXStyleLength Before, After, Left, Right, First;
      TQXBiDiMode Direction = qxbdUnspecified;
    };
    const TStyle Styles[] = {
        {qxaRight, qxlsPercent, 100, 4, 6, 0, 0, 0},
        {qxaCenter, qxlsPercent, 150, 0, 0, 10, 6, 8},
        {qxaJustify, qxlsPercent, 100, 2, 0, 0, 12, 0},
        {qxaJustify, qxlsLineHeightExact, 10, 0, 3, 5, 0, -5},
        {qxaLeft, qxlsLineHeightAtLeast, 24, 3, 0, 12, 0, -6},
        {qxaCenter, qxlsLineHeightExact, 20, 0, 0, 0, 8, 4},
        {qxaLeft, qxlsSpaceBetween, 3, 0, 5, 4, 4, 0},
        {qxaLeft, qxlsPercent, 60, 0, 0, 0, 0, 0},
        {qxaJustify, qxlsPercent, 100, 0, 2, 6, 0, 10, qxbdRightToLeft},
        {qxaRight, qxlsPercent, 200, 0, 0, 0, 0, 0, qxbdLeftToRight},
    };
    for (const TStyle& s : Styles) {
      TParaInfo& Para = Sheet.ParaStyles.Add();
      Para.Tabs = Sheet.ParaStyles[0].Tabs;
      Para.Alignment = s.Alignment;
      Para.LineSpacingType = s.SpacingType;
      Para.LineSpacing = s.LineSpacing;
      Para.SetSpaceBefore(s.Before);
      Para.SetSpaceAfter(s.After);
      Para.LeftIndent = s.Left;
      Para.RightIndent = s.Right;
      Para.FirstIndent = s.First;
      Para.BiDiMode = s.Direction;
    }
  }

  int RandomParaStyle(std::mt19937& Random) const {
    return static_cast<int>(Random() % Sheet.ParaStyles.Count());
  }

  void FillRandomly(std::mt19937& Random) {
    Doc.Clear();
    const int Items = 1 + static_cast<int>(Random() % 14);
    for (int i = 0; i < Items; ++i) {
      const int ParaNo = Random() % 3 == 0 ? RandomParaStyle(Random) : -1;
      switch (Random() % 9) {
      case 0:
        AddBox(static_cast<int32_t>(Random() % 40), static_cast<int32_t>(Random() % 30), ParaNo);
        break;
      case 8:
        AddAlignedBox(Random, ParaNo);
        break;
      case 1:
        Doc.AddBreak();
        break;
      case 2:
        Doc.AddTab(0, ParaNo);
        break;
      default:
        Doc.AddNL(RandomText(Random), static_cast<int>(Random() % 2), ParaNo);
      }
    }
  }

  // A box floating left or right (which may clear floats), or aligned to its line's box.
  void AddAlignedBox(std::mt19937& Random, int ParaNo) {
    static const TQXVAlign Aligns[] = {qxvaLeft,   qxvaRight,     qxvaLeft,     qxvaRight,
                                       qxvaAbsTop, qxvaAbsBottom, qxvaAbsMiddle};
    auto Box = std::make_unique<TQXTestBoxItemInfo>(static_cast<int32_t>(Random() % 60),
                                                    static_cast<int32_t>(Random() % 50));
    Box->VAlign = Aligns[Random() % std::size(Aligns)];
    Box->ParaNo = ParaNo;
    Doc.AddItem(u"box", std::move(Box));
    TCustomQXItemInfo& Added = Doc.GetItem(Doc.ItemCount() - 1);
    if (Random() % 3 == 0)
      (Random() % 2 == 0) ? Added.SetClearLeft(true) : Added.SetClearRight(true);
  }

  // Edits item ItemNo's paragraph: typing into the item when it is text, or giving the whole
  // paragraph another style; reformats its paragraph's drawing items partially.
  void EditRandomly(std::mt19937& Random, int ItemNo) {
    int First = 0, Last = 0;
    Doc.ExpandToPara(ItemNo, ItemNo, First, Last);
    const int FirstDrawItem = Doc.Item2FirstDrawItem(First);
    const int LastDrawItemNo = LastDrawItem(Doc, Last);
    if (Random() % 2 == 0 && Doc.GetItem(ItemNo).IsText()) {
      std::u16string Text = Doc.GetItemTextW(ItemNo);
      Text.insert(Random() % (Text.size() + 1), RandomText(Random));
      Doc.SetItemTextW(ItemNo, Text);
    } else {
      const int ParaNo = RandomParaStyle(Random);
      for (int i = First; i <= Last; ++i)
        Doc.GetItem(i).ParaNo = ParaNo;
    }
    Doc.FormatParas(FirstDrawItem, LastDrawItemNo, 0);
  }
};

TEST_F(QXFormatInvariantsTest, RandomDocuments) {
  std::mt19937 Random(99);
  const TQXLineWrapMode Modes[] = {qxWrapAnywhere, qxWrapSimple, qxWrapNormal};
  for (TQXTabAlign Align : {qxtaLeft, qxtaRight, qxtaCenter}) {
    TQXTabInfo Stop;
    Stop.Align = Align;
    Stop.Position = 30 + 40 * static_cast<int>(Align);
    Sheet.ParaStyles[0].Tabs.Add(Stop);
  }
  AddParagraphStyles();
  for (int Round = 0; Round < 600; ++Round) {
    FillRandomly(Random);
    Sheet.LineWrapMode = Modes[Round % 3];
    Doc.Flags.Set(qxflTrim, Round % 2 == 0);
    Doc.MaxLength = Round % 5 == 0 ? 1 + static_cast<int>(Random() % 6) : 0;
    SCOPED_TRACE(Round);
    const std::string Before = Lines(1 + static_cast<int32_t>(Random() % 200));
    // An edit, reformatted partially, lays out as a full format does.
    EditRandomly(Random, static_cast<int>(Random() % Doc.ItemCount()));
    Doc.CheckInvariants();
    const std::string Partial = DumpLines(Doc);
    const int32_t PartialHeight = Doc.DocumentHeight;
    Doc.Format();
    Doc.CheckInvariants();
    ASSERT_EQ(Partial, DumpLines(Doc)) << "before the edit:\n" << Before;
    ASSERT_EQ(PartialHeight, Doc.DocumentHeight);
  }
}

} // namespace

namespace {

// Where a text may be cut into items: between characters, not inside a surrogate pair and not
// before a combining mark.
bool IsSplitPoint(const std::u16string& Text, size_t i) {
  return i > 0 && i < Text.size() && !(Text[i] >= 0xDC00 && Text[i] <= 0xDFFF) &&
         !(Text[i] >= 0x0300 && Text[i] <= 0x036F);
}

// Text cut into items at random places, in two styles of the same metrics, wraps exactly as the
// same text in one item.
TEST_F(QXFormatInvariantsTest, TextSplitIntoItemsWrapsAsOneItem) {
  const TFontInfo Plain = Sheet.TextStyles[0];
  TFontInfo& Blue = Sheet.TextStyles.Add();
  Blue = Plain;
  Blue.Color = 0x0000FF;
  const int BlueNo = Sheet.TextStyles.Count() - 1;
  Sheet.LineWrapMode = qxWrapNormal;
  std::mt19937 Random(7);
  for (int Round = 0; Round < 3000; ++Round) {
    const std::u16string Text = RandomText(Random) + RandomText(Random);
    if (Text.empty())
      continue;
    Doc.Flags.Set(qxflTrim, Round % 2 == 0);
    Doc.MaxLength = Round % 7 == 0 ? 1 + static_cast<int>(Random() % 12) : 0;
    // From the widest character up: narrower lines cut at every character either way.
    const int32_t Width = 13 + static_cast<int32_t>(Random() % 150);
    SCOPED_TRACE(testing::Message()
                 << "round " << Round << " width " << Width << " \"" << Utf16ToUtf8(Text) << '"');
    Doc.Clear();
    Doc.AddNL(Text, 0, 0);
    const std::string WholeDump = Lines(Width);
    const std::vector<TQXShownLine> Whole = ShownLines(Doc);
    Doc.Clear();
    std::string Cuts;
    for (size_t From = 0, i = 1; i <= Text.size(); ++i)
      if (i == Text.size() || (IsSplitPoint(Text, i) && Random() % 3 == 0)) {
        Doc.AddNL(Text.substr(From, i - From), Doc.ItemCount() % 2 == 0 ? 0 : BlueNo,
                  Doc.ItemCount() == 0 ? 0 : -1);
        Cuts += std::to_string(i) + ' ';
        From = i;
      }
    const std::string SplitDump = Lines(Width);
    EXPECT_EQ(ShownLines(Doc), Whole) << "cut after " << Cuts << "\n"
                                      << WholeDump << "split:\n"
                                      << SplitDump;
    if (HasFailure())
      return;
  }
}

} // namespace

namespace {

// Lines at 40 pixels: 0 "aaaa" | 1 "bbbb", 2 a 10 by 10 box | 3 "cc" | 4 a break | 5 "dd".
TEST_F(QXFormatTest, EachBrokenDrawingListInvariantIsNamed) {
  struct TCase {
    const char* Message;
    std::function<void(TQXTestDocument&)> Break;
  };
  const TCase Cases[] = {
      {"item 1: paragraph style 1 in a paragraph of style 0", // the container's own
       [](TQXTestDocument& d) { d.GetItem(1).ParaNo = 1; }},
      {"drawing items: a deletion gap is open",
       [](TQXTestDocument& d) { d.EditableDrawItems().MarkForDelete(5, 5); }},
      {"item 1: visible without drawing items",
       [](TQXTestDocument& d) { d.EditableDrawItems().Delete(2); }},
      {"drawing item 2: a non-text item has one drawing item, without text",
       [](TQXTestDocument& d) { d.EditableDrawItems()[2].Length = 1; }},
      {"drawing item 6: out of item order, or of no item",
       [](TQXTestDocument& d) {
         d.EditableDrawItems().Add(
             CreateEx(NewDrawLineInfo<TQXDrawLineInfo>, 0, 60, 1, 1, 9, true));
       }},
      {"drawing item 1: offset 4 and length 4 overlap the text before or pass the item's end",
       [](TQXTestDocument& d) { d.EditableDrawItems()[1].Offs = 4; }},
      {"drawing item 1: offset 6 and length 5 overlap the text before or pass the item's end",
       [](TQXTestDocument& d) { d.EditableDrawItems()[1].Length = 5; }},
      {"drawing item 1: leaves out text before it other than spaces where a line wraps",
       [](TQXTestDocument& d) {
         d.EditableDrawItems()[1].Offs = 7;
         d.EditableDrawItems()[1].Length = 3;
       }},
      // Only the space is left out, but not where a line starts.
      {"drawing item 1: leaves out text before it other than spaces where a line wraps",
       [](TQXTestDocument& d) { d.EditableDrawItems()[1].FromNewLine = false; }},
      {"drawing item 1: leaves out text after it other than spaces where a line wraps",
       [](TQXTestDocument& d) { d.EditableDrawItems()[1].Length = 3; }},
      {"drawing item 3: a negative size",
       [](TQXTestDocument& d) { d.EditableDrawItems()[3].Width = -1; }},
      {"drawing item 1: starts a paragraph inside one",
       [](TQXTestDocument& d) { d.EditableDrawItems()[1].FromNewPara = true; }},
      {"drawing item 3: does not start the paragraph its item starts",
       [](TQXTestDocument& d) { d.EditableDrawItems()[3].FromNewPara = false; }},
      {"drawing item 3: does not start the line its item starts",
       [](TQXTestDocument& d) { d.EditableDrawItems()[3].FromNewLine = false; }},
      {"line 2 is above the line before it",
       [](TQXTestDocument& d) { d.EditableDrawItems()[3].Top = 12; }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    Doc.Clear();
    Doc.AddNL(u"aaaa bbbb", 0, 0);
    AddBox(10, 10, -1);
    Doc.AddNL(u"cc", 0, 0);
    Doc.AddBreak();
    Doc.AddNL(u"dd", 0, 0);
    Lines(40);
    Case.Break(Doc);
    try {
      Doc.CheckInvariants();
      ADD_FAILURE() << "not found broken";
    } catch (const EQuireError& e) {
      EXPECT_EQ(e.what(), std::string(Case.Message));
    }
  }
}

} // namespace
