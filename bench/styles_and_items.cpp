// Costs of the operations readers call per run of text: find-or-add of a text style in a sheet
// that already holds many styles, and appending multi-line text to a document.

#include <benchmark/benchmark.h>

#include "core/QXData.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

void FillSheet(TQXStyle& Sheet, int Count) {
  for (int i = 0; i < Count; ++i)
    Sheet.TextStyles.AddFont(u"Arial", 8 + i % 20, static_cast<TColor>(i * 2654435761u & 0xFFFFFF),
                             clNone, {});
}

// A style found at the end of the sheet: the worst case of the scan.
void BM_FindSuchStyleEx(benchmark::State& State) {
  TQXStyle Sheet;
  FillSheet(Sheet, static_cast<int>(State.range(0)));
  TFontInfo Wanted = Sheet.TextStyles[Sheet.TextStyles.Count() - 1];
  for (auto _ : State)
    benchmark::DoNotOptimize(
        Sheet.TextStyles.FindSuchStyleEx(0, Wanted, TQXFontInfoProperties::All()));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_FindSuchStyleEx)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_AddTextNL(benchmark::State& State) {
  std::u16string Text;
  for (int i = 0; i < State.range(0); ++i)
    Text += u"A line of ordinary text\twith a tab.\r\n";
  for (auto _ : State) {
    TQXStyle Sheet;
    TCustomQXData Data(&Sheet);
    Data.AddTextNL(Text, 0, 0, 0);
    benchmark::DoNotOptimize(Data.ItemCount());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_AddTextNL)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

} // namespace
