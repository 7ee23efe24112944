#pragma once

#include <string>
#include <string_view>

namespace quire {

// Names, tags, hints and document properties in QXF: CR stored as byte 1 and LF as byte 2, in
// UTF-8 or in the system's 8-bit code page.
std::u16string DecodeQXFString(std::string_view Stored, bool UTF8);
std::string EncodeQXFString(std::u16string_view Text, bool UTF8);

// Text between double quotes with each inner quote doubled.
std::string QuoteQXFString(std::string_view Stored);

} // namespace quire
