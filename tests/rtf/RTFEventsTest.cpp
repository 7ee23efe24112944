#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/QXCommaDecimalLocale.h"
#include "tests/rtf/RTFTestSupport.h"
#include "tools/QXRTFEvents.h"

using namespace quire;

namespace {

// Every RTF fixture has its expected event listing beside it (NAME.rtf, NAME.events); linked
// pictures are looked for in the fixture's folder. With Rebaseline the listings are rewritten
// instead; read the diff before committing it.
void CompareFixturesWithTheirListings(bool Rebaseline) {
  int Compared = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator("tests/fixtures/rtf")) {
    if (Entry.path().extension() != ".rtf")
      continue;
    SCOPED_TRACE(Entry.path().string());
    const std::string Events =
        DumpRTFEvents(rtftest::ReadFile(Entry.path()), Entry.path().parent_path().string());
    std::filesystem::path Expected = Entry.path();
    Expected.replace_extension(".events");
    if (Rebaseline)
      std::ofstream(Expected, std::ios::binary) << Events;
    EXPECT_EQ(Events, rtftest::ReadFile(Expected));
    ++Compared;
  }
  EXPECT_GT(Compared, 0);
}

TEST(RTFEventsTest, FixturesMatchTheirListings) {
  CompareFixturesWithTheirListings(std::getenv("QUIRE_REBASELINE") != nullptr);
}

TEST(RTFEventsTest, FixturesMatchTheirListingsUnderACommaDecimalLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  CompareFixturesWithTheirListings(false);
}

} // namespace
