#pragma once

#include <array>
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

// Every code unit's class, worked out when the program is built: break searches ask for one at
// each character.
extern const std::array<TQXLineBreakClass, 0x10000> LineBreakClasses;

inline TQXLineBreakClass GetLineBreakClass(char16_t c) {
  return LineBreakClasses[c];
}
TQXBreakPair GetBreakPair(TQXLineBreakClass Before, TQXLineBreakClass After);

// An inline object breaks like the character that stands for one, a letter.
inline constexpr char16_t ObjectReplacement = 0xFFFC;

inline bool IsBreakSpace(char16_t c) {
  return c == u' ';
}

// Soft hyphens and zero-width spaces: a line holding nothing else would show nothing (or a lone
// hyphen), so no break comes after them at the start of a line.
inline bool ShowsNothingAlone(char16_t c) {
  return c == 0x00AD || c == 0x200B;
}

// What a line break before the next character depends on: the last character before it on the
// line that is not a space, and whether spaces follow that character. Spaces are transparent,
// so text cut into pieces anywhere breaks as it would in one piece.
struct TQXBreakContext {
  char16_t Before = 0; // 0: nothing on the line yet, where no break can be
  bool Spaces = false;

  void Add(char16_t c) {
    if (Before == 0 && ShowsNothingAlone(c))
      return;
    if (IsBreakSpace(c)) {
      Spaces = true;
    } else {
      Before = c;
      Spaces = false;
    }
  }
  // Whether a line may break right before After, which is no space (0: nothing follows on the
  // line, and any character may end it). Unicode text breaks by the pair of classes, 8-bit text
  // only after spaces.
  bool BreaksBefore(char16_t After, bool Unicode) const;
};

} // namespace quire
