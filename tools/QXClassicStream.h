#pragma once

#include <locale>
#include <sstream>

namespace quire {

// A string stream that writes numbers as the classic "C" locale does (no grouping, '.' as the
// decimal point), whatever the process's global locale is.
class TQXClassicStream : public std::ostringstream {
public:
  TQXClassicStream() { imbue(std::locale::classic()); }
};

} // namespace quire
