/*
 * Checks the conversions between text and its other forms: charsets to code pages, UTF-16 to
 * UTF-8, ANSI and little-endian bytes, bytes to hexadecimal digits, and values to text through
 * QXFormat. One table of format cases serves two tests, the second under a locale with a decimal
 * comma, so a result that depends on the locale shows up.
 */
#include <gtest/gtest.h>

#include "base/QXHex.h"
#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXFormat.h"
#include "tests/QXCommaDecimalLocale.h"

using namespace quire;

namespace {

TEST(QXTextEncodingTest, CharsetToCodePage) {
  const std::pair<int, int> Cases[] = {
      {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
      {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
      {204, 1251}, {222, 874},  {238, 1250}, {254, 1252}, {255, 437},  {99, 1252}};
  for (auto [Charset, CodePage] : Cases)
    EXPECT_EQ(CharsetToCodePage(Charset, 0), CodePage) << Charset;
  // Charset 1 takes the code page given as second argument, and SystemCodePage when that is 0.
  EXPECT_EQ(CharsetToCodePage(1, 0), SystemCodePage);
  EXPECT_EQ(CharsetToCodePage(1, 1250), 1250);
}

TEST(QXTextEncodingTest, SymbolCharsetFollowsASingleByteSystemCodePage) {
  // SystemCodePage is global, so the old value is put back at the end.
  int Old = SystemCodePage;
  SystemCodePage = 1251;
  EXPECT_EQ(CharsetToCodePage(2, 0), 1251);
  SystemCodePage = 932;
  EXPECT_EQ(CharsetToCodePage(2, 0), 1252);
  SystemCodePage = Old;
}

TEST(QXTextEncodingTest, WithoutPlatformConverterOnlyAsciiSurvives) {
  // One byte outside ASCII spoils the whole string here, giving one ? per byte, whereas
  // UnicodeToAnsi replaces just the character it cannot write.
  EXPECT_EQ(AnsiToUnicode("ab\xE4", 1252), u"???");
  EXPECT_EQ(AnsiToUnicode("ab", 1252), u"ab");
  EXPECT_EQ(UnicodeToAnsi(u"aä", 1252), "a?");
}

TEST(QXTextEncodingTest, Utf8RoundTripAndInvalidSequences) {
  std::u16string Text = u"a\u00E4\u20AC\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(Text)), Text);
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(LEBytesToUtf16(Utf16ToLEBytes(Text)), Text);
  // The length 3 is needed, as the literal holds a null. The first two bytes make A and the odd
  // last byte is dropped.
  EXPECT_EQ(LEBytesToUtf16(std::string("A\0B", 3)), u"A");
}

TEST(QXHexTest, BytesAndUnitsRoundTripAndRejectBadDigits) {
  EXPECT_EQ(BytesToHex("%0:s."), "25303A732E");
  EXPECT_EQ(Utf16ToHex(u"%0:s."), "00250030003A0073002E");
  EXPECT_EQ(HexToBytes("25303a732E"), "%0:s.");
  EXPECT_EQ(HexToUtf16("00B7"), u"\u00B7");
  EXPECT_FALSE(HexToBytes("ABC"));
  EXPECT_FALSE(HexToBytes("G0"));
  EXPECT_FALSE(HexToUtf16("00B"));
}

struct TFormatCase {
  std::u16string Format;
  std::vector<TQXFormatArg> Args;
  std::u16string Expected;
};

// %f without a precision writes two decimals. -1234567.0625 lies halfway between two results and
// goes to the even digit, .062.
const TFormatCase FormatCases[] = {
    {u"%d.", {int64_t(-5)}, u"-5."},
    {u"%0:s-%0:s", {std::u16string(u"a")}, u"a-a"},
    {u"%1:s%0:s", {std::u16string(u"a"), std::u16string(u"b")}, u"ba"},
    {u"[%4d|%-4d]", {int64_t(7), int64_t(8)}, u"[   7|8   ]"},
    {u"%x %u", {int64_t(255), int64_t(3)}, u"FF 3"},
    {u"%.1f %f", {2.26, 1.0}, u"2.3 1.00"},
    {u"%.3f %d", {-1234567.0625, int64_t(1234567)}, u"-1234567.062 1234567"},
    {u"%f",
     {1e100},
     u"1000000000000000015902891109759918046836080856394528138978132755774783877217038106081346998"
     u"5856815104.00"},
    {u"%.2s", {std::u16string(u"abc")}, u"ab"},
    {u"100%%", {}, u"100%"},
};

TEST(QXFormatTest, Specifiers) {
  for (const TFormatCase& c : FormatCases)
    EXPECT_EQ(QXFormat(c.Format, c.Args), c.Expected) << Utf16ToUtf8(c.Format);
}

TEST(QXFormatTest, NumbersAreWrittenWithAPointUnderAnyLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  if (!Numbers.CLibraryToo())
    GTEST_SKIP() << "no C locale with a decimal comma here";
  for (const TFormatCase& c : FormatCases)
    EXPECT_EQ(QXFormat(c.Format, c.Args), c.Expected) << Utf16ToUtf8(c.Format);
}

TEST(QXFormatTest, MismatchesRaise) {
  // Raised in turn for a wrong argument type, a missing argument, a specifier cut short and an
  // unknown letter.
  EXPECT_THROW(QXFormat(u"%d", {std::u16string(u"x")}), EQuireError);
  EXPECT_THROW(QXFormat(u"%s", {}), EQuireError);
  EXPECT_THROW(QXFormat(u"%", {int64_t(1)}), EQuireError);
  EXPECT_THROW(QXFormat(u"%q", {int64_t(1)}), EQuireError);
}

} // namespace
