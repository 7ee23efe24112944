/*
 * Keeps the parallel arrays that describe pages in step while pages are added, cleared, replaced
 * or shifted. ResetPage, SetEndnotesOnly and Move index without a bounds check, so Reserve must
 * have made room for the page first. Replacing a run of pages passes through one visitor, which
 * gives each array indexed by page the same cut and so keeps their lengths equal.
 */
#include "pages/QXPageArrays.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace quire {

namespace {

// Every entry that names an index (not -1) counts Delta further.
void MoveIndexes(std::vector<int>& Indexes, int First, int End, int Delta) {
  if (Delta == 0)
    return;
  for (int i = First; i < End; ++i)
    Indexes[i] += Indexes[i] >= 0 ? Delta : 0;
}

// Y + Dy, held within the 32-bit range: clamped first, so that a loop of them vectorizes.
class TSaturatingMove {
public:
  // With Dy = 100 the limit is the maximum less 100: a larger Y is cut to it and lands exactly on
  // the maximum. Neither subtraction can overflow.
  explicit TSaturatingMove(int32_t Dy)
      : FDy(Dy), FLimit(Dy > 0 ? std::numeric_limits<int32_t>::max() - Dy
                               : std::numeric_limits<int32_t>::min() - Dy) {}
  int32_t operator()(int32_t Y) const {
    return (FDy > 0 ? std::min(Y, FLimit) : std::max(Y, FLimit)) + FDy;
  }

private:
  int32_t FDy, FLimit;
};

// Overwrites the entries both runs share, then inserts the surplus or erases the rest: 3 pages
// replaced by 5 copy 3 and insert 2, while 5 replaced by 3 copy 3 and erase 2. From must not be
// Into itself.
template <typename T>
void SpliceArray(std::vector<T>& Into, int At, int Count, const std::vector<T>& From,
                 int FromCount) {
  const int Common = std::min(Count, FromCount);
  std::copy_n(From.begin(), Common, Into.begin() + At);
  if (FromCount > Count)
    Into.insert(Into.begin() + At + Common, From.begin() + Common, From.begin() + FromCount);
  else
    Into.erase(Into.begin() + At + Common, Into.begin() + At + Count);
}

} // namespace

// Visit has to be generic, as the element types differ. An array left out here would fall out of
// step at the next Splice.
template <typename TVisit>
void TQXPageArrays::ForEachPageArray(const TQXPageArrays& From, TVisit&& Visit) {
  Visit(FQXPageRectArray, From.FQXPageRectArray);
  Visit(PageStartItemNo, From.PageStartItemNo);
  Visit(PageEndItemNo, From.PageEndItemNo);
  Visit(PageStartDrawItemNo, From.PageStartDrawItemNo);
  Visit(PageStartTableItem, From.PageStartTableItem);
  Visit(PageStartTableRow, From.PageStartTableRow);
  Visit(PageEndTableItem, From.PageEndTableItem);
  Visit(PageEndTableRow, From.PageEndTableRow);
  Visit(PageTableHeaderHeights, From.PageTableHeaderHeights);
  Visit(PageFootnoteHeight, From.PageFootnoteHeight);
  Visit(PageFootnoteStart, From.PageFootnoteStart);
  Visit(PageFootnoteEnd, From.PageFootnoteEnd);
  Visit(PageResume, From.PageResume);
}

void TQXPageArrays::Reserve(int Page) {
  // Page 5 needs at least 8 entries to return here; otherwise the arrays are resized to 12.
  if (static_cast<std::size_t>(Page) + 2 < FQXPageRectArray.size())
    return;
  const std::size_t Grown = 2 * (static_cast<std::size_t>(Page) + 1);
  FQXPageRectArray.resize(Grown);
  for (std::vector<int>* Items :
       {&PageStartItemNo, &PageEndItemNo, &PageStartDrawItemNo, &PageStartTableItem,
        &PageEndTableItem, &PageEndTableRow, &PageFootnoteStart, &PageFootnoteEnd,
        &PageEndnoteStart, &PageEndnoteEnd})
    Items->resize(Grown, -1);
  PageStartTableRow.resize(Grown, 0);
  PageTableHeaderHeights.resize(Grown, 0);
  PageFootnoteHeight.resize(Grown, 0);
  PageResume.resize(Grown);
}

// The rectangle, the item numbers and PageResume keep their old values, so the caller has to set
// them.
void TQXPageArrays::ResetPage(int Page) {
  PageStartTableItem[Page] = -1;
  PageStartTableRow[Page] = 0;
  PageEndTableItem[Page] = -1;
  PageEndTableRow[Page] = -1;
  PageTableHeaderHeights[Page] = 0;
  PageFootnoteHeight[Page] = 0;
  PageFootnoteStart[Page] = PageFootnoteEnd[Page] = -1;
}

void TQXPageArrays::SetEndnotesOnly(int Page, const TRect& Rect) {
  ResetPage(Page);
  FQXPageRectArray[Page] = Rect;
  PageStartItemNo[Page] = PageEndItemNo[Page] = PageStartDrawItemNo[Page] = -1;
  // Has to come after ResetPage, which sets this height to 0.
  PageFootnoteHeight[Page] = -1;
  PageResume[Page] = {};
}

void TQXPageArrays::Splice(int At, int Count, const TQXPageArrays& From, int FromCount) {
  ForEachPageArray(From, [&](auto& Into, const auto& Source) {
    SpliceArray(Into, At, Count, Source, FromCount);
  });
  // Guarantees an entry for the page right after the inserted ones, even when the splice shortened
  // the arrays.
  Reserve(At + FromCount);
}

void TQXPageArrays::Move(int First, int End, int32_t Dy, int Items, int DrawItems) {
  if (Dy != 0) {
    const TSaturatingMove Down(Dy);
    for (int i = First; i < End; ++i) {
      TRect& R = FQXPageRectArray[i];
      R.Top = Down(R.Top);
      R.Bottom = Down(R.Bottom);
    }
  }
  for (std::vector<int>* Indexes : {&PageStartItemNo, &PageEndItemNo, &PageStartTableItem,
                                    &PageEndTableItem, &PageFootnoteStart, &PageFootnoteEnd})
    MoveIndexes(*Indexes, First, End, Items);
  // Drawing items are numbered separately from items, hence their own delta. Table rows count
  // within their table and stay.
  MoveIndexes(PageStartDrawItemNo, First, End, DrawItems);
}

} // namespace quire
