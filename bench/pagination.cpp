// Paginating a formatted document of about 2,000 pages on the headless interface, against
// formatting it, per page: prose in paragraphs with widow/orphan control, a keep-with-next
// heading before every few of them, some paragraphs that keep their lines together, and a
// footnote on every page. Each iteration formats the document once and paginates it twice:
// first measuring every footnote (as after reading or formatting anew), then with the notes'
// heights kept (as after an edit elsewhere). The counters are the median time of each per page
// and their ratios to formatting.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchStatistics.h"
#include "FormatBenchDocument.h"
#include "core/QXNoteItemInfo.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPagination.h"
#include "platform/QXHeadlessGraphicInterface.h"

using namespace quire;

namespace {

constexpr int TargetPages = 2000;

// Paragraph styles: 0 body (widow/orphan control), 1 heading (keep with next), 2 body kept
// together.
void SetUpParagraphs(TQXStyle& Sheet) {
  Sheet.ParaStyles.Clear();
  Sheet.ParaStyles.Add().Options = {qxpaoWidowOrphanControl};
  Sheet.ParaStyles.Add().Options = {qxpaoKeepWithNext};
  Sheet.ParaStyles.Add().Options = {qxpaoKeepLinesTogether};
}

// A heading, five paragraphs of about 500 characters (the third kept together) and a footnote
// of two lines in the second.
void AddSection(TCustomQXData& Doc, bench::TProse& Prose) {
  Doc.AddNL(Prose.Words(30), 1, 1);
  for (int p = 0; p < 5; ++p) {
    const int Para = p == 2 ? 2 : 0;
    Doc.AddNL(Prose.Words(250), 0, Para);
    Doc.AddNL(Prose.Words(20), 2, -1);
    if (p == 1) {
      auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false);
      Note->FDocument->AddNL(Prose.Words(120), 0, 0);
      Note->ParaNo = -1;
      Doc.AddItem(u"", std::move(Note));
    }
    Doc.AddNL(Prose.Words(230), 0, -1);
  }
}

struct TPaginationFixture {
  TPaginationFixture() {
    Sheet.GraphicInterface = GI;
    bench::SetUpSheet(Sheet);
    SetUpParagraphs(Sheet);
    Doc.FormatCanvas = Canvas.get();
    Doc.LeftMargin = Page.LeftMargin;
    Doc.AreaWidth = Page.LeftMargin + Page.TextWidth();
    Pagination.SetGeometry(Page);
    Pagination.SetColumn(&Doc);
    // Sections for about one page each, from the height of one.
    bench::TProse Prose;
    AddSection(Doc, Prose);
    Doc.Format();
    const int32_t Available = Pagination.Reserves().Available(Page);
    const int Sections = TargetPages * Available / std::max(Doc.DocumentHeight, 1);
    for (int s = 1; s < Sections; ++s)
      AddSection(Doc, Prose);
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Doc{&Sheet};
  TQXPageGeometry Page; // A4 at the page editor's default margins
  TQXFormattedNoteHeights Notes{Sheet, Canvas.get()};
  TQXPagination Pagination{Notes};
};

double MicrosSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
      .count();
}

// The time of one pagination, in microseconds.
double TimedPagination(TQXPagination& Pagination) {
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
