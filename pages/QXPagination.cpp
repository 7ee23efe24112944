#include "pages/QXPagination.h"

#include <algorithm>

#include "pages/QXFootnoteNumbers.h"

namespace quire {

namespace {

// The height text has on a page: what the reserves leave, but at least the first line's
// height, so that margins leaving no room still give every page a line to show.
int32_t RoomForText(const TCustomQXFormattedData& Column, int32_t Available) {
  const TQXDrawLines& Lines = Column.DrawItems;
  const int32_t Line = Lines.Count() > 0 ? Lines.LineBottom(0) - Lines.LineTop(0) : 0;
  return std::max({Available, Line, 0});
}

} // namespace

void TQXPagination::SetColumn(TCustomQXFormattedData* Column) {
  FColumn = Column;
  FWhole = true;
}

void TQXPagination::SetGeometry(const TQXPageGeometry& Page) {
  if (Page == FPage)
    return;
  FPage = Page;
  OldPageCount = 0;
  FWhole = true;
}

void TQXPagination::SetBands(TQXBandHeight Header, TQXBandHeight Footer) {
  if (Header == FHeader && Footer == FFooter)
    return;
  FHeader = Header;
  FFooter = Footer;
  FWhole = true;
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
    FWhole = true;
    FPages.Splice(0, FTextPages, FWalked, 0);
    FTextPages = FPageCountEndNote = 0;
    SetPageCount(0);
    return 0;
  }
  TQXLayoutChange Change = FColumn->TakeLayoutChange();
  const int32_t Available = RoomForText(*FColumn, Reserves().Available(FPage));
  if (FWhole)
    Change = TQXLayoutChange::Whole();
  if (Change.Kind == TQXLayoutChange::lcNone && Available == FAvailable)
    return FPageCount;
  FEndnotes.Update(*FColumn, Change);
  const TQXWalkStart Start = StartFor(Change, Available);
  FWhole = false;
  FAvailable = Available;
  const int Old = OldPageCount;
  TQXPageWalk Walk(*FColumn, FPage, Available, FNoteHeights, FPages, Old, FTextPages, FWalked);
  TQXPageRun Run = Walk.Run(Start);
  FTextPages = Join(Start, Run, Old);
  NumberFootnotes(Run);
  FPageCountEndNote =
      FEndnotes.Place(*FColumn, FPages, FTextPages, FPage, Reserves(), Available, FNoteHeights);
  SetPageCount(FTextPages + std::max(FPageCountEndNote - 1, 0));
  ReportChanges(Run.FirstChanged, Run.LastChanged, Old);
  return FPageCount;
}

// A page's break depends on the lines up to the one found not to fit; the first page that read
// a changed line is walked again. Continuous pages, other room for text, and changes to the
// whole column start at the top.
TQXWalkStart TQXPagination::StartFor(const TQXLayoutChange& Change, int32_t Available) const {
  if (Change.Kind != TQXLayoutChange::lcPart || Available != FAvailable || !FPage.PageViewMode ||
      FTextPages == 0)
    return {};
  const auto ReadTo = [this](int Page) {
    return FPages.PageStartDrawItemNo[Page] + FPages.PageResume[Page].ReadTo;
  };
  // The read ends only grow from page to page: the first page reaching the change.
  int Low = 0, High = FTextPages;
  while (Low < High) {
    const int Middle = Low + (High - Low) / 2;
    if (ReadTo(Middle) < Change.DrawItems.First)
      Low = Middle + 1;
    else
      High = Middle;
  }
  return {std::min(Low, FTextPages - 1), Change};
}

int TQXPagination::Join(const TQXWalkStart& Start, TQXPageRun& Run, int Old) {
  const int At = Start.FirstPage, Walked = Run.Pages;
  if (Run.Rejoined < 0) {
    FPages.Splice(At, FTextPages - At, FWalked, Walked);
    return At + Walked;
  }
  const TQXLayoutChange& Change = *Start.Change;
  const int Kept = FTextPages - Run.Rejoined;
  ReportKept(Run, At + Walked, Kept, Old, Change.Dy);
  FPages.Splice(At, Run.Rejoined - At, FWalked, Walked);
  FPages.Move(At + Walked, At + Walked + Kept, Change.Dy, Change.Items.Moved(),
              Change.DrawItems.Moved());
  return At + Walked + Kept;
}

// A full run compares each page's rectangle with the previous one at the same page number;
// a kept page shows the previous page Rejoined - At further, moved by Dy. Where nothing moved,
// none changed; otherwise the scans stop at the first page changed from either end.
void TQXPagination::ReportKept(TQXPageRun& Run, int At, int Kept, int Old, int32_t Dy) const {
  const int Shift = Run.Rejoined - At;
  if (Shift == 0 && Dy == 0)
    return;
  const auto Changed = [&](int Page) {
    TRect R = FPages.FQXPageRectArray[Page + Shift];
    R.Top = Saturated(int64_t{R.Top} + Dy);
    R.Bottom = Saturated(int64_t{R.Bottom} + Dy);
    return R != FPages.FQXPageRectArray[Page];
  };
  const int End = std::min(At + Kept, Old);
  for (int Page = End - 1; Page >= At; --Page)
    if (Changed(Page)) {
      Run.LastChanged = std::max(Run.LastChanged, Page + 1);
      break;
    }
  if (Run.FirstChanged != 0)
    return;
  for (int Page = At; Page < End; ++Page)
    if (Changed(Page)) {
      Run.FirstChanged = Page + 1;
      break;
    }
}

void TQXPagination::NumberFootnotes(TQXPageRun& Run) {
  const TQXFootnoteRenumbering Renumbering =
      ShowFootnoteNumbers(*FColumn, FPages, FTextPages, FColumn->GetQXStyle()->FootnotePageReset);
  FRenumbered = !Renumbering.Notes.empty();
  if (!FRenumbered)
    return;
  for (const TCustomQXNoteItemInfo* Note : Renumbering.Notes)
    FNoteHeights.Forget(*Note);
  // The references' lines kept their heights and places: nothing to paginate again.
  FColumn->TakeLayoutChange();
  Run.FirstChanged = Run.FirstChanged == 0 ? Renumbering.FirstPage
                                           : std::min(Run.FirstChanged, Renumbering.FirstPage);
  Run.LastChanged = std::max(Run.LastChanged, Renumbering.LastPage);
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
