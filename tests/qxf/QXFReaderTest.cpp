/*
 * Reads QXF streams assembled in memory and compares the resulting document with what the records
 * say: items, styles, markers, checkpoints, pictures, background, layout and document parameters.
 * Load replaces the content of Data, while Append and Insert add to it, and Items flattens the
 * document into one string that can be compared at a glance. Options set on Data last until they
 * are changed, so many tests read the same stream again after switching one. A read that fails
 * returns false and may leave the items before the failure in place, and the warnings tell what
 * was converted or dropped.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "base/QXHex.h"
#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXItemRegistry.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXTabItemInfo.h"
#include "platform/QXHeadlessPlatform.h"
#include "qxf/QXFStyleCollections.h"
#include "styles/QXStyle.h"
#include "tests/QXCommaDecimalLocale.h"
#include "tests/qxf/QXFStreamBuilder.h"

using namespace quire;
using namespace qxftest;

namespace {

class QXFReaderTest : public ::testing::Test {
protected:
  // Runs after the members are constructed, and TearDown before they are destroyed, so Sheet and
  // Data must manage without platform services at those moments.
  void SetUp() override { InstallHeadlessPlatform(); }
  void TearDown() override { UninstallPlatformServices(); }

  // The colour read from the stream is thrown away here. Tests that need it call LoadQXFFromBytes
  // themselves.
  bool Load(const std::string& Stream) {
    TColor Color = clNone;
    return Data.LoadQXFFromBytes(Stream, Color, &Background, &Layout);
  }
  // With ParaNo -1 the paragraph numbers of the stream count. Another value replaces them, as in
  // the test that appends into paragraph style 1.
  bool Append(const std::string& Stream, int ParaNo = -1) {
    std::istringstream In(Stream);
    TColor Color = clNone;
    return Data.AppendQXFFromStream(In, ParaNo, Color, nullptr);
  }
  // Index is the position the first new item gets: 1 puts the new items between "first" and
  // "last".
  bool Insert(const std::string& Stream, int Index) {
    std::istringstream In(Stream);
    TColor Color = clNone;
    return Data.InsertQXFFromStream(In, Index, Color, nullptr, nullptr, false);
  }
  // Items as "text|style|para|flags" where flags are P (paragraph start), B (line break) or
  // S (same line).
  std::string Items() const {
    std::string Out;
    for (int i = 0; i < Data.ItemCount(); ++i)
      Out += ItemEntry(i);
    return Out;
  }
  std::string ItemEntry(int i) const {
    const TCustomQXItemInfo& Item = Data.GetItem(i);
    const TQXItemOptions o = Item.ItemOptions;
    // The same-line flag is looked at first, so an item that also had the line break flag would
    // show as S. Each entry ends in a space, which the expected strings must repeat.
    return Utf16ToUtf8(Data.GetItemTextW(i)) + "|" + std::to_string(Item.StyleNo) + "|" +
           std::to_string(Item.ParaNo) + "|" +
           (o.Contains(qxioSameAsPrev) ? "S"
            : o.Contains(qxioBR)       ? "B"
                                       : "P") +
           " ";
  }

  TQXStyle Sheet;
  // Holds the address of Sheet, so it must stay declared after it.
  TCustomQXData Data{&Sheet};
  TQXBackground Background;
  TQXLayoutInfo Layout;
};

TEST_F(QXFReaderTest, OneTextLine) {
  // The header's numbers are the text style or, if negative, the kind of item, then the count of
  // lines that follow, the paragraph style, the item options, the read type and the tag.
  EXPECT_TRUE(Load(Text({Version, "0 1 0 0 0 0", "Hello"})));
  EXPECT_EQ(Items(), "Hello|0|0|P ");
  // The default styles are Unicode: the 8-bit line was converted.
  EXPECT_TRUE(Data.GetItemOptions(0).Contains(qxioUnicode));
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwConvToUnicode});
}

TEST_F(QXFReaderTest, LinesOfARecordAreParagraphsOrContinueUnderMinusOne) {
  EXPECT_TRUE(Load(Text({Version, "0 2 1 0 0 0", "a", "b"})));
  // Under paragraph 1 each of the two lines starts a paragraph of its own.
  EXPECT_EQ(Items(), "a|0|1|P b|0|1|P ");
  EXPECT_TRUE(Append(Text({Version, "0 2 -1 0 0 0", "c", "d"})));
  // Under -1 the lines join the last paragraph instead. They take its style 1 and are marked as
  // standing on the same line.
  EXPECT_EQ(Items(), "a|0|1|P b|0|1|P c|0|1|S d|0|1|S ");
}

TEST_F(QXFReaderTest, OlderVersionsHaveNoItemOptionsAndBareTags) {
  // The -8 line gives version 1.1, whose headers have five fields: the item options are missing,
  // so the fourth number is already the read type.
  EXPECT_TRUE(Load(Text({"-8 1 1", "0 1 0 0 0", "x", "1 1 0 0 \"t\"", "y"})));
  EXPECT_EQ(Items(), "x|0|0|P y|1|0|P ");
  EXPECT_EQ(Data.GetItemTag(0), u"");
  EXPECT_EQ(Data.GetItemTag(1), u"\"t\""); // quotes are not recognised before version 1.3
}

TEST_F(QXFReaderTest, Tags) {
  // A bare 0 means no tag, while a quoted "0" is the text 0. Inside quotes a doubled quote stands
  // for one, and \x01 becomes a carriage return.
  EXPECT_TRUE(Load(Text({Version, "0 1 0 0 0 0", "a", "0 1 0 0 0 \"0\"", "b",
                         "0 1 0 0 0 \"x \"\"y\"\"\"", "c", "0 1 0 0 0 na\x01me", "d"})));
  ASSERT_EQ(Data.ItemCount(), 4);
  EXPECT_EQ(Data.GetItemTag(0), u"");
  EXPECT_EQ(Data.GetItemTag(1), u"0");
  EXPECT_EQ(Data.GetItemTag(2), u"x \"y\"");
  EXPECT_EQ(Data.GetItemTag(3), u"na\rme");
}

TEST_F(QXFReaderTest, HintOfATextRecord) {
  // The hint follows the tag as a further quoted field, with the same doubling of quotes.
  EXPECT_TRUE(Load(Text({Version, "0 1 0 0 0 0 \"see \"\"here\"\"\"", "a"})));
  EXPECT_EQ(Data.GetItem(0).GetHint(), u"see \"here\"");
}

TEST_F(QXFReaderTest, UnknownTextStyles) {
  EXPECT_FALSE(Load(Text({Version, "0 1 0 0 0 0", "kept", "99 1 0 0 0 0", "x"})));
  EXPECT_EQ(Items(), "kept|0|0|P "); // items read before the failure stay
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvUnknownStyles));
  Data.QXFOptions.Include(qxfoConvUnknownStylesToZero);
  // With the option both unknown numbers are mended: text style 99 and paragraph style 7 become 0.
  // This load also removes the "kept" item of the first.
  EXPECT_TRUE(Load(Text({Version, "99 1 7 0 0 0", "x"})));
  EXPECT_EQ(Items(), "x|0|0|P ");
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvUnknownStyles));
}

TEST_F(QXFReaderTest, StylesByQuotedName) {
  EXPECT_TRUE(
      Load(Text({Version, "\"Heading\" 1 \"Centered\" 0 0 0", "a", "\"nope\" 1 0 0 0 0", "b"})));
  // Both names of the first record are found as number 1. "nope" becomes 0 although the option for
  // unknown styles is off: a name that is not found does not fail the read as a number does.
  EXPECT_EQ(Items(), "a|1|1|P b|0|0|P ");
}

TEST_F(QXFReaderTest, EightBitTextIntoSymbolFontsMapsToThePrivateArea) {
  Sheet.TextStyles[1].FontName = u"Wingdings";
  EXPECT_TRUE(Load(Text({Version, "1 1 0 0 0 0", "\x4A"})));
  // The 8-bit code is moved up by 0xF000, so 4A becomes F04A. The font name alone decides this.
  EXPECT_EQ(Data.GetItemTextW(0), u"\uF04A");
}

TEST_F(QXFReaderTest, UnicodeTextInBinaryAndTextForms) {
  // Option 8 with read type 0 means raw UTF-16 lines. The 8-bit record behind them checks that the
  // reader finds its way back to ordinary lines.
  std::string Binary = Text({Version, "0 2 0 8 0 0"}) + Utf16Line(u"Привет") + Utf16Line(u"日本") +
                       Text({"0 1 0 0 0 0", "after"});
  EXPECT_TRUE(Load(Binary));
  EXPECT_EQ(Items(), "Привет|0|0|P 日本|0|0|P after|0|0|P ");
  EXPECT_TRUE(Load(Text({Version, "0 1 0 8 3 0", "480065006C006C006F00"})));
  EXPECT_EQ(Items(), "Hello|0|0|P ");
  // The last load had nothing to convert: the text was UTF-16 and the style is Unicode.
  EXPECT_TRUE(Data.QXFWarnings.Empty());
}

TEST_F(QXFReaderTest, ReadTypeThreeIsHexadecimalUtf16WhateverTheOptionsSay) {
  // The digits 4800 6900 are "Hi" with the low byte first. The first header has no options field,
  // so its 3 stands one place earlier than in the other two.
  const struct {
    const char* Name;
    std::string Stream;
  } Cases[] = {
      {"before version 1.2, without item options", Text({"-8 1 1", "0 1 0 3 0", "48006900"})},
      {"without the Unicode option", Text({Version, "0 1 0 0 3 0", "48006900"})},
      {"with the Unicode option", Text({Version, "0 1 0 8 3 0", "48006900"})},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_TRUE(Load(Case.Stream));
    EXPECT_EQ(Items(), "Hi|0|0|P ");
    EXPECT_TRUE(Data.GetItemOptions(0).Contains(qxioUnicode));
    EXPECT_TRUE(Data.QXFWarnings.Empty());
  }
}

TEST_F(QXFReaderTest, UnicodeTextIntoAnEightBitStyleIsConverted) {
  TFontInfo& Cyrillic = Sheet.TextStyles[0];
  Cyrillic.Unicode = false;
  Cyrillic.Charset = 204;
  // Six Cyrillic letters that the style's charset can hold, then E565, which is U+65E5 and has no
  // place in it, so it comes out as a question mark.
  EXPECT_TRUE(Load(Text({Version, "0 1 0 8 3 0", "1F0440043804320435044204E565"})));
  EXPECT_EQ(Data.GetItemTextR(0), "\xCF\xF0\xE8\xE2\xE5\xF2?");
  EXPECT_FALSE(Data.GetItemOptions(0).Contains(qxioUnicode));
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwConvFromUnicode});
}

TEST_F(QXFReaderTest, StyleRecordsReplaceOrAreIgnored) {
  TQXStyle FileSheet;
  // Drops the six styles a new sheet starts with, so that the block holds "Code" alone.
  FileSheet.TextStyles.Clear();
  FileSheet.TextStyles.AddFont(u"Courier New", 12, clRed, clNone, {fsBold}).StyleName = u"Code";
  std::string Block = BytesToHex(EncodeTextStyles(FileSheet.TextStyles, false));
  // A -9 record carries data of the document, and its last header number says which: 1 for text
  // styles, 2 paragraph styles, 3 layout, 4 list styles, 5 properties, 6 list counters, 7
  // parameters, 8 subdocuments, 9 units.
  std::string Stream = Text({Version, "-9 2 0 0 0 0 1", "", Block, "0 1 0 0 0 0", "x"});

  Data.QXFTextStylesReadMode = qxf_sIgnore;
  EXPECT_TRUE(Load(Stream));
  EXPECT_EQ(Sheet.TextStyles.Count(), 6);

  Data.QXFTextStylesReadMode = qxf_sInsertMerge;
  EXPECT_TRUE(Load(Stream));
  // A load replaces the styles even in the merging mode: one style is left, not seven. Merging
  // shows only when a stream is inserted, as in the next test.
  ASSERT_EQ(Sheet.TextStyles.Count(), 1);
  EXPECT_EQ(Sheet.TextStyles[0].StyleName, u"Code");
  EXPECT_EQ(Sheet.TextStyles[0].FontName, u"Courier New");
}

TEST_F(QXFReaderTest, InsertingMergesStylesAndTranslatesNumbers) {
  TQXStyle FileSheet;
  // A new sheet has the styles 0 to 5, so Red is number 6 in the file.
  TFontInfo& Red = FileSheet.TextStyles.AddFont(u"Arial", 10, clRed, clNone, {});
  Red.StyleName = u"Red";
  std::string Styles = BytesToHex(EncodeTextStyles(FileSheet.TextStyles, false));
  Data.AddNL(u"first", 0, 0);
  Data.AddNL(u"last", 0, 0);
  // The file's style 6 is new here; its style 1 (Heading) exists already.
  EXPECT_TRUE(Insert(
      Text({Version, "-9 2 0 0 0 0 1", "", Styles, "6 1 0 0 0 0", "red", "1 1 0 0 0 0", "head"}),
      1));
  // The file's 6 is translated to the number under which Red was added to Sheet, which happens to
  // be 6 too. "Heading" matched an existing style, so it was not added again and the count is 7.
  EXPECT_EQ(Items(), "first|0|0|P red|6|0|P head|1|0|P last|0|0|P ");
  EXPECT_EQ(Sheet.TextStyles.Count(), 7);
  EXPECT_EQ(Sheet.TextStyles[6].Color, clRed);
  EXPECT_FALSE(Sheet.TextStyles[6].Standard);
}

TEST_F(QXFReaderTest, InsertedDefaultStyleTextKeepsItsParagraphsTextStyle) {
  TQXStyle FileSheet;
  // Makes the file's paragraph style 0 lend its text the style Heading. Sheet's own paragraph
  // style 0 is left as it is, so the two disagree.
  FileSheet.ParaStyles[0].DefStyleNo = 1; // "Heading"
  std::string Texts = BytesToHex(EncodeTextStyles(FileSheet.TextStyles, false));
  std::string Paras = BytesToHex(EncodeParaStyles(FileSheet.ParaStyles, false));
  Data.AddNL(u"first", 0, 0);
  EXPECT_TRUE(Insert(Text({Version, "-9 2 0 0 0 0 1", "", Texts, "-9 2 0 0 0 0 2", "", Paras,
                           "2147483647 1 0 0 0 0", "x"}),
                     1));
  ASSERT_EQ(Data.ItemCount(), 2);
  // The number 2147483647 in the record asks for the paragraph's own text style. The text must
  // look as it did in its file, so the style in effect is 1.
  EXPECT_EQ(Data.GetActualStyle(Data.GetItem(1)), 1);
}

TEST_F(QXFReaderTest, ParagraphNumbersOutsideTheMappingFail) {
  TQXStyle FileSheet;
  std::string Paras = BytesToHex(EncodeParaStyles(FileSheet.ParaStyles, false));
  Data.QXFOptions.Include(qxfoConvUnknownStylesToZero);
  // Once a stream brings its own paragraph styles, its numbers are translated through them. 5 has
  // no counterpart there, and the to-zero option switched on above does not rescue it.
  EXPECT_FALSE(Append(Text({Version, "-9 2 0 0 0 0 2", "", Paras, "0 1 5 0 0 0", "x"})));
}

TEST_F(QXFReaderTest, AppendingInAParagraphStyleKeepsThePageBreakAndClearing) {
  Data.AddNL(u"a", 0, 0);
  // The call's paragraph style 1 replaces the 0 in the header, but the item options beside it must
  // survive that.
  EXPECT_TRUE(Append(Text({Version, "0 1 0 18 0 0", "b"}), 1)); // page break, clear left
  EXPECT_EQ(Items(), "a|0|0|P b|0|1|P ");
  EXPECT_TRUE(Data.GetPageBreaksBeforeItems(1));
  EXPECT_TRUE(Data.GetClearLeft(1));
}

TEST_F(QXFReaderTest, CheckpointsAttachToTheNextItemOrStayTrailing) {
  EXPECT_TRUE(Load(Text(
      {Version, "-2 1 0 0 0 \"tag\" 1 1", "first", "0 1 0 0 0 0", "a", "-2 1 0 0 0 0", "end"})));
  // Checkpoints are not items: "first" hangs on "a", which is item 0. The one read last has no
  // item behind it, so its item number is -1 and GetLastCheckpoint returns it.
  ASSERT_EQ(Data.CPCount(), 2);
  TQXCPInfo* First = Data.GetItemCheckpoint(0);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Name, u"first");
  EXPECT_EQ(First->Tag, u"tag");
  EXPECT_TRUE(First->RaiseEvent);
  EXPECT_TRUE(First->Persistent);
  EXPECT_EQ(Data.GetCheckpointItemNo(Data.GetLastCheckpoint()), -1);
  EXPECT_EQ(Data.GetLastCheckpoint()->Name, u"end");
}

TEST_F(QXFReaderTest, DocumentPropertiesAndParameters) {
  Data.QXFOptions.Include(qxfoLoadDocProperties);
  // The last literal is split before B because B is a hex digit and would be drawn into the \x02
  // escape. In the values, \x01\x02 stands for CR LF.
  EXPECT_TRUE(Load(Text({Version, "-9 2 0 0 0 0 5", "one\x01\x02two", "second", "-9 6 0 0 0 0 7",
                         "Units=2", "PageWidth=148.5", "TitlePage=1",
                         "Author=Ann\x01\x02"
                         "B",
                         "Unknown=3", "no equals sign"})));
  EXPECT_EQ(Data.DocProperties, (std::vector<std::u16string>{u"one\r\ntwo", u"second"}));
  TQXDocParameters Expected;
  Expected.Units = qxuMillimeters;
  Expected.PageWidth = 148.5;
  Expected.TitlePage = true;
  Expected.Author = u"Ann\r\nB";
  // Compares whole records, so the unknown name and the line without an equals sign must have
  // changed nothing else, and not failed the read either.
  EXPECT_EQ(Data.DocParameters, Expected);
}

TEST_F(QXFReaderTest, ParameterLengthsAreDecimalNumbersWithAPointUnderAnyLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  if (!Numbers.CLibraryToo())
    GTEST_SKIP() << "no C locale with a decimal comma here";
  const TQXDocParameters Defaults;
  const struct {
    const char* Value;
    // The text has to be a finite number from its first to its last character. A decimal comma, a
    // leading space, a trailing letter, inf, nan and nothing at all leave the default standing.
    double PageWidth;
  } Cases[] = {
      {"21.5", 21.5},
      {"-0.25", -0.25},
      {"3", 3},
      {"1.5e1", 15},
      {"21,5", Defaults.PageWidth},
      {"inf", Defaults.PageWidth},
      {"nan", Defaults.PageWidth},
      {"", Defaults.PageWidth},
      {" 2", Defaults.PageWidth},
      {"2x", Defaults.PageWidth},
  };
  Data.QXFOptions.Include(qxfoLoadDocProperties);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    EXPECT_TRUE(Load(Text({Version, "-9 1 0 0 0 0 7", std::string("PageWidth=") + Case.Value})));
    // The case "21,5" comes right after one that set 15 and still expects the default, so
    // parameters must not carry over from the load before.
    EXPECT_EQ(Data.DocParameters.PageWidth, Case.PageWidth);
  }
}

TEST_F(QXFReaderTest, LayoutBlocks) {
  Data.QXFOptions.Include(qxfoLoadLayout);
  // A zero, the size 41, then 41 bytes: six numbers from the left margin 5 to the text width 600,
  // one byte for the direction, and four more numbers, the first of them for FirstParaAborted.
  std::string Full = Le32(0) + Le32(41) + Le32(5) + Le32(6) + Le32(7) + Le32(8) + Le32(100) +
                     Le32(600) + "\x02" + Le32(1) + Le32(0) + Le32(-1) + Le32(-1);
  EXPECT_TRUE(Load(Text({Version, "-9 2 0 0 0 0 3", "", BytesToHex(Full)})));
  EXPECT_TRUE(Layout.Loaded);
  EXPECT_EQ(Layout.LeftMargin, 5);
  EXPECT_EQ(Layout.MaxTextWidth, 600);
  EXPECT_EQ(Layout.BiDiMode, qxbdRightToLeft);
  EXPECT_TRUE(Layout.FirstParaAborted);

  // The size field agrees with the 20 bytes that follow, so what fails the read is a block too
  // short for the layout's fields.
  std::string Short = Le32(0) + Le32(20) + std::string(20, '\0');
  EXPECT_FALSE(Load(Text({Version, "-9 2 0 0 0 0 3", "", BytesToHex(Short)})));
  // The same in a binary file.
  EXPECT_TRUE(
      Load(Text({Version, "-9 2 0 0 2 0 3", ""}) + Binary(Full) + Text({"0 1 0 0 0 0", "x"})));
  // The text record was found, so the binary block was consumed exactly to its end.
  EXPECT_EQ(Items(), "x|0|0|P ");
}

TEST_F(QXFReaderTest, ListCountersAndMarkers) {
  TQXListInfo& List = Sheet.ListStyles.Add();
  List.Levels.emplace_back().ListType = qxlstDecimal;
  List.Levels.emplace_back().ListType = qxlstDecimal;
  Data.QXFOptions.Include(qxfoLoadLayout);
  // A zero, the count 1, then one entry of 17 bytes: list 0, level 2, a reset byte, start 5 and
  // counter 7.
  std::string Counters =
      Le32(0) + Le32(1) + Le32(0) + Le32(2) + std::string("\x01", 1) + Le32(5) + Le32(7);
  EXPECT_TRUE(
      Load(Text({Version, "-9 2 0 0 0 0 6", "", BytesToHex(Counters), "-11 0 0 0 0 0 3 1 1 0"})));
  ASSERT_TRUE(Data.GetPrevMarkers());
  const TQXMarkerList& Prev = *Data.GetPrevMarkers();
  ASSERT_EQ(Prev.Count(), 1);
  EXPECT_EQ((std::tuple{Prev[0].ListNo, Prev[0].Level, Prev[0].Reset, Prev[0].StartFrom,
                        Prev[0].Counter}),
            (std::tuple{0, 2, true, 5, 7}));
  // The marker's list 3 does not exist: it becomes 0; the marker is not left alone.
  ASSERT_EQ(Data.ItemCount(), 2);
  auto& Marker = dynamic_cast<TQXMarkerItemInfo&>(Data.GetItem(0));
  EXPECT_EQ(Marker.ListNo, 0);
  EXPECT_EQ(Marker.Level, 1);
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvUnknownStyles));
  EXPECT_EQ(Items(), "|-11|0|P |0|0|S ");
  // A count beyond what the block holds fails without allocating it.
  std::string Huge = Le32(0) + Le32(0x7FFFFFFF) + std::string(17, '\0');
  EXPECT_FALSE(Load(Text({Version, "-9 2 0 0 0 0 6", "", BytesToHex(Huge)})));
}

TEST_F(QXFReaderTest, MarkersByNumberAndByNameAreNumberedAsTheyAreRead) {
  TQXListInfo& Numbers = Sheet.ListStyles.Add();
  Numbers.StyleName = u"Numbers";
  Numbers.Levels.emplace_back().ListType = qxlstDecimal;
  Numbers.Levels[0].FormatString = u"%0:s.";
  Sheet.ListStyles.Add().StyleName = u"Bullets";
  Sheet.ListStyles[1].Levels.emplace_back();
  // Markers become the items 0, 2 and 4, each followed by its text. They name their list once by
  // number and twice by quoted name.
  EXPECT_TRUE(Load(Text({Version, "-11 0 0 0 0 0 0 0 1 0", "0 1 -1 0 0 0", "a",
                         "-11 1 0 0 0 0 \"Bullets\" 0 1 0", "nohtmlsize=1", "0 1 -1 0 0 0", "b",
                         "-11 0 0 0 0 0 \"Numbers\" 0 1 0", "0 1 -1 0 0 0", "c"})));
  auto Marker = [&](int i) -> const TQXMarkerItemInfo& {
    return dynamic_cast<const TQXMarkerItemInfo&>(Data.GetItem(i));
  };
  EXPECT_EQ(Marker(2).ListNo, 1);
  EXPECT_TRUE(Marker(2).NoHTMLImageSize);
  EXPECT_EQ(Marker(2).DisplayString, u"\u00B7");
  EXPECT_EQ(Marker(4).ListNo, 0);
  // The bullet between them belongs to another list and does not interrupt the numbering: list 0
  // goes on from 1 to 2.
  EXPECT_EQ(Marker(4).Counter, 2);
  EXPECT_EQ(Marker(4).DisplayString, u"2.");
  EXPECT_EQ(Data.GetMarkers(false)->Count(), 3);
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwConvToUnicode});
}

TEST_F(QXFReaderTest, BinaryListCountersRecord) {
  Sheet.ListStyles.Add().Levels.emplace_back().ListType = qxlstDecimal;
  Sheet.ListStyles[0].Levels.emplace_back().ListType = qxlstDecimal;
  // Level 1 prints the number of its parent before its own, which makes the counter inherited from
  // the earlier part visible.
  Sheet.ListStyles[0].Levels[1].FormatString = u"%0:s.%1:s";
  Data.QXFOptions.Include(qxfoLoadLayout);
  // One entry: list 0, level 0, no reset, start 1 and the counter 4 that the earlier part had
  // reached.
  const std::string Entry = Le32(0) + Le32(0) + std::string(1, '\0') + Le32(1) + Le32(4);
  const std::string Block = Le32(0) + Le32(1) + Entry;
  // The marker read after the earlier part's level-0 marker 4 shows it as its parent.
  EXPECT_TRUE(Load(Text({Version, "-9 2 0 0 2 0 6", ""}) + Binary(Block) +
                   Text({"-11 0 0 0 0 0 0 1 1 0", "0 1 -1 0 0 0", "x"})));
  ASSERT_TRUE(Data.GetPrevMarkers());
  EXPECT_EQ(Data.GetPrevMarkers()->Count(), 1);
  EXPECT_EQ(dynamic_cast<const TQXMarkerItemInfo&>(Data.GetItem(0)).DisplayString, u"4.1");
  // Without qxfoLoadLayout the record is read past.
  Data.QXFOptions.Exclude(qxfoLoadLayout);
  EXPECT_TRUE(Load(Text({Version, "-9 2 0 0 2 0 6", ""}) + Binary(Block)));
  // The markers taken in by the load before are gone too, so an ignored record does not leave old
  // counters in force.
  EXPECT_EQ(Data.GetPrevMarkers(), nullptr);
  // A block shorter than its count, in either framing, fails the read.
  Data.QXFOptions.Include(qxfoLoadLayout);
  // The count says two entries but only one follows. The last check below cuts the block to six
  // bytes, in the middle of the count itself.
  const std::string Truncated = Le32(0) + Le32(2) + Entry;
  EXPECT_FALSE(Load(Text({Version, "-9 2 0 0 2 0 6", ""}) + Binary(Truncated)));
  EXPECT_FALSE(Load(Text({Version, "-9 2 0 0 0 0 6", "", BytesToHex(Truncated)})));
  EXPECT_FALSE(Load(Text({Version, "-9 2 0 0 0 0 6", "", BytesToHex(Block.substr(0, 6))})));
}

// Values outside their range fail the read or are converted to valid ones, each with the
// warning that tells it.
TEST_F(QXFReaderTest, OutOfRangeValuesFailOrAreConvertedWithAWarning) {
  // Size and length are right, so only the leading 7 can make this block fail.
  const std::string Layout7 = BytesToHex(Le32(7) + Le32(41) + std::string(41, '\0'));
  // -1 has a meaning of its own, the same paragraph or no list, so the first wrong paragraph
  // number is -2. The texts are hex UTF-16, 7800 for x, to keep the conversion warning out of the
  // expected sets. Unknown read types fail even with the to-zero option.
  const struct {
    const char* Name;
    std::string Stream;
    bool ToZero; // qxfoConvUnknownStylesToZero
    bool Result;
    const char* Items;
    TQXFWarnings Warnings;
  } Cases[] = {
      {"paragraph -2",
       Text({Version, "0 1 -2 0 3 0", "7800"}),
       false,
       false,
       "",
       {qxfwConvUnknownStyles}},
      {"paragraph -2 to zero",
       Text({Version, "0 1 -2 0 3 0", "7800"}),
       true,
       true,
       "x|0|0|P ",
       {qxfwConvUnknownStyles}},
      {"paragraph -2^31",
       Text({Version, "0 1 -2147483648 0 3 0", "7800"}),
       false,
       false,
       "",
       {qxfwConvUnknownStyles}},
      {"paragraph -2^31 to zero",
       Text({Version, "0 1 -2147483648 0 3 0", "7800"}),
       true,
       true,
       "x|0|0|P ",
       {qxfwConvUnknownStyles}},
      {"marker level 99 beyond the list's three",
       Text({Version, "-11 0 0 0 0 0 0 99 1 0"}),
       false,
       true,
       "|-11|0|P list 0 level 2 |0|0|S ",
       {qxfwConvUnknownStyles}},
      {"marker level -1",
       Text({Version, "-11 0 0 0 0 0 0 -1 1 0"}),
       false,
       true,
       "|-11|0|P list 0 level 0 |0|0|S ",
       {qxfwConvUnknownStyles}},
      {"marker level -2^31",
       Text({Version, "-11 0 0 0 0 0 0 -2147483648 1 0"}),
       false,
       true,
       "|-11|0|P list 0 level 0 |0|0|S ",
       {qxfwConvUnknownStyles}},
      {"marker list -2^31",
       Text({Version, "-11 0 0 0 0 0 -2147483648 1 1 0"}),
       false,
       true,
       "|-11|0|P list 0 level 1 |0|0|S ",
       {qxfwConvUnknownStyles}},
      {"marker list -1 is no list",
       Text({Version, "-11 0 0 0 0 0 -1 0 1 0"}),
       false,
       true,
       "|-11|0|P list -1 level 0 |0|0|S ",
       {}},
      {"marker list by a name not found",
       Text({Version, "-11 0 0 0 0 0 \"none\" 5 1 0"}),
       false,
       true,
       "|-11|0|P list 0 level 2 |0|0|S ",
       {qxfwConvUnknownStyles}},
      {"tab text style -5 drops the tab",
       Text({Version, "-12 0 0 0 0 0 -5", "0 1 0 0 3 0", "7800"}),
       false,
       true,
       "x|0|0|P ",
       {qxfwConvUnknownStyles}},
      {"tab text style -5 to zero",
       Text({Version, "-12 0 0 0 0 0 -5", "0 1 -1 0 3 0", "7800"}),
       true,
       true,
       "|-12|0|P text style 0 x|0|0|S ",
       {qxfwConvUnknownStyles}},
      {"read type 4", Text({Version, "0 1 0 0 4 0", "x"}), true, false, "", {}},
      {"read type -1", Text({Version, "0 1 0 0 -1 0", "x"}), true, false, "", {}},
      {"layout flag 7", Text({Version, "-9 2 0 0 0 0 3", "", Layout7}), true, false, "", {}},
  };
  // One list with the levels 0 to 2: level 99 is brought down to 2, and negative levels up to 0.
  Sheet.ListStyles.Add().Levels.resize(3);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Sets the options anew in each round, so that no case inherits the to-zero option from the
    // one before.
    Data.QXFOptions = TQXFOptions{qxfoLoadLayout};
    Data.QXFOptions.Set(qxfoConvUnknownStylesToZero, Case.ToZero);
    EXPECT_EQ(Load(Case.Stream), Case.Result);
    std::string Described;
    for (int i = 0; i < Data.ItemCount(); ++i) {
      Described += ItemEntry(i);
      // Markers and tabs have numbers that ItemEntry does not show, so they are added right behind
      // the item's own entry.
      if (auto Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Data.GetItem(i)))
        Described += "list " + std::to_string(Marker->ListNo) + " level " +
                     std::to_string(Marker->Level) + " ";
      if (auto Tab = dynamic_cast<const TQXTabItemInfo*>(&Data.GetItem(i)))
        Described += "text style " + std::to_string(Tab->FTextStyleNo) + " ";
    }
    EXPECT_EQ(Described, Case.Items);
    EXPECT_EQ(Data.QXFWarnings, Case.Warnings);
  }
  // Without list styles a list named or numbered is no list.
  Sheet.ListStyles.Clear();
  for (const char* Header : {"-11 0 0 0 0 0 \"none\" 0 1 0", "-11 0 0 0 0 0 0 0 1 0"}) {
    SCOPED_TRACE(Header);
    EXPECT_TRUE(Load(Text({Version, Header})));
    // With a list in the sheet an unknown one became 0. With none there is no 0 to fall back on,
    // so the marker gets -1, still with the warning.
    EXPECT_EQ(dynamic_cast<const TQXMarkerItemInfo&>(Data.GetItem(0)).ListNo, -1);
    EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwConvUnknownStyles});
  }
}

TEST_F(QXFReaderTest, BreakAndUnknownKinds) {
  // The second break adds colour, style and width to the common header, and the first leaves them
  // at their defaults. Kind -500 is unknown, and its count of two lets the reader step over its
  // lines.
  EXPECT_TRUE(Load(Text({Version, "-1 0 0 0 0 0", "-1 0 0 0 0 0 255 2 3", "-500 2 0 0 0 0",
                         "skipped", "lines", "0 1 -1 0 0 0", "after"})));
  EXPECT_EQ(Items(), "|-1|0|P |-1|0|P after|0|0|P ");
  auto& Plain = dynamic_cast<TQXBreakItemInfo&>(Data.GetItem(0));
  EXPECT_EQ(Plain.Color, clNone);
  EXPECT_EQ(Plain.LineWidth, 1);
  auto& Styled = dynamic_cast<TQXBreakItemInfo&>(Data.GetItem(1));
  EXPECT_EQ(Styled.Color, 255u);
  EXPECT_EQ(Styled.Style, qxbs3d);
  EXPECT_EQ(Styled.LineWidth, 3);
}

TEST_F(QXFReaderTest, ItemUnitsAreConverted) {
  // This setting outlives the fixture, so the end of the test puts it back to 0 for the tests that
  // follow.
  StylePixelsPerInch = 96;
  EXPECT_TRUE(Load(Text({Version, "-9 1 0 0 0 0 9", "1", "-1 0 0 0 0 0 0 0 30"})));
  // The width of 30 in the stated units becomes 2 pixels at 96 per inch, as 30 * 96 / 1440 = 2.
  EXPECT_EQ(dynamic_cast<TQXBreakItemInfo&>(Data.GetItem(0)).LineWidth, 2);
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvUnits));
  StylePixelsPerInch = 0;
}

TEST_F(QXFReaderTest, Pictures) {
  // A 3×2 GIF header is enough for the headless decoder.
  std::string Gif = std::string("GIF89a\x03\x00\x02\x00", 10) + std::string(10, '\0');
  EXPECT_TRUE(
      Load(Text({Version, "-3 4 0 0 0 0 1", "pic", "TWICImage", "width=40", BytesToHex(Gif)})));
  ASSERT_EQ(Data.ItemCount(), 1);
  auto& Picture = dynamic_cast<TQXGraphicItemInfo&>(Data.GetItem(0));
  EXPECT_EQ(Data.GetItemTextR(0), "pic");
  EXPECT_EQ(Picture.VAlign, qxvaMiddle);
  // The property width=40 sets only the size at which the item is shown. The picture keeps its own
  // width of 3, and its bytes are stored unchanged.
  EXPECT_EQ(Picture.ImageWidth, 40);
  ASSERT_NE(Picture.Image, nullptr);
  EXPECT_EQ(Picture.Image->Width(), 3);
  EXPECT_EQ(Picture.Image->Data(), Gif);

  // Binary: the last line is length-prefixed.
  EXPECT_TRUE(Load(Text({Version, "-3 3 0 0 2 0", "pic", "TWICImage"}) + Binary(Gif)));
  EXPECT_EQ(dynamic_cast<TQXGraphicItemInfo&>(Data.GetItem(0)).Image->Height(), 2);

  // Damaged bytes become the invalid picture; a metafile keeps its bytes.
  EXPECT_TRUE(Load(Text({Version, "-3 3 0 0 0 0", "bad", "TPngImage", "0102", "-3 3 0 0 0 0", "wmf",
                         "TMetafile", "D7CDC69A"})));
  // Only the PNG raised the warning. The damaged picture does not fail the read: a substitute
  // bitmap takes its place, and the item stays.
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwInvalidPicture});
  EXPECT_EQ(dynamic_cast<TQXGraphicItemInfo&>(Data.GetItem(0)).Image->ClassName(), "TBitmap");
  EXPECT_EQ(dynamic_cast<TQXGraphicItemInfo&>(Data.GetItem(1)).Image->Data(), "\xD7\xCD\xC6\x9A");

  // An unknown class fails the read, or drops the item with the option.
  std::string Unknown =
      Text({Version, "-3 3 0 0 0 0", "x", "TFancy", "00", "0 1 0 0 0 0", "after"});
  // By default an unknown picture class fails the read. With qxfoIgnoreUnknownPicFmt the item and
  // its lines are dropped and "after" is still read.
  EXPECT_FALSE(Load(Unknown));
  Data.QXFOptions.Include(qxfoIgnoreUnknownPicFmt);
  EXPECT_TRUE(Load(Unknown));
  EXPECT_EQ(Items(), "after|0|0|P ");
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwUnknownPicFmt));
}

// Pictures a document holds may take at most 256 MB decoded (or 64 times the file's size):
// headers of 5000 x 5000 pixels take 100 MB each, so the third is past it and becomes the
// invalid picture, as does a background past what is left.
TEST_F(QXFReaderTest, PicturesPastTheDecodedBudgetBecomeTheInvalidPicture) {
  // The bytes 88 13 are 0x1388, or 5000, low byte first. At four bytes a pixel, 5000 x 5000 makes
  // 100,000,000 bytes from a header of ten.
  const std::string Gif =
      BytesToHex(std::string("GIF89a\x88\x13\x88\x13", 10) + std::string(10, '\0'));
  const std::string Picture = Text({"-3 3 0 0 0 0", "pic", "TWICImage", Gif});
  Data.QXFOptions.Include(qxfoLoadBack);
  TColor Color = clNone;
  ASSERT_TRUE(Data.LoadQXFFromBytes(Text({Version}) + Picture + Picture + Picture +
                                        Text({"-7 2 0 0 0 0 2 0", "TWICImage", Gif}),
                                    Color, &Background, nullptr));
  ASSERT_EQ(Data.ItemCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(dynamic_cast<TQXGraphicItemInfo&>(Data.GetItem(i)).Image->Width(), i < 2 ? 5000 : 2)
        << i;
  // The background ends up with no picture at all, whereas the third item got the substitute,
  // which is 2 pixels wide.
  EXPECT_EQ(Background.Picture, nullptr);
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwInvalidPicture});
}

// List styles' pictures draw on the same budget: with two pictures of 100 MB in the items,
// a list level's third one is past it.
TEST_F(QXFReaderTest, ListLevelPicturesCountAgainstTheDecodedBudget) {
  const std::string GifBytes = std::string("GIF89a\x88\x13\x88\x13", 10) + std::string(10, '\0');
  const std::string Picture = Text({"-3 3 0 0 0 0", "pic", "TWICImage", BytesToHex(GifBytes)});
  TQXStyle FileSheet;
  FileSheet.ListStyles.Add().Levels.emplace_back().SetPicture(
      PictureService().Create("TWICImage", GifBytes));
  const std::string Lists = BytesToHex(EncodeListStyles(FileSheet.ListStyles));
  // The order matters: the two items have used up 200 MB before the list styles are read, so the
  // level's picture is the one turned away.
  ASSERT_TRUE(Load(Text({Version}) + Picture + Picture + Text({"-9 2 0 0 0 0 4", "", Lists})));
  ASSERT_EQ(Sheet.ListStyles.Count(), 1);
  EXPECT_EQ(Sheet.ListStyles[0].Levels.at(0).GetPicture()->Width(), 2);
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwInvalidPicture});
}

TEST_F(QXFReaderTest, Background) {
  Data.QXFOptions.Include(qxfoLoadBack);
  // A file header of 14 bytes, then an information header of size 40 with width 4 and height -5. A
  // negative height means rows stored from the top, so the picture's height is 5.
  std::string Bmp = std::string("BM", 2) + std::string(12, '\0') + Le32(40) + Le32(4) + Le32(-5) +
                    std::string(30, '\0');
  TColor Color = clNone;
  // Calls the loader itself because the colour is wanted: the header's last two numbers are the
  // background style, 2 for tiled, and the colour, 65280 or 0x00FF00.
  EXPECT_TRUE(
      Data.LoadQXFFromBytes(Text({Version, "-7 2 0 0 0 0 2 65280", "TBitmap", BytesToHex(Bmp)}),
                            Color, &Background, nullptr));
  EXPECT_EQ(Color, 0x00FF00u);
  EXPECT_EQ(Background.Style, bsTiled);
  ASSERT_NE(Background.Picture, nullptr);
  EXPECT_EQ(Background.Picture->Height(), 5);
  // Unlike a damaged picture in an item, which is replaced, an unreadable background fails the
  // read.
  EXPECT_FALSE(Load(Text({Version, "-7 2 0 0 0 0 2 0", "TBitmap", "0000"})));
}

TEST_F(QXFReaderTest, SubDocuments) {
  TQXStyle HeaderSheet;
  TCustomQXData Header(&HeaderSheet);
  Data.RegisterSubDocument(u"header", &Header);
  Data.QXFOptions.Include(qxfoLoadDocProperties);
  // A subdocument is a complete QXF stream with its own version line, packed into one record of
  // the outer stream.
  std::string Inner = Text({Version, "0 1 0 0 0 0", "In the header"});
  // The header part comes in hex, the footer part in binary. No document is registered as
  // "footer", so its block is read past and the body text behind it is still found.
  EXPECT_TRUE(Load(
      Text({Version, "-9 2 0 0 0 0 8", "header", BytesToHex(Inner), "-9 2 0 0 2 0 8", "footer"}) +
      Binary(Inner) + Text({"0 1 0 0 0 0", "body"})));
  EXPECT_EQ(Items(), "body|0|0|P ");
  ASSERT_EQ(Header.ItemCount(), 1);
  EXPECT_EQ(Header.GetItemTextW(0), u"In the header");
}

TEST_F(QXFReaderTest, BrokenFramingFails) {
  // Each stream has to end in a plain false: an exception would fail the test as well. The line
  // counts of 2147483647 must stop at the end of the stream instead of setting the amount of work
  // or memory.
  const std::string Cases[] = {
      Text({Version, "-9 2 0 0 2 0 3", ""}) + Le32(100) + "short",  // length beyond the end
      Version + std::string("\r\n0 1 0 8 0 0\n") + Utf16Line(u"x"), // CR LF missing before UTF-16
      Text({Version, "0 2147483647 0 0 0 0", "only one"}), // DataCount far beyond the lines
      Text({Version, "0 x 0 0 0 0", "a"}),                 // not a number
      Text({Version, "0 1 0 0 0 \"open", "a"}),            // unclosed quote
      Text({Version, "0 99999999999 0 0 0 0"}),            // number too large
      // UTF-16 lines ending in an odd byte: the stream ends there, before the lines counted
      Text({Version, "0 2147483647 0 8 0 0"}) + Utf16Line(u"x") + "a",
  };
  for (const std::string& Stream : Cases)
    EXPECT_FALSE(Load(Stream)) << Stream;
}

TEST_F(QXFReaderTest, NulBytesEndLines) {
  // The NUL is added as a string with an explicit length, since a plain literal would end in front
  // of it. It closes the line "ab" as CR LF would.
  EXPECT_TRUE(Load(Version + std::string("\r\n0 1 0 0 0 0\r\nab", 17) + std::string("\0", 1)));
  EXPECT_EQ(Items(), "ab|0|0|P ");
}

TEST_F(QXFReaderTest, ProgressOverLongStreams) {
  // 20000 lines of 62 bytes make about 1.2 MB, enough for reports between the first and the last
  // one. More than three calls are expected, so at least two come in between.
  std::string Stream = Text({Version, "0 20000 0 0 0 0"});
  for (int i = 0; i < 20000; ++i)
    Stream += std::string(60, 'x') + "\r\n";
  std::vector<TQXProgressStage> Stages;
  Data.OnProgress = [&](TCustomQXData&, TQXProgressStage Stage, int) { Stages.push_back(Stage); };
  EXPECT_TRUE(Load(Stream));
  ASSERT_GT(Stages.size(), 3u);
  EXPECT_EQ(Stages.front(), qxpgStarting);
  EXPECT_EQ(Stages.back(), qxpgEnding);
}

// An item whose reading fails the way its line says.
class TQXFailingItemInfo : public TQXSimpleRectItemInfo {
public:
  // The number the test's stream gives as the record's kind. It must be registered before the
  // load, or the record would be skipped like other unknown kinds.
  static constexpr int32_t Kind = -260;
  TQXFailingItemInfo() { StyleNo = Kind; }
  // Throws for whatever line it gets, and the line picks the exception. The first two stand for
  // bad data and lack of memory, the other two for mistakes in the engine.
  bool ReadQXFLine(std::string_view Line, TQXFReadContext&) override {
    if (Line == "corrupt")
      throw EQuireError("Invalid QXF format");
    if (Line == "memory")
      throw std::bad_alloc();
    if (Line == "index")
      throw std::out_of_range("index out of range");
    throw std::logic_error("broken invariant");
  }
};

TEST_F(QXFReaderTest, CorruptDataFailsTheReadButEngineFaultsAreLoudInDebugBuilds) {
  RegisterItemClass<TQXFailingItemInfo>(TQXFailingItemInfo::Kind);
  auto Stream = [](const char* Line) { return Text({Version, "-260 1 0 0 0 0", Line}); };
  // Damaged data and failed allocations are ordinary failures: the loader turns both into false in
  // debug and release builds alike.
  EXPECT_FALSE(Load(Stream("corrupt")));
  EXPECT_FALSE(Load(Stream("memory")));
  for (const char* Fault : {"index", "invariant"}) {
    SCOPED_TRACE(Fault);
#ifdef NDEBUG
    EXPECT_FALSE(Load(Stream(Fault)));
#else
    // std::out_of_range derives from std::logic_error, so this one check fits both faults. Debug
    // builds let them through, while builds with NDEBUG report a failed read.
    EXPECT_THROW(Load(Stream(Fault)), std::logic_error);
#endif
  }
}

TEST_F(QXFReaderTest, MissingFile) {
  TColor Color = clNone;
  // A file that cannot be opened is reported by the result, not by an exception.
  EXPECT_FALSE(Data.LoadQXF("/nonexistent/file.qxf", Color, nullptr, nullptr));
}

} // namespace
