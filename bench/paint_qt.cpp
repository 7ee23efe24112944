// Painting one screenful (an 800 × 1000 clip) of the formatted benchmark document on the Qt
// interface into an image, at the document's start, middle and end, at 2,000,000 and at 20,000
// characters, against QTextDocument::drawContents of the same text with the same clip rectangle
// on an image of the same size. Each paint starts from a white image, filled before the clock
// starts. Prints the median and
// 99th percentile of each, and the ratios.

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchStatistics.h"
#include "FormatBenchDocument.h"
#include "QtBenchDocument.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

using namespace quire;

namespace {

constexpr int ClipWidth = 800, ClipHeight = 1000;
constexpr int Paints = 200;

struct TFigures {
  double Median, P99;
};

TFigures Time(QImage& Image, const std::function<void()>& Paint) {
  std::vector<double> Micros;
  for (int i = 0; i < Paints; ++i) {
    Image.fill(Qt::white);
    const auto Start = std::chrono::steady_clock::now();
    Paint();
    Micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
            .count());
  }
  return {bench::Median(Micros), bench::Percentile(Micros, 0.99)};
}

void Measure(size_t Characters) {
  bench::TQtFormattedDocument Formatted(Characters);
  TQXPlainFormattedData& Doc = Formatted.Doc;
  QTextDocument Qt;
  Qt.setDocumentMargin(0);
  bench::FillQtDocument(Qt, Doc, bench::QtFont());
  Qt.setTextWidth(bench::TextWidthPx);
  Qt.documentLayout()->documentSize(); // laid out before painting
  QImage Image(ClipWidth, ClipHeight, QImage::Format_ARGB32_Premultiplied);
  const int32_t Height = Doc.DocumentHeight;
  const double QtHeight = Qt.documentLayout()->documentSize().height();
  for (const auto& [Where, Fraction] :
       {std::pair{"start", 0.0}, std::pair{"middle", 0.5}, std::pair{"end", 1.0}}) {
    const int32_t Top = static_cast<int32_t>(std::max(0.0, (Height - ClipHeight) * Fraction));
    const double QtTop = std::max(0.0, (QtHeight - ClipHeight) * Fraction);
    const TFigures Quire = Time(Image, [&] {
      std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
      Doc.VOffs = Top;
      TQXPaintRequest Request;
      Request.ClipRect = {0, 0, ClipWidth, ClipHeight};
      Doc.PaintTo(Canvas.get(), Request);
    });
    const TFigures Peer = Time(Image, [&] {
      QPainter Painter(&Image);
      Painter.translate(0, -QtTop);
      Qt.drawContents(&Painter, QRectF(0, QtTop, ClipWidth, ClipHeight));
    });
    std::printf("%zu characters, %s: quire median %.1f us (99th percentile %.1f), qt median %.1f "
                "us (99th percentile %.1f), qt takes %.2f x as long\n",
                Characters, Where, Quire.Median, Quire.P99, Peer.Median, Peer.P99,
                Peer.Median / Quire.Median);
  }
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  for (const size_t Characters : {size_t{20'000}, size_t{2'000'000}})
    Measure(Characters);
  return 0;
}
