// Text measurement of the Qt graphic interface against Qt's own: a million characters of
// pseudo-prose in Liberation Serif at 16 pixels, measured in paragraphs with
// GetTextExtentExPoint_W (fit and prefix extents) and word by word with
// QFontMetricsF::horizontalAdvance.

#include "platform/QXQtGraphicInterface.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quire;

constexpr size_t TotalCharacters = 1'000'000;
constexpr size_t ParagraphCharacters = 500;

// Deterministic prose: words from a small list picked by a linear congruential generator,
// with a comma or full stop now and then, in paragraphs of about ParagraphCharacters.
std::vector<std::u16string> Paragraphs() {
  constexpr std::array<const char16_t*, 24> Words = {
      u"the",     u"of",    u"and",      u"layout", u"page",      u"measured", u"text",  u"a",
      u"quire",   u"line",  u"editor",   u"with",   u"paragraph", u"glyph",    u"from",  u"Width",
      u"between", u"every", u"document", u"style",  u"Margins",   u"is",       u"frame", u"column"};
  std::vector<std::u16string> Result;
  uint32_t State = 12345;
  size_t Total = 0;
  while (Total < TotalCharacters) {
    std::u16string Paragraph;
    while (Paragraph.size() < ParagraphCharacters) {
      State = State * 1103515245u + 12345u;
      Paragraph += Words[(State >> 16) % Words.size()];
      Paragraph += (State >> 8) % 11 == 0 ? u", " : (State >> 8) % 17 == 0 ? u". " : u" ";
    }
    Total += Paragraph.size();
    Result.push_back(std::move(Paragraph));
  }
  return Result;
}

struct TFixture {
  TQXQtGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  std::vector<std::u16string> Text = Paragraphs();
  size_t Characters = 0;
  QFont Font;

  TFixture() {
    TQXLogFont LogFont;
    LogFont.FaceName = u"Liberation Serif";
    LogFont.Height = -16;
    GI.SetLogFont(Canvas.get(), LogFont);
    Font = QFont(QString::fromStdU16String(RealFaceName(Canvas.get())));
    Font.setPixelSize(16);
    for (const std::u16string& P : Text)
      Characters += P.size();
  }
};

// Set by main while the QGuiApplication lives: Qt's fonts must not outlive it.
TFixture* CurrentFixture = nullptr;

TFixture& Fixture() {
  return *CurrentFixture;
}

// Seconds per character, shown per benchmark and read back for the closing ratio.
void CountCharacters(benchmark::State& State) {
  State.counters["per_character"] = benchmark::Counter(
      static_cast<double>(State.iterations()) * static_cast<double>(Fixture().Characters),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void QuireParagraphs(benchmark::State& State) {
  TFixture& F = Fixture();
  std::vector<int32_t> Dx(ParagraphCharacters * 2);
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const std::u16string& P : F.Text) {
      int32_t Fit = 0;
      TSize Size;
      F.GI.GetTextExtentExPoint_W(F.Canvas.get(), P, 3000, &Fit, Dx.data(), Size);
      Sum += Size.cx + Fit + Dx[P.size() / 2];
    }
    benchmark::DoNotOptimize(Sum);
  }
  CountCharacters(State);
}

void QtWords(benchmark::State& State) {
  TFixture& F = Fixture();
  const QFontMetricsF Metrics(F.Font);
  std::vector<QString> Words;
  for (const std::u16string& P : F.Text)
    for (const QString& W : QString::fromStdU16String(P).split(u' '))
      Words.push_back(W + u' ');
  for (auto _ : State) {
    double Sum = 0;
    for (const QString& W : Words)
      Sum += Metrics.horizontalAdvance(W);
    benchmark::DoNotOptimize(Sum);
  }
  CountCharacters(State);
}

class TRatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      const double Seconds = R.counters.at("per_character");
      (R.benchmark_name().find("Quire") == 0 ? Quire : Qt) = Seconds;
    }
    ConsoleReporter::ReportRuns(Runs);
  }
  double Quire = 0, Qt = 0; // seconds per character
};

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int QtArgc = 1;
  QGuiApplication App(QtArgc, argv);
  TFixture Measured;
  CurrentFixture = &Measured;
  benchmark::RegisterBenchmark("QuireGetTextExtentExPoint/paragraphs", QuireParagraphs)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("QtHorizontalAdvance/words", QtWords)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  std::printf("characters: %zu\n", Fixture().Characters);
  std::printf("quire: %.3f ns per character\n", Reporter.Quire * 1e9);
  std::printf("qt: %.3f ns per character\n", Reporter.Qt * 1e9);
  if (Reporter.Quire > 0)
    std::printf("ratio: %.1f x\n", Reporter.Qt / Reporter.Quire);
  benchmark::Shutdown();
  CurrentFixture = nullptr;
}
