#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/QXHeadlessPlatform.h"
#include "tools/QXDump.h"
#include "tools/QXFileBytes.h"

using namespace quire;

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
  return ReadFileBytes(Path).value_or("");
}

// Every QXF fixture has its expected listing beside it (NAME.qxf, NAME.dump). With
// QUIRE_REBASELINE=1 the listings are rewritten instead; read the diff before committing it.
TEST(QXDumpTest, FixturesMatchTheirListings) {
  InstallHeadlessPlatform();
  const bool Rebaseline = std::getenv("QUIRE_REBASELINE") != nullptr;
  int Compared = 0;
  for (const auto& Entry : std::filesystem::directory_iterator("tests/fixtures/qxf")) {
    if (Entry.path().extension() != ".qxf")
      continue;
    SCOPED_TRACE(Entry.path().string());
    TQXDumpedDocument Document;
    ASSERT_TRUE(Document.Load(ReadFile(Entry.path())));
    std::filesystem::path Expected = Entry.path();
    Expected.replace_extension(".dump");
    if (Rebaseline)
      std::ofstream(Expected, std::ios::binary) << Document.Dump();
    EXPECT_EQ(Document.Dump(), ReadFile(Expected));
    ++Compared;
  }
  EXPECT_GT(Compared, 0);
  UninstallPlatformServices();
}

} // namespace
