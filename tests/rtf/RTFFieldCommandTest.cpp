#include <gtest/gtest.h>

#include "base/QXTextEncoding.h"
#include "rtf/QXRTFFieldCommand.h"
#include "rtf/QXRTFReader.h"

using namespace quire;

namespace {

TEST(RTFFieldCommandTest, TheFirstArgumentIsQuotedTextOrAWord) {
  struct TCase {
    const char16_t* Instruction;
    bool IgnorePrefixes;
    const char16_t* Value;
    size_t Start;
  };
  const TCase Cases[] = {
      {u"HYPERLINK \"http://a/b c\" \\o \"tip\"", false, u"http://a/b c", 11},
      {u"  HYPERLINK   plain.htm \\l x", false, u"plain.htm", 14},
      {u"\\INCLUDEPICTURE \\d \"pic.png\"", true, u"pic.png", 20},
      {u"INCLUDEPICTURE \\d \"pic.png\"", false, u"\\d", 15},
      {u"HYPERLINK \\l \"anchor\"", true, u"anchor", 14},
      {u"SEQ \"unclosed name", false, u"unclosed name", 5},
      {u"PAGE", false, u"", 4},
      {u"", false, u"", 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(Case.Instruction));
    size_t Start = 99, Length = 99;
    EXPECT_EQ(
        TQXRTFReader::GetFieldCommandValueEx(Case.Instruction, Start, Length, Case.IgnorePrefixes),
        Case.Value);
    EXPECT_EQ(Start, Case.Start);
    EXPECT_EQ(Length, std::u16string_view(Case.Value).size());
  }
  EXPECT_EQ(TQXRTFReader::GetFieldCommandValue(u"HYPERLINK \"x y\""), u"x y");
}

TEST(RTFFieldCommandTest, InstructionsSplitIntoKeywordAndArguments) {
  const TQXRTFFieldInstruction Split = SplitFieldInstruction(u"  \\hyperlink \"a\" \\o b ");
  EXPECT_EQ(Split.Keyword, u"HYPERLINK");
  EXPECT_EQ(Split.Arguments, u" \"a\" \\o b");
  EXPECT_EQ(UndoubleBackslashes(u"C:\\\\dir\\\\a.png \\x"), u"C:\\dir\\a.png \\x");
}

TEST(RTFFieldCommandTest, SymbolFieldsGiveTheirCharacterFaceAndSize) {
  const auto Symbol = ParseSymbolField(u" 183 \\f \"Wingdings 2\" \\s 10.5 \\h");
  ASSERT_TRUE(Symbol);
  EXPECT_EQ(Symbol->Code, 183u);
  EXPECT_FALSE(Symbol->Unicode);
  EXPECT_EQ(Symbol->FontName, u"Wingdings 2");
  EXPECT_EQ(Symbol->SizePt, 10.5);
  const auto Unicode = ParseSymbolField(u" 0x2022 \\u");
  ASSERT_TRUE(Unicode);
  EXPECT_EQ(Unicode->Code, 0x2022u);
  EXPECT_TRUE(Unicode->Unicode);
  EXPECT_TRUE(ParseSymbolField(u" 8226")->Unicode);
  EXPECT_FALSE(ParseSymbolField(u" x12"));
  EXPECT_FALSE(ParseSymbolField(u" 70000"));
  EXPECT_FALSE(ParseSymbolField(u""));
  EXPECT_FALSE(ParseSymbolField(u" 65 \\s big")->SizePt);
}

TEST(RTFFieldCommandTest, SequenceFieldsGiveNameKindAndStart) {
  struct TCase {
    const char16_t* Instruction;
    const char16_t* Name;
    TQXRTFSeqType Type;
    bool Reset;
    int32_t Start;
  };
  const TCase Cases[] = {
      {u"SEQ Figure \\* ARABIC", u"Figure", rtf_seqDecimal, false, 0},
      {u"SEQ Figure \\* alphabetic", u"Figure", rtf_seqLowerAlpha, false, 0},
      {u"SEQ Figure \\*ALPHABETIC", u"Figure", rtf_seqUpperAlpha, false, 0},
      {u"SEQ x \\* roman \\r 12", u"x", rtf_seqLowerRoman, true, 12},
      {u"SEQ x \\* Roman", u"x", rtf_seqDecimal, false, 0},
      {u"SEQ x \\r", u"x", rtf_seqDecimal, false, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(Case.Instruction));
    const TQXRTFFieldInstruction Split = SplitFieldInstruction(Case.Instruction);
    const TQXRTFSeqField Seq = ParseSeqField(Case.Instruction, Split.Arguments);
    EXPECT_EQ(Seq.Name, Case.Name);
    EXPECT_EQ(Seq.NumberingType, Case.Type);
    EXPECT_EQ(Seq.Reset, Case.Reset);
    EXPECT_EQ(Seq.StartFrom, Case.Start);
  }
}

} // namespace
