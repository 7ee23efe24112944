// The program's command-line conversion: `duospread --convert FILE -o OUT.pdf` writes the pages
// into a PDF without a window, or says on standard error why it cannot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program's exit code for Arguments, its standard error into Err.
int RunProgram(const std::string& Arguments, std::string& Err) {
  const std::string ErrFile =
      testing::TempDir() + "duospread-stderr-" + std::to_string(getpid()) + ".txt";
  const int Status =
      std::system((std::string(DUOSPREAD_PROGRAM) + " " + Arguments + " 2>" + ErrFile).c_str());
  std::ifstream In(ErrFile);
  Err.assign(std::istreambuf_iterator<char>(In), {});
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(ConvertTest, TheProgramConvertsWithoutAWindow) {
  const std::filesystem::path Out = std::filesystem::path(testing::TempDir()) /
                                    ("duospread-" + std::to_string(getpid()) + ".pdf");
  std::string Err;
  ASSERT_EQ(RunProgram("--convert tests/fixtures/pages/letter.rtf -o " + Out.string(), Err), 0)
      << Err;
  std::ifstream Pdf(Out, std::ios::binary);
  std::string Head(5, '\0');
  Pdf.read(Head.data(), 5);
  EXPECT_EQ(Head, "%PDF-");
  std::filesystem::remove(Out);
  EXPECT_EQ(RunProgram("--convert /nonexistent/a.rtf -o " + Out.string(), Err), 1);
  EXPECT_NE(Err.find("duospread: cannot read /nonexistent/a.rtf: the file cannot be opened\n"),
            std::string::npos)
      << Err;
  EXPECT_FALSE(std::filesystem::exists(Out));
  EXPECT_EQ(RunProgram("--convert tests/fixtures/pages/letter.rtf", Err), 2) << "no output";
}

} // namespace
