/*
 * Checks a converter between code page bytes and UTF-16, first by calling it directly and then
 * through the engine functions that use it once it is installed. Rows that convert both ways sit
 * in one constant table, read by a plain loop and by a threaded test. One-way cases have their own
 * tests, because decoding refuses bad bytes as a whole while encoding puts in question marks. The
 * engine tests change an engine-wide setting, so their fixture sets it before each test and clears
 * it afterwards.
 */
#include "platform/QXIconvTextEncoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using quire::TQXIconvTextEncoding;

// Bytes and text that decode to each other and encode back to each other.
struct TRoundTrip {
  const char* Name;
  int CodePage;
  // The view takes its length from the literal's terminating zero, so a row cannot hold a zero
  // byte.
  std::string_view Bytes;
  std::u16string_view Text;
};

// Rows for user-defined areas give the first and last code of each area, which also pins its size.
// In 936, AAA1 to AFFE is 6 rows of 94 cells, 0x234 codes, so it ends at U+E233 and the next area
// starts at U+E234. In 950 the trail bytes skip from 7E to A1: 817E is cell 62 of its row, U+EEB8
// + 0x3E = U+EEF6, and 81A1 follows at U+EEF7.
constexpr TRoundTrip RoundTrips[] = {
    {"Cyrillic", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
    {"Japanese", 932, "\x93\xFA\x96\x7B\x8C\xEA", u"日本語"},
    {"half-width katakana", 932, "\xB6\xC0\xB6\xC5", u"ｶﾀｶﾅ"},
    {"1252 gaps inside a run", 1252, "a\x81\x8D\x8F\x90\x9Dz", u"a\u0081\u008D\u008F\u0090\u009Dz"},
    {"1252 beyond Latin-1", 1252, "\x80\x85\x9F", u"€…Ÿ"},
    {"1253 private-use gaps", 1253, "\xAA\xD2\xFF", u"\uF8F9\uF8FA\uF8FB"},
    {"874 gaps", 874, "\x81\xDB\xFF", u"\u0081\uF8C1\uF8C8"},
    {"932 single-byte gaps around a character", 932, "\x80\x93\xFA\xA0\xFD\xFE\xFF",
     u"\u0080日\uF8F0\uF8F1\uF8F2\uF8F3"},
    // The decoder holds a letter back for a following point; a gap must not overtake it.
    {"936 single-byte gap after the euro", 936, "\x80\xFF", u"€\uF8F5"},
    {"936 user-defined areas", 936, "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40\xA7\xA0",
     u"\uE000\uE233\uE234\uE4C5\uE4C6\uE765"},
    {"936 unassigned cells", 936, "\xA2\xAB\xFE\x50\xFE\xA0\xD7\xFE", u"\uE766\uE815\uE864\uE814"},
    {"936 gaps between characters", 936, "\xC4\xE3\xAA\xA1\xBA\xC3\xFF", u"你\uE000好\uF8F5"},
    {"949 single-byte gaps", 949, "\x80\xFF", u"\u0080\uF8F7"},
    {"949 user-defined rows", 949, "\xC9\xA1\xC9\xFE\xFE\xA1\xFE\xFE", u"\uE000\uE05D\uE05E\uE0BB"},
    {"949 Hangul around a gap", 949, "\xC7\xD1\xFF\xB1\xDB", u"한\uF8F7글"},
    {"950 single-byte gaps", 950, "\x80\xFF", u"\u0080\uF8F8"},
    {"950 user-defined areas", 950, "\xFA\x40\xFE\xFE\x8E\x40\xA0\xFE\x81\x40\x8D\xFE",
     u"\uE000\uE310\uE311\uEEB7\uEEB8\uF6B0"},
    {"950 user-defined trail ranges", 950, "\x81\x7E\x81\xA1", u"\uEEF6\uEEF7"},
    {"1361 C1 bytes", 1361, "a\x80\x83", u"a\u0080\u0083"},
    {"1255 letter before a gap", 1255, "\xE0\xD9", u"\u05D0\uF88D"},
    {"1255 letter and point precomposed", 1255, "\xF9\xD1", u"\uFB2A"},
    {"1258 letter and tone mark precomposed", 1258, "a\xF2", u"ạ"},
    {"Mac Roman", 10000, "caf\x8E \xA5", u"café •"},
    {"Mac Cyrillic", 10007, "\x8F\xF0\xE8", u"При"},
    {"OEM 437 box drawing", 437, "\xC9\xCD\xBB\xBA\xC8\xBC\xB0\xDB", u"╔═╗║╚╝░█"},
    {"ISO-8859-5", 28595, "\xBF\xE0\xD8", u"При"},
    {"ASCII", 20127, "plain", u"plain"},
    {"UTF-8 beyond the BMP", 65001, "\xF0\x90\x90\xA8", u"\U00010428"},
    {"empty", 1252, "", u""},
};

TEST(QXIconvTextEncodingTest, DecodesAndEncodesBack) {
  TQXIconvTextEncoding Encoding;
  for (const TRoundTrip& Case : RoundTrips) {
    SCOPED_TRACE(Case.Name);
    // A nullopt equals no text, so a refused conversion fails even in the row whose text is empty.
    EXPECT_EQ(Encoding.Decode(Case.CodePage, Case.Bytes), Case.Text);
    EXPECT_EQ(Encoding.Encode(Case.CodePage, Case.Text), Case.Bytes);
  }
}

// Johab's fill code and its lone final consonants decode as compatibility jamo, which encode
// back in their usual codes.
TEST(QXIconvTextEncodingTest, JohabFillCodesDecodeAsCompatibilityJamo) {
  TQXIconvTextEncoding Encoding;
  // Each code is a set top bit and three 5-bit fields for initial, vowel and final. 0x8442 splits
  // into 1, 2, 2: initial and vowel are fill, and the final is U+3131.
  EXPECT_EQ(Encoding.Decode(1361, "\x88\x61\x84\x41\x84\x42\x84\x5D"), u"가\u3164\u3131\u314E");
}

// One bad sequence fails the whole call: the valid "a" before a cut-off lead byte is not returned.
// FD alone decodes in 932, but after the lead byte 81 it is read as a trail byte and refused.
TEST(QXIconvTextEncodingTest, RejectsBytesThatAreNotTextInTheCodePage) {
  const struct {
    const char* Name;
    int CodePage;
    std::string_view Bytes;
  } Cases[] = {
      {"932 lead byte with a bad trail byte", 932, "\x81\x20"},
      {"932 lead byte cut off", 932, "a\x93"},
      // A gap byte counts only where a character starts.
      {"932 gap byte as a trail byte", 932, "\x81\xFD"},
      {"936 lead byte with a bad trail byte", 936, "\x81\x20"},
      {"949 user-defined lead byte with a trail outside its row", 949, "\xC9\x41"},
      {"950 gap byte as a trail byte", 950, "\xA4\xFF"},
      {"bad UTF-8", 65001, "\xC3\x28"},
  };
  TQXIconvTextEncoding Encoding;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Encoding.Decode(Case.CodePage, Case.Bytes), std::nullopt);
  }
}

