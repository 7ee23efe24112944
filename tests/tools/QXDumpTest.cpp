#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessPlatform.h"
#include "tests/QXCommaDecimalLocale.h"
#include "tests/QXExpectedFile.h"
#include "tools/QXDump.h"
#include "tools/QXDumpLines.h"
#include "tools/QXFileBytes.h"

using namespace quire;

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
  return ReadFileBytes(Path).value_or("");
}

// Every QXF fixture has its expected listing beside it (NAME.qxf, NAME.dump). Where MayRewrite,
// rebaselining rewrites them.
void CompareFixturesWithTheirListings(bool MayRewrite) {
  InstallHeadlessPlatform();
  int Compared = 0;
  for (const auto& Entry : std::filesystem::directory_iterator("tests/fixtures/qxf")) {
    if (Entry.path().extension() != ".qxf")
      continue;
    SCOPED_TRACE(Entry.path().string());
    TQXDumpedDocument Document;
    ASSERT_TRUE(Document.Load(ReadFile(Entry.path())));
    std::filesystem::path Expected = Entry.path();
    Expected.replace_extension(".dump");
    quiretest::ExpectMatchesFile(Document.Dump(), Expected, MayRewrite);
    ++Compared;
  }
  EXPECT_GT(Compared, 0);
  UninstallPlatformServices();
}

TEST(QXDumpTest, FixturesMatchTheirListings) {
  CompareFixturesWithTheirListings(true);
}

TEST(QXDumpTest, FixturesMatchTheirListingsUnderACommaDecimalLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  if (!Numbers.CLibraryToo())
    GTEST_SKIP() << "no C locale with a decimal comma here";
  CompareFixturesWithTheirListings(false);
}

TEST(QXDumpTest, LinesAreListedWithPlainNumbersUnderAnyLocale) {
  auto GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  Sheet.GraphicInterface = GI;
  const std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Document{&Sheet};
  Document.FormatCanvas = Canvas.get();
  Document.AreaWidth = 2000;
  Document.AddNL(std::u16string(200, u'x'), 0, 0);
  quiretest::TCommaDecimalNumbers Numbers;
  Document.Format();
  EXPECT_EQ(DumpLines(Document).substr(0, 41), "0 item=0 offs=1 len=200 rect=0,0,1400,13 ");
}

} // namespace
