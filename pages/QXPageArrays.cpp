#include "pages/QXPageArrays.h"

#include <cstddef>

namespace quire {

void TQXPageArrays::Reserve(int Page) {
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
}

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
  PageFootnoteHeight[Page] = -1;
}

} // namespace quire
