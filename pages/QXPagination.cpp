#include "pages/QXPagination.h"

#include "pages/QXPageWalk.h"

namespace quire {

void TQXPagination::SetGeometry(const TQXPageGeometry& Page) {
  FPage = Page;
  OldPageCount = 0;
}

void TQXPagination::SetBands(TQXBandHeight Header, TQXBandHeight Footer) {
  FHeader = Header;
  FFooter = Footer;
}

void TQXPagination::SetCanCalculatePage(bool On) {
  const bool SwitchedOn = On && !FCanCalculatePage;
  FCanCalculatePage = On;
  if (SwitchedOn)
    CalculatePageCount();
}

int TQXPagination::CalculatePageCount() {
  if (!FCanCalculatePage)
    return -1;
  if (!FColumn) {
    SetPageCount(0);
    return 0;
  }
  const int Old = OldPageCount;
  TQXPageWalk Walk(*FColumn, FPage, Reserves(), FNoteHeights, FPages, Old);
  const TQXPageRun Run = Walk.Run();
  FPageCountEndNote = Run.EndnotePages;
  SetPageCount(Run.PageCount);
  ReportChanges(Run.FirstChanged, Run.LastChanged, Old);
  return FPageCount;
}

void TQXPagination::SetPageCount(int Count) {
  if (Count == FPageCount)
    return;
  FPageCount = Count;
  if (OnPageCountChanged)
    OnPageCountChanged(*this);
}

// Without a previous run every page changed; pages added are changed pages, from the previous
// last page on.
void TQXPagination::ReportChanges(int FirstChanged, int LastChanged, int Old) {
  if (Old == 0 && FirstChanged == 0)
    FirstChanged = 1;
  if (Old == 0 || FPageCount > Old)
    LastChanged = FPageCount;
  if (FirstChanged == 0 && FPageCount > Old)
    FirstChanged = Old;
  OldPageCount = FPageCount;
  if (FirstChanged == 0)
    return;
  for (const TPageChangeEvent* Event : {&OnInternalPageChange, &OnPageChange})
    if (*Event)
      (*Event)(*this, FirstChanged, LastChanged, FPageCount);
}

} // namespace quire
