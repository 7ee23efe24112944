// Formatting costs on the headless interface: a full format of about 2,000,000 characters, as
// paragraphs of 500 characters and as one paragraph (of the same items, or of one item), and
// typing (one character inserted into a middle paragraph, then FormatParas) at 20,000 and
// 2,000,000 characters, reported as the median per keystroke.

#include <benchmark/benchmark.h>

#include <vector>

#include "FormatBenchDocument.h"
#include "platform/QXHeadlessGraphicInterface.h"

using namespace quire;

namespace {

struct TFormatFixture {
  explicit TFormatFixture(size_t Characters,
                          bench::TParagraphs Paragraphs = bench::TParagraphs::Short) {
    Sheet.GraphicInterface = GI;
    bench::SetUpSheet(Sheet);
    Doc.FormatCanvas = Canvas.get();
    Doc.AreaWidth = bench::TextWidthPx;
    bench::Fill(Doc, Characters, Paragraphs);
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Doc{&Sheet};
};

// Arguments: the characters, and how they stand in paragraphs (bench::TParagraphs).
void BM_FormatFull(benchmark::State& State) {
  TFormatFixture F(static_cast<size_t>(State.range(0)),
                   static_cast<bench::TParagraphs>(State.range(1)));
  for (auto _ : State) {
    F.Doc.Format();
    benchmark::DoNotOptimize(F.Doc.DocumentHeight);
  }
  State.counters["drawing_items"] = F.Doc.DrawItems.Count();
  static const char* const Labels[] = {"paragraphs of 500 characters", "one paragraph of the items",
                                       "one paragraph of one item"};
  State.SetLabel(Labels[State.range(1)]);
}
BENCHMARK(BM_FormatFull)
    ->ArgNames({"chars", "layout"})
    ->Args({2'000'000, static_cast<int>(bench::TParagraphs::Short)})
    ->Args({2'000'000, static_cast<int>(bench::TParagraphs::OneOfItems)})
    ->Args({2'000'000, static_cast<int>(bench::TParagraphs::OneItem)})
    ->Unit(benchmark::kMillisecond);

void BM_Typing(benchmark::State& State) {
  TFormatFixture F(static_cast<size_t>(State.range(0)));
  F.Doc.Format();
  bench::TTyping Typing(F.Doc);
  std::vector<double> Micros;
  for (auto _ : State)
    Micros.push_back(Typing.Keystroke());
  State.counters["median_us"] = bench::TTyping::Median(Micros);
}
BENCHMARK(BM_Typing)->Arg(20'000)->Arg(2'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
