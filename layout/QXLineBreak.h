#pragma once

#include <cstdint>
#include <string_view>

namespace quire {

// Line-break classes of UTF-16 code units. A space is not in any class: break searches skip
// spaces and look at the characters around them.
enum TQXLineBreakClass : uint8_t {
  qxlbOpen,
  qxlbClose,
  qxlbQuotation,
  qxlbGlue,
  qxlbNonStarter,
  qxlbExclamation,
  qxlbSymbol,
  qxlbInfix,
  qxlbPrefix,
  qxlbPostfix,
  qxlbNumeric,
  qxlbAlphabetic,
  qxlbSentencePunctuation,
  qxlbIdeographic,
  qxlbInseparable,
  qxlbHyphen,
  qxlbBreakAfter,
  qxlbBreakBefore,
  qxlbBreakBoth,
  qxlbZeroWidthSpace,
  qxlbCombining
};
inline constexpr int QXLineBreakClassCount = 21;

// Whether a line may break between two characters.
enum TQXBreakPair : uint8_t {
  qxbpAllowed,        // always
  qxbpAfterSpaceOnly, // only when spaces separate them
  qxbpNever
};

TQXLineBreakClass GetLineBreakClass(char16_t c);
TQXBreakPair GetBreakPair(TQXLineBreakClass Before, TQXLineBreakClass After);

inline bool IsBreakSpace(char16_t c) {
  return c == u' ';
}

// Whether a break is allowed between Text[i - 1] and Text[i] (0 < i < size), spaces included:
// before a space never, after spaces always, otherwise by the pair of the characters.
bool IsBreakBetween(std::u16string_view Text, size_t i);

} // namespace quire
