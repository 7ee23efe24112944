// The whole job, file in and pages out, beside LibreOffice: `quire convert` of generated RTF
// documents of 500 and 2,000 pages (prose whose formatting changes every few words, headings,
// a bulleted list every four pages, a footnote every page) to PDF, and in the same run, when
// `soffice` is on the PATH, LibreOffice's `soffice --headless --convert-to pdf` of the same
// files. Each is run several times as its own process; printed are the medians of wall time
// and of peak memory (the largest resident set of the process and what it started) for each
// and their ratios. The quire tool is looked for beside this program's build folder.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchStatistics.h"
#include "RTFBenchDocument.h"

namespace {

constexpr int QuireRuns = 5, OfficeRuns = 3;

struct TRun {
  double Seconds = 0;
  double PeakMegabytes = 0;
  bool Succeeded = false;
};

// Runs the command line Argv in a child of a child: the middle process waits for it and
// reports the peak resident set of everything it waited for, so that each run counts alone.
TRun Measure(const std::vector<std::string>& Argv) {
  int Report[2];
  if (pipe(Report) != 0)
    return {};
  // What this process printed must not be printed again by its children.
  std::fflush(stdout);
  const auto Start = std::chrono::steady_clock::now();
  const pid_t Middle = fork();
  if (Middle == 0) {
    close(Report[0]);
    const pid_t Child = fork();
    if (Child == 0) {
      std::vector<char*> Args;
      for (const std::string& Arg : Argv)
        Args.push_back(const_cast<char*>(Arg.c_str()));
      Args.push_back(nullptr);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execvp(Args[0], Args.data());
      _exit(127);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    rusage Usage{};
    getrusage(RUSAGE_CHILDREN, &Usage);
    const long Result[2] = {Usage.ru_maxrss, WIFEXITED(Status) && WEXITSTATUS(Status) == 0};
    (void)!write(Report[1], Result, sizeof Result);
    _exit(0);
  }
  close(Report[1]);
  long Result[2] = {0, 0};
  const bool Read = read(Report[0], Result, sizeof Result) == sizeof Result;
  close(Report[0]);
  waitpid(Middle, nullptr, 0);
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  return {Seconds, static_cast<double>(Result[0]) / 1024, Read && Result[1] != 0};
}

struct TFigures {
  double Seconds = 0, PeakMegabytes = 0;
  bool Succeeded = true;
};

TFigures Repeat(int Runs, const std::vector<std::string>& Argv) {
  std::vector<double> Seconds, Peaks;
  TFigures F;
  for (int i = 0; i < Runs; ++i) {
    const TRun Run = Measure(Argv);
    F.Succeeded = F.Succeeded && Run.Succeeded;
    Seconds.push_back(Run.Seconds);
    Peaks.push_back(Run.PeakMegabytes);
  }
  F.Seconds = quire::bench::Median(Seconds);
  F.PeakMegabytes = quire::bench::Median(Peaks);
  return F;
}

// LibreOffice with a profile of its own, made by an unmeasured first run, as a user's is there
// already.
std::vector<std::string> OfficeCommand(const std::filesystem::path& Folder,
                                       const std::filesystem::path& Rtf) {
  return {"soffice",
          "-env:UserInstallation=file://" + (Folder / "profile").string(),
          "--headless",
          "--convert-to",
          "pdf",
          "--outdir",
          (Folder / "office").string(),
          Rtf.string()};
}

bool OnPath(const char* Program) {
  return std::system(("command -v " + std::string(Program) + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

int main(int, char** argv) {
  const std::filesystem::path Self = std::filesystem::absolute(argv[0]);
  const std::string Quire = (Self.parent_path().parent_path() / "tools" / "quire").string();
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("quire-convert-" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  const bool Office = OnPath("soffice");
  if (!Office)
    std::printf("soffice is not on the PATH: quire alone\n");
  if (Office) {
    const std::filesystem::path First = Folder / "first.rtf";
    std::ofstream(First, std::ios::binary) << quire::bench::MakeRTFDocument(1);
    Measure(OfficeCommand(Folder, First));
  }
  for (const int Pages : {500, 2000}) {
    const std::string Name = "bench-" + std::to_string(Pages);
    const std::filesystem::path Rtf = Folder / (Name + ".rtf");
    std::ofstream(Rtf, std::ios::binary) << quire::bench::MakeRTFDocument(Pages);
    const TFigures Q = Repeat(
        QuireRuns, {Quire, "convert", Rtf.string(), "-o", (Folder / (Name + ".pdf")).string()});
    std::printf("%d pages: quire convert: median %.2f s, peak memory %.0f MB%s\n", Pages, Q.Seconds,
                Q.PeakMegabytes, Q.Succeeded ? "" : " (a run failed)");
    if (!Office)
      continue;
    const TFigures L = Repeat(OfficeRuns, OfficeCommand(Folder, Rtf));
    std::printf("%d pages: soffice --convert-to pdf: median %.2f s, peak memory %.0f MB%s\n", Pages,
                L.Seconds, L.PeakMegabytes, L.Succeeded ? "" : " (a run failed)");
    std::printf("%d pages: LibreOffice takes %.1f x as long; quire's peak memory is %.2f of "
                "LibreOffice's\n",
                Pages, L.Seconds / Q.Seconds, Q.PeakMegabytes / L.PeakMegabytes);
  }
  std::filesystem::remove_all(Folder);
  return 0;
}
