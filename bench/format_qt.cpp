// Full formats of about 2,000,000 characters on the Qt graphic interface, against Qt's own
// QTextDocument laying out the same document at the same width (its layout alone, after the
// text was inserted), in a font without kerning or shaping as the engine measures plain text:
// first left-aligned paragraphs of runs, then the justified document (tab stops and tabs,
// bulleted lists, floating pictures). For each: the median of five runs of each side and their
// ratio, each side's height, lines and line pitch, and how many paragraphs break into the same
// lines. Then typing on the Qt interface into each document at 20,000 and 2,000,000
// characters: the median and 99th percentile of keystrokes that keep and that change their
// paragraph's line count.

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchStatistics.h"
#include "FormatBenchDocument.h"
#include "JustifiedBenchDocument.h"
#include "QtBenchDocument.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

using namespace quire;

namespace {

constexpr size_t Characters = 2'000'000;
constexpr int Runs = 5;
constexpr int Keystrokes = 4000;

// Where each line starts, per paragraph, in characters from the paragraph's start.
using TLineStarts = std::vector<std::vector<int>>;

double Milliseconds(const std::function<void()>& Run) {
  const auto Start = std::chrono::steady_clock::now();
  Run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
      .count();
}

// The characters an item stands for in QTextDocument's block: its text, one for a tab or a
// picture, none for a list marker (Qt draws bullets outside the text).
int QtCharacters(const TCustomQXData& Doc, int ItemNo) {
  const TCustomQXItemInfo& Item = Doc.GetItem(ItemNo);
  return Item.IsText() ? Doc.GetItemLength(ItemNo) : Item.StyleNo == qxsListMarker ? 0 : 1;
}

TLineStarts LineStarts(const TCustomQXFormattedData& Doc) {
  std::vector<int> ItemOffset(static_cast<size_t>(Doc.ItemCount()));
  for (int i = 1; i < Doc.ItemCount(); ++i)
    ItemOffset[i] = Doc.IsParaStart(i) ? 0 : ItemOffset[i - 1] + QtCharacters(Doc, i - 1);
  TLineStarts Starts;
  for (int d = 0; d < Doc.DrawItems.Count(); ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    if (D.FromNewPara)
      Starts.emplace_back();
    if (D.FromNewLine)
      Starts.back().push_back(ItemOffset[D.ItemNo] +
                              (Doc.GetItem(D.ItemNo).IsText() ? D.Offs - 1 : 0));
  }
  return Starts;
}

TLineStarts LineStarts(const QTextDocument& Qt) {
  TLineStarts Starts;
  for (QTextBlock Block = Qt.begin(); Block != Qt.end(); Block = Block.next()) {
    const QTextLayout& Layout = *Block.layout();
    Starts.emplace_back();
    for (int l = 0; l < Layout.lineCount(); ++l)
      Starts.back().push_back(Layout.lineAt(l).textStart());
  }
  return Starts;
}

size_t LineCount(const TLineStarts& Starts) {
  size_t Lines = 0;
  for (const std::vector<int>& Paragraph : Starts)
    Lines += Paragraph.size();
  return Lines;
}

// From the top of the document's first line of text to the top of the line after it.
int32_t LinePitch(const TCustomQXFormattedData& Doc) {
  int First = -1;
  for (int d = 0; d < Doc.DrawItems.Count(); ++d)
    if (Doc.DrawItems[d].FromNewLine) {
      if (First >= 0)
        return Doc.DrawItems[d].Top - Doc.DrawItems[First].Top;
      if (Doc.GetItem(Doc.DrawItems[d].ItemNo).IsText())
        First = d;
    }
  return 0;
}

double LinePitch(const QTextDocument& Qt) {
  const QTextLayout& Layout = *Qt.begin().layout();
  return Layout.lineCount() > 1 ? Layout.lineAt(1).y() - Layout.lineAt(0).y() : 0;
}

void CompareFormats(const char* Name, TCustomQXFormattedData& Doc, const QFont& Font) {
  std::vector<double> Quire, Qt;
  double QtHeight = 0;
  QTextDocument QtDoc;
  for (int Run = 0; Run < Runs; ++Run) {
    Quire.push_back(Milliseconds([&] { Doc.Format(); }));
    QtDoc.clear();
    QtDoc.setDocumentMargin(0);
    bench::FillQtDocument(QtDoc, Doc, Font);
    QtDoc.setTextWidth(bench::TextWidthPx);
    Qt.push_back(Milliseconds([&] { QtHeight = QtDoc.documentLayout()->documentSize().height(); }));
  }
  const TLineStarts QuireLines = LineStarts(Doc), QtLines = LineStarts(QtDoc);
  size_t Same = 0, SameCount = 0, Later = 0, Earlier = 0;
  for (size_t p = 0; p < std::min(QuireLines.size(), QtLines.size()); ++p) {
    Same += QuireLines[p] == QtLines[p];
    SameCount += QuireLines[p].size() == QtLines[p].size();
    for (size_t l = 0; l < std::min(QuireLines[p].size(), QtLines[p].size()); ++l) {
      Later += QuireLines[p][l] > QtLines[p][l];
      Earlier += QuireLines[p][l] < QtLines[p][l];
    }
  }
  std::printf("%s document, characters: %zu in %zu paragraphs; %d runs of each side\n", Name,
              Characters, QuireLines.size(), Runs);
  std::printf("quire full format: median %.1f ms (%.1f to %.1f), %d drawing items, %zu lines, "
              "line pitch %d, height %d\n",
              bench::Median(Quire), *std::min_element(Quire.begin(), Quire.end()),
              *std::max_element(Quire.begin(), Quire.end()), Doc.DrawItems.Count(),
              LineCount(QuireLines), LinePitch(Doc), Doc.DocumentHeight);
  std::printf("qt layout: median %.1f ms (%.1f to %.1f), %zu lines, line pitch %.2f, height %.0f\n",
              bench::Median(Qt), *std::min_element(Qt.begin(), Qt.end()),
              *std::max_element(Qt.begin(), Qt.end()), LineCount(QtLines), LinePitch(QtDoc),
              QtHeight);
  std::printf("ratio quire / qt: %.2f (qt takes %.1f x as long)\n",
              bench::Median(Quire) / bench::Median(Qt), bench::Median(Qt) / bench::Median(Quire));
  std::printf("paragraphs with the same line starts: %zu, with as many lines: %zu, of %zu\n", Same,
              SameCount, QtLines.size());
  std::printf("lines starting later in quire than in qt: %zu, earlier: %zu\n", Later, Earlier);
}

using TFill = void (*)(TCustomQXData&, size_t);

void Type(const char* Name, TQXStyle& Sheet, TQXCanvas* Canvas, TFill Fill, size_t Size) {
  TQXPlainFormattedData Typed(&Sheet);
  Typed.FormatCanvas = Canvas;
  Typed.AreaWidth = bench::TextWidthPx;
  Fill(Typed, Size);
  Typed.Format();
  bench::TTyping Typing(Typed);
  for (int Key = 0; Key < Keystrokes; ++Key)
    Typing.Keystroke();
  for (const bench::TLineChange Kind : {bench::TLineChange::Keeps, bench::TLineChange::Changes}) {
    const bench::TTyping::TFigures F = Typing.Figures(Kind);
    std::printf("typing into the %s document at %zu characters, %s the line count (%zu typed "
                "at a time): median %.1f us, 99th percentile %.1f us per keystroke; %zu of %zu "
                "changed it\n",
                Name, Size, Kind == bench::TLineChange::Keeps ? "keeping" : "changing",
                F.Characters, F.MedianMicros, F.P99Micros, F.ChangedLines, F.Keystrokes);
  }
}

// Formats the document Fill makes against QTextDocument, then types into it.
void Measure(const char* Name, void (*SetUp)(TQXStyle&), TFill Fill, TQXCanvas* Canvas) {
  TQXStyle Sheet;
  Sheet.GraphicInterface = std::make_shared<TQXQtGraphicInterface>();
  SetUp(Sheet);
  {
    TQXPlainFormattedData Doc(&Sheet);
    Doc.FormatCanvas = Canvas;
    Doc.AreaWidth = bench::TextWidthPx;
    Fill(Doc, Characters);
    CompareFormats(Name, Doc, bench::QtFont());
  }
  for (const size_t Size : {size_t{20'000}, Characters})
    Type(Name, Sheet, Canvas, Fill, Size);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  Measure(
      "left-aligned", bench::SetUpSheet,
      [](TCustomQXData& Doc, size_t Size) { bench::Fill(Doc, Size); }, Canvas.get());
  Measure("justified", bench::SetUpJustifiedSheet, bench::FillJustified, Canvas.get());
  return 0;
}
