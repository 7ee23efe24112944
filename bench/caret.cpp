// The caret's cost where it stands: moving it one line down, and Shift+End selecting to the
// end of its line, at the start, the middle and the end of the formatted benchmark document of
// 20,000 and of 2,000,000 characters, on the deterministic interface. Prints the median and
// 99th percentile of each case, and how much larger the largest median is than the smallest.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchStatistics.h"
#include "FormatBenchDocument.h"
#include "editing/QXEditQXData.h"
#include "platform/QXHeadlessGraphicInterface.h"

using namespace quire;

namespace {

// Samples of each case, taken over a span of lines from where the case starts, which the caret
// walks again and again.
constexpr int Samples = 300;
constexpr size_t Span = 50;

struct TFigures {
  double Median, P99;
};

TFigures Figures(const std::vector<double>& Micros) {
  return {bench::Median(Micros), bench::Percentile(Micros, 0.99)};
}

double Timed(const std::function<void()>& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
      .count();
}

class TCaretDocument {
public:
  explicit TCaretDocument(size_t Characters) {
    Sheet.GraphicInterface = GI;
    bench::SetUpSheet(Sheet);
    Doc.FormatCanvas = Canvas.get();
    Doc.AreaWidth = bench::TextWidthPx;
    Doc.AreaHeight = 1000;
    bench::Fill(Doc, Characters);
    Doc.Format();
    for (int d = 0; d < Doc.DrawItems.Count(); ++d)
      if (Doc.DrawItems[d].FromNewLine)
        LineStarts.push_back(d);
  }

  // The caret at the start of the Line-th line, nothing selected.
  void PutCaretOnLine(size_t Line) {
    const int d = LineStarts[std::min(Line, LineStarts.size() - 1)];
    int ItemNo = 0, Offs = 0;
    Doc.DrawItem2Item(d, Doc.GetOffsBeforeDrawItem(d), ItemNo, Offs);
    Doc.SetSelectionBounds(ItemNo, Offs, ItemNo, Offs);
    Doc.DoOnSelection(false);
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXEditQXData Doc{&Sheet};
  std::vector<int> LineStarts;
};

} // namespace

int main() {
  std::vector<double> DownMedians, EndMedians;
  for (const size_t Characters : {size_t{20'000}, size_t{2'000'000}}) {
    TCaretDocument Document(Characters);
    const size_t Lines = Document.LineStarts.size();
    for (const auto& [Where, First] :
         {std::pair{"start", size_t{0}}, std::pair{"middle", Lines / 2},
          std::pair{"end", Lines - Span - 1}}) {
      TQXEditQXData& Doc = Document.Doc;
      std::vector<double> Down, End;
      // One walk over the span first, untimed, so that the first case pays no warming up.
      Document.PutCaretOnLine(First);
      for (size_t i = 0; i < Span; ++i)
        Doc.OnDownPress(false, false);
      for (int i = 0; i < Samples; ++i) {
        if (i % Span == 0)
          Document.PutCaretOnLine(First);
        Down.push_back(Timed([&] { Doc.OnDownPress(false, false); }));
      }
      for (int i = 0; i < Samples; ++i) {
        Document.PutCaretOnLine(First + i % Span);
        End.push_back(Timed([&] {
          Doc.StartShiftMoving();
          Doc.OnEndPress(true, false);
          Doc.EndShiftMoving();
        }));
      }
      const TFigures D = Figures(Down), E = Figures(End);
      DownMedians.push_back(D.Median);
      EndMedians.push_back(E.Median);
      std::printf("%zu characters, %s: line down median %.2f us (99th percentile %.2f), "
                  "shift+end median %.2f us (99th percentile %.2f)\n",
                  Characters, Where, D.Median, D.P99, E.Median, E.P99);
    }
  }
  const auto Spread = [](const std::vector<double>& Medians) {
    return *std::max_element(Medians.begin(), Medians.end()) /
           *std::min_element(Medians.begin(), Medians.end());
  };
  std::printf("largest median / smallest: line down %.2f x, shift+end %.2f x\n",
              Spread(DownMedians), Spread(EndMedians));
  return 0;
}
