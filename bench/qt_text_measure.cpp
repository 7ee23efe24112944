// Text measurement of the Qt graphic interface against Qt's own, on the same strings with the
// same number of calls: a million characters of pseudo-prose in Liberation Serif at 16 pixels,
// measured word by word and paragraph by paragraph (GetTextExtentPoint32_W against
// QFontMetricsF::horizontalAdvance), and with each paragraph's fit in 3000 pixels and the extent
// of each of its prefixes (GetTextExtentExPoint_W against a QTextLayout line that wraps
// anywhere, its textLength and cursorToX). Qt's font neither kerns nor shapes, as the interface
// measures plain text; words and paragraphs are also measured in Qt's default font, which does
// both. Prints the median of five repetitions of each side and their ratios.

#include "platform/QXQtGraphicInterface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quire;

constexpr size_t TotalCharacters = 1'000'000;
constexpr size_t ParagraphCharacters = 500;
constexpr int32_t FitExtent = 3000;

// Deterministic prose: words from a small list picked by a linear congruential generator,
// with a comma or full stop now and then, in paragraphs of about ParagraphCharacters. Each
// word keeps the space after it, so a paragraph is its words joined.
std::vector<std::vector<std::u16string>> ParagraphWords() {
  constexpr std::array<const char16_t*, 24> Words = {
      u"the",     u"of",    u"and",      u"layout", u"page",      u"measured", u"text",  u"a",
      u"quire",   u"line",  u"editor",   u"with",   u"paragraph", u"glyph",    u"from",  u"Width",
      u"between", u"every", u"document", u"style",  u"Margins",   u"is",       u"frame", u"column"};
  std::vector<std::vector<std::u16string>> Result;
  uint32_t State = 12345;
  size_t Total = 0;
  while (Total < TotalCharacters) {
    std::vector<std::u16string> Paragraph;
    size_t Size = 0;
    while (Size < ParagraphCharacters) {
      State = State * 1103515245u + 12345u;
      std::u16string Word = Words[(State >> 16) % Words.size()];
      Word += (State >> 8) % 11 == 0 ? u", " : (State >> 8) % 17 == 0 ? u". " : u" ";
      Size += Word.size();
      Paragraph.push_back(std::move(Word));
    }
    Total += Size;
    Result.push_back(std::move(Paragraph));
  }
  return Result;
}

// The strings measured, as each side takes them.
struct TStrings {
  std::vector<std::u16string> Quire;
  std::vector<QString> Qt;

  void Add(const std::u16string& S) {
    Quire.push_back(S);
    Qt.push_back(QString::fromStdU16String(S));
  }
};

struct TFixture {
  TQXQtGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  TStrings Words, Paragraphs;
  QFont Font;        // neither kerns nor shapes
  QFont DefaultFont; // as Qt makes it

  TFixture() {
    for (const std::vector<std::u16string>& P : ParagraphWords()) {
      std::u16string Joined;
      for (const std::u16string& W : P) {
        Words.Add(W);
        Joined += W;
      }
      Paragraphs.Add(Joined);
    }
    TQXLogFont LogFont;
    LogFont.FaceName = u"Liberation Serif";
    LogFont.Height = -16;
    GI.SetLogFont(Canvas.get(), LogFont);
    Font = QFont(QString::fromStdU16String(RealFaceName(Canvas.get())));
    Font.setPixelSize(16);
    DefaultFont = Font;
    Font.setKerning(false);
    Font.setStyleStrategy(QFont::PreferNoShaping);
  }
};

// Set by main while the QGuiApplication lives: Qt's fonts must not outlive it.
TFixture* CurrentFixture = nullptr;

TFixture& Fixture() {
  return *CurrentFixture;
}

void QuireExtents(benchmark::State& State, const TStrings& Strings) {
  TFixture& F = Fixture();
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const std::u16string& S : Strings.Quire) {
      TSize Size;
      F.GI.GetTextExtentPoint32_W(F.Canvas.get(), S, Size);
      Sum += Size.cx;
    }
    benchmark::DoNotOptimize(Sum);
  }
}

void QtAdvances(benchmark::State& State, const TStrings& Strings, const QFont& Font) {
  const QFontMetricsF Metrics(Font);
  for (auto _ : State) {
    double Sum = 0;
    for (const QString& S : Strings.Qt)
      Sum += Metrics.horizontalAdvance(S);
    benchmark::DoNotOptimize(Sum);
  }
}

