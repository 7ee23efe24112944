/*
 * Checks numbering: how a counter is written in Roman numerals or letters, how a format string
 * wraps it, and how a document counts its sequence items. In the fixture tests, adding, inserting,
 * deleting, copying or moving items changes the document's SeqList, and Counters() reads the
 * resulting numbers back in document order after checking the invariants. Items count per series,
 * named without regard to case; footnotes and endnotes form series of their own and carry a
 * document each.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/QXNumberNotation.h"
#include "core/QXData.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

TEST(QXNumberNotationTest, RomanNumeralsAndLetters) {
  // Letters count without a zero digit: Z is 26, AA is 27, and BXR is 2 * 676 + 24 * 26 + 18 =
  // 1994. Values below 1 have no form, giving ? in Roman and nothing in letters.
  struct TCase {
    int Value;
    const char16_t *Roman, *Alpha;
  };
  const TCase Cases[] = {{1, u"I", u"A"},
                         {4, u"IV", u"D"},
                         {26, u"XXVI", u"Z"},
                         {27, u"XXVII", u"AA"},
                         {28, u"XXVIII", u"AB"},
                         {52, u"LII", u"AZ"},
                         {702, u"DCCII", u"ZZ"},
                         {703, u"DCCIII", u"AAA"},
                         {1994, u"MCMXCIV", u"BXR"},
                         {3999, u"MMMCMXCIX", u"EWU"},
                         {0, u"?", u""},
                         {-3, u"?", u""}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(RomanNumber(c.Value, false), c.Roman);
    EXPECT_EQ(AlphaNumber(c.Value, false), c.Alpha);
  }
  EXPECT_EQ(RomanNumber(1994, true), u"mcmxciv");
  EXPECT_EQ(AlphaNumber(28, true), u"ab");
  EXPECT_EQ(AlphaNumber(INT_MAX, false), u"FXSHRXW");
  // Past MaxRomanNumber a counter is written in decimal instead of thousands of M's.
  EXPECT_EQ(RomanNumber(MaxRomanNumber, false), std::u16string(MaxRomanNumber / 1000, u'M'));
  EXPECT_EQ(RomanNumber(INT_MAX, true), u"2147483647");
}

TEST(QXSeqItemTest, NumberTypesAndFormatStrings) {
  struct TCase {
    int32_t Counter;
    TQXSeqType Type;
    const char16_t *Format, *Expected;
  };
  // The first %s is replaced by the number and a second one stays as it is; a format with text but
  // no placeholder shows no number at all.
  const TCase Cases[] = {{3, qxseqUpperRoman, u"(%s)", u"(III)"},
                         {3, qxseqLowerRoman, u"", u"iii"},
                         {28, qxseqUpperAlpha, u"Fig. %s:", u"Fig. AB:"},
                         {2, qxseqLowerAlpha, u"%s%s", u"b%s"}, // one placeholder only
                         {12, qxseqDecimal, u"no placeholder", u"no placeholder"},
                         {-2, qxseqDecimal, u"", u"-2"},
                         {0, qxseqUpperRoman, u"", u"?"},
                         {0, qxseqUpperAlpha, u"[%s]", u"[]"}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Counter);
    // The start value of 1 is overwritten by SetCounter; with no document around the item, nothing
    // renumbers it before DisplayText.
    TQXSeqItemInfo Item(u"s", c.Type, 0, 1, false, c.Format);
    Item.SetCounter(c.Counter);
    EXPECT_EQ(Item.DisplayText(), c.Expected);
  }
}

class QXSeqListTest : public ::testing::Test {
protected:
  void AddSeq(const std::u16string& Name, bool Reset = false, int32_t StartFrom = 1,
              TQXSeqType Type = qxseqDecimal, const std::u16string& Format = u"") {
    Data.AddItem(u"seq", std::make_unique<TQXSeqItemInfo>(Name, Type, 0, StartFrom, Reset, Format));
  }
  const TQXSeqItemInfo& Seq(int ItemNo) const {
    return dynamic_cast<const TQXSeqItemInfo&>(Data.GetItem(ItemNo));
  }
  // The counters of the sequence items in document order; the document keeps its invariants.
  std::string Counters() const {
    Data.CheckInvariants();
    std::string Out;
    for (int i = 0; i < Data.SeqList().Count(); ++i)
      Out += std::to_string(Data.SeqList()[i].Counter) + " ";
    return Out;
  }

  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
};

TEST_F(QXSeqListTest, SeriesIgnoreCaseAndRestartWhereReset) {
  AddSeq(u"Figure");
  // Reset makes this item take its start value 5, and the next one of the series goes on with 6.
  // Table is another series and begins at 1.
  AddSeq(u"FIGURE", true, 5);
  AddSeq(u"figure");
  AddSeq(u"Table");
  EXPECT_EQ(Counters(), "1 5 6 1 ");
  EXPECT_EQ(Seq(2).DisplayText(), u"6");
}

TEST_F(QXSeqListTest, InsertingAndDeletingRenumberTheSeries) {
  // Item 0 is plain text, so item numbers and positions in SeqList differ.
  Data.AddNL(u"text", 0, 0);
  AddSeq(u"f");
  AddSeq(u"t");
  AddSeq(u"f");
  // Inserted before the first: everything of its series after it moves up.
  Data.InsertItemAsIsR(0, "seq",
                       std::make_unique<TQXSeqItemInfo>(u"F", qxseqDecimal, 0, 1, false, u""));
  EXPECT_EQ(Counters(), "1 2 1 3 ");
  EXPECT_EQ(&Data.SeqList()[0], &Data.GetItem(0));
  // Item 2 is the f that had number 2. What is left is F, t and f, hence 1 1 2.
  Data.DeleteItems(2, 1);
  EXPECT_EQ(Counters(), "1 1 2 ");
  Data.Clear();
  EXPECT_EQ(Data.SeqList().Count(), 0);
}

// Deleting items of two series at once renumbers what is left of each.
TEST_F(QXSeqListTest, DeletingARangeRenumbersEverySeriesItLeaves) {
  for (int i = 0; i < 3; ++i) {
    AddSeq(u"f");
    AddSeq(u"t");
  }
  // Leaves t f t: each series starts again at 1, and the second t gets 2.
  Data.DeleteItems(0, 3); // f t f
  EXPECT_EQ(Counters(), "1 1 2 ");
}

TEST_F(QXSeqListTest, TheThirdUpperRomanCounterInParentheses) {
  for (int i = 0; i < 3; ++i)
    AddSeq(u"s", false, 1, qxseqUpperRoman, u"(%s)");
  EXPECT_EQ(Seq(2).DisplayText(), u"(III)");
}

TEST_F(QXSeqListTest, CopiesAndMovedItemsAreNumberedWhereTheyLand) {
  AddSeq(u"s");
  TCustomQXData Other{&Sheet};
  AddSeq(u"s");
  Other.AppendFrom(Data);
  Other.AppendFrom(Data);
  EXPECT_EQ(Other.SeqList().Count(), 4);
  EXPECT_EQ(dynamic_cast<const TQXSeqItemInfo&>(Other.GetItem(3)).Counter, 4);
  // Unlike AppendFrom this moves the items, leaving Data's list empty; they become 5 and 6 in
  // Other.
  Other.DrainFrom(Data);
  EXPECT_EQ(Data.SeqList().Count(), 0);
  EXPECT_EQ(dynamic_cast<const TQXSeqItemInfo&>(Other.GetItem(5)).Counter, 6);
}

TEST_F(QXSeqListTest, NotesAreSeriesOfTheirOwnWithDocumentsOfTheirOwn) {
  AddSeq(u"s");
  Data.AddItem(u"", std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false));
  Data.AddItem(u"", std::make_unique<TQXEndnoteItemInfo>(qxseqLowerRoman, 0, 1, false));
  Data.AddItem(u"", std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false));
  // The sequence item, the first footnote and the endnote each begin a series; only the second
  // footnote gets 2.
  EXPECT_EQ(Counters(), "1 1 1 2 ");
  auto& Note = dynamic_cast<TQXFootnoteItemInfo&>(Data.GetItem(3));
  ASSERT_NE(Note.FDocument, nullptr);
  EXPECT_EQ(Note.FDocument->GetParentData(), &Data);
  EXPECT_EQ(Note.FDocument->GetQXStyle(), &Sheet);
  // A reference inside the note shows its number.
  Note.FDocument->AddItem(u"", std::make_unique<TQXNoteReferenceItemInfo>(0));
  EXPECT_EQ(dynamic_cast<const TQXLabelItemInfo&>(Note.FDocument->GetItem(0)).DisplayText(), u"2");
  EXPECT_EQ(dynamic_cast<const TQXLabelItemInfo&>(Data.GetItem(2)).DisplayText(), u"i");
  // A copied note has its own copy of the document.
  TCustomQXData Copy{&Sheet};
  Copy.AppendFrom(Data);
  auto& Copied = dynamic_cast<TQXFootnoteItemInfo&>(Copy.GetItem(3));
  ASSERT_NE(Copied.FDocument, nullptr);
  EXPECT_NE(Copied.FDocument.get(), Note.FDocument.get());
  EXPECT_EQ(Copied.FDocument->ItemCount(), 1);
  // The copied note's document has the data it now lies in as its parent, not the one it came
  // from.
  EXPECT_EQ(Copied.FDocument->GetParentData(), &Copy);
}

TEST(QXSeqItemTest, ASequenceWithoutANameJoinsTheDefaultSeries) {
  EXPECT_EQ(TQXSeqItemInfo().SeqName, TQXSeqItemInfo::DefaultSeqName);
  EXPECT_EQ(TQXSeqItemInfo(u"", qxseqDecimal, 0, 1, false, u"").SeqName,
            TQXSeqItemInfo::DefaultSeqName);
}

} // namespace
