// A full format of about 2,000,000 characters on the Qt graphic interface, against Qt's own
// QTextDocument laying out the same paragraphs and runs at the same width (its layout alone,
// after the text was inserted): prints the best of three runs of each and their ratio. Then
// typing on the Qt interface at 20,000 and 2,000,000 characters: the median keystroke.

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "FormatBenchDocument.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

using namespace quire;

namespace {

constexpr size_t Characters = 2'000'000;

double Milliseconds(const std::function<void()>& Run) {
  const auto Start = std::chrono::steady_clock::now();
  Run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
      .count();
}

// The same items as the engine's document, as QTextDocument blocks and character formats.
void FillQtDocument(QTextDocument& Qt, const TCustomQXData& Doc, const QFont& Font) {
  QTextCursor Cursor(&Qt);
  for (int i = 0; i < Doc.ItemCount(); ++i) {
    if (i > 0 && Doc.IsParaStart(i))
      Cursor.insertBlock();
    QTextCharFormat Format;
    QFont Styled = Font;
    Styled.setBold(Doc.GetItemStyle(i) == 1);
    Styled.setItalic(Doc.GetItemStyle(i) == 2);
    Format.setFont(Styled);
    Cursor.insertText(QString::fromStdU16String(Doc.GetItemTextW(i)), Format);
  }
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  TQXStyle Sheet;
  Sheet.GraphicInterface = std::make_shared<TQXQtGraphicInterface>();
  bench::SetUpSheet(Sheet);
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  TQXPlainFormattedData Doc(&Sheet);
  Doc.FormatCanvas = Canvas.get();
  Doc.AreaWidth = bench::TextWidthPx;
  bench::Fill(Doc, Characters);
  QFont Font(QString::fromStdU16String(bench::FontName));
  Font.setPixelSize(16); // 12 pt at 96 pixels per inch
  double Quire = 1e300, Qt = 1e300, QtHeight = 0;
  for (int Run = 0; Run < 3; ++Run) {
    Quire = std::min(Quire, Milliseconds([&] { Doc.Format(); }));
    QTextDocument QtDoc;
    QtDoc.setDocumentMargin(0);
    FillQtDocument(QtDoc, Doc, Font);
    QtDoc.setTextWidth(bench::TextWidthPx);
    Qt = std::min(
        Qt, Milliseconds([&] { QtHeight = QtDoc.documentLayout()->documentSize().height(); }));
  }
  std::printf("characters: %zu\n", Characters);
  std::printf("quire full format: %.1f ms, %d drawing items, height %d\n", Quire,
              Doc.DrawItems.Count(), Doc.DocumentHeight);
  std::printf("qt layout: %.1f ms, height %.0f\n", Qt, QtHeight);
  std::printf("ratio (qt / quire): %.1f x\n", Qt / Quire);
  for (const size_t Size : {size_t{20'000}, Characters}) {
    TQXPlainFormattedData Typed(&Sheet);
    Typed.FormatCanvas = Canvas.get();
    Typed.AreaWidth = bench::TextWidthPx;
    bench::Fill(Typed, Size);
    Typed.Format();
    bench::TTyping Typing(Typed);
    std::vector<double> Micros;
    for (int Key = 0; Key < 4001; ++Key)
      Micros.push_back(Typing.Keystroke());
    std::printf("typing at %zu characters: median %.1f us per keystroke\n", Size,
                bench::TTyping::Median(Micros));
  }
  return 0;
}
