#include <random>

#include "QXFormatFixture.h"

using namespace quire;

namespace {

// Random paragraphs of mixed scripts and objects, formatted under every wrap mode, with and
// without trimming and a characters-per-line limit, at widths from 1 to 200 pixels: the
// drawing items keep their invariants.
class QXFormatInvariantsTest : public QXFormatTest {
protected:
  static std::u16string RandomText(std::mt19937& Random) {
    static const std::u16string Pieces[] = {
        u"word", u" ",       u"  ", u"一二三", u"）",         u"(",    u"\u00AD", u"\u00A0",
        u"-",    u"e\u0301", u"mw", u"il",     u"\U0001F600", u"100%", u", "};
    std::u16string Text;
    const int Count = static_cast<int>(Random() % 12);
    for (int i = 0; i < Count; ++i)
      Text += Pieces[Random() % std::size(Pieces)];
    return Text;
  }

  void FillRandomly(std::mt19937& Random) {
    Doc.Clear();
    const int Items = 1 + static_cast<int>(Random() % 14);
    for (int i = 0; i < Items; ++i) {
      const int ParaNo = Random() % 3 == 0 ? 0 : -1;
      switch (Random() % 8) {
      case 0:
        AddBox(static_cast<int32_t>(Random() % 40), static_cast<int32_t>(Random() % 30), ParaNo);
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

  void ExpectInvariants() {
    ASSERT_GT(Doc.DrawItems.Count(), 0);
    EXPECT_TRUE(Doc.DrawItems[0].FromNewLine && Doc.DrawItems[0].FromNewPara);
    for (int i = 0; i < Doc.ItemCount(); ++i) {
      const TCustomQXItemInfo& Item = Doc.GetItem(i);
      const int First = Item.DrawItemNo;
      ASSERT_GE(First, 0) << "item " << i;
      ASSERT_EQ(Doc.DrawItems[First].ItemNo, i);
      ASSERT_TRUE(First == 0 || Doc.DrawItems[First - 1].ItemNo == i - 1) << "item " << i;
      if (Item.IsParaStart()) {
        EXPECT_TRUE(Doc.DrawItems[First].FromNewPara) << "item " << i;
      }
      if (!Item.IsText())
        continue;
      const std::u16string Text = Doc.GetItemTextW(i);
      int Next = 1;
      for (int d = First; d < Doc.DrawItems.Count() && Doc.DrawItems[d].ItemNo == i; ++d) {
        const TQXDrawLineInfo& D = Doc.DrawItems[d];
        // Only spaces (dropped at line ends and, trimmed, at line starts) may be skipped
        // between the drawing items of an item.
        ASSERT_GE(D.Offs, Next) << "item " << i;
        EXPECT_EQ(Text.substr(Next - 1, D.Offs - Next), std::u16string(D.Offs - Next, u' '))
            << "item " << i;
        EXPECT_GE(D.Width, 0);
        Next = D.Offs + D.Length;
      }
      EXPECT_GE(static_cast<int>(Text.size()) + 1, Next);
    }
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
  for (int Round = 0; Round < 300; ++Round) {
    FillRandomly(Random);
    Sheet.LineWrapMode = Modes[Round % 3];
    Doc.Flags.Set(qxflTrim, Round % 2 == 0);
    Doc.MaxLength = Round % 5 == 0 ? 1 + static_cast<int>(Random() % 6) : 0;
    SCOPED_TRACE(Round);
    Lines(1 + static_cast<int32_t>(Random() % 200));
    ExpectInvariants();
    if (HasFatalFailure())
      return;
    // An edit in a random text item, reformatted partially, lays out as a full format does.
    const int ItemNo = static_cast<int>(Random() % Doc.ItemCount());
    if (!Doc.GetItem(ItemNo).IsText())
      continue;
    std::u16string Text = Doc.GetItemTextW(ItemNo);
    Text.insert(Random() % (Text.size() + 1), RandomText(Random));
    Doc.SetItemTextW(ItemNo, Text);
    int Last = Doc.GetItem(ItemNo).DrawItemNo;
    while (Last + 1 < Doc.DrawItems.Count() && Doc.DrawItems[Last + 1].ItemNo == ItemNo)
      ++Last;
    Doc.FormatParas(Doc.GetItem(ItemNo).DrawItemNo, Last, 0);
    const std::string Partial = DumpLines(Doc);
    Doc.Format();
    ASSERT_EQ(Partial, DumpLines(Doc));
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
    SCOPED_TRACE(testing::Message() << "round " << Round << " width " << Width << " \""
                                    << Utf16ToUtf8(Text) << '"');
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
