#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/QXGraphic.h"

namespace quire {

// The local file a linked picture (INCLUDEPICTURE, IMPORT) names: a relative name is resolved
// against BasePath, with '\' read as a folder separator. Names with a scheme ("http://",
// "file:"), network names ("\\server\share") and empty names give nullopt: a linked picture is
// only ever a local file.
std::optional<std::filesystem::path> LinkedPicturePath(std::u16string_view Name,
                                                       const std::string& BasePath);

// The picture in the local regular file Path, told by its content and created through the
// picture service; nullptr when it cannot be read, is larger than MaxLinkedPictureSize or is no
// picture.
std::unique_ptr<TQXGraphic> LoadLinkedPicture(const std::filesystem::path& Path);

inline constexpr std::uintmax_t MaxLinkedPictureSize = 64u << 20;

// The picture class whose file format Bytes are in, empty when none is recognised.
std::string_view PictureClassOfContent(std::string_view Bytes);

// Name with %XX escapes decoded (the bytes read as UTF-8); other characters kept.
std::u16string PercentDecode(std::u16string_view Name);

} // namespace quire
