#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/QXRTFReader.h"

namespace rtftest {

// A text run as reported, with the formatting in force when it was.
struct TRTFRun {
  std::string Text; // UTF-8
  quire::TQXRTFTextPosition Position;
  bool Unicode;
  quire::TQXRTFCharProperties Char;
  quire::TQXRTFParaProperties Para;
};

struct TRTFRecording {
  quire::TQXRTFErrorCode Result = quire::rtf_ec_OK;
  std::vector<TRTFRun> Runs;

  // The texts of all runs, with '|' between runs.
  std::string Texts() const;
};

// Reads Rtf with text handlers that record every run (the Unicode handler only when
// WithUnicode), after Setup has connected any other handlers.
TRTFRecording Record(std::string_view Rtf, bool WithUnicode = true,
                     const std::function<void(quire::TQXRTFReader&)>& Setup = {});

std::string ReadFile(const std::filesystem::path& Path);

} // namespace rtftest