void QuireFitAndPrefixes(benchmark::State& State) {
  TFixture& F = Fixture();
  std::vector<int32_t> Dx(ParagraphCharacters * 2);
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const std::u16string& P : F.Paragraphs.Quire) {
      int32_t Fit = 0;
      TSize Size;
      F.GI.GetTextExtentExPoint_W(F.Canvas.get(), P, FitExtent, &Fit, Dx.data(), Size);
      Sum += Size.cx + Fit + Dx[P.size() / 2];
    }
    benchmark::DoNotOptimize(Sum);
  }
}

void QtFitAndPrefixes(benchmark::State& State) {
  TFixture& F = Fixture();
  std::vector<double> Dx(ParagraphCharacters * 2);
  QTextOption Option;
  Option.setWrapMode(QTextOption::WrapAnywhere);
  for (auto _ : State) {
    double Sum = 0;
    for (const QString& P : F.Paragraphs.Qt) {
      QTextLayout Layout(P, F.Font);
      Layout.setTextOption(Option);
      Layout.beginLayout();
      QTextLine Line = Layout.createLine();
      Line.setLineWidth(FitExtent);
      Layout.endLayout();
      for (int i = 0; i < P.size(); ++i)
        Dx[static_cast<size_t>(i)] = Line.cursorToX(i + 1);
      Sum += Line.naturalTextWidth() + Line.textLength() + Dx[static_cast<size_t>(P.size() / 2)];
    }
    benchmark::DoNotOptimize(Sum);
  }
}

// Keeps the median time of each benchmark's repetitions, by name.
class TPairReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
        Milliseconds[R.run_name.function_name] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  std::map<std::string, double> Milliseconds;
};

struct TPair {
  const char* Name;
  size_t Calls; // per side and pass
};

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int QtArgc = 1;
  QGuiApplication App(QtArgc, argv);
  TFixture Measured;
  CurrentFixture = &Measured;
  const std::array<TPair, 3> Pairs = {TPair{"words", Measured.Words.Quire.size()},
                                      TPair{"paragraphs", Measured.Paragraphs.Quire.size()},
                                      TPair{"fit_and_prefixes", Measured.Paragraphs.Quire.size()}};
  const auto Register = [](const std::string& Name, auto Function) {
    benchmark::RegisterBenchmark(Name.c_str(), Function)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  };
  Register("words/quire", [](benchmark::State& S) { QuireExtents(S, Fixture().Words); });
  Register("words/qt", [](benchmark::State& S) { QtAdvances(S, Fixture().Words, Fixture().Font); });
  Register("words/qt_default_font",
           [](benchmark::State& S) { QtAdvances(S, Fixture().Words, Fixture().DefaultFont); });
  Register("paragraphs/quire", [](benchmark::State& S) { QuireExtents(S, Fixture().Paragraphs); });
  Register("paragraphs/qt",
           [](benchmark::State& S) { QtAdvances(S, Fixture().Paragraphs, Fixture().Font); });
  Register("paragraphs/qt_default_font",
           [](benchmark::State& S) { QtAdvances(S, Fixture().Paragraphs, Fixture().DefaultFont); });
  Register("fit_and_prefixes/quire", QuireFitAndPrefixes);
  Register("fit_and_prefixes/qt", QtFitAndPrefixes);
  benchmark::Initialize(&argc, argv);
  TPairReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  size_t Characters = 0;
  for (const std::u16string& P : Measured.Paragraphs.Quire)
    Characters += P.size();
  std::printf("characters: %zu; medians of one pass over all strings\n", Characters);
  for (const TPair& P : Pairs) {
    const auto Quire = Reporter.Milliseconds.find(std::string(P.Name) + "/quire");
    const auto Qt = Reporter.Milliseconds.find(std::string(P.Name) + "/qt");
    if (Quire == Reporter.Milliseconds.end() || Qt == Reporter.Milliseconds.end())
      continue;
    std::printf("%s, %zu calls each: quire %.3f ms (%.1f ns per call), qt %.3f ms (%.1f ns per "
                "call), ratio (qt / quire) %.1f x",
                P.Name, P.Calls, Quire->second, Quire->second * 1e6 / P.Calls, Qt->second,
                Qt->second * 1e6 / P.Calls, Qt->second / Quire->second);
    const auto Default = Reporter.Milliseconds.find(std::string(P.Name) + "/qt_default_font");
    if (Default != Reporter.Milliseconds.end())
      std::printf("; qt in its default font %.3f ms, ratio %.1f x", Default->second,
                  Default->second / Quire->second);
    std::printf("\n");
  }
  benchmark::Shutdown();
  CurrentFixture = nullptr;
}
