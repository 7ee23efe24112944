#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "base/QXGeometry.h"
#include "tests/QXCommaDecimalLocale.h"

namespace {

struct TRun {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// What a stream gives until its end.
std::string ReadAll(FILE* Stream) {
  std::string Text;
  std::array<char, 4096> Buffer;
  for (size_t n; (n = fread(Buffer.data(), 1, Buffer.size(), Stream)) > 0;)
    Text.append(Buffer.data(), n);
  return Text;
}

// Runs Command (a shell command line), its standard error to a file of this test process's own,
// as ctest runs tests in parallel.
TRun RunCommand(const std::string& Command) {
  const std::string ErrFile =
      testing::TempDir() + "quire-stderr-" + std::to_string(getpid()) + ".txt";
  TRun Result{-1, "", ""};
  FILE* Pipe = popen((Command + " 2>" + ErrFile).c_str(), "r");
  Result.Out = ReadAll(Pipe);
  const int Status = pclose(Pipe);
  Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  if (FILE* Err = fopen(ErrFile.c_str(), "r")) {
    Result.Err = ReadAll(Err);
    fclose(Err);
  }
  return Result;
}

// Runs the built quire with Arguments (a shell word list), its environment changed by the
// arguments of env(1) in Environment.
TRun RunQuire(const std::string& Arguments, const std::string& Environment = "") {
  return RunCommand((Environment.empty() ? "" : "env " + Environment + " ") +
                    std::string(QUIRE_TOOL) + " " + Arguments);
}

TEST(QuireToolTest, HelpListsTheSubcommands) {
  for (const char* Option : {"--help", "-h"}) {
    SCOPED_TRACE(Option);
    const TRun Run = RunQuire(Option);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_NE(Run.Out.find("--version"), std::string::npos);
    EXPECT_NE(Run.Out.find("dump [--lines [--width PX] | --text [--all] | --pages] FILE"),
              std::string::npos);
    EXPECT_NE(Run.Out.find("pages FILE"), std::string::npos);
    EXPECT_TRUE(Run.Err.empty());
  }
}

TEST(QuireToolTest, VersionPrintsTheProjectVersion) {
  const TRun Run = RunQuire("--version");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(Run.Out, "quire " QUIRE_VERSION "\n");
}

TEST(QuireToolTest, MisuseExitsWithUsageOnStandardError) {
  for (const char* Arguments : {"",
                                "--bogus",
                                "--version extra",
                                "dump",
                                "dump a b",
                                "dump --width 0 a.qxf",
                                "dump --lines --width x a.qxf",
                                "rtf-events",
                                "rtf-events a b",
                                "render",
                                "render a.qxf",
                                "render -o x.png",
                                "render a.qxf -o x.png --zoom 0",
                                "render a.qxf -o x.png --width 0",
                                "pages",
                                "pages a b",
                                "pages --lines a.qxf",
                                "dump --pages --lines a.qxf",
                                "dump --pages --text a.qxf",
                                "render a.qxf --pages -o d --width 300",
                                "render a.qxf -o x.png --first 2",
                                "render a.qxf --pages -o d --last 0"}) {
    SCOPED_TRACE(Arguments);
    const TRun Run = RunQuire(Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_TRUE(Run.Out.empty());
    EXPECT_NE(Run.Err.find("Usage:"), std::string::npos);
  }
}

TEST(QuireToolTest, DumpPrintsTheDocumentOrOneLineWhyNot) {
  const TRun Good = RunQuire("dump tests/fixtures/qxf/hello.qxf");
  EXPECT_EQ(Good.ExitCode, 0);
  EXPECT_NE(Good.Out.find("0 text style=0 para=0 PU \"Hello\""), std::string::npos);
  struct TCase {
    const char* File;
    const char* Message;
  };
  const TCase Cases[] = {
      {"/nonexistent.qxf", "quire: cannot read /nonexistent.qxf: the file cannot be opened\n"},
      {"tests/fixtures/qxf/broken/unclosed-quote.qxf",
       "quire: cannot read tests/fixtures/qxf/broken/unclosed-quote.qxf: it is not a valid QXF "
       "document\n"},
  };
  for (const TCase& c : Cases) {
    const TRun Bad = RunQuire(std::string("dump ") + c.File);
    EXPECT_EQ(Bad.ExitCode, 1);
    EXPECT_TRUE(Bad.Out.empty());
    EXPECT_EQ(Bad.Err, c.Message);
  }
}

size_t Entries(const std::filesystem::path& Folder) {
  size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Folder))
    ++Count;
  return Count;
}

// Command (a subcommand and its file) told to write OUT where a folder stands: exit 1 with
// the reason.
void ExpectFolderInTheWayFails(const std::string& Command, const std::filesystem::path& Out) {
  std::filesystem::create_directories(Out / "inside");
  const TRun Taken = RunQuire(Command + " -o " + Out.string());
  EXPECT_EQ(Taken.ExitCode, 1);
  EXPECT_EQ(Taken.Err.rfind("quire: cannot write " + Out.string() + ": ", 0), 0u) << Taken.Err;
}

// The PNG's width from its header: the first chunk, big-endian after the signature.
std::optional<uint32_t> PngWidth(const std::string& Path) {
  FILE* File = fopen(Path.c_str(), "rb");
  if (!File)
    return std::nullopt;
  std::array<unsigned char, 24> Head{};
  const size_t n = fread(Head.data(), 1, Head.size(), File);
  fclose(File);
  if (n < Head.size() || Head[1] != 'P' || Head[2] != 'N' || Head[3] != 'G')
    return std::nullopt;
  return uint32_t{Head[16]} << 24 | uint32_t{Head[17]} << 16 | uint32_t{Head[18]} << 8 | Head[19];
}

TEST(QuireToolTest, RenderWritesAPictureOrOneLineWhyNot) {
  const std::filesystem::path Folder =
      std::filesystem::path(testing::TempDir()) / ("quire-render-" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  const std::string Out = (Folder / "out.png").string();
  for (const auto& [Arguments, Width] :
       {std::pair{"--width 300", 300u}, {"--width 300 --zoom 200", 600u}}) {
    SCOPED_TRACE(Arguments);
    const TRun Run = RunQuire("render tests/fixtures/qxf/styled.qxf -o " + Out + " " + Arguments,
                              "-u XDG_RUNTIME_DIR");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(PngWidth(Out), Width);
  }
  // A folder in the way of the output: nothing is left behind beside it.
  ExpectFolderInTheWayFails("render tests/fixtures/qxf/hello.qxf", Folder / "taken");
  EXPECT_EQ(Entries(Folder), 2u); // out.png and the folder, no partial file
  const TRun Missing = RunQuire("render /nonexistent/a.qxf -o " + Out);
  EXPECT_EQ(Missing.ExitCode, 1);
  EXPECT_EQ(Missing.Err, "quire: cannot read /nonexistent/a.qxf: the file cannot be opened\n");
  const TRun NoFolder = RunQuire("render tests/fixtures/qxf/hello.qxf -o /nonexistent/x.png");
  EXPECT_EQ(NoFolder.ExitCode, 1);
  EXPECT_EQ(NoFolder.Err.rfind("quire: cannot write /nonexistent/x.png: ", 0), 0u);
  std::filesystem::remove_all(Folder);
}

// The ink of a page picture: the rectangle holding every pixel that is not white.
quire::TRect InkBounds(const QImage& Page) {
  quire::TRect Ink{Page.width(), Page.height(), 0, 0};
  for (int y = 0; y < Page.height(); ++y)
    for (int x = 0; x < Page.width(); ++x)
      if (Page.pixel(x, y) != qRgb(255, 255, 255))
        Ink = {std::min(Ink.Left, x), std::min(Ink.Top, y), std::max(Ink.Right, x + 1),
               std::max(Ink.Bottom, y + 1)};
  return Ink;
}

// Letter pages with margins of an inch: at 50 % each page is 408 × 528 pixels and its text
// area starts 48 pixels in; the header, the page number and the footer stand in the top and
// bottom margins, so ink keeps to the text's width and reaches into the text area.
TEST(QuireToolTest, RenderPagesWritesEachPageInkWithinTheText) {
  const std::filesystem::path Folder =
      std::filesystem::path(testing::TempDir()) / ("quire-pages-" + std::to_string(getpid()));
  const TRun Run =
      RunQuire("render tests/fixtures/pages/letter.rtf --pages --zoom 50 -o " + Folder.string(),
               "-u XDG_RUNTIME_DIR");
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  for (int PageNo = 1; PageNo <= 4; ++PageNo) {
    SCOPED_TRACE(PageNo);
    const QImage Page(
        QString::fromStdString((Folder / ("page-00" + std::to_string(PageNo) + ".png")).string()));
    ASSERT_EQ(Page.size(), QSize(408, 528));
    const quire::TRect Ink = InkBounds(Page);
    EXPECT_GE(Ink.Left, 48);
    EXPECT_LE(Ink.Right, 408 - 48);
    EXPECT_LT(Ink.Top, 48) << "the header";
    EXPECT_GT(Ink.Bottom, 528 - 48) << "the footer and the number";
    EXPECT_NE(InkBounds(Page.copy(48, 48, 312, 432)).Right, 0) << "text in the text area";
  }
  EXPECT_FALSE(std::filesystem::exists(Folder / "page-005.png"));
  const struct {
    const char* Range;
    const char* Why;
  } Ranges[] = {{"--first 5", "the document has 4 pages, not a page 5"},
                {"--first 3 --last 2", "the first page, 3, comes after the last, 2"}};
  for (const auto& r : Ranges) {
    const TRun Outside = RunQuire("render tests/fixtures/pages/letter.rtf --pages " +
                                  std::string(r.Range) + " -o " + Folder.string());
    EXPECT_EQ(Outside.ExitCode, 1);
    EXPECT_EQ(Outside.Err, "quire: cannot write " + Folder.string() + ": " + r.Why + "\n");
  }
  std::filesystem::remove_all(Folder);
}

// A document in Letter and in A4 landscape with a header, a footer, a footnote and a picture:
// one PDF page per page at the paper's size, the title and the author as the PDF's, and the
// text as text in reading order, as poppler's tools read them back.
TEST(QuireToolTest, ConvertWritesThePagesAsPDF) {
  const std::filesystem::path Folder =
      std::filesystem::path(testing::TempDir()) / ("quire-pdf-" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  const struct {
    const char* Fixture;
    const char* Size;
  } Papers[] = {{"letter", "612 x 792 pts"}, {"a4-landscape", "842 x 596 pts"}};
  for (const auto& Paper : Papers) {
    SCOPED_TRACE(Paper.Fixture);
    const std::string Out = (Folder / (std::string(Paper.Fixture) + ".pdf")).string();
    const TRun Converted =
        RunQuire("convert tests/fixtures/pages/" + std::string(Paper.Fixture) + ".rtf -o " + Out,
                 "-u XDG_RUNTIME_DIR");
    ASSERT_EQ(Converted.ExitCode, 0) << Converted.Err;
    EXPECT_EQ(Converted.Err, "");
    const TRun Info = RunCommand("pdfinfo " + Out);
    ASSERT_EQ(Info.ExitCode, 0) << Info.Err;
    EXPECT_NE(Info.Out.find("Title:           Page fixture\n"), std::string::npos) << Info.Out;
    EXPECT_NE(Info.Out.find("Author:          Quire Tests\n"), std::string::npos) << Info.Out;
    EXPECT_NE(Info.Out.find("Page size:       " + std::string(Paper.Size)), std::string::npos)
        << Info.Out;
    const std::string Text = RunCommand("pdftotext -f 1 -l 1 " + Out + " -").Out;
    size_t At = 0;
    for (const char* Expected : {"Header text", "Paragraph 0 of the page fixture", "Paragraph 1 of",
                                 "Footnote text at the bottom", "Footer text"}) {
      const size_t Found = Text.find(Expected, At);
      ASSERT_NE(Found, std::string::npos) << Expected << " in\n" << Text;
      At = Found;
    }
    EXPECT_EQ(RunCommand("pdfimages -list " + Out + " | grep -c ' image '").Out, "1\n");
  }
  // A folder in the way: exit 1 with the reason, and no partial file beside it.
  ExpectFolderInTheWayFails("convert tests/fixtures/pages/letter.rtf", Folder / "taken.pdf");
  EXPECT_EQ(Entries(Folder), 3u); // the two PDFs and the folder
  std::filesystem::remove_all(Folder);
}

// A hyperlink becomes a link over its text that opens its address, which a PDF reader finds.
TEST(QuireToolTest, ConvertMakesHyperlinksLinks) {
  const std::string Out = std::filesystem::path(testing::TempDir()) /
                          ("quire-links-" + std::to_string(getpid()) + ".pdf");
  const TRun Converted =
      RunQuire("convert tests/fixtures/rtf/fields.rtf -o " + Out, "-u XDG_RUNTIME_DIR");
  ASSERT_EQ(Converted.ExitCode, 0) << Converted.Err;
  const TRun Urls = RunCommand("pdfinfo -url " + Out);
  ASSERT_EQ(Urls.ExitCode, 0) << Urls.Err;
  EXPECT_NE(Urls.Out.find("   1  Annotation    http://example.com/a%20b\n"), std::string::npos)
      << Urls.Out;
  // The text is still all there, the link's words first.
  EXPECT_EQ(RunCommand("pdftotext " + Out + " - | head -c 15").Out, "link text after");
  std::filesystem::remove(Out);
}

TEST(QuireToolTest, RTFEventsListTheReadersEvents) {
  const TRun Run = RunQuire("rtf-events tests/fixtures/rtf/bookmarks.rtf");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find("bookmark \"mark one\"\n"), std::string::npos);
  EXPECT_NE(Run.Out.find("result rtf_ec_OK\n"), std::string::npos);
  EXPECT_EQ(RunQuire("rtf-events /nonexistent.rtf").ExitCode, 1);
}

// RTF files are read as the program reads them: dumped with their page settings, or as their
// text; a read that ends early shows what it read, says why and exits 1.
TEST(QuireToolTest, DumpReadsRTF) {
  const TRun Listing = RunQuire("dump tests/fixtures/rtf/bookmarks.rtf");
  EXPECT_EQ(Listing.ExitCode, 0);
  for (const char* Expected : {"Document parameters\n", "\"marked text\"", "Items\n"})
    EXPECT_NE(Listing.Out.find(Expected), std::string::npos) << Expected;
  const TRun Text = RunQuire("dump --text tests/fixtures/rtf/bookmarks.rtf");
  EXPECT_EQ(Text.ExitCode, 0);
  EXPECT_EQ(Text.Out, "before marked text\nafter\n");
  const TRun Early = RunQuire("dump --text tests/fixtures/rtf/error-end-of-file.rtf");
  EXPECT_EQ(Early.ExitCode, 1);
  EXPECT_EQ(Early.Out, "text\n");
  EXPECT_EQ(Early.Err, "quire: tests/fixtures/rtf/error-end-of-file.rtf: the RTF read ended with "
                       "rtf_ec_EndOfFile\n");
  EXPECT_EQ(RunQuire("dump --text --lines tests/fixtures/rtf/bookmarks.rtf").ExitCode, 2);
  EXPECT_EQ(RunQuire("dump --all tests/fixtures/rtf/bookmarks.rtf").ExitCode, 2);
}

// With --all the header, the footer and each note follow the main story under headings.
TEST(QuireToolTest, DumpTextAllAddsTheOtherStories) {
  EXPECT_EQ(RunQuire("dump --text --all tests/fixtures/rtf/headers.rtf").Out,
            "Body\n== header ==\nHeader text\n== footer ==\nFooter 1\n");
  EXPECT_EQ(RunQuire("dump --text --all tests/fixtures/rtf/notes.rtf").Out,
            "Text1 continues.\nEnd1.\nOwn mark\n"
            "== footnote 1 ==\n1 The note.\nSecond paragraph.\n"
            "== endnote 1 ==\n1 An endnote.\n"
            "== footnote k ==\nWithout chftn.\n");
}

TEST(QuireToolTest, DumpLinesFormatsWithThePlatformFonts) {
  const TRun Run = RunQuire("dump --lines --width 300 tests/fixtures/qxf/hello.qxf");
  EXPECT_EQ(Run.ExitCode, 0);
  for (const char* Expected : {"Lines at 300 pixels\n", "0 item=0 offs=1 len=5 rect=0,0,",
                               " LP- \"Hello\"\n", "0 Arial -> Liberation Sans\n"})
    EXPECT_NE(Run.Out.find(Expected), std::string::npos) << Expected;
}

// The lines are those a view control shows: trimmed, so that even a list marker's line, which
// keeps the spaces ending it otherwise, ends at its last word.
TEST(QuireToolTest, DumpLinesFormatsAsTheViewDoes) {
  const TRun Run = RunQuire("dump --lines --width 150 tests/fixtures/qxf/list-wrap.qxf");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find(" --- \"First item of a list,\"\n"), std::string::npos) << Run.Out;
}

// A page of 288 by 192 with margins of 24 (a quarter inch): the forced break before the second
// paragraph makes two pages, the footnote (10 for its separator and a line) is on the first and
// the endnote follows the text on the last.
TEST(QuireToolTest, PagesCutsTheDocumentOnItsOwnPaper) {
  const TRun Count = RunQuire("pages tests/fixtures/pages/paper.rtf");
  EXPECT_EQ(Count.ExitCode, 0);
  EXPECT_EQ(Count.Out, "2\n");
  const TRun Dump = RunQuire("dump --pages tests/fixtures/pages/paper.rtf");
  EXPECT_EQ(Dump.ExitCode, 0);
  for (const char* Expected :
       {"  0 text style=6 para=0 PU \"The first page, with a note\"\n",
        "Warnings\nPaper 288x192 margins 24,24,24,24 text width 240\nPages 2\n",
        "\n1 rect=24,-1,264,", " items=0..2 draw=0..2 footnotes=", " 1..1\n2 rect=24,",
        " items=3..5 draw=3..5 footnotes=0\nEndnote pages 1\n1 page=2 endnotes=4..4\n"})
    EXPECT_NE(Dump.Out.find(Expected), std::string::npos) << Expected << "\n" << Dump.Out;
}

// Standard error carries only the tool's own messages: none on success, not even Qt's when it
// runs headless without a runtime folder.
TEST(QuireToolTest, SuccessfulRunsWriteNothingOnStandardError) {
  for (const char* Arguments :
       {"--help", "--version", "dump tests/fixtures/qxf/hello.qxf",
        "dump --lines tests/fixtures/qxf/hello.qxf",
        "dump --lines --width 50 tests/fixtures/qxf/styled.qxf",
        "pages tests/fixtures/pages/paper.rtf", "rtf-events tests/fixtures/rtf/bookmarks.rtf"}) {
    SCOPED_TRACE(Arguments);
    const TRun Run = RunQuire(Arguments, "-u XDG_RUNTIME_DIR");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_FALSE(Run.Out.empty());
    EXPECT_EQ(Run.Err, "");
  }
}

TEST(QuireToolTest, NumbersAreReadAndPrintedWithAPointUnderACommaDecimalLocale) {
  const std::optional<quiretest::TCommaCLocale>& Locale = quiretest::CommaCLocale();
  if (!Locale)
    GTEST_SKIP() << "no C locale with a decimal comma here";
  // Only --lines starts Qt, which sets the process locale from the environment.
  for (const char* Arguments : {"dump", "dump --lines"}) {
    SCOPED_TRACE(Arguments);
    const TRun Run = RunQuire(std::string(Arguments) + " tests/fixtures/qxf/parameters.qxf",
                              Locale->Environment());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_NE(Run.Out.find("  PageWidth=21.5 PageHeight=27.94 LeftMargin=2.54 RightMargin=1.905 "
                           "TopMargin=0.5 BottomMargin=1 HeaderY=0.25 FooterY=0.001\n"),
              std::string::npos)
        << Run.Out;
  }
}

} // namespace
