/*
 * Names the partial file, then renames it over the target or deletes it.
 */
#include "platform/QXPartialFile.h"

#include <system_error>

namespace quire {

std::filesystem::path PartialPath(const std::filesystem::path& Target) {
  // out/a.pdf gives out/.a.pdf.partial, in the same directory so that a plain rename can move it.
  return Target.parent_path() / ("." + Target.filename().string() + ".partial");
}

std::string FinishPartial(const std::filesystem::path& Target, bool Written,
                          const std::string& WriteError) {
  const std::filesystem::path Partial = PartialPath(Target);
  std::error_code Renamed;
  if (Written)
    std::filesystem::rename(Partial, Target, Renamed);
  if (Written && !Renamed)
    return "";
  // A removal error is dropped; the earlier cause is returned.
  std::error_code Ignored;
  std::filesystem::remove(Partial, Ignored);
  return Written ? Renamed.message() : WriteError;
}

} // namespace quire
