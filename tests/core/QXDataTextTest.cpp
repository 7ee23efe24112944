#include <gtest/gtest.h>

#include <vector>

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "platform/QXIconvTextEncoding.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// Text storage through real code pages.
class QXDataTextTest : public ::testing::Test {
protected:
  void SetUp() override { SetTextEncoding(std::make_shared<TQXIconvTextEncoding>()); }
  void TearDown() override { SetTextEncoding(nullptr); }

  // A text style with the given storage and charset; returns its number.
  int AddStyle(bool Unicode, uint8_t Charset) {
    TFontInfo& f = Sheet.TextStyles.Add();
    f.Unicode = Unicode;
    f.Charset = Charset;
    return Sheet.TextStyles.Count() - 1;
  }

  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
};

TEST_F(QXDataTextTest, UnicodeAndEightBitStorage) {
  int Ansi = AddStyle(false, 0);
  Data.AddNL(u"Ab", 0, 0);
  Data.AddNL(u"Ab", Ansi, 0);
  EXPECT_EQ(Data.GetItemTextR(0), std::string("A\0b\0", 4));
  EXPECT_TRUE(Data.GetItemOptions(0).Contains(qxioUnicode));
  EXPECT_EQ(Data.GetItemLength(0), 2);
  EXPECT_EQ(Data.GetItemTextR(1), "Ab");
  EXPECT_FALSE(Data.GetItemOptions(1).Contains(qxioUnicode));
  EXPECT_EQ(Data.GetItemLength(1), 2);
}

TEST_F(QXDataTextTest, CyrillicCharsetReadsThroughCodePage1251) {
  int Cyrillic = AddStyle(false, 204);
  Data.AddNLATag("\xCF\xF0\xE8\xE2\xE5\xF2", Cyrillic, 0, u"");
  EXPECT_EQ(Data.GetItemCodePage(0), 1251);
  EXPECT_EQ(Data.GetItemTextW(0), u"Привет");
  Data.SetItemTextW(0, u"Мир");
  EXPECT_EQ(Data.GetItemTextR(0), "\xCC\xE8\xF0");
  // The 8-bit view of the same text in another code page.
  EXPECT_EQ(Data.GetItemTextExA(0, 1252), "???");
}

TEST_F(QXDataTextTest, JapaneseCharsetInBothStorageForms) {
  int Ansi = AddStyle(false, 128);
  int Wide = AddStyle(true, 128);
  Data.AddNL(u"日本語ｶﾅ", Ansi, 0);
  Data.AddNLATag("\x93\xFA\x96\x7B", Wide, 0, u"");
  EXPECT_EQ(Data.GetItemTextR(0), "\x93\xFA\x96\x7B\x8C\xEA\xB6\xC5");
  EXPECT_EQ(Data.GetItemTextW(0), u"日本語ｶﾅ");
  EXPECT_EQ(Data.GetItemLength(0), 8); // caret positions of 8-bit text are bytes
  EXPECT_EQ(Data.GetItemTextW(1), u"日本");
  EXPECT_EQ(Data.GetItemTextA(1), "\x93\xFA\x96\x7B");
}

TEST_F(QXDataTextTest, SymbolCharsetKeepsByteValues) {
  int Symbol = AddStyle(false, 2);
  Data.AddNLATag("\x41\xB7\xF0", Symbol, 0, u"");
  EXPECT_EQ(Data.GetItemTextW(0), u"\uF041\uF0B7\uF0F0");
  Data.SetItemTextW(0, u"\uF06C");
  EXPECT_EQ(Data.GetItemTextR(0), "\x6C");
  // A Unicode symbol style stores the mapped characters.
  int WideSymbol = AddStyle(true, 2);
  Data.AddNLATag("\xB7", WideSymbol, 0, u"");
  EXPECT_EQ(Data.GetItemTextW(1), u"\uF0B7");
}

TEST_F(QXDataTextTest, UndecodableTextFallsBackToSystemCodePageThenQuestionMarks) {
  int Japanese = AddStyle(false, 128);
  // A lone lead byte is not Shift-JIS; the system code page (1252) decodes it.
  Data.AddNLATag("a\x93", Japanese, 0, u"");
  EXPECT_EQ(Data.GetItemTextW(0), u"a\u201C");
  int OldSystem = SystemCodePage;
  SystemCodePage = 932;
  EXPECT_EQ(Data.GetItemTextW(0), u"??");
  SystemCodePage = OldSystem;
}

TEST_F(QXDataTextTest, DefaultCharsetUsesTheSheetsCodePage) {
  int Default = AddStyle(false, 1);
  Data.AddNLATag("\xE4", Default, 0, u"");
  EXPECT_EQ(Data.GetItemTextW(0), u"ä");
  Sheet.DefCodePage = 1251;
  EXPECT_EQ(Data.GetItemTextW(0), u"д");
  // Non-text items keep 8-bit names in the sheet's code page.
  Data.AddBreak();
  EXPECT_EQ(Data.GetItemCodePage(1), 1251);
}

TEST_F(QXDataTextTest, BadStyleNumbersUseTheSubstituteStyle) {
  Data.AddNL(u"x", 40, 0);
  EXPECT_EQ(Data.GetItemTextW(0), u"x");
  EXPECT_EQ(Data.GetStyleCodePage(40), SystemCodePage);
}

// Runs continuing a line in the same style and storage join; a line break, a paragraph, a
// checkpoint, a tag or another style keeps a run apart.
TEST_F(QXDataTextTest, RunsOfOneStyleJoin) {
  Data.AddNL(u"a", 0, 0);
  Data.AddNL(u"b", 0, -1);
  Data.AddNL(u"c", 1, -1);
  Data.AddNLTag(u"d", 1, -1, u"tagged");
  Data.AddNL(u"e", 1, -1);
  Data.GetItem(4).SetBR(true);
  Data.AddNL(u"f", 1, -1);
  Data.AddNamedCheckpointExTag(u"mark", false, u"");
  Data.AddNL(u"g", 1, -1);
  Data.AddNL(u"h", 1, 0);
  Data.AddNL(u"i", 1, -1);
  Data.MassSimpleConcate(0, Data.ItemCount() - 1);
  std::vector<std::u16string> Runs;
  for (int i = 0; i < Data.ItemCount(); ++i)
    Runs.push_back(Data.GetItemTextW(i));
  EXPECT_EQ(Runs, (std::vector<std::u16string>{u"ab", u"c", u"d", u"ef", u"g", u"hi"}));
  EXPECT_EQ(Data.GetItemCheckpoint(4)->Name, u"mark");
  Data.CheckInvariants();
}

} // namespace
