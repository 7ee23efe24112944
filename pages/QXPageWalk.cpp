#include "pages/QXPageWalk.h"

#include <algorithm>

#include "core/QXItemKinds.h"
#include "core/QXNoteItemInfo.h"

namespace quire {

namespace {

// Where a drawing item ends below: its line box or, for a float, the float's own rectangle.
int32_t ItemBottom(const TQXDrawLineInfo& D) {
  return std::max(D.BoxBottom(), Saturated(int64_t{D.ObjectTop()} + D.ObjectHeight()));
}

// The height text has on a page: what the reserves leave, but at least the first line's
// height, so that margins leaving no room still give every page a line to show.
int32_t RoomForText(const TCustomQXFormattedData& Column, int32_t Available) {
  const TQXDrawLines& Lines = Column.DrawItems;
  const int32_t Line = Lines.Count() > 0 ? Lines.LineBottom(0) - Lines.LineTop(0) : 0;
  return std::max({Available, Line, 0});
}

} // namespace

TQXPageWalk::TQXPageWalk(const TCustomQXFormattedData& Column, const TQXPageGeometry& Page,
                         const TQXPageReserves& Reserves, IQXNoteHeights& Notes,
                         TQXPageArrays& Arrays, int OldPageCount)
    : FColumn(Column), FPage(Page), FReserves(Reserves),
      FAvailable(RoomForText(Column, Reserves.Available(Page))), FNotes(Notes), FArrays(Arrays),
      FOldPageCount(OldPageCount) {}

TQXPageRun TQXPageWalk::Run() {
  FArrays.Reserve(0);
  FArrays.ResetPage(0);
  FPageLeft = FPage.LeftMargin;
  FPageRight = FPage.LeftMargin + FPage.TextWidth();
  if (Lines().Count() == 0) {
    RunEmpty();
    return FRun;
  }
  FCur.MinTop = FCur.MaxBottom = FColumn.GetTopMargin();
  FCur.Top = Lines()[0].Top;
  while (FJ < Lines().Count())
    Step(Lines()[FJ]);
  CloseLastPage();
  PlaceEndnotes();
  FRun.PageCount = FPageNo;
  return FRun;
}

void TQXPageWalk::RunEmpty() {
  FArrays.FQXPageRectArray[0] = {0, 0, FPage.TextWidth(), FAvailable};
  FArrays.PageStartItemNo[0] = 0;
  FArrays.PageEndItemNo[0] = FArrays.PageStartDrawItemNo[0] = -1;
  FRun.PageCount = 1;
}

void TQXPageWalk::Step(const TQXDrawLineInfo& D) {
  if (D.FromNewLine)
    FCur.Top = Lines().LineTop(FJ);
  const int32_t Top = D.FromNewLine ? FCur.Top : std::min(D.ObjectTop(), D.BoxTop());
  CountParagraph(D);
  FCur.MinTop = std::min(FCur.MinTop, Top);
  if (D.FromNewLine)
    AppendRow();
  const int32_t NoteRoom = FootnoteRoom(D);
  FCur.TotalNoteHeight = Saturated(int64_t{FCur.TotalNoteHeight} + NoteRoom);
  const bool Overflow = Overflows(D);
  if (NoteRoom > 0 && !Overflow) {
    if (FCur.StartNote < 0)
      FCur.StartNote = D.ItemNo;
    FCur.EndNote = D.ItemNo;
  }
  const bool Forced = IsForcedBreak(D);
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
  const int32_t Separator = FCur.TotalNoteHeight == 0 ? FootnoteSeparatorHeight : 0;
  return Saturated(int64_t{Separator} + FNotes.PQXHeight(*Note, FPage.TextWidth()));
}

bool TQXPageWalk::Overflows(const TQXDrawLineInfo& D) const {
  // The page's first line stays on it whatever its height.
  if (!FPage.PageViewMode || FRowCount < 2)
    return false;
  const int64_t Room =
      int64_t{FAvailable} - FArrays.PageTableHeaderHeights[FPageNo] - FCur.TotalNoteHeight;
  return int64_t{ItemBottom(D)} - FCur.MinTop >= Room;
}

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
  FCur = FInfoRow[FRowCount - 1];
  ApplyKeepRules();
  FJ = FCur.DrawItemNo;
  StorePage(std::max(FCur.MinTop, FCur.MaxBottom), true);
  StartPage();
}

