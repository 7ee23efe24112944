#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The corpus beside the source tree; false (after failing in CI, or skipping) when it is absent.
bool CorpusThere(const std::filesystem::path& Corpus) {
  if (std::filesystem::is_directory(Corpus))
    return true;
  // A developer's clone may lack the corpus; a CI run (.ci/run) must sweep it.
  if (std::getenv("QUIRE_CI"))
    ADD_FAILURE() << "the RTF corpus is missing at " << Corpus
                  << ": CI needs ../shared/corpus/rtf/ beside the clone";
  return false;
}

// Every file of the corpus of documents written by other programs reads to its end or to an
// error code; every file the manifest does not call malformed reads without error.
TEST(RTFCorpusTest, EveryFileEndsWithAnErrorCode) {
  const std::filesystem::path Corpus = QUIRE_RTF_CORPUS;
  if (!CorpusThere(Corpus))
    GTEST_SKIP() << "no corpus at " << Corpus;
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

// Every file of the corpus reads into a document with the page editor's settings to the same
// end as the reader alone, and the document keeps its invariants; each file's time is printed.
TEST(RTFCorpusTest, EveryFileReadsIntoADocument) {
  const std::filesystem::path Corpus = QUIRE_RTF_CORPUS;
  if (!CorpusThere(Corpus))
    GTEST_SKIP() << "no corpus at " << Corpus;
  quire::InstallHeadlessPlatform();
  const std::set<std::string> Malformed = MalformedFiles(Corpus);
  int Files = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Corpus)) {
    if (!Entry.is_regular_file() || !IsRTFFile(Entry.path()))
      continue;
    const std::string Name = std::filesystem::relative(Entry.path(), Corpus).generic_string();
    SCOPED_TRACE(Name);
    quire::TQXStyle Sheet;
    quire::TCustomQXData Data(&Sheet);
    quire::TPQXRTFReaderProperties Import;
    Import.BasePath = Entry.path().parent_path().string();
    const auto Start = std::chrono::steady_clock::now();
    const quire::TQXRTFErrorCode Code =
        Import.ReadFromBytes(rtftest::ReadFile(Entry.path()), Data, false);
    const double Millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    ++Files;
    if (!Malformed.count(Name)) {
      EXPECT_EQ(Code, quire::rtf_ec_OK);
    }
    EXPECT_NO_THROW(Data.CheckInvariants());
    std::cout << Name << ": " << Data.ItemCount() << " items, " << Millis << " ms\n";
  }
  EXPECT_GT(Files, 0);
}

} // namespace
