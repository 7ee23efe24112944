#pragma once

#include <string>
#include <string_view>

#include "rtf/QXRTFTypes.h"

namespace quire {

// A stable listing of the events the RTF reader raises for Bytes, one line per event (its kind,
// position, text as escaped UTF-8 and the formatting that matters), then the document
// properties and the error code the read ended with. Linked pictures resolve against BasePath.
std::string DumpRTFEvents(std::string_view Bytes, const std::string& BasePath);

} // namespace quire
