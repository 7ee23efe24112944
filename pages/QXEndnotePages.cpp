/*
 * Keeps an ordered list of a column's endnote item numbers and hands the notes out to pages.
 * Update rebuilds the list or patches only the changed span, and has to run after each layout
 * change before Place, which uses the numbers as indexes into the column's current items. Place
 * records the first and last endnote of each page in the arrays, -1 meaning none so far.
 */
#include "pages/QXEndnotePages.h"

#include <algorithm>

#include "core/QXItemKinds.h"

namespace quire {

std::vector<int> TQXEndnotePages::Collect(const TCustomQXFormattedData& Column, int First,
                                          int End) {
  std::vector<int> Found;
  for (int k = First; k < End; ++k)
    if (NoteOf(Column, k, qxsEndnote))
      Found.push_back(k);
  return Found;
}

void TQXEndnotePages::Update(const TCustomQXFormattedData& Column, const TQXLayoutChange& Change) {
  if (Change.Kind != TQXLayoutChange::lcPart) {
    FItems = Collect(Column, 0, Column.ItemCount());
    return;
  }
  const TQXIndexChange& Items = Change.Items;
  const auto First = std::lower_bound(FItems.begin(), FItems.end(), Items.First);
  const auto End = std::lower_bound(First, FItems.end(), Items.OldEnd);
  for (auto It = End; It != FItems.end(); ++It)
    *It += Items.Moved();
  // erase returns the spot where the changed span stood, so inserting there keeps the list
  // ascending, as the next update's binary searches need.
  const auto At = FItems.erase(First, End);
  const std::vector<int> Found = Collect(Column, Items.First, Items.NewEnd);
  FItems.insert(At, Found.begin(), Found.end());
}

int TQXEndnotePages::Place(const TCustomQXFormattedData& Column, TQXPageArrays& Arrays,
                           int TextPages, const TQXPageGeometry& Page,
                           const TQXPageReserves& Reserves, int32_t Available,
                           IQXNoteHeights& Notes) const {
  if (FItems.empty())
    return 0;
  // The endnotes start on the last page of text, below its text and footnotes.
  const int Last = TextPages - 1;
  const TRect LastRect = Arrays.FQXPageRectArray[Last];
  int64_t Used = int64_t{LastRect.Height()} + Arrays.PageTableHeaderHeights[Last] +
                 Arrays.PageFootnoteHeight[Last] + FootnoteSeparatorHeight;
  int EndnotePage = 0;
  Arrays.PageEndnoteStart[0] = Arrays.PageEndnoteEnd[0] = -1;
  for (const int k : FItems) {
    const int32_t Height = Notes.PQXHeight(*NoteOf(Column, k, qxsEndnote), Page.TextWidth());
    // With 900 available and 880 used, a note of 20 still fits and one of 21 opens a page. A note
    // is not split: one too high even for a fresh page is put there whole. If the first note does
    // not fit, the last text page keeps -1 but still counts in the result.
    if (Page.PageViewMode && Used + Height > Available) {
      // A page of endnotes only.
      const int PageIndex = Last + ++EndnotePage;
      Arrays.Reserve(PageIndex);
      Arrays.SetEndnotesOnly(PageIndex, {LastRect.Left, 0, LastRect.Right, 0});
      Arrays.PageEndnoteStart[EndnotePage] = Arrays.PageEndnoteEnd[EndnotePage] = -1;
      Used = int64_t{Reserves.Top} + Reserves.Bottom;
    }
    if (Arrays.PageEndnoteStart[EndnotePage] < 0)
      Arrays.PageEndnoteStart[EndnotePage] = k;
    Arrays.PageEndnoteEnd[EndnotePage] = k;
    Used += Height;
  }
  return EndnotePage + 1;
}

} // namespace quire
