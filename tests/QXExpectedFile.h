#pragma once

#include <filesystem>
#include <string>

namespace quiretest {

// Whether expected files are to be rewritten from the output: QUIRE_REBASELINE is set.
bool Rebaselining();

// Expects Actual to equal the content of the expected file at Path (relative to the source tree,
// where the tests run). While rebaselining, and when MayRewrite, the file is first replaced by
// Actual (with the folders it needs); read the diff before committing it. A missing file fails
// with the way to create it.
void ExpectMatchesFile(const std::string& Actual, const std::filesystem::path& Path,
                       bool MayRewrite = true);

} // namespace quiretest
