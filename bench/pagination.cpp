// Paginating the paginated benchmark document at about 2,000 pages on the headless interface,
// against formatting it, per page. Each iteration formats the document once and paginates the
// whole of it twice: first measuring every footnote (as after reading or formatting anew), then
// with the notes' heights kept (as after an edit elsewhere). The counters are the median time
// of each per page and their ratios to formatting.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchStatistics.h"
#include "PaginationBenchDocument.h"
#include "platform/QXHeadlessGraphicInterface.h"

using namespace quire;

namespace {

constexpr int TargetPages = 2000;

struct TPaginationFixture {
  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  bench::TPaginatedDocument Paginated{TargetPages, GI, Canvas.get()};
  TQXPlainFormattedData& Doc = Paginated.Doc;
  TQXFormattedNoteHeights& Notes = Paginated.Notes;
  TQXPagination& Pagination = Paginated.Pagination;
};

double MicrosSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
      .count();
}

// The time of one pagination of the whole column, in microseconds.
double TimedPagination(TQXPagination& Pagination) {
  Pagination.Invalidate();
  const auto Start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(Pagination.CalculatePageCount());
  return MicrosSince(Start);
}

void BM_PaginationAgainstFormatting(benchmark::State& State) {
  TPaginationFixture F;
  std::vector<double> Formats, Measuring, Kept;
  for (auto _ : State) {
    const auto FormatStart = std::chrono::steady_clock::now();
    F.Doc.Format();
    Formats.push_back(MicrosSince(FormatStart));
    F.Notes.Clear();
    Measuring.push_back(TimedPagination(F.Pagination));
    Kept.push_back(TimedPagination(F.Pagination));
    State.SetIterationTime(Kept.back() / 1e6);
  }
  const double Pages = F.Pagination.PageCount();
  const double FormatPerPage = bench::Median(Formats) / Pages;
  const double MeasuringPerPage = bench::Median(Measuring) / Pages;
  const double KeptPerPage = bench::Median(Kept) / Pages;
  State.counters["pages"] = Pages;
  State.counters["format_us_per_page"] = FormatPerPage;
  State.counters["paginate_measuring_notes_us_per_page"] = MeasuringPerPage;
  State.counters["paginate_us_per_page"] = KeptPerPage;
  State.counters["measuring_over_format"] = MeasuringPerPage / FormatPerPage;
  State.counters["paginate_over_format"] = KeptPerPage / FormatPerPage;
}
BENCHMARK(BM_PaginationAgainstFormatting)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
