// The RTF reader on 10 MB of prose with frequent formatting changes, against the floor of any
// reader: one pass over the same bytes that only counts braces and backslashes. The read
// benchmark reports both speeds and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXTextEncoding.h"
#include "platform/QXIconvTextEncoding.h"
#include "rtf/QXRTFReader.h"

using namespace quire;

namespace {

constexpr size_t DocumentSize = 10 << 20;

// Prose in paragraphs of about 60 words; every few words a formatting change: a bold or italic
// group, a colour, a size, an underline, an accented letter or a Unicode character.
std::string MakeDocument() {
  static const char* const Words[] = {"the",   "reader", "turns", "bytes", "into",  "events",
                                      "while", "it",     "keeps", "every", "group", "state",
                                      "of",    "text",   "pages", "with",  "quiet", "order"};
  static const char* const Changes[] = {"{\\b ",  "{\\i ",  "{\\cf2 ", "{\\fs28 ",
                                        "{\\ul ", "{\\f1 ", "{\\b\\i "};
  std::string Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times "
                    "New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red0\\green0"
                    "\\blue0;\\red200\\green0\\blue0;}\\pard\\plain\\f0\\fs24 ";
  uint32_t Seed = 12345;
  const auto Next = [&Seed](uint32_t Range) {
    Seed = Seed * 1103515245 + 12345;
    return (Seed >> 16) % Range;
  };
  for (size_t Word = 1; Rtf.size() < DocumentSize; ++Word) {
    const uint32_t Kind = Next(16);
    if (Kind < 3) {
      Rtf += Changes[Next(7)];
      Rtf += Words[Next(18)];
      Rtf += "} ";
    } else if (Kind == 3) {
      Rtf += "caf\\'e9 ";
    } else if (Kind == 4) {
      Rtf += "\\u8364? ";
    } else {
      Rtf += Words[Next(18)];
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

void Read(TQXRTFReader& Reader) {
  if (Reader.ReadFromBytes(Document()) != rtf_ec_OK)
    std::abort();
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

// Each iteration reads the document and scans it once; the iteration time is the read's.
void BM_RTFRead(benchmark::State& State) {
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  const std::string& Bytes = Document();
  TQXRTFReader Reader;
  ConnectNoOps(Reader);
  double ReadSeconds = 0, ScanSeconds = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Read(Reader);
    const auto Between = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ScanBytes(Bytes));
    const auto End = std::chrono::steady_clock::now();
    State.SetIterationTime(SecondsOf(Between - Start));
    ReadSeconds += SecondsOf(Between - Start);
    ScanSeconds += SecondsOf(End - Between);
  }
  const double Megabytes = static_cast<double>(State.iterations() * Bytes.size()) / (1 << 20);
  State.counters["reader_MBps"] = Megabytes / ReadSeconds;
  State.counters["floor_MBps"] = Megabytes / ScanSeconds;
  State.counters["ratio"] = ReadSeconds / ScanSeconds;
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
  SetTextEncoding(nullptr);
}
BENCHMARK(BM_RTFRead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
