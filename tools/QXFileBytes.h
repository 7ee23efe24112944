#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quire {

// The bytes of a whole file, or nullopt when it cannot be opened. For the tool and its tests.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& Path);

} // namespace quire
