/*
 * Walks the footnote range of each text page, has every footnote found in the layout show its
 * number, and remeasures only the references that changed, collecting them with the span of pages
 * they are on.
 */
#include "pages/QXFootnoteNumbers.h"

#include <algorithm>

namespace quire {

TQXFootnoteRenumbering ShowFootnoteNumbers(TCustomQXFormattedData& Column,
                                           const TQXPageArrays& Pages, int TextPages, bool ByPage) {
  TQXFootnoteRenumbering Result;
  for (int Page = 0; Page < TextPages; ++Page) {
    const int First = Pages.PageFootnoteStart[Page], Last = Pages.PageFootnoteEnd[Page];
    int32_t Number = 0;
    // A negative First marks a page without footnotes.
    for (int ItemNo = std::max(First, 0); First >= 0 && ItemNo <= Last; ++ItemNo) {
      TCustomQXItemInfo& Item = Column.GetItem(ItemNo);
      auto* Note =
          Item.StyleNo == qxsFootnote ? dynamic_cast<TCustomQXNoteItemInfo*>(&Item) : nullptr;
      const int DrawItemNo = Note ? Column.Item2FirstDrawItem(ItemNo) : -1;
      if (DrawItemNo < 0) // not a footnote, or hidden: not on the page
        continue;
      // Counted only after the hidden ones are skipped: of three footnotes with the second hidden,
      // numbering by page shows 1 and 2.
      ++Number;
      if (!Note->ShowNumber(ByPage ? Number : Note->Counter))
        continue;
      Column.RemeasureObject(DrawItemNo);
      Result.Notes.push_back(Note);
      if (Result.FirstPage == 0)
        Result.FirstPage = Page + 1;
      Result.LastPage = Page + 1;
    }
  }
  return Result;
}

} // namespace quire