void TQXPageWalk::StorePage(int32_t ContentBottom, bool Clip) {
  const int i = FPageNo;
  TRect R{FPageLeft, FCur.MinTop - FArrays.PageTableHeaderHeights[i] - 1, FPageRight,
          ContentBottom};
  if (Clip)
    R.Bottom = std::min(R.Bottom, Saturated(int64_t{R.Top} + FAvailable));
  if (i < FOldPageCount && FArrays.FQXPageRectArray[i] != R) {
    FRun.FirstChanged = FRun.FirstChanged ? FRun.FirstChanged : i + 1;
    FRun.LastChanged = i + 1;
  }
  FArrays.FQXPageRectArray[i] = R;
  FArrays.PageStartItemNo[i] = Lines()[FPageFirst].ItemNo;
  FArrays.PageStartDrawItemNo[i] = FPageFirst;
  if (i > 0)
    FArrays.PageEndItemNo[i - 1] =
        std::max(Lines()[FPageFirst - 1].ItemNo, FArrays.PageStartItemNo[i - 1]);
  FArrays.PageEndItemNo[i] = FColumn.ItemCount() - 1;
  FArrays.PageFootnoteHeight[i] = FCur.TotalNoteHeight;
  FArrays.PageFootnoteStart[i] = FCur.StartNote;
  FArrays.PageFootnoteEnd[i] = FCur.EndNote;
}

void TQXPageWalk::StartPage() {
  ++FPageNo;
  FArrays.Reserve(FPageNo);
  FArrays.ResetPage(FPageNo);
  FCur.StartNote = FCur.EndNote = -1;
  FCur.TotalNoteHeight = 0;
  FCur.MinTop = FCur.Top;
  FPrevForcedItem = FCur.ItemNo;
  FPageFirst = FJ;
  FCur.IsKeepNext = false;
  FCur.KeepParaCount = FCur.ParaLine = FCur.ParaRow = FCur.KeepParaRow = 0;
  FPageLeft = FPage.LeftMargin;
  FPageRight = FPage.LeftMargin + FPage.TextWidth();
  FRowCount = 0;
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
  FArrays.PageEndItemNo[FPageNo] = std::max(FArrays.PageStartItemNo[FPageNo], LastItem);
  ++FPageNo;
}

void TQXPageWalk::PlaceEndnotes() {
  int EndnotePage = -1;
  int64_t Used = 0;
  for (int k = 0; k < FColumn.ItemCount(); ++k) {
    const TCustomQXNoteItemInfo* Note = NoteOf(FColumn, k, qxsEndnote);
    if (!Note)
      continue;
    const int32_t Height = FNotes.PQXHeight(*Note, FPage.TextWidth());
    if (EndnotePage < 0) {
      // The endnotes start on the last page of text, below its text and footnotes.
      EndnotePage = 0;
      const int Last = FPageNo - 1;
      Used = int64_t{FArrays.FQXPageRectArray[Last].Height()} +
             FArrays.PageTableHeaderHeights[Last] + FArrays.PageFootnoteHeight[Last] +
             FootnoteSeparatorHeight;
      FArrays.PageEndnoteStart[0] = FArrays.PageEndnoteEnd[0] = -1;
    }
    if (FPage.PageViewMode && Used + Height > FAvailable) {
      OpenEndnotePage(++EndnotePage);
      Used = int64_t{FReserves.Top} + FReserves.Bottom;
    }
    if (FArrays.PageEndnoteStart[EndnotePage] < 0)
      FArrays.PageEndnoteStart[EndnotePage] = k;
    FArrays.PageEndnoteEnd[EndnotePage] = k;
    Used += Height;
  }
  FRun.EndnotePages = EndnotePage + 1;
}

void TQXPageWalk::OpenEndnotePage(int EndnotePage) {
  FArrays.Reserve(FPageNo);
  FArrays.SetEndnotesOnly(FPageNo, {FPageLeft, 0, FPageRight, 0});
  FArrays.PageEndnoteStart[EndnotePage] = FArrays.PageEndnoteEnd[EndnotePage] = -1;
  ++FPageNo;
}

const TParaInfo& TQXPageWalk::ParaOf(int ItemNo) const {
  return FColumn.GetQXStyle()->ParaStyles[FColumn.GetItemPara(ItemNo)];
}

} // namespace quire
