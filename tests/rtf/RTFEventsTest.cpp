#include <gtest/gtest.h>

#include <filesystem>

#include "tests/QXCommaDecimalLocale.h"
#include "tests/QXExpectedFile.h"
#include "tests/rtf/RTFTestSupport.h"
#include "tools/QXRTFEvents.h"

using namespace quire;

namespace {

// Every RTF fixture has its expected event listing beside it (NAME.rtf, NAME.events); linked
// pictures are looked for in the fixture's folder. Where MayRewrite, rebaselining rewrites them.
void CompareFixturesWithTheirListings(bool MayRewrite) {
  int Compared = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator("tests/fixtures/rtf")) {
    if (Entry.path().extension() != ".rtf")
      continue;
    SCOPED_TRACE(Entry.path().string());
    const std::string Events =
        DumpRTFEvents(rtftest::ReadFile(Entry.path()), Entry.path().parent_path().string());
    std::filesystem::path Expected = Entry.path();
    Expected.replace_extension(".events");
    quiretest::ExpectMatchesFile(Events, Expected, MayRewrite);
    ++Compared;
  }
  EXPECT_GT(Compared, 0);
}

TEST(RTFEventsTest, FixturesMatchTheirListings) {
  CompareFixturesWithTheirListings(true);
}

TEST(RTFEventsTest, FixturesMatchTheirListingsUnderACommaDecimalLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  CompareFixturesWithTheirListings(false);
}

} // namespace
