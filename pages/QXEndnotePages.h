#pragma once

#include <cstdint>
#include <vector>

#include "layout/QXFormattedData.h"
#include "layout/QXLayoutChange.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPageArrays.h"
#include "pages/QXPageGeometry.h"

namespace quire {

// The endnotes of a paginated column and where they go: on its last page of text, below the
// text and footnotes, while they fit, then on pages of their own. The column's endnotes are
// kept as a list, followed through the changes of its layout, so that placing them again after
// an edit reads only them.
class TQXEndnotePages {
public:
  // The column's items changed as Change says (the whole column unless it names a part).
  void Update(const TCustomQXFormattedData& Column, const TQXLayoutChange& Change);
  // Places them after the TextPages pages of text of Arrays, Available pixels of each page
  // for text, and gives the endnote pages, the last text page included (0: no endnotes).
  int Place(const TCustomQXFormattedData& Column, TQXPageArrays& Arrays, int TextPages,
            const TQXPageGeometry& Page, const TQXPageReserves& Reserves, int32_t Available,
            IQXNoteHeights& Notes) const;

private:
  // The endnotes among items First..End-1.
  static std::vector<int> Collect(const TCustomQXFormattedData& Column, int First, int End);

  std::vector<int> FItems; // the endnotes' item numbers, in order
};

} // namespace quire
