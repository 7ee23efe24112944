#include "tests/QXExpectedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "tools/QXFileBytes.h"

namespace quiretest {

bool Rebaselining() {
  return std::getenv("QUIRE_REBASELINE") != nullptr;
}

void ExpectMatchesFile(const std::string& Actual, const std::filesystem::path& Path,
                       bool MayRewrite) {
  SCOPED_TRACE("expected file " + Path.string());
  if (MayRewrite && Rebaselining()) {
    if (Path.has_parent_path())
      std::filesystem::create_directories(Path.parent_path());
    // Written beside it and renamed over it: a test reading it meanwhile, as tests run in
    // parallel, sees the old file or the new one, never part of one.
    std::filesystem::path Written = Path;
    Written += ".new";
    std::ofstream(Written, std::ios::binary) << Actual;
    std::filesystem::rename(Written, Path);
  }
  const std::optional<std::string> Expected = quire::ReadFileBytes(Path);
  if (!Expected) {
    ADD_FAILURE() << Path.string() << " is missing: run with QUIRE_REBASELINE=1 to write it";
    return;
  }
  EXPECT_EQ(Actual, *Expected);
}

} // namespace quiretest
