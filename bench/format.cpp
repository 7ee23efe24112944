// Formatting costs on the headless interface: a full format of about 2,000,000 characters, as
// paragraphs of 500 characters and as one paragraph (of the same items, or of one item), and of
// the justified document with tabs, lists and floats; and typing at 20,000 and 2,000,000
// characters: keystrokes that keep and that change their paragraph's line count, the median and
// 99th percentile of each.

#include <benchmark/benchmark.h>

#include <string>

#include "FormatBenchDocument.h"
#include "JustifiedBenchDocument.h"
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

void BM_FormatJustified(benchmark::State& State) {
  TFormatFixture F(0);
  bench::SetUpJustifiedSheet(F.Sheet);
  bench::FillJustified(F.Doc, static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    F.Doc.Format();
    benchmark::DoNotOptimize(F.Doc.DocumentHeight);
  }
  State.counters["drawing_items"] = F.Doc.DrawItems.Count();
}
BENCHMARK(BM_FormatJustified)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

// One keystroke per iteration, alternating in pairs between an edit that keeps its paragraph's
// line count and one that changes it; the median and 99th percentile of each kind.
void BM_Typing(benchmark::State& State) {
  TFormatFixture F(static_cast<size_t>(State.range(0)));
  F.Doc.Format();
  bench::TTyping Typing(F.Doc);
  for (auto _ : State)
    State.SetIterationTime(Typing.Keystroke() / 1e6);
  const auto Keeps = Typing.Figures(bench::TLineChange::Keeps);
  const auto Changes = Typing.Figures(bench::TLineChange::Changes);
  State.counters["keeps_median_us"] = Keeps.MedianMicros;
  State.counters["keeps_p99_us"] = Keeps.P99Micros;
  State.counters["changes_median_us"] = Changes.MedianMicros;
  State.counters["changes_p99_us"] = Changes.P99Micros;
  State.SetLabel("line count changed by " + std::to_string(Keeps.ChangedLines) + " of " +
                 std::to_string(Keeps.Keystrokes) + " keeping keystrokes (" +
                 std::to_string(Keeps.Characters) + " typed at a time), by " +
                 std::to_string(Changes.ChangedLines) + " of " +
                 std::to_string(Changes.Keystrokes) + " changing ones (" +
                 std::to_string(Changes.Characters) + " typed at a time)");
}
BENCHMARK(BM_Typing)->Arg(20'000)->Arg(2'000'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