// Even plain ASCII is refused here, so an unknown page cannot pass for a successful conversion.
TEST(QXIconvTextEncodingTest, UnknownCodePagesConvertNothing) {
  TQXIconvTextEncoding Encoding;
  for (int CodePage : {12345, 28602, 0, -1}) {
    SCOPED_TRACE(CodePage);
    EXPECT_EQ(Encoding.Decode(CodePage, "a"), std::nullopt);
    EXPECT_EQ(Encoding.Encode(CodePage, u"a"), std::nullopt);
  }
}

TEST(QXIconvTextEncodingTest, WritesMissingCharactersAsQuestionMarks) {
  const struct {
    const char* Name;
    int CodePage;
    std::u16string_view Text;
    std::string_view Bytes;
  } Cases[] = {
      {"CJK in 1252", 1252, u"a日b", "a?b"},
      {"surrogate pair in 1252", 1252, u"a\U0001F600b", "a?b"},
      {"lone surrogates", 1252, u"\xD800x\xDC00y\xD800", "?x?y?"},
      {"lone surrogate in UTF-8", 65001, u"a\xDC00", "a?"},
      {"Latin in 1251", 1251, u"éд", "?\xE4"},
      {"euro in 932", 932, u"€日", "?\x93\xFA"},
  };
  TQXIconvTextEncoding Encoding;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Encoding.Encode(Case.CodePage, Case.Text), Case.Bytes);
  }
}

