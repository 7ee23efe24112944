#pragma once

// The document the formatting benchmarks lay out: paragraphs of about 500 characters of
// pseudo-prose in 12 pt, each with a bold and an italic run, formatted 624 pixels wide.

#include <array>
#include <cstdint>
#include <string>

#include "layout/QXPlainFormattedData.h"
#include "styles/QXStyle.h"

namespace quire::bench {

constexpr size_t ParagraphCharacters = 500;
constexpr int32_t TextWidthPx = 624;

// Deterministic words picked by a linear congruential generator.
class TProse {
public:
  std::u16string Words(size_t Characters) {
    static constexpr std::array<const char16_t*, 16> List = {
        u"the",  u"of",   u"and",    u"layout",    u"page",  u"measured", u"text",  u"a",
        u"line", u"with", u"editor", u"paragraph", u"glyph", u"between",  u"every", u"column"};
    std::u16string Text;
    while (Text.size() < Characters) {
      FState = FState * 1103515245u + 12345u;
      Text += List[(FState >> 16) % List.size()];
      Text += (FState >> 8) % 11 == 0 ? u", " : u" ";
    }
    return Text;
  }

private:
  uint32_t FState = 12345;
};

// Text styles 0 normal, 1 bold, 2 italic, all Arial 12 pt.
inline void SetUpSheet(TQXStyle& Sheet) {
  Sheet.TextStyles.Clear();
  Sheet.TextStyles.AddFont(u"Arial", 12, 0, clNone, {});
  Sheet.TextStyles.AddFont(u"Arial", 12, 0, clNone, {fsBold});
  Sheet.TextStyles.AddFont(u"Arial", 12, 0, clNone, {fsItalic});
}

// Paragraphs of about ParagraphCharacters until Characters: normal, bold, normal, italic, normal.
inline void Fill(TCustomQXData& Doc, size_t Characters) {
  TProse Prose;
  for (size_t Total = 0; Total < Characters; Total += ParagraphCharacters) {
    Doc.AddNL(Prose.Words(200), 0, 0);
    Doc.AddNL(Prose.Words(20), 1, -1);
    Doc.AddNL(Prose.Words(150), 0, -1);
    Doc.AddNL(Prose.Words(20), 2, -1);
    Doc.AddNL(Prose.Words(110), 0, -1);
  }
}

} // namespace quire::bench
