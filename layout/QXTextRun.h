#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/QXGeometry.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXLineBreak.h"

namespace quire {

inline constexpr char16_t SoftHyphen = 0x00AD;
inline constexpr char16_t ZeroWidthSpace = 0x200B;
inline constexpr char16_t WordJoiner = 0x2060;

// The display text of one text item, 8-bit or UTF-16, measured in its realized style. Every
// position is a 0-based character index. UTF-16 widths exclude the invisible characters: soft
// hyphens, and zero-width spaces and word joiners where the platform would give them a width.
class TQXTextRun {
public:
  // Scale: how much larger the canvas measures than the lengths wanted.
  TQXTextRun(TQXGraphicInterface& GI, const TQXFontInfoCacheItem& Font, TQXMeasureScale Scale,
             std::u16string Text);
  TQXTextRun(TQXGraphicInterface& GI, const TQXFontInfoCacheItem& Font, TQXMeasureScale Scale,
             std::string Text);

  bool Unicode() const { return FUnicode; }
  int Length() const { return static_cast<int>(FUnicode ? FTextW.size() : FTextA.size()); }
  char16_t At(int i) const { return FUnicode ? FTextW[i] : static_cast<unsigned char>(FTextA[i]); }
  bool IsSpace(int i) const { return At(i) == u' '; }
  bool IsSoftHyphen(int i) const { return FUnicode && At(i) == SoftHyphen; }
  const std::u16string& TextW() const { return FTextW; }
  int32_t HyphenWidth() const { return FFont.HyphenWidth; }
  // The text extent height of any non-empty piece: the font's height.
  int32_t Height() const { return FFont.TextMetric.Height; }

  // Extent of Count characters from From.
  TSize Measure(int From, int Count) const;
  // Width of the characters when they end a line: a final soft hyphen shows.
  int32_t MeasureAsLineEnd(int From, int Count) const;
  // How many of Count characters from From fit in MaxExtent, by extent calls of the platform
  // (which may give soft hyphens a width) over windows of the run that double while they fit;
  // Width receives their width.
  int FitExtent(int From, int Count, int32_t MaxExtent, int32_t& Width) const;
  // A number of characters a bit more than Width holds, to start a search with (at least 1).
  int CharactersFor(int32_t Width) const;

  // The number of spaces ending Count characters from From.
  int TrailingSpaces(int From, int Count) const;
  // Count characters from From with the spaces right after them: at a line end they hang there,
  // where they do not count, so that no wrapped line starts with spaces.
  int WithSpacesAfter(int From, int Count) const;
  // The code units of the character at i: one, a surrogate pair, or a base with its marks.
  int CharacterLength(int i) const { return std::min(NextBoundary(i + 1), Length()) - i; }
  // The break context takes in Count characters from From.
  void AddTo(TQXBreakContext& Context, int From, int Count) const;

  // Whether i (0 < i < Length) splits a surrogate pair or a character from its combining marks.
  bool InsideCharacter(int i) const;
  // The first character boundary at or after i, and at or before i.
  int NextBoundary(int i) const;
  int PrevBoundary(int i) const;

private:
  TQXGraphicInterface& FGI;
  const TQXFontInfoCacheItem& FFont;
  TQXMeasureScale FScale;
  bool FUnicode;
  std::u16string FTextW;
  std::string FTextA;
  bool FHasInvisible = false; // the text holds a character measurements leave out
  // The text holds zero-width spaces or word joiners and the platform's text output gives them
  // a width (a missing glyph, say): they are left out of every measurement.
  bool FZeroWidthCharsMeasured = false;

  // The prefix extents of the whole text in the canvas's units, measured at the first request
  // when the platform measures additively and the text is UTF-16 without invisible characters
  // and short of the 32-bit limit: FExtents[i] is the extent of the first i characters. Pieces
  // are then measured and fitted from it, each in proportion to its own length. Empty when not.
  mutable std::vector<int32_t> FExtents;
  mutable int32_t FExtentHeight = 0;
  mutable bool FExtentsAsked = false;
  bool HasExtents() const;

  bool IsInvisible(char16_t c) const {
    return c == SoftHyphen || (FZeroWidthCharsMeasured && (c == ZeroWidthSpace || c == WordJoiner));
  }
  // Whether the platform gives zero-width spaces and word joiners a width.
  bool PlatformMeasuresZeroWidths() const;
  bool HasInvisible(std::u16string_view Piece) const;

  int32_t Unscaled(int32_t v) const;
  TSize Unscaled(TSize Size) const;
};

} // namespace quire
