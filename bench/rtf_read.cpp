// The RTF reader on 10 MB of prose with frequent formatting changes, from memory and from a
// stream, against the floor of any reader: one pass over the same bytes that only counts braces
// and backslashes. The read benchmark reports both speeds and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchProse.h"

#include "base/QXTextEncoding.h"
#include "platform/QXIconvTextEncoding.h"
#include "rtf/QXRTFReader.h"

using namespace quire;

namespace {

constexpr size_t DocumentSize = 10 << 20;

// Prose in paragraphs of about 60 words; every few words a formatting change: a bold or italic
// group, a colour, a size, an underline, an accented letter or a Unicode character.
std::string MakeDocument() {
  static const char* const Changes[] = {"{\\b ",  "{\\i ",  "{\\cf2 ", "{\\fs28 ",
                                        "{\\ul ", "{\\f1 ", "{\\b\\i "};
  std::string Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times "
                    "New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red0\\green0"
                    "\\blue0;\\red200\\green0\\blue0;}\\pard\\plain\\f0\\fs24 ";
  bench::TRTFProse Prose;
  for (size_t Word = 1; Rtf.size() < DocumentSize; ++Word) {
    const uint32_t Kind = Prose.Next(16);
    if (Kind < 3) {
      Rtf += Changes[Prose.Next(7)];
      Rtf += Prose.Word();
      Rtf += "} ";
    } else if (Kind == 3) {
      Rtf += "caf\\'e9 ";
    } else if (Kind == 4) {
      Rtf += "\\u8364? ";
    } else {
      Rtf += Prose.Word();
      Rtf += ' ';
    }
    if (Word % 60 == 0)
      Rtf += "\\par\r\n";
  }
  return Rtf + "}";
}

const std::string& Document() {
  static const std::string Bytes = MakeDocument();
  return Bytes;
}

struct TQXScanCounts {
  size_t Braces = 0;
  size_t Backslashes = 0;
};

// Kept out of line and aligned, so that both benchmarks run the one same loop, whose speed does
// not change with where the linker puts it.
[[gnu::noinline, gnu::aligned(64)]] TQXScanCounts ScanBytes(const std::string& Bytes) {
  TQXScanCounts Counts;
  for (const char c : Bytes) {
    if (c == '{' || c == '}')
      ++Counts.Braces;
    else if (c == '\\')
      ++Counts.Backslashes;
  }
  return Counts;
}

void ConnectNoOps(TQXRTFReader& Reader) {
  Reader.OnNewText = [](TQXRTFReader&, std::string_view, TQXRTFTextPosition) {};
  Reader.OnNewUnicodeText = [](TQXRTFReader&, std::u16string_view, TQXRTFTextPosition) {};
  Reader.OnTable = [](TQXRTFReader&, TQXRTFTableEventKind, bool&) {};
  Reader.OnNewPicture = [](TQXRTFReader&, TQXRTFPicture*, std::unique_ptr<TQXGraphic>&,
                           TQXRTFTextPosition, const std::u16string&, bool&) {};
}

double SecondsOf(const std::chrono::steady_clock::duration& Duration) {
  return std::chrono::duration<double>(Duration).count();
}

void BM_ByteScanFloor(benchmark::State& State) {
  const std::string& Bytes = Document();
  for (auto _ : State)
    benchmark::DoNotOptimize(ScanBytes(Bytes));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
}
BENCHMARK(BM_ByteScanFloor)->Unit(benchmark::kMillisecond);

enum class TSource { Memory, Stream };

// Each iteration reads the document, from its bytes in memory or from a string stream over them
// (rewound between iterations, untimed), and scans it once; the iteration time is the read's.
// The speeds and their ratio come from the medians of the reads and of the scans.
void BM_RTFRead(benchmark::State& State) {
  const auto Source = static_cast<TSource>(State.range(0));
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  const std::string& Bytes = Document();
  std::istringstream Stream(Bytes);
  TQXRTFReader Reader;
  ConnectNoOps(Reader);
  std::vector<double> ReadSeconds, ScanSeconds;
  for (auto _ : State) {
    Stream.clear();
    Stream.seekg(0);
    const auto Start = std::chrono::steady_clock::now();
    const TQXRTFErrorCode Code =
        Source == TSource::Memory ? Reader.ReadFromBytes(Bytes) : Reader.ReadFromStream(Stream);
    const auto Between = std::chrono::steady_clock::now();
    if (Code != rtf_ec_OK)
      std::abort();
    benchmark::DoNotOptimize(ScanBytes(Bytes));
    const auto End = std::chrono::steady_clock::now();
    State.SetIterationTime(SecondsOf(Between - Start));
    ReadSeconds.push_back(SecondsOf(Between - Start));
    ScanSeconds.push_back(SecondsOf(End - Between));
  }
  const double Megabytes = static_cast<double>(Bytes.size()) / (1 << 20);
  const double Read = bench::Median(ReadSeconds), Scan = bench::Median(ScanSeconds);
  State.counters["reader_MBps"] = Megabytes / Read;
  State.counters["floor_MBps"] = Megabytes / Scan;
  State.counters["ratio"] = Read / Scan;
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
  State.SetLabel(Source == TSource::Memory ? "from memory" : "from a stream");
  SetTextEncoding(nullptr);
}
BENCHMARK(BM_RTFRead)
    ->ArgName("stream")
    ->Arg(static_cast<int>(TSource::Memory))
    ->Arg(static_cast<int>(TSource::Stream))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
