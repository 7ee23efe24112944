#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "tests/rtf/RTFTestSupport.h"
#include "tools/QXRTFEvents.h"

namespace {

// The files the corpus manifest marks as malformed ("malformed[...]" among the features).
std::set<std::string> MalformedFiles(const std::filesystem::path& Corpus) {
  std::set<std::string> Malformed;
  std::istringstream Manifest(rtftest::ReadFile(Corpus / "MANIFEST.tsv"));
  for (std::string Line; std::getline(Manifest, Line);)
    if (Line.find("malformed[") != std::string::npos)
      Malformed.insert(Line.substr(0, Line.find('\t')));
  return Malformed;
}

bool IsRTFFile(const std::filesystem::path& Path) {
  std::string Extension = Path.extension().string();
  std::transform(Extension.begin(), Extension.end(), Extension.begin(), ::tolower);
  return Extension == ".rtf";
}

// Every file of the corpus of documents written by other programs reads to its end or to an
// error code; every file the manifest does not call malformed reads without error.
TEST(RTFCorpusTest, EveryFileEndsWithAnErrorCode) {
  const std::filesystem::path Corpus = QUIRE_RTF_CORPUS;
  if (!std::filesystem::is_directory(Corpus)) {
    // A developer's clone may lack the corpus; a CI run (.ci/run) must sweep it.
    if (std::getenv("QUIRE_CI"))
      FAIL() << "the RTF corpus is missing at " << Corpus
             << ": CI needs ../shared/corpus/rtf/ beside the clone";
    GTEST_SKIP() << "no corpus at " << Corpus;
  }
  const std::set<std::string> Malformed = MalformedFiles(Corpus);
  std::map<std::string, int> Counts;
  int Files = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Corpus)) {
    if (!Entry.is_regular_file() || !IsRTFFile(Entry.path()))
      continue;
    const std::string Name = std::filesystem::relative(Entry.path(), Corpus).generic_string();
    SCOPED_TRACE(Name);
    const std::string Events =
        quire::DumpRTFEvents(rtftest::ReadFile(Entry.path()), Entry.path().parent_path().string());
    const size_t Last = Events.rfind("\nresult ");
    ASSERT_NE(Last, std::string::npos);
    const std::string Code = Events.substr(Last + 8, Events.size() - Last - 9);
    ++Counts[Code];
    ++Files;
    if (!Malformed.count(Name)) {
      EXPECT_EQ(Code, "rtf_ec_OK");
    }
  }
  EXPECT_GT(Files, 0);
  std::cout << Files << " corpus files:";
  for (const auto& [Code, Count] : Counts)
    std::cout << ' ' << Code << '=' << Count;
  std::cout << '\n';
}

} // namespace
