#pragma once

// The document the formatting benchmarks lay out: paragraphs of about 500 characters of
// pseudo-prose in Liberation Serif 12 pt, each with a bold and an italic run, formatted 624
// pixels wide; and typing into it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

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

inline constexpr const char16_t* FontName = u"Liberation Serif";

// Text styles 0 normal, 1 bold, 2 italic, all 12 pt.
inline void SetUpSheet(TQXStyle& Sheet) {
  Sheet.TextStyles.Clear();
  Sheet.TextStyles.AddFont(FontName, 12, 0, clNone, {});
  Sheet.TextStyles.AddFont(FontName, 12, 0, clNone, {fsBold});
  Sheet.TextStyles.AddFont(FontName, 12, 0, clNone, {fsItalic});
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

// The same text as Fill in one paragraph: its items, or all of it as one item.
enum class TParagraphs { Short, OneOfItems, OneItem };

inline void Fill(TCustomQXData& Doc, size_t Characters, TParagraphs Paragraphs) {
  if (Paragraphs == TParagraphs::Short) {
    Fill(Doc, Characters);
    return;
  }
  TCustomQXData Short(Doc.GetQXStyle());
  Fill(Short, Characters);
  std::u16string Whole;
  for (int i = 0; i < Short.ItemCount(); ++i) {
    if (Paragraphs == TParagraphs::OneOfItems)
      Doc.AddNL(Short.GetItemTextW(i), Short.GetItemStyle(i), i == 0 ? 0 : -1);
    else
      Whole += Short.GetItemTextW(i);
  }
  if (Paragraphs == TParagraphs::OneItem)
    Doc.AddNL(Whole, 0, 0);
}

// Keystrokes into a formatted document: one character inserted into the middle item of the
// middle paragraph, and removed again on the next keystroke, each followed by FormatParas.
class TTyping {
public:
  explicit TTyping(TCustomQXFormattedData& Doc)
      : FDoc(Doc), FItemNo((Doc.ItemCount() / 10) * 5 + 2), FOriginal(Doc.GetItemTextW(FItemNo)) {}

  // The microseconds one keystroke takes.
  double Keystroke() {
    std::u16string Text = FOriginal;
    if (FInsert)
      Text.insert(Text.size() / 2, 1, u'x');
    FInsert = !FInsert;
    const auto Start = std::chrono::steady_clock::now();
    FDoc.SetItemTextW(FItemNo, Text);
    const int First = FDoc.GetItem(FItemNo).DrawItemNo;
    FDoc.FormatParas(First, First, 0);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
        .count();
  }

  static double Median(std::vector<double> Micros) {
    std::nth_element(Micros.begin(), Micros.begin() + Micros.size() / 2, Micros.end());
    return Micros[Micros.size() / 2];
  }

private:
  TCustomQXFormattedData& FDoc;
  int FItemNo;
  std::u16string FOriginal;
  bool FInsert = true;
};

} // namespace quire::bench