// The test process runs in the C locale, where towupper leaves all but ASCII alone.
TEST(QXIconvTextEncodingTest, UpperCasesAllScripts) {
  // Mapping is one character to one, so ß stays instead of growing to SS. Deseret needs the pair
  // read as a whole: D801 DC28 becomes D801 DC00, where only the second unit changes.
  const struct {
    const char* Name;
    std::u16string_view Text;
    std::u16string_view Upper;
  } Cases[] = {
      {"Latin", u"straße école", u"STRAßE ÉCOLE"},
      {"Cyrillic", u"привет", u"ПРИВЕТ"},
      {"Greek", u"αβγ άς", u"ΑΒΓ ΆΣ"},
      {"Deseret, beyond the BMP", u"\U00010428x", u"\U00010400X"},
      {"lone surrogate", u"a\xD801", u"A\xD801"},
  };
  TQXIconvTextEncoding Encoding;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Encoding.UpperCase(Case.Text), Case.Upper);
  }
}

TEST(QXIconvTextEncodingTest, ThreadsShareTheConverters) {
  TQXIconvTextEncoding Encoding;
  // Declared after Encoding so that it is destroyed first: jthread joins in its destructor, and
  // the threads hold references to Encoding. The table rows they also refer to are static.
  std::vector<std::jthread> Threads;
  for (const TRoundTrip& Case : RoundTrips)
    Threads.emplace_back([&Encoding, &Case] {
      for (int i = 0; i < 200; ++i) {
        // The row name is streamed because SCOPED_TRACE covers only the thread that sets it.
        // Several rows share a code page, so threads use the same page at once.
        EXPECT_EQ(Encoding.Decode(Case.CodePage, Case.Bytes), Case.Text) << Case.Name;
        EXPECT_EQ(Encoding.Encode(Case.CodePage, Case.Text), Case.Bytes) << Case.Name;
      }
    });
}

class QXInstalledEncodingTest : public testing::Test {
protected:
  void SetUp() override { quire::SetTextEncoding(std::make_shared<TQXIconvTextEncoding>()); }
  // Runs after failed expectations too, so the installed converter does not leak into later tests.
  void TearDown() override { quire::SetTextEncoding(nullptr); }
};

// The last case shows what a refusal would cost: if FF failed in 936, the whole run would fall
// back to 1252 and 你 would come out as Äã.
TEST_F(QXInstalledEncodingTest, EngineConvertsThroughIt) {
  EXPECT_EQ(quire::AnsiToUnicode("\xCF\xF0\xE8", 1251), u"При");
  EXPECT_EQ(quire::UnicodeToAnsi(u"日本語", 932), "\x93\xFA\x96\x7B\x8C\xEA");
  EXPECT_EQ(quire::UpperCaseAnsi("\xEF\xF0\xE8", 1251), "\xCF\xD0\xC8");
  // Not 932 text, so the engine falls back to the system code page 1252, gap byte included.
  EXPECT_EQ(quire::AnsiToUnicode("\x81\x20", 932), u"\u0081 ");
  // A stray byte that Windows decodes keeps the rest of the run in its code page.
  EXPECT_EQ(quire::AnsiToUnicode("\xC4\xE3\xFF", 936), u"你\uF8F5");
}

// The storage bytes of converted text equal those of its UTF-16, on the ASCII path and off it.
TEST_F(QXInstalledEncodingTest, AnsiToLEBytesStoresTheConvertedText) {
  // Only agreement between the two routes is checked, so the page 37 row holds whether or not the
  // converter knows that page.
  for (const auto& [Bytes, CodePage] : {std::pair<std::string, int>{"plain", 1252},
                                        {"\xCF\xF0\xE8 ok", 1251},
                                        {"\x93\xFA\x96\x7B", 932},
                                        {"", 1252},
                                        {"ebcdic", 37}})
    EXPECT_EQ(quire::AnsiToLEBytes(Bytes, CodePage),
              quire::Utf16ToLEBytes(quire::AnsiToUnicode(Bytes, CodePage)))
        << Bytes;
  // Pins the actual bytes, low byte first, which the comparison above cannot do if both routes err
  // alike. The length 4 is needed because the string would otherwise end at the first zero.
  EXPECT_EQ(quire::AnsiToLEBytes("ab", 1252), std::string("a\0b\0", 4));
}

TEST_F(QXInstalledEncodingTest, ResetRestoresTheAsciiConverter) {
  quire::SetTextEncoding(nullptr);
  // The result has one question mark per byte, and the ASCII z is replaced as well.
  EXPECT_EQ(quire::AnsiToUnicode("\xCFz", 1251), u"??");
}

} // namespace
