#pragma once

#include <string_view>

namespace quire {

class TQXStyle;

// Style references written as quoted names: the first style whose name is exactly Stored
// (a QXF string); 0 when there is none.
int FindTextStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);
int FindParaStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);
int FindListStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8);

} // namespace quire
