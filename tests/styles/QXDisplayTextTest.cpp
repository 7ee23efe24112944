/*
 * Checks how DisplayTextW and DisplayTextA turn stored text into the text to be drawn: hyphens,
 * invisible characters, selection offsets and capitals. Only the capitals test installs a text
 * encoding, and it removes it again at its end.
 */
#include <gtest/gtest.h>

#include "base/QXTextEncoding.h"
#include "platform/QXIconvTextEncoding.h"
#include "styles/QXDisplayText.h"

using namespace quire;

namespace {

TEST(QXDisplayTextTest, HyphensAndInvisibleCharacters) {
  struct TCase {
    std::u16string Text;
    TQXDisplayTextOptions Options;
    std::u16string Expected;
  };
  // A soft hyphen shows as "-" only at the end of a line. RemoveInvisible drops the inner one, but
  // zero-width characters go only when CanRenderZeroWidth is also false.
  const TCase Cases[] = {
      {u"a\u2011b", {}, u"a-b"},
      {u"co\u00ADop\u00AD", {.EndsLine = true}, u"co\u00ADop-"},
      {u"co\u00ADop\u00AD", {.ShowSoftHyphens = true}, u"co\u00ACop\u00AC"},
      {u"co\u00ADop\u00AD", {.EndsLine = true, .RemoveInvisible = true}, u"coop-"},
      {u"a\u200Bb\u2060c", {.RemoveInvisible = true}, u"a\u200Bb\u2060c"},
      {u"a\u200Bb\u2060c", {.RemoveInvisible = true, .CanRenderZeroWidth = false}, u"abc"},
  };
  TFontInfo Style;
  for (const TCase& c : Cases)
    EXPECT_EQ(DisplayTextW(c.Text, Style, c.Options), c.Expected) << Utf16ToUtf8(c.Text);
}

TEST(QXDisplayTextTest, SelectionOffsetsAfterRemovedCharactersMoveBack) {
  TFontInfo Style;
  int SelStart = 2, SelEnd = 5; // before "b" and before "d" in "a\u00ADbc\u00ADd"
  std::u16string Shown =
      DisplayTextW(u"a\u00ADbc\u00ADd", Style, {.RemoveInvisible = true}, &SelStart, &SelEnd);
  EXPECT_EQ(Shown, u"abcd");
  EXPECT_EQ(SelStart, 2);
  EXPECT_EQ(SelEnd, 4);
}

TEST(QXDisplayTextTest, AllCapsInBothStorageForms) {
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  TFontInfo Style;
  Style.StyleEx = {qxfsAllCaps};
  EXPECT_EQ(DisplayTextW(u"año", Style, {}), u"AÑO");
  EXPECT_EQ(DisplayTextW(u"привет", Style, {}), u"ПРИВЕТ");
  // Capitals depend on the code page: E4 becomes C4 in 1252, EF F0 becomes CF D0 in 1251.
  EXPECT_EQ(DisplayTextA("\xE4x", Style, 1252), "\xC4X");
  EXPECT_EQ(DisplayTextA("\xEF\xF0", Style, 1251), "\xCF\xD0");
  Style.StyleEx = {};
  EXPECT_EQ(DisplayTextA("\xE4x", Style, 1252), "\xE4x");
  // The encoding is global, so an early return before this line would leave it to later tests.
  SetTextEncoding(nullptr);
}

} // namespace
