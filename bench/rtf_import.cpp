// Loading generated RTF documents of 500 and of 2,000 pages into a document with the page
// editor's import settings, against the reader alone on the same bytes (its events handled by
// nothing), in the same run: the time per page of each (the load's document made and freed
// outside the clock), their ratio, and the peak memory the load takes per page (in a child
// process of its own, so that one load's memory does not hide another's). Each page: about
// 3,000 characters of prose whose formatting changes every few words, a heading; a footnote
// every page and a bulleted list every few pages.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchDocument.h"

#include "core/QXData.h"
#include "platform/QXHeadlessPlatform.h"
#include "rtf/QXRTFReader.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

constexpr int Runs = 5;

double Seconds(const std::function<void()>& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The seconds a load takes into a fresh document; making and freeing it are not timed.
double Load(const std::string& Rtf) {
  TQXStyle Sheet;
  TCustomQXData Data(&Sheet);
  TPQXRTFReaderProperties Import;
  return Seconds([&] { Import.ReadFromBytes(Rtf, Data, false); });
}

void ReadAlone(const std::string& Rtf) {
  TQXRTFReader Reader;
  Reader.ReadFromBytes(Rtf);
}

// The peak resident memory of a child that loads Rtf, above the child's peak before the load;
// -1 when the child fails.
long PeakKilobytes(const std::string& Rtf) {
  int Pipe[2];
  if (pipe(Pipe) != 0)
    return -1;
  const pid_t Child = fork();
  if (Child == 0) {
    rusage Before{}, After{};
    getrusage(RUSAGE_SELF, &Before);
    Load(Rtf);
    getrusage(RUSAGE_SELF, &After);
    const long Peak = After.ru_maxrss - Before.ru_maxrss;
    const bool Written = write(Pipe[1], &Peak, sizeof Peak) == sizeof Peak;
    _exit(Written ? 0 : 1);
  }
  close(Pipe[1]);
  long Peak = -1;
  if (read(Pipe[0], &Peak, sizeof Peak) != sizeof Peak)
    Peak = -1;
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return Peak;
}

} // namespace

int main() {
  InstallHeadlessPlatform();
  std::vector<double> PerPage;
  for (const int Pages : {500, 2000}) {
    const std::string Rtf = bench::MakeRTFDocument(Pages);
    // Before the timed loads, whose freed memory a child would reuse unseen.
    const long Peak = PeakKilobytes(Rtf);
    std::vector<double> Loads, Reads;
    for (int i = 0; i < Runs; ++i) {
      Loads.push_back(Load(Rtf));
      Reads.push_back(Seconds([&] { ReadAlone(Rtf); }));
    }
    const double Load = bench::Median(Loads) / Pages * 1e6,
                 Read = bench::Median(Reads) / Pages * 1e6;
    PerPage.push_back(Load);
    std::printf("%d pages (%.1f MB): load %.1f us a page, reader alone %.1f us a page, load %.2f x "
                "the reader; peak memory of the load about %.1f KB a page\n",
                Pages, Rtf.size() / 1e6, Load, Read, Load / Read,
                Peak < 0 ? -1.0 : static_cast<double>(Peak) / Pages);
  }
  std::printf("time a page at 2,000 pages / at 500: %.2f x\n", PerPage[1] / PerPage[0]);
  return 0;
}
