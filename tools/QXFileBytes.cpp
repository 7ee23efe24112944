/*
 * Reads a whole file into a string through a binary stream, so that no line ending is translated.
 */
#include "tools/QXFileBytes.h"

#include <fstream>
#include <sstream>

namespace quire {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  if (!File)
    return std::nullopt;
  std::ostringstream Bytes;
  Bytes << File.rdbuf();
  return Bytes.str();
}

} // namespace quire
