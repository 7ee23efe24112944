#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quire {

// The device-independent bitmap (BITMAPINFO and bits) of a metafile whose only drawing is that
// one bitmap, as Word writes pasted bitmaps; nullopt for any other metafile. Enhanced tells an
// EMF from a WMF (with or without its placeable header).
std::optional<std::string> ExtractMetafileDIB(std::string_view Metafile, bool Enhanced);

} // namespace quire
