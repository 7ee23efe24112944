#pragma once

#include <cstdint>

#include "base/QXSet.h"

namespace quire {

// What a view lets its document do and show, in the view's set order.
enum TQXOption : uint8_t {
  qxoAllowSelection,  // the pointer may select
  qxoSingleClick,     // a single left click reports the clicked word as a double click does
  qxoScrollToEnd,     // formatting the tail scrolls to the document's end
  qxoClientTextWidth, // the text width follows the window's
  qxoShowCheckpoints, // checkpoint marks
  qxoShowPageBreaks,  // marks of page breaks before paragraphs
  qxoShowSpecialCharacters,
  qxoShowHiddenText,
  qxoTagsArePChars, // kept for files and callers that name it; it changes nothing
  qxoAutoCopyText,  // the formats a copy writes to the clipboard
  qxoAutoCopyUnicodeText,
  qxoAutoCopyQXF,
  qxoAutoCopyImage,
  qxoAutoCopyRTF,
  qxoFormatInvalidate, // repaint after every format
  qxoDblClickSelectsWord,
  qxoRClickDeselects, // a right click outside the selection removes it
  qxoDisallowDrag,    // the selection cannot be dragged
  qxoShowItemHints,
  qxoShowGridLines, // table grid lines
  qxoFastFormatting // the fast font cache
};
using TQXOptions = TQXSet<TQXOption, 21>;

// A view's options when it is made.
inline const TQXOptions DefaultViewOptions{
    qxoAllowSelection,      qxoScrollToEnd,     qxoShowPageBreaks, qxoAutoCopyUnicodeText,
    qxoAutoCopyQXF,         qxoAutoCopyImage,   qxoAutoCopyRTF,    qxoFormatInvalidate,
    qxoDblClickSelectsWord, qxoRClickDeselects, qxoShowGridLines,  qxoFastFormatting};

} // namespace quire
