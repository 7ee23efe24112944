// Typing into the paginated benchmark document at about 10, 500 and 2,000 pages, on the Qt
// interface: each keystroke is the partial reformat and the repagination, and the figures are
// the median and 99th percentile per keystroke, for keystrokes that keep and that change the
// paragraph's line count, typed in turn into 20 paragraphs near the middle (where a paragraph
// lies on its page decides how many pages a keystroke paginates again). In the same run
// QTextDocument types into the middle paragraph of the same paragraphs, laid out on pages of
// the same text area: QTextCursor::insertText (and deletePreviousChar for the keystroke that
// removes the character again), then the page count, which finishes its relayout, as a program
// showing pages asks for it.

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchStatistics.h"
#include "PaginationBenchDocument.h"
#include "QtBenchDocument.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

using namespace quire;

namespace {

constexpr int Keystrokes = 8000;
constexpr size_t Places = 20;

struct TFigures {
  double Median = 0, P99 = 0;
};

TFigures Figures(const std::vector<double>& Micros) {
  return {bench::Median(Micros), bench::Percentile(Micros, 0.99)};
}

// The same paragraphs in QTextDocument, their text runs in the benchmark's fonts (the notes'
// references have no text), on pages of the column's width and the page's room for text.
void FillQt(QTextDocument& Qt, const bench::TPaginatedDocument& Quire) {
  const TCustomQXData& Doc = Quire.Doc;
  Qt.setDocumentMargin(0);
  Qt.setPageSize(QSizeF(Quire.Page.TextWidth(), Quire.Pagination.Reserves().Available(Quire.Page)));
  const QFont Font = bench::QtFont();
  Qt.setDefaultFont(Font);
  QTextCursor Cursor(&Qt);
  Cursor.beginEditBlock();
  for (int i = 0; i < Doc.ItemCount(); ++i) {
    if (i > 0 && Doc.IsParaStart(i))
      Cursor.insertBlock();
    if (Doc.GetItem(i).IsText())
      Cursor.insertText(QString::fromStdU16String(Doc.GetItemTextW(i)),
                        bench::QtCharFormat(Doc.GetItemStyle(i), Font));
  }
  Cursor.endEditBlock();
}

// Microseconds of Qt laying out the change and counting its pages.
template <typename TEdit>
double QtKeystroke(QTextDocument& Qt, TEdit Edit) {
  const auto Start = std::chrono::steady_clock::now();
  Edit();
  const int Pages = Qt.pageCount();
  const double Micros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count();
  if (Pages <= 0)
    std::abort();
  return Micros;
}

// Keystrokes pairs into the middle of the document's middle paragraph: "x" typed, then removed.
TFigures TypeIntoQt(QTextDocument& Qt, int Keys) {
  const QTextBlock Block = Qt.findBlockByNumber(Qt.blockCount() / 2);
  QTextCursor Cursor(Block);
  Cursor.setPosition(Block.position() + Block.length() / 2);
  std::vector<double> Micros;
  for (int Key = 0; Key < Keys; Key += 2) {
    Micros.push_back(QtKeystroke(Qt, [&] { Cursor.insertText(QStringLiteral("x")); }));
    Micros.push_back(QtKeystroke(Qt, [&] { Cursor.deletePreviousChar(); }));
  }
  return Figures(Micros);
}

struct TSizeFigures {
  int Pages = 0;
  TFigures Keeps, Changes, Qt;
};

TSizeFigures Measure(int TargetPages, TQXCanvas* Canvas) {
  bench::TPaginatedDocument Quire(TargetPages, std::make_shared<TQXQtGraphicInterface>(), Canvas);
  TSizeFigures F;
  F.Pages = Quire.Pagination.PageCount();
  {
    const auto Repaginate = [&Quire] { Quire.Pagination.CalculatePageCount(); };
    // Keystrokes before the measured ones, so that every size is measured warm.
    bench::TTyping WarmUp(Quire.Doc, Repaginate, Places);
    for (int Key = 0; Key < Keystrokes / 4; ++Key)
      WarmUp.Keystroke();
    bench::TTyping Typing(Quire.Doc, Repaginate, Places);
    for (int Key = 0; Key < Keystrokes; ++Key)
      Typing.Keystroke();
    for (const bench::TLineChange Kind : {bench::TLineChange::Keeps, bench::TLineChange::Changes}) {
      const bench::TTyping::TFigures T = Typing.Figures(Kind);
      (Kind == bench::TLineChange::Keeps ? F.Keeps : F.Changes) = {T.MedianMicros, T.P99Micros};
      std::printf("%d pages, quire, %s the line count (%zu paragraphs, up to %zu typed at a "
                  "time): median %.1f us, 99th percentile %.1f us per keystroke; %zu of %zu "
                  "changed it\n",
                  F.Pages, Kind == bench::TLineChange::Keeps ? "keeping" : "changing", T.Places,
                  T.Characters, T.MedianMicros, T.P99Micros, T.ChangedLines, T.Keystrokes);
    }
  }
  QTextDocument Qt;
  FillQt(Qt, Quire);
  const int QtPages = Qt.pageCount();
  // Fewer keystrokes where each takes long.
  const int QtKeys = TargetPages <= 10 ? 400 : TargetPages <= 500 ? 60 : 20;
  F.Qt = TypeIntoQt(Qt, QtKeys);
  std::printf("%d pages, QTextDocument (%d pages of its own): median %.1f us, 99th percentile "
              "%.1f us per keystroke of %d\n",
              F.Pages, QtPages, F.Qt.Median, F.Qt.P99, QtKeys);
  return F;
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  std::vector<TSizeFigures> Sizes;
  for (const int Pages : {10, 500, 2000})
    Sizes.push_back(Measure(Pages, Canvas.get()));
  const TSizeFigures &Small = Sizes.front(), &Large = Sizes.back();
  for (const bench::TLineChange Kind : {bench::TLineChange::Keeps, bench::TLineChange::Changes}) {
    const auto Of = [Kind](const TSizeFigures& S) {
      return Kind == bench::TLineChange::Keeps ? S.Keeps : S.Changes;
    };
    double Lowest = Of(Small).Median, Highest = Lowest;
    for (const TSizeFigures& S : Sizes) {
      Lowest = std::min(Lowest, Of(S).Median);
      Highest = std::max(Highest, Of(S).Median);
    }
    std::printf("%s the line count: largest median over smallest %.2f; at %d pages "
                "QTextDocument takes %.0f x as long (median)\n",
                Kind == bench::TLineChange::Keeps ? "keeping" : "changing", Highest / Lowest,
                Large.Pages, Large.Qt.Median / Of(Large).Median);
  }
  return 0;
}
