#pragma once

#include <vector>

#include "core/QXNoteItemInfo.h"
#include "layout/QXFormattedData.h"
#include "pages/QXPageArrays.h"

namespace quire {

// What showing the footnotes' numbers changed: the footnotes that show another number now,
// and the pages they are on (from 1; 0 when none changed).
struct TQXFootnoteRenumbering {
  std::vector<const TCustomQXNoteItemInfo*> Notes;
  int FirstPage = 0, LastPage = 0;
};

// Gives the footnotes printed on each of the first TextPages pages of Column the numbers they
// show: ByPage (a style sheet with FootnotePageReset), 1, 2, ... in the order they stand on
// their page; otherwise their counters, their places in the document's series, which they
// keep either way. A reference whose text changes is measured again in its line (the rest of
// the line moves; no line breaks anew).
TQXFootnoteRenumbering ShowFootnoteNumbers(TCustomQXFormattedData& Column,
                                           const TQXPageArrays& Pages, int TextPages, bool ByPage);

} // namespace quire
