#pragma once

#include <functional>

#include "layout/QXFormattedData.h"
#include "pages/QXEndnotePages.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPageArrays.h"
#include "pages/QXPageGeometry.h"
#include "pages/QXPageWalk.h"

namespace quire {

// Cuts a document formatted as one long column (at the page's text width, in 100 % pixels)
// into pages, for the page editor that shows them: the page arrays, the page count with the
// endnote pages, and events when they change.
//
// After the column's formatting changed a part of it, pagination starts again at the page whose
// break that part may move, and ends at the first page that starts at the same line in the same
// state as before: the pages after it are the previous ones, moved. A run gives what a run over
// the whole column would, events included.
//
// When the column's style sheet has FootnotePageReset, the footnotes printed on each page show
// numbers from 1 there; a reference that shows another number is measured again in its line.
class TQXPagination {
public:
  explicit TQXPagination(IQXNoteHeights& NoteHeights) : FNoteHeights(NoteHeights) {}

  // The page count took a new value.
  std::function<void(TQXPagination& Sender)> OnPageCountChanged;
  // Pages FromPageNo..ToPageNo (from 1) changed; PageCount is the new page count. The internal
  // twin, for rulers and tool bars, is raised first.
  using TPageChangeEvent =
      std::function<void(TQXPagination& Sender, int FromPageNo, int ToPageNo, int PageCount)>;
  TPageChangeEvent OnInternalPageChange, OnPageChange;

  // The page count of the previous run; 0 reports every page as changed by the next one.
  int OldPageCount = 0;

  // The column to cut (none: not ready, no pages) and the paper; other paper reports every page
  // as changed. Paginating takes the column's layout changes.
  void SetColumn(TCustomQXFormattedData* Column);
  const TCustomQXFormattedData* Column() const { return FColumn; }
  void SetGeometry(const TQXPageGeometry& Page);
  const TQXPageGeometry& Geometry() const { return FPage; }
  // The heights of the header and footer bands, once their editors exist.
  void SetBands(TQXBandHeight Header, TQXBandHeight Footer);
  // The next run goes over the whole column: for what its layout changes do not tell, such as
  // a note measured anew.
  void Invalidate() { FWhole = true; }
  // Whether CalculatePageCount runs; switching it back on runs it at once.
  bool CanCalculatePage() const { return FCanCalculatePage; }
  void SetCanCalculatePage(bool On);

  // Paginates: the page count, or -1 (nothing changed) while CanCalculatePage is off.
  int CalculatePageCount();

  const TQXPageArrays& Pages() const { return FPages; }
  int PageCount() const { return FPageCount; }
  // Whether the last run changed the number a footnote shows: the caret's line may have moved.
  bool FootnotesRenumbered() const { return FRenumbered; }
  int PageCountEndNote() const { return FPageCountEndNote; }
  // The pages that show the column: all but the endnote pages after the last text page.
  int TextPageCount() const { return FTextPages; }
  // The room between the page's header and footer offsets and its page number.
  TQXPageReserves Reserves() const { return PageReserves(FPage, FHeader, FFooter); }

private:
  // Where the walk starts for Change, from the page whose break it may move.
  TQXWalkStart StartFor(const TQXLayoutChange& Change, int32_t Available) const;
  // Puts the walk's pages in place, the previous ones after them moved by the change, and
  // gives the pages of text.
  int Join(const TQXWalkStart& Start, TQXPageRun& Run, int Old);
  // Widens Run's changed pages by the previous pages kept from Rejoined on, now from page At.
  void ReportKept(TQXPageRun& Run, int At, int Kept, int Old, int32_t Dy) const;
  void SetPageCount(int Count);
  // Shows each footnote's number, by page when the style sheet asks, adding the pages whose
  // footnotes show other numbers to Run's changed pages.
  void NumberFootnotes(TQXPageRun& Run);
  void ReportChanges(int FirstChanged, int LastChanged, int Old);

  IQXNoteHeights& FNoteHeights;
  TCustomQXFormattedData* FColumn = nullptr;
  TQXPageGeometry FPage;
  TQXBandHeight FHeader, FFooter;
  bool FCanCalculatePage = true;
  bool FWhole = true; // the next run goes over the whole column
  bool FRenumbered = false;
  TQXPageArrays FPages, FWalked;
  TQXEndnotePages FEndnotes;
  int FPageCount = 0, FPageCountEndNote = 0, FTextPages = 0;
  int32_t FAvailable = 0; // the room for text of the last run
};

} // namespace quire
