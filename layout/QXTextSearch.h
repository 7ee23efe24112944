#pragma once

#include <optional>
#include <string_view>

#include "base/QXSet.h"
#include "layout/QXTextWalk.h"

namespace quire {

class TCustomQXFormattedData;

// How a search matches: letters in their case only, forward from the start position (else
// backward), and only whole words.
enum TQXSearchOption : uint8_t { qxsoMatchCase, qxsoDown, qxsoWholeWord };
using TQXSearchOptions = TQXSet<TQXSearchOption, 3>;

// The first occurrence of Text that starts at or after From (qxsoDown), or the last one that
// ends at or before it, in item positions. Text is found in runs of text items that formatting
// split but nothing else interrupts: an object, a hidden item, a line break or a paragraph
// start ends a run. Without qxsoMatchCase letters match in any case (simple case folding);
// with qxsoWholeWord an occurrence needs a delimiter or a run's end on both sides.
std::optional<TQXWordBounds> FindText(const TCustomQXFormattedData& Doc, std::u16string_view Text,
                                      TQXItemPosition From, TQXSearchOptions Options);

} // namespace quire
