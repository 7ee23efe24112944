// Formatting costs on the headless interface: a full format of about 2,000,000 characters, and
// typing (one character inserted into a middle paragraph, then FormatParas) at 20,000 and
// 2,000,000 characters, reported as the median per keystroke.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FormatBenchDocument.h"
#include "platform/QXHeadlessGraphicInterface.h"

using namespace quire;

namespace {

struct TFormatFixture {
  explicit TFormatFixture(size_t Characters) {
    Sheet.GraphicInterface = GI;
    bench::SetUpSheet(Sheet);
    Doc.FormatCanvas = Canvas.get();
    Doc.AreaWidth = bench::TextWidthPx;
    bench::Fill(Doc, Characters);
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Doc{&Sheet};
};

void BM_FormatFull(benchmark::State& State) {
  TFormatFixture F(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    F.Doc.Format();
    benchmark::DoNotOptimize(F.Doc.DocumentHeight);
  }
  State.counters["drawing_items"] = F.Doc.DrawItems.Count();
}
BENCHMARK(BM_FormatFull)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

// Alternately inserts and removes one character in the middle item of the middle paragraph.
void BM_Typing(benchmark::State& State) {
  TFormatFixture F(static_cast<size_t>(State.range(0)));
  F.Doc.Format();
  const int ItemNo = (F.Doc.ItemCount() / 10) * 5 + 2;
  const std::u16string Original = F.Doc.GetItemTextW(ItemNo);
  std::vector<double> Micros;
  bool Insert = true;
  for (auto _ : State) {
    std::u16string Text = Original;
    if (Insert)
      Text.insert(Text.size() / 2, 1, u'x');
    const auto Start = std::chrono::steady_clock::now();
    F.Doc.SetItemTextW(ItemNo, Text);
    const int First = F.Doc.GetItem(ItemNo).DrawItemNo;
    F.Doc.FormatParas(First, First, 0);
    Micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
            .count());
    Insert = !Insert;
  }
  std::nth_element(Micros.begin(), Micros.begin() + Micros.size() / 2, Micros.end());
  State.counters["median_us"] = Micros[Micros.size() / 2];
}
BENCHMARK(BM_Typing)->Arg(20'000)->Arg(2'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
