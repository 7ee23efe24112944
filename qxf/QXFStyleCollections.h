#pragma once

#include <string>
#include <string_view>

#include "qxf/QXFOptions.h"
#include "styles/QXFontInfos.h"
#include "styles/QXListInfos.h"
#include "styles/QXParaInfos.h"

namespace quire {

// A style collection of a QXF style record as one property-stream block: vaCollection, then each
// style's properties that differ from their defaults, by name.

// SaveStyleTemplates adds the style template ids and the sets of properties modified relative
// to the templates.
std::string EncodeTextStyles(const TFontInfos& Styles, bool SaveStyleTemplates);
std::string EncodeParaStyles(const TParaInfos& Styles, bool SaveStyleTemplates);
std::string EncodeListStyles(const TQXListInfos& Styles);

// Each replaces the styles of Into with those of Block, which are created as Into's own new
// styles and then take the stored properties. Properties that are unknown or hold a value of
// the wrong kind are skipped with qxfwUnknownStyleProperties. A malformed block throws
// EQuireError and leaves Into unchanged.
void DecodeTextStyles(std::string_view Block, TFontInfos& Into, TQXFWarnings& Warnings);
void DecodeParaStyles(std::string_view Block, TParaInfos& Into, TQXFWarnings& Warnings);
void DecodeListStyles(std::string_view Block, TQXListInfos& Into, TQXFWarnings& Warnings);

} // namespace quire
