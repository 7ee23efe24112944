#pragma once

#include <filesystem>
#include <string>

namespace quire {

// Output files are written beside their name first and put in its place once complete, so
// that a failed write leaves no file behind: the name written to for Target.
std::filesystem::path PartialPath(const std::filesystem::path& Target);
// Puts the partial file in Target's place when Written, else removes it (and when the move
// fails too): why the output was not written (WriteError when Written is false), or empty.
std::string FinishPartial(const std::filesystem::path& Target, bool Written,
                          const std::string& WriteError);

} // namespace quire
