/*
 * Cuts a formatted column into pages by reading its drawing items in order. Step adds each item to
 * the running state FCur, after saving a snapshot of that state at every line start. An item that
 * stays widens the page and the walk moves on; otherwise ClosePage returns to a snapshot, stores
 * the page and starts the next at that line, so items can be read twice. A walk may begin at a
 * later page of the previous run and stops early once a new page matches one of that run's pages.
 */
#include "pages/QXPageWalk.h"

#include <algorithm>

#include "core/QXItemKinds.h"

namespace quire {

namespace {

// Where a drawing item ends below: its line box or, for a float, the float's own rectangle.
int32_t ItemBottom(const TQXDrawLineInfo& D) {
  return std::max(D.BoxBottom(), Saturated(int64_t{D.ObjectTop()} + D.ObjectHeight()));
}

} // namespace

TQXPageWalk::TQXPageWalk(const TCustomQXFormattedData& Column, const TQXPageGeometry& Page,
                         int32_t Available, IQXNoteHeights& Notes, const TQXPageArrays& Old,
                         int OldPages, int OldTextPages, TQXPageArrays& Out)
    : FColumn(Column), FPage(Page), FAvailable(Available), FNotes(Notes), FOld(Old),
      FOldPages(OldPages), FOldTextPages(OldTextPages), FArrays(Out) {}

TQXPageRun TQXPageWalk::Run(const TQXWalkStart& Start) {
  FArrays.Reserve(0);
  FArrays.ResetPage(0);
  FPageLeft = FPage.LeftMargin;
  FPageRight = FPage.LeftMargin + FPage.TextWidth();
  if (Lines().Count() == 0) {
    RunEmpty();
    return FRun;
  }
  Begin(Start);
  while (FJ < Lines().Count() && FRun.Rejoined < 0)
    Step(Lines()[FJ]);
  // A page's end item is normally filled in when the next page is stored. After a rejoin no next
  // page is stored, so it is set here.
  if (FRun.Rejoined < 0)
    CloseLastPage();
  else
    FArrays.PageEndItemNo[Out() - 1] =
        std::max(Lines()[FJ - 1].ItemNo, FArrays.PageStartItemNo[Out() - 1]);
  FRun.Pages = FPageNo - FFirstPage;
  return FRun;
}

// The first page starts at the column's top margin; a later one at its first line, in the
// state the previous run kept for it.
void TQXPageWalk::Begin(const TQXWalkStart& Start) {
  FFirstPage = FPageNo = Start.FirstPage;
  FOldNext = FFirstPage + 1;
  FChange = Start.Change;
  if (FFirstPage == 0) {
    FCur.MinTop = FCur.MaxBottom = FColumn.GetTopMargin();
    FCur.Top = Lines()[0].Top;
    FArrays.PageResume[0] = {Saturated(int64_t{FCur.MaxBottom} - FCur.Top), -1};
    return;
  }
  FJ = FPageFirst = FOld.PageStartDrawItemNo[FFirstPage];
  const TQXPageResume& Resume = FOld.PageResume[FFirstPage];
  FCur.MinTop = FCur.Top = Lines().LineTop(FJ);
  FCur.MaxBottom = Saturated(int64_t{FCur.Top} + Resume.MaxBottom);
  FCur.DrawItemNo = FJ;
  FCur.ItemNo = FPrevForcedItem = Lines()[FJ].ItemNo;
  // Both numbers are kept relative to the page's first line, so they survive a shift of the
  // column. If the page before began at item 100 and read 42 further, and this page begins at 140,
  // ReadTo becomes 2.
  const int Before = FFirstPage - 1;
  FArrays.PageResume[0] = {Resume.MaxBottom,
                           FOld.PageStartDrawItemNo[Before] + FOld.PageResume[Before].ReadTo - FJ};
}

// The page just started begins at the line where a page of the previous run after the change
// began (its top moved with the line), in the same state.
bool TQXPageWalk::Rejoins() {
  if (!FChange || FJ < FChange->DrawItems.NewEnd)
    return false;
  // With three drawing items inserted, an old page that began at 200 matches a new one at 203.
  // Page starts only increase, so FOldNext never has to go back.
  const int Moved = FChange->DrawItems.Moved();
  while (FOldNext < FOldTextPages && FOld.PageStartDrawItemNo[FOldNext] + Moved < FJ)
    ++FOldNext;
  return FOldNext < FOldTextPages && FOld.PageStartDrawItemNo[FOldNext] + Moved == FJ &&
         FOld.PageResume[FOldNext].MaxBottom == Saturated(int64_t{FCur.MaxBottom} - FCur.Top);
}

void TQXPageWalk::RunEmpty() {
  FArrays.FQXPageRectArray[0] = {0, 0, FPage.TextWidth(), FAvailable};
  FArrays.PageStartItemNo[0] = 0;
  FArrays.PageEndItemNo[0] = FArrays.PageStartDrawItemNo[0] = -1;
  FArrays.PageResume[0] = {};
  FRun.Pages = 1;
}

void TQXPageWalk::Step(const TQXDrawLineInfo& D) {
  if (D.FromNewLine)
    FCur.Top = Lines().LineTop(FJ);
  const int32_t Top = D.FromNewLine ? FCur.Top : std::min(D.ObjectTop(), D.BoxTop());
  // This must precede AppendRow: it records FRowCount as the index of the snapshot that is about
  // to be added.
  CountParagraph(D);
  FCur.MinTop = std::min(FCur.MinTop, Top);
  if (D.FromNewLine)
    AppendRow();
  const int32_t NoteRoom = FootnoteRoom(D);
  // The line's own note counts before the overflow test, since both must fit on the page. If they
  // don't, ClosePage restores the snapshot and the room is forgotten.
  FCur.TotalNoteHeight = Saturated(int64_t{FCur.TotalNoteHeight} + NoteRoom);
  const bool Overflow = Overflows(D);
  if (NoteRoom > 0 && !Overflow) {
    if (FCur.StartNote < 0)
      FCur.StartNote = D.ItemNo;
    FCur.EndNote = D.ItemNo;
  }
  const bool Forced = IsForcedBreak(D);
  // A forced break occurs only at a line start, so the last snapshot is this line's own. Raising
  // its bottom to the line's top makes the closed page include the space above the break.
  if (Forced && !Overflow) {
    TPQXItemInfo& Last = FInfoRow[FRowCount - 1];
    Last.MaxBottom = std::max(Top, Last.MaxBottom);
  }
  if (FPage.PageViewMode && (Overflow || Forced)) {
    ClosePage();
    return;
  }
  Widen(D);
  ++FJ;
}

// For two keep-with-next paragraphs followed by two ordinary ones, the first opens the chain and
// the second leaves its start alone. The first ordinary paragraph raises the count to 1 with the
// chain still open, because it must stay with them; the second makes it 2 and closes the chain.
void TQXPageWalk::CountParagraph(const TQXDrawLineInfo& D) {
  if (D.FromNewPara) {
    FCur.ParaRow = FRowCount;
    FCur.ParaLine = 1;
  } else if (D.FromNewLine) {
    ++FCur.ParaLine;
  }
  if (!D.FromNewPara)
    return;
  if (ParaOf(D.ItemNo).Options.Contains(qxpaoKeepWithNext)) {
    if (FCur.IsKeepNext && FCur.KeepParaCount > 0)
      FCur.IsKeepNext = false;
    if (!FCur.IsKeepNext) {
      FCur.IsKeepNext = true;
      FCur.KeepParaRow = FRowCount;
      FCur.KeepParaCount = 0;
    }
  } else if (FCur.IsKeepNext && ++FCur.KeepParaCount == 2) {
    FCur.IsKeepNext = false;
  }
}

// Entries are reused from page to page, so only the first FRowCount are valid. The snapshot is
// taken before the line's footnotes and bottom are counted.
void TQXPageWalk::AppendRow() {
  FCur.DrawItemNo = FJ;
  FCur.ItemNo = Lines()[FJ].ItemNo;
  if (FRowCount == static_cast<int>(FInfoRow.size()))
    FInfoRow.push_back(FCur);
  else
    FInfoRow[FRowCount] = FCur;
  ++FRowCount;
}

int32_t TQXPageWalk::FootnoteRoom(const TQXDrawLineInfo& D) const {
  const TCustomQXNoteItemInfo* Note = NoteOf(FColumn, D.ItemNo, qxsFootnote);
  if (!Note)
    return 0;
  // The separator is charged once, with the page's first note.
  const int32_t Separator = FCur.TotalNoteHeight == 0 ? FootnoteSeparatorHeight : 0;
  return Saturated(int64_t{Separator} + FNotes.PQXHeight(*Note, FPage.TextWidth()));
}

bool TQXPageWalk::Overflows(const TQXDrawLineInfo& D) const {
  // The page's first line stays on it whatever its height.
  if (!FPage.PageViewMode || FRowCount < 2)
    return false;
  const int64_t Room =
      int64_t{FAvailable} - FArrays.PageTableHeaderHeights[Out()] - FCur.TotalNoteHeight;
  // With 900 available, a table header of 40 and notes of 60, the room is 800: content 799 high
  // stays, 800 breaks.
  return int64_t{ItemBottom(D)} - FCur.MinTop >= Room;
}

// The flag belongs to an item, which may cover several lines. Excluding the page's first line and
// the item the page began with keeps one flag from breaking again and again.
bool TQXPageWalk::IsForcedBreak(const TQXDrawLineInfo& D) const {
  return D.FromNewLine && FJ != FPageFirst && D.ItemNo != FPrevForcedItem &&
         FColumn.GetPageBreaksBeforeItems(D.ItemNo);
}

void TQXPageWalk::Widen(const TQXDrawLineInfo& D) {
  FPageRight = std::min(std::max(FPageRight, D.Right()), FPage.PageWidth);
  FCur.MaxBottom = std::max(FCur.MaxBottom, Saturated(int64_t{ItemBottom(D)} + 1));
}

void TQXPageWalk::ClosePage() {
  // The break goes before the current line, or earlier by the keep rules.
  const int Read = FJ;
  // An overflow in the middle of a line also returns to the line's start, so the whole line moves
  // to the next page.
  FCur = FInfoRow[FRowCount - 1];
  ApplyKeepRules();
  FJ = FCur.DrawItemNo;
  StorePage(std::max(FCur.MinTop, FCur.MaxBottom), true);
  TQXPageResume& Resume = FArrays.PageResume[Out()];
  Resume.ReadTo = std::max(Resume.ReadTo, Read - FPageFirst);
  StartPage();
}

void TQXPageWalk::StorePage(int32_t ContentBottom, bool Clip) {
  const int i = Out();
  TRect R{FPageLeft, FCur.MinTop - FArrays.PageTableHeaderHeights[i] - 1, FPageRight,
          ContentBottom};
  if (Clip)
    R.Bottom = std::min(R.Bottom, Saturated(int64_t{R.Top} + FAvailable));
  // Changed pages are numbered from 1, so 0 in FirstChanged means none so far.
  if (FPageNo < FOldPages && FOld.FQXPageRectArray[FPageNo] != R) {
    FRun.FirstChanged = FRun.FirstChanged ? FRun.FirstChanged : FPageNo + 1;
    FRun.LastChanged = FPageNo + 1;
  }
  FArrays.FQXPageRectArray[i] = R;
  FArrays.PageStartItemNo[i] = Lines()[FPageFirst].ItemNo;
  FArrays.PageStartDrawItemNo[i] = FPageFirst;
  // The maximum keeps the item range from ending before it starts. The closing page's own end, set
  // below to the column's last item, is provisional.
  if (i > 0)
    FArrays.PageEndItemNo[i - 1] =
        std::max(Lines()[FPageFirst - 1].ItemNo, FArrays.PageStartItemNo[i - 1]);
  FArrays.PageEndItemNo[i] = FColumn.ItemCount() - 1;
  FArrays.PageFootnoteHeight[i] = FCur.TotalNoteHeight;
  FArrays.PageFootnoteStart[i] = FCur.StartNote;
  FArrays.PageFootnoteEnd[i] = FCur.EndNote;
}

void TQXPageWalk::StartPage() {
  // Read before FPageNo advances, because Out() then refers to the new page.
  const int ReadTo = FPageFirst + FArrays.PageResume[Out()].ReadTo;
  ++FPageNo;
  FCur.StartNote = FCur.EndNote = -1;
  FCur.TotalNoteHeight = 0;
  // MaxBottom is not reset with MinTop: content above the break may reach below it, and the new
  // page carries that on.
  FCur.MinTop = FCur.Top;
  FPrevForcedItem = FCur.ItemNo;
  FPageFirst = FJ;
  FCur.IsKeepNext = false;
  FCur.KeepParaCount = FCur.ParaLine = FCur.ParaRow = FCur.KeepParaRow = 0;
  FPageLeft = FPage.LeftMargin;
  FPageRight = FPage.LeftMargin + FPage.TextWidth();
  FRowCount = 0;
  if (Rejoins()) {
    FRun.Rejoined = FOldNext;
    return;
  }
  FArrays.Reserve(Out());
  FArrays.ResetPage(Out());
  FArrays.PageResume[Out()] = {Saturated(int64_t{FCur.MaxBottom} - FCur.Top), ReadTo - FJ};
}

void TQXPageWalk::CloseLastPage() {
  const TQXStyle& Sheet = *FColumn.GetQXStyle();
  const int LastItem = Lines()[Lines().Count() - 1].ItemNo;
  const int32_t SpaceAfter = Sheet.GetAsPixels(ParaOf(LastItem).SpaceAfter()).Value();
  int32_t ContentBottom = std::max(FCur.MinTop, Saturated(int64_t{FCur.MaxBottom} + SpaceAfter));
  // A continuous page keeps its footnotes below the text.
  if (!FPage.PageViewMode)
    ContentBottom = Saturated(int64_t{ContentBottom} + FCur.TotalNoteHeight);
  StorePage(ContentBottom, FPage.PageViewMode);
  FArrays.PageEndItemNo[Out()] = std::max(FArrays.PageStartItemNo[Out()], LastItem);
  FArrays.PageResume[Out()].ReadTo = Lines().Count() - 1 - FPageFirst;
  // Counts the last page, as StartPage does for the others, so that Run's subtraction gives the
  // number of pages.
  ++FPageNo;
}

const TParaInfo& TQXPageWalk::ParaOf(int ItemNo) const {
  return FColumn.GetQXStyle()->ParaStyles[FColumn.GetItemPara(ItemNo)];
}

} // namespace quire
