#pragma once

// The document the formatting benchmarks lay out: paragraphs of about 500 characters of
// pseudo-prose in Liberation Serif 12 pt, each with a bold and an italic run, formatted 624
// pixels wide; and typing into it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchStatistics.h"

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

// Whether a keystroke keeps the number of lines of the paragraph it edits, or changes it (and
// so moves every following drawing item).
enum class TLineChange { Keeps, Changes };

// Keystrokes into a formatted document, each SetItemTextW then FormatParas, in pairs of a kind:
// characters typed into the middle of a paragraph's middle item, then removed. The pairs
// alternate between an edit that keeps the paragraph's line count (one character, where the
// last line has room) and one that changes it (the fewest characters that make the paragraph a
// line longer). The edits are found near the middle of the document before the first
// keystroke, in Places paragraphs for each kind that the pairs of the kind take in turn, and
// every keystroke counts whether it changed the line count.
class TTyping {
public:
  // Then runs after each partial reformat, timed with it.
  explicit TTyping(TCustomQXFormattedData& Doc, std::function<void()> Then = {}, size_t Places = 1)
      : FDoc(Doc), FThen(std::move(Then)) {
    FEdits[0] = FindEdits(TLineChange::Keeps, Places);
    FEdits[1] = FindEdits(TLineChange::Changes, Places);
  }

  // The microseconds one keystroke takes.
  double Keystroke() {
    const size_t Kind = FStep / 2 % 2;
    const bool Typed = FStep % 2 == 0;
    const TEdit& Edit = FEdits[Kind][FStep / 4 % FEdits[Kind].size()];
    ++FStep;
    std::u16string Text = Edit.Original;
    if (Typed)
      Text.insert(Edit.Position, Edit.Characters, u'x');
    const int LinesBefore = ParagraphLines(Edit.ItemNo);
    const double Micros = Reformat(Edit.ItemNo, Text);
    FMicros[Kind].push_back(Micros);
    FChanged[Kind] += ParagraphLines(Edit.ItemNo) != LinesBefore;
    return Micros;
  }

  struct TFigures {
    double MedianMicros = 0, P99Micros = 0;
    size_t Keystrokes = 0;
    size_t ChangedLines = 0; // keystrokes after which the paragraph had another line count
    size_t Characters = 0;   // typed at most by each keystroke of the pair that types
    size_t Places = 0;       // paragraphs typed into
  };

  TFigures Figures(TLineChange Kind) const {
    const size_t k = static_cast<size_t>(Kind);
    size_t Characters = 0;
    for (const TEdit& Edit : FEdits[k])
      Characters = std::max(Characters, Edit.Characters);
    return {Median(FMicros[k]), Percentile(FMicros[k], 0.99),
            FMicros[k].size(),  FChanged[k],
            Characters,         FEdits[k].size()};
  }

private:
  struct TEdit {
    int ItemNo = 0;
    size_t Position = 0;
    size_t Characters = 0;
    std::u16string Original;
  };

  double Reformat(int ItemNo, const std::u16string& Text) {
    const auto Start = std::chrono::steady_clock::now();
    FDoc.SetItemTextW(ItemNo, Text);
    const int First = FDoc.Item2FirstDrawItem(ItemNo);
    FDoc.FormatParas(First, First, 0);
    if (FThen)
      FThen();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
        .count();
  }

  int ParagraphLines(int ItemNo) const {
    int First = ItemNo;
    while (First > 0 && !FDoc.IsParaStart(First))
      --First;
    int Lines = 0;
    for (int d = FDoc.Item2FirstDrawItem(First);
         d < FDoc.DrawItems.Count() && (Lines == 0 || !FDoc.DrawItems[d].FromNewPara); ++d)
      Lines += FDoc.DrawItems[d].FromNewLine;
    return Lines;
  }

  // The middle text items of the 40 paragraphs nearest the document's middle, nearest first
  // (paragraphs without text have none).
  std::vector<int> Candidates() const {
    std::vector<int> Starts;
    for (int i = 0; i < FDoc.ItemCount(); ++i)
      if (FDoc.IsParaStart(i))
        Starts.push_back(i);
    Starts.push_back(FDoc.ItemCount());
    const int Paragraphs = static_cast<int>(Starts.size()) - 1;
    std::vector<int> Middles;
    for (int Step = 0; Step <= Paragraphs && Middles.size() < 40; ++Step) {
      const int p = Paragraphs / 2 + (Step % 2 == 1 ? (Step + 1) / 2 : -Step / 2);
      if (p < 0 || p >= Paragraphs)
        continue;
      std::vector<int> Texts;
      for (int i = Starts[p]; i < Starts[p + 1]; ++i)
        if (FDoc.GetItem(i).IsText())
          Texts.push_back(i);
      if (!Texts.empty())
        Middles.push_back(Texts[(Texts.size() - 1) / 2]);
    }
    return Middles;
  }

  // Types Characters into the middle of the item and removes them again: whether the line
  // count changed while they stood there.
  bool TryEdit(const TEdit& Edit) {
    std::u16string Text = Edit.Original;
    Text.insert(Edit.Position, Edit.Characters, u'x');
    const int Lines = ParagraphLines(Edit.ItemNo);
    Reformat(Edit.ItemNo, Text);
    const bool Changed = ParagraphLines(Edit.ItemNo) != Lines;
    Reformat(Edit.ItemNo, Edit.Original);
    return Changed;
  }

  // Places edits of the kind in different paragraphs, the fewest characters first.
  std::vector<TEdit> FindEdits(TLineChange Kind, size_t Places) {
    const size_t MostCharacters = Kind == TLineChange::Keeps ? 1 : 200;
    std::vector<int> Items = Candidates();
    std::vector<TEdit> Edits;
    for (size_t Characters = 1; Characters <= MostCharacters; ++Characters)
      for (auto It = Items.begin(); It != Items.end();) {
        const std::u16string Original = FDoc.GetItemTextW(*It);
        const TEdit Edit{*It, Original.size() / 2, Characters, Original};
        if (TryEdit(Edit) != (Kind == TLineChange::Changes)) {
          ++It;
          continue;
        }
        Edits.push_back(Edit);
        if (Edits.size() == Places)
          return Edits;
        It = Items.erase(It);
      }
    if (Edits.empty()) {
      std::fprintf(stderr, "no paragraph for the typing benchmark\n");
      std::abort();
    }
    return Edits;
  }

  TCustomQXFormattedData& FDoc;
  std::function<void()> FThen;
  std::array<std::vector<TEdit>, 2> FEdits;
  std::array<std::vector<double>, 2> FMicros;
  std::array<size_t, 2> FChanged{};
  size_t FStep = 0;
};

} // namespace quire::bench
