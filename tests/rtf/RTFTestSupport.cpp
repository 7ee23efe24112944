/*
 * Gives the RTF tests their common ground: an environment that installs the headless platform
 * around the whole test run, and Record, which reads a document and keeps each reported run with a
 * copy of its formatting. Record connects its own handlers first, then calls Setup, then reads.
 */
#include "tests/rtf/RTFTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/QXTextEncoding.h"
#include "platform/QXHeadlessPlatform.h"
#include "tools/QXFileBytes.h"

using namespace quire;

namespace rtftest {

namespace {

// Every RTF test reads with real code pages and the deterministic picture service.
class TRTFEnvironment : public testing::Environment {
public:
  void SetUp() override { InstallHeadlessPlatform(); }
  void TearDown() override { UninstallPlatformServices(); }
};

// The initializer registers the environment before main runs the tests. GoogleTest owns the object
// and deletes it.
testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new TRTFEnvironment);

} // namespace

std::string TRTFRecording::Texts() const {
  std::string Joined;
  for (const TRTFRun& Run : Runs)
    Joined += (&Run == &Runs.front() ? "" : "|") + Run.Text;
  return Joined;
}

TRTFRecording Record(std::string_view Rtf, bool WithUnicode,
                     const std::function<void(TQXRTFReader&)>& Setup) {
  TQXRTFReader Reader;
  TRTFRecording Recording;
  // The properties are copied because the reader's state changes as it reads on.
  const auto Add = [&](std::string Text, TQXRTFTextPosition Position, bool Unicode) {
    const TQXRTFReaderState& State = Reader.RTFState();
    Recording.Runs.push_back(
        {std::move(Text), Position, Unicode, State.FCharProps, *State.FParaProps});
  };
  Reader.OnNewText = [&](TQXRTFReader& Sender, std::string_view Text, TQXRTFTextPosition Position) {
    Add(Utf16ToUtf8(AnsiToUnicode(Text, Sender.GetTextCodePage())), Position, false);
  };
  if (WithUnicode)
    Reader.OnNewUnicodeText = [&](TQXRTFReader&, std::u16string_view Text,
                                  TQXRTFTextPosition Position) {
      Add(Utf16ToUtf8(Text), Position, true);
    };
  if (Setup)
    Setup(Reader);
  // The result is stored, not checked, so a test that cares about failure must look at it.
  Recording.Result = Reader.ReadFromBytes(Rtf);
  return Recording;
}

std::string ReadFile(const std::filesystem::path& Path) {
  return quire::ReadFileBytes(Path).value_or("");
}

} // namespace rtftest
