#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quire {

class TQXStyle;
class TQXFHeaderParser;

// Style references written as quoted names: the first style whose name is exactly Stored
// (a QXF string); 0 when there is none.
int FindTextStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);
int FindParaStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);
int FindListStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);

using TQXFStyleFinder = int (*)(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);

// A style reference of a record header: a number, or a quoted name looked up with Find
// (NameUsed tells which). At the end of the line Default stands in, when there is one.
bool ReadStyleReference(TQXFHeaderParser& Parser, TQXFStyleFinder Find, const TQXStyle* Sheet,
                        bool UTF8, int32_t& Value, bool& NameUsed,
                        std::optional<int32_t> Default = std::nullopt);

} // namespace quire
