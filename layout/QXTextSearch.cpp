#include "layout/QXTextSearch.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/QXFormattedData.h"

namespace quire {

namespace {

// A run of text items read as one text: where each item's characters start in it.
struct TTextRun {
  std::u16string Text;
  std::vector<int> ItemNos, Starts;

  // The position of the character at Index (Start: the item it lies in) or of the place after
  // the character before Index (the item that character lies in).
  TQXItemPosition Position(int Index, bool Start) const {
    size_t j = 0;
    while (j + 1 < Starts.size() && (Start ? Starts[j + 1] <= Index : Starts[j + 1] < Index))
      ++j;
    return {ItemNos[j], Index - Starts[j] + 1};
  }
};

// Whether item i is text that continues the run before it.
bool Continues(const TCustomQXFormattedData& Doc, int i) {
  const TCustomQXItemInfo& Item = Doc.GetItem(i);
  return !Item.IsParaStart() && !Item.ItemOptions.Contains(qxioBR);
}

bool Readable(const TCustomQXFormattedData& Doc, int i) {
  const TCustomQXItemInfo& Item = Doc.GetItem(i);
  return Item.IsText() && !Doc.IsItemHidden(Item);
}

// The runs of the document, in document order.
std::vector<TTextRun> TextRuns(const TCustomQXFormattedData& Doc) {
  std::vector<TTextRun> Runs;
  bool Open = false;
  for (int i = 0; i < Doc.ItemCount(); ++i) {
    if (!Readable(Doc, i)) {
      Open = false;
      continue;
    }
    if (!Open || !Continues(Doc, i))
      Runs.emplace_back();
    Open = true;
    const std::u16string Text = Doc.GetItemTextW(i);
    if (Text.empty())
      continue;
    TTextRun& Run = Runs.back();
    Run.ItemNos.push_back(i);
    Run.Starts.push_back(static_cast<int>(Run.Text.size()));
    Run.Text += Text;
  }
  std::erase_if(Runs, [](const TTextRun& Run) { return Run.Text.empty(); });
  return Runs;
}

// Each code unit in its simple case folding; surrogates stay, so the length is kept.
std::u16string Folded(std::u16string_view s) {
  std::u16string Result(s);
  for (char16_t& c : Result)
    if (!U16_IS_SURROGATE(c))
      c = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
  return Result;
}

// The occurrences of Text in a run that have delimiters or the run's ends around them when
// whole words are asked for: their start indexes.
std::vector<int> Occurrences(const TCustomQXFormattedData& Doc, const TTextRun& Run,
                             std::u16string_view Text, TQXSearchOptions Options) {
  const bool MatchCase = Options.Contains(qxsoMatchCase);
  const std::u16string Haystack = MatchCase ? Run.Text : Folded(Run.Text);
  const std::u16string Needle = MatchCase ? std::u16string(Text) : Folded(Text);
  // Whether the character at Index (which may lie outside the run) bounds a word.
  const auto Bounds = [&](int64_t Index) {
    return Index < 0 || Index >= static_cast<int64_t>(Run.Text.size()) ||
           Doc.IsWordDelimiter(Run.Text[static_cast<size_t>(Index)]);
  };
  std::vector<int> Found;
  for (size_t At = Haystack.find(Needle); At != std::u16string::npos;
       At = Haystack.find(Needle, At + 1)) {
    const int64_t Start = static_cast<int64_t>(At);
    if (Options.Contains(qxsoWholeWord) &&
        !(Bounds(Start - 1) && Bounds(Start + static_cast<int64_t>(Needle.size()))))
      continue;
    Found.push_back(static_cast<int>(At));
  }
  return Found;
}

} // namespace

std::optional<TQXWordBounds> FindText(const TCustomQXFormattedData& Doc, std::u16string_view Text,
                                      TQXItemPosition From, TQXSearchOptions Options) {
  if (Text.empty())
    return std::nullopt;
  const int Length = static_cast<int>(Text.size());
  const std::vector<TTextRun> Runs = TextRuns(Doc);
  const bool Down = Options.Contains(qxsoDown);
  for (size_t r = 0; r < Runs.size(); ++r) {
    const TTextRun& Run = Runs[Down ? r : Runs.size() - 1 - r];
    std::vector<int> Starts = Occurrences(Doc, Run, Text, Options);
    if (!Down)
      std::reverse(Starts.begin(), Starts.end());
    for (const int At : Starts) {
      const TQXWordBounds Match{Run.Position(At, true), Run.Position(At + Length, false)};
      if (Down ? Match.From >= From : Match.To <= From)
        return Match;
    }
  }
  return std::nullopt;
}

} // namespace quire
