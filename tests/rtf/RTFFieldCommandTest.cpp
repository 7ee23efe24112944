/*
 * Runs the field instruction parsers on literal UTF-16 strings and compares the parts they pull
 * out, with no document or reader object built. The functions taking arguments alone get
 * handwritten text without a keyword, while the sequence test first splits a whole instruction and
 * passes the resulting arguments on. Table-driven cases add their input, converted to UTF-8, to a
 * failure message, so the case at fault can be told from its neighbours. The tests share no state
 * and may run in any order.
 */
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
    // Index in UTF-16 units of the value's first character, past any opening quote: in the first
    // case HYPERLINK fills 0 to 8, the space is 9 and the quote 10, so the value starts at 11.
    size_t Start;
  };
  // With IgnorePrefixes a switch such as \d is stepped over to reach the argument; without it the
  // switch itself is the value. An unclosed quote runs to the end of the text, and an instruction
  // without an argument gives an empty value starting at its end, 4 for PAGE.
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
    // No case expects 99, so a call that leaves either output unset fails.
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
  // The keyword loses its leading blanks and backslash and comes back in capitals; the arguments
  // keep the blank before them but not the trailing one.
  const TQXRTFFieldInstruction Split = SplitFieldInstruction(u"  \\hyperlink \"a\" \\o b ");
  EXPECT_EQ(Split.Keyword, u"HYPERLINK");
  EXPECT_EQ(Split.Arguments, u" \"a\" \\o b");
  // Only pairs collapse: the single backslash of \x stays.
  EXPECT_EQ(UndoubleBackslashes(u"C:\\\\dir\\\\a.png \\x"), u"C:\\dir\\a.png \\x");
}

TEST(RTFFieldCommandTest, ButtonsShowWhatFollowsTheirName) {
  EXPECT_EQ(ButtonFieldText(u" _Toc12  Page 3 "), u"Page 3");
  EXPECT_EQ(ButtonFieldText(u"\"Quoted name\" text"), u"text");
  EXPECT_EQ(ButtonFieldText(u"OnlyAName"), u"");
  EXPECT_EQ(ButtonFieldText(u"  "), u"");
  // A format switch is dropped together with its word, but text after it still counts, as the next
  // line shows with (0.1).
  EXPECT_EQ(ButtonFieldText(u" Go Click \\* MERGEFORMAT "), u"Click");
  EXPECT_EQ(ButtonFieldText(u" MTPlaceRef \\* MERGEFORMAT (0.1)"), u"(0.1)");
  EXPECT_EQ(ButtonFieldText(u"  \\* MERGEFORMAT "), u"");
}

// An equation that puts a phonetic guide over its base shows the base; other equations show
// nothing of their own.
TEST(RTFFieldCommandTest, PhoneticGuidesShowTheirBase) {
  // The base is what follows the comma after the guide's own parentheses. An escaped comma belongs
  // to the text, nested parentheses do not end the guide, and a plain word between \o and its list
  // yields nothing.
  const struct {
    const char16_t* Arguments;
    const char16_t* Shown;
  } Cases[] = {
      {u" \\* jc2 \\* \"Font:MS Mincho\" \\* hps10 \\o\\ad(\\s\\up "
       u"10(\u304d\u3082\u3093),\u9b3c\u9580)",
       u"\u9b3c\u9580"},
      {u"\\o \\ac(\\s\\up 9(guide), base\\, text )", u"base, text"},
      {u"\\o(\\s\\up 9(a(b)c),d", u"d"}, // unclosed: what there is
      {u"\\f(1,2)", u""},
      {u"\\o x(a,b)", u""},
      {u"\\o", u""},
      {u"", u""},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(EquationFieldText(c.Arguments), c.Shown) << Utf16ToUtf8(c.Arguments);
}

TEST(RTFFieldCommandTest, SymbolFieldsGiveTheirCharacterFaceAndSize) {
  const auto Symbol = ParseSymbolField(u" 183 \\f \"Wingdings 2\" \\s 10.5 \\h");
  // The lines below dereference the result, so the test must stop here if there is none.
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
  // 70000 is beyond 65535, the largest 16-bit code, and gives no symbol at all.
  EXPECT_FALSE(ParseSymbolField(u" 70000"));
  EXPECT_FALSE(ParseSymbolField(u""));
  // An unreadable size leaves the symbol valid, just without a size.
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
  // The case of the format word picks small or capital letters, and it may touch the \* switch. \r
  // resets only when a number follows: \r 12 starts from 12, a bare \r changes nothing.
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

// A hyperlink's target takes its location and loses its escapes; a relative one is made
// absolute from the document's folder when asked, the others kept; the hint and the rest of
// the field come apart.
TEST(RTFFieldCommandTest, HyperlinkTargets) {
  struct TCase {
    std::u16string_view Arguments, BasePath;
    bool Absolute;
    std::u16string_view Target, Hint;
  };
  const TCase Cases[] = {
      {uR"( "a.htm" \l "x")", uR"(C:\docs\)", true, uR"(C:\docs\a.htm#x)", u""},
      {uR"( "a.htm" \l "x")", uR"(C:\docs\)", false, u"a.htm#x", u""},
      {uR"( "http://host/p%20q" \o "Go there")", u"/base", true, u"http://host/p q", u"Go there"},
      {uR"( "www.x.org")", u"/base", true, u"www.x.org", u""},
      {uR"( "mailto:a@b")", u"/base", true, u"mailto:a@b", u""},
      {uR"( \l "top")", u"/base", true, u"#top", u""},
      {uR"( "/root.htm")", u"http://site/a/b", true, u"http://site/root.htm", u""},
      {uR"( "sub\\f.doc")", u"/base", true, uR"(/base/sub\f.doc)", u""},
      {uR"( "a%0Db.htm")", u"", true, u"a%0Db.htm", u""},
      {uR"( "%E2%82%AC.htm")", u"", false, u"\u20AC.htm", u""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(Case.Arguments));
    const TQXRTFHyperlinkField Link =
        ParseHyperlinkField(Case.Arguments, Case.BasePath, Case.Absolute);
    EXPECT_EQ(Link.Target, Case.Target);
    EXPECT_EQ(Link.Hint, Case.Hint);
  }
  // The extras start at the first switch after the target and still include the hint.
  EXPECT_EQ(ParseHyperlinkField(uR"( "t" \o "h" \t "_blank")", u"", false).Extras,
            uR"(\o "h" \t "_blank")");
}

} // namespace
