#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "core/QXData.h"
#include "platform/QXHeadlessPlatform.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"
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

// The corpus of documents written by other programs beside the source tree, with the files its
// manifest calls malformed; a test skips when the corpus is absent (and fails in CI).
class RTFCorpusTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(Corpus)) {
      // A developer's clone may lack the corpus; a CI run (.ci/run) must sweep it.
      if (std::getenv("QUIRE_CI"))
        FAIL() << "the RTF corpus is missing at " << Corpus
               << ": CI needs ../shared/corpus/rtf/ beside the clone";
      GTEST_SKIP() << "no corpus at " << Corpus;
    }
    Malformed = MalformedFiles(Corpus);
  }

  // Calls Check for every RTF file with its name in the corpus and whether it is malformed;
  // the number of files.
  int ForEachFile(const std::function<void(const std::filesystem::path& Path,
                                           const std::string& Name, bool Malformed)>& Check) {
    int Files = 0;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Corpus)) {
      if (!Entry.is_regular_file() || !IsRTFFile(Entry.path()))
        continue;
      const std::string Name = std::filesystem::relative(Entry.path(), Corpus).generic_string();
      SCOPED_TRACE(Name);
      Check(Entry.path(), Name, Malformed.count(Name) > 0);
      ++Files;
    }
    return Files;
  }

  const std::filesystem::path Corpus = QUIRE_RTF_CORPUS;
  std::set<std::string> Malformed;
};

// Every file reads to its end or to an error code; every file the manifest does not call
// malformed reads without error.
TEST_F(RTFCorpusTest, EveryFileEndsWithAnErrorCode) {
  std::map<std::string, int> Counts;
  const int Files =
      ForEachFile([&](const std::filesystem::path& Path, const std::string&, bool IsMalformed) {
        const std::string Events =
            quire::DumpRTFEvents(rtftest::ReadFile(Path), Path.parent_path().string());
        const size_t Last = Events.rfind("\nresult ");
        ASSERT_NE(Last, std::string::npos);
        const std::string Code = Events.substr(Last + 8, Events.size() - Last - 9);
        ++Counts[Code];
        if (!IsMalformed) {
          EXPECT_EQ(Code, "rtf_ec_OK");
        }
      });
  EXPECT_GT(Files, 0);
  std::cout << Files << " corpus files:";
  for (const auto& [Code, Count] : Counts)
    std::cout << ' ' << Code << '=' << Count;
  std::cout << '\n';
}

// Every file reads into a document with the page editor's settings, every file the manifest
// does not call malformed without error, and every document keeps its invariants; each file's
// time is printed.
TEST_F(RTFCorpusTest, EveryFileReadsIntoADocument) {
  quire::InstallHeadlessPlatform();
  const int Files = ForEachFile([](const std::filesystem::path& Path, const std::string& Name,
                                   bool IsMalformed) {
    quire::TQXStyle Sheet;
    quire::TCustomQXData Data(&Sheet);
    quire::TPQXRTFReaderProperties Import;
    Import.BasePath = Path.parent_path().string();
    const auto Start = std::chrono::steady_clock::now();
    const quire::TQXRTFErrorCode Code = Import.ReadFromBytes(rtftest::ReadFile(Path), Data, false);
    const double Millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    if (!IsMalformed) {
      EXPECT_EQ(Code, quire::rtf_ec_OK);
    }
    EXPECT_NO_THROW(Data.CheckInvariants());
    std::cout << Name << ": " << Data.ItemCount() << " items, " << Millis << " ms\n";
  });
  EXPECT_GT(Files, 0);
}

} // namespace
