/*
 * Decides where a line may break between two UTF-16 code units. The class of every code unit is
 * worked out at compile time from the ranges, small kana and single entries listed here.
 * TQXBreakContext::BreaksBefore turns the last character that is not a space and the coming one
 * into classes, and GetBreakPair looks that pair up in BreakPairs. Spaces reach the decision only
 * as the context's flag, so text has to go through TQXBreakContext::Add first. 8-bit text does not
 * use the tables: once something stands on the line, it breaks at spaces alone.
 */
#include "layout/QXLineBreak.h"

#include <array>

namespace quire {

namespace {

// Row: class before the break; column: class after it. 0 allowed, 1 only across spaces,
// 2 never.
constexpr uint8_t BreakPairs[QXLineBreakClassCount][QXLineBreakClassCount] = {
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1},
    {0, 2, 1, 1, 2, 2, 2, 2, 0, 1, 0, 0, 2, 0, 0, 1, 1, 0, 0, 2, 1},
    {2, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
    {1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {1, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 2, 0, 1, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},
    {1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2, 2, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1},
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},
};

// Characters whose class is not given by a range below.
struct TQXClassOf {
  // One code unit, so a character stored as a surrogate pair cannot be listed; the surrogate
  // ranges below class its halves.
  char16_t Char;
  TQXLineBreakClass Class;
};

// These entries overwrite what the ranges gave: 0xFF08 lies in the range 0xFF00 to 0xFFEF and
// would be ideographic, but ends as qxlbOpen. If a character were listed twice, its later entry
// would win.
constexpr TQXClassOf SingleClasses[] = {
    {u'(', qxlbOpen},
    {u'[', qxlbOpen},
    {u'{', qxlbOpen},
    {0x3008, qxlbOpen},
    {0x300A, qxlbOpen},
    {0x300C, qxlbOpen},
    {0x300E, qxlbOpen},
    {0x3010, qxlbOpen},
    {0xFF08, qxlbOpen},
    {0xFF3B, qxlbOpen},
    {0xFF5B, qxlbOpen},
    {u')', qxlbClose},
    {u']', qxlbClose},
    {u'}', qxlbClose},
    {0x3001, qxlbClose},
    {0x3002, qxlbClose},
    {0xFF0C, qxlbClose},
    {0xFF0E, qxlbClose},
    {0x3009, qxlbClose},
    {0x300B, qxlbClose},
    {0x300D, qxlbClose},
    {0x300F, qxlbClose},
    {0x3011, qxlbClose},
    {0xFF09, qxlbClose},
    {0xFF3D, qxlbClose},
    {0xFF5D, qxlbClose},
    {u'"', qxlbQuotation},
    {u'\'', qxlbQuotation},
    {0x00AB, qxlbQuotation},
    {0x00BB, qxlbQuotation},
    {0x2018, qxlbQuotation},
    {0x2019, qxlbQuotation},
    {0x201C, qxlbQuotation},
    {0x201D, qxlbQuotation},
    {0x00A0, qxlbGlue},
    {0x2060, qxlbGlue},
    {0xFEFF, qxlbGlue},
    {u'$', qxlbGlue},
    {0x202F, qxlbGlue},
    {0x2007, qxlbGlue},
    {0x3005, qxlbNonStarter},
    {0x30FB, qxlbNonStarter},
    {0x2044, qxlbNonStarter},
    {0x309D, qxlbNonStarter},
    {0x309E, qxlbNonStarter},
    {0x30FD, qxlbNonStarter},
    {0x30FE, qxlbNonStarter},
    {u'?', qxlbExclamation},
    {0xFF01, qxlbExclamation},
    {0xFF1F, qxlbExclamation},
    {u'/', qxlbSymbol},
    {u'+', qxlbPrefix},
    {u'\\', qxlbPrefix},
    {0x00A3, qxlbPrefix},
    {0x20AC, qxlbPrefix},
    {0x00A5, qxlbPrefix},
    {u'%', qxlbPostfix},
    {0x00A2, qxlbPostfix},
    {0x2030, qxlbPostfix},
    {0x00B0, qxlbPostfix},
    {u',', qxlbSentencePunctuation},
    {u'.', qxlbSentencePunctuation},
    {u':', qxlbSentencePunctuation},
    {u';', qxlbSentencePunctuation},
    {u'!', qxlbSentencePunctuation},
    {0x3000, qxlbIdeographic},
    {0x30FC, qxlbIdeographic},
    {0x2024, qxlbInseparable},
    {0x2025, qxlbInseparable},
    {0x2026, qxlbInseparable},
    {u'-', qxlbHyphen},
    {0x00AD, qxlbBreakAfter},
    {u'\t', qxlbBreakAfter},
    {0x2010, qxlbBreakAfter},
    {0x2013, qxlbBreakAfter},
    {u'|', qxlbBreakAfter},
    {0x00B4, qxlbBreakBefore},
    {0x2014, qxlbBreakBoth},
    {0x200B, qxlbZeroWidthSpace},
};

// Small kana do not start a line.
constexpr char16_t SmallKana[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,
                                  0x3087, 0x308E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                  0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};

struct TQXClassRange {
  // Both ends belong to the range.
  char16_t First, Last;
  TQXLineBreakClass Class;
};

// Ranges of code units of one class.
constexpr TQXClassRange ClassRanges[] = {{0x2E80, 0x2FFF, qxlbIdeographic},
                                         {0x3040, 0x30FF, qxlbIdeographic},
                                         {0x3100, 0x9FFF, qxlbIdeographic},
                                         {0xAC00, 0xD7A3, qxlbIdeographic},
                                         {0xF900, 0xFAFF, qxlbIdeographic},
                                         {0xFF00, 0xFFEF, qxlbIdeographic},
                                         // High surrogates of the supplementary ideographs.
                                         {0xD840, 0xD87F, qxlbIdeographic},
                                         {0x0300, 0x036F, qxlbCombining},
                                         {0x1AB0, 0x1AFF, qxlbCombining},
                                         {0x1DC0, 0x1DFF, qxlbCombining},
                                         {0x20D0, 0x20FF, qxlbCombining},
                                         {0xFE20, 0xFE2F, qxlbCombining},
                                         // Low surrogates: the second half of a character.
                                         {0xDC00, 0xDFFF, qxlbCombining}};

// Kept apart from ClassRanges because they are applied last, after the single entries.
constexpr TQXClassRange AsciiRanges[] = {
    {u'0', u'9', qxlbNumeric}, {u'a', u'z', qxlbAlphabetic}, {u'A', u'Z', qxlbAlphabetic}};

// Everything is alphabetic but the ranges, the small kana, the single entries and the ASCII
// digits and letters, in that order of precedence from low to high. Built when the program is
// compiled, in about 110,000 steps.
constexpr std::array<TQXLineBreakClass, 0x10000> MakeLineBreakClasses() {
  // The braces set every entry to 0, which is qxlbOpen, so the fill that follows is what makes
  // alphabetic the default.
  std::array<TQXLineBreakClass, 0x10000> Table{};
  Table.fill(qxlbAlphabetic);
  const auto Fill = [&Table](const TQXClassRange& Range) {
    // The counter is wider than char16_t: a 16-bit one would wrap to 0 after 0xFFFF, and a range
    // ending there would never finish.
    for (unsigned c = Range.First; c <= Range.Last; ++c)
      Table[c] = Range.Class;
  };
  // The ranges do not overlap, so their order among themselves does not matter.
  for (const TQXClassRange& Range : ClassRanges)
    Fill(Range);
  // Has to follow the ranges: 0x3041 is first made ideographic by 0x3040 to 0x30FF and becomes a
  // non-starter here. Between two ideographs a line may break, but before a non-starter only
  // across spaces.
  for (char16_t Kana : SmallKana)
    Table[Kana] = qxlbNonStarter;
  // None of these is a small kana, so this step and the one before could change places, but both
  // need the ranges done.
  for (const TQXClassOf& Single : SingleClasses)
    Table[Single.Char] = Single.Class;
  // No single entry is an ASCII digit or letter, so nothing set above is lost. The letters have
  // their class from the fill already; the digits change from alphabetic to numeric.
  for (const TQXClassRange& Range : AsciiRanges)
    Fill(Range);
  return Table;
}

} // namespace

// The header's extern declaration gives this constant external linkage, which constexpr alone
// would not. As it is a compile-time constant of one byte per code unit, 64 KB in all, code
// running during static initialization can already read it.
constexpr std::array<TQXLineBreakClass, 0x10000> LineBreakClasses = MakeLineBreakClasses();

// The class values are the row and column numbers and the cells are the values of TQXBreakPair, so
// reordering either enum means reordering the table too. For example, numeric before postfix gives
// 1: "5%" stays whole, while "5 %" may break.
TQXBreakPair GetBreakPair(TQXLineBreakClass Before, TQXLineBreakClass After) {
  return static_cast<TQXBreakPair>(BreakPairs[Before][After]);
}

// The order of the tests matters: an empty line refuses a break even at the end of the text, and
// the end of the text is settled before a class is looked up for 0.
bool TQXBreakContext::BreaksBefore(char16_t After, bool Unicode) const {
  // Leading spaces set Spaces but leave Before at 0, so no break comes after them either.
  if (Before == 0)
    return false;
  if (After == 0)
    return true;
  if (!Unicode)
    return Spaces;
  // Low surrogates are classed as combining, and that column holds 1 in every other class's row
  // and its own, so a surrogate pair with nothing between its halves is not split.
  const TQXBreakPair Pair = GetBreakPair(GetLineBreakClass(Before), GetLineBreakClass(After));
  // Spaces do not lift qxbpNever: in "( a" the pair is open before alphabetic, so the line cannot
  // break there.
  return Pair == qxbpAllowed || (Pair == qxbpAfterSpaceOnly && Spaces);
}

} // namespace quire
