#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/QXGraphic.h"

namespace quire {

// The local file a linked picture (INCLUDEPICTURE, IMPORT) names: the name appended to BasePath,
// the document's folder, with one separator between them (a leading one of the name is dropped
// when BasePath ends with one) and '\' read as a separator; ".." stays as it is. Names with ':'
// (a scheme such as "http:" or "file:", or a drive letter, which names no file here), network
// names ("\\server\share") and empty names give nullopt: a linked picture is only ever a local
// file, and a name never reaches the root of the machine on its own.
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
