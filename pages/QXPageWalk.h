#pragma once

#include <cstdint>
#include <vector>

#include "layout/QXFormattedData.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPageArrays.h"
#include "pages/QXPageGeometry.h"
#include "pages/QXPageLineInfo.h"

namespace quire {

// What one pagination gives besides the page arrays; pages are numbered from 1 and 0 is none.
struct TQXPageRun {
  int PageCount = 0, EndnotePages = 0;
  int FirstChanged = 0, LastChanged = 0; // pages of the previous run whose rectangle changed
};

// One pass over a formatted column's drawing items, cutting it into pages: a page ends before
// the line that does not fit (with the page's footnotes) or that starts a paragraph with a
// forced page break, moved earlier by the keep rules, and a line alone on its page stays there
// however high it is. The endnotes follow on the last page and on pages of their own.
class TQXPageWalk {
public:
  TQXPageWalk(const TCustomQXFormattedData& Column, const TQXPageGeometry& Page,
              const TQXPageReserves& Reserves, IQXNoteHeights& Notes, TQXPageArrays& Arrays,
              int OldPageCount);
  TQXPageRun Run();

private:
  // How far the keep rules may move a break: all of them, without keep-with-next, or only the
  // floats' rule.
  enum TKeepLevel : uint8_t { kAll, kNoKeepWithNext, kFloatsOnly };

  void RunEmpty();
  void Step(const TQXDrawLineInfo& D);
  void CountParagraph(const TQXDrawLineInfo& D);
  void AppendRow();
  // The footnote room the drawing item adds: its note and, for the page's first, the separator.
  int32_t FootnoteRoom(const TQXDrawLineInfo& D) const;
  bool Overflows(const TQXDrawLineInfo& D) const;
  bool IsForcedBreak(const TQXDrawLineInfo& D) const;
  void Widen(const TQXDrawLineInfo& D);
  void ClosePage();
  void StorePage(int32_t ContentBottom, bool Clip);
  void StartPage();
  void CloseLastPage();
  void PlaceEndnotes();
  void OpenEndnotePage(int EndnotePage);

  // QXPageKeepRules.cpp
  void ApplyKeepRules();
  int ProposeRow(TKeepLevel Level) const;
  int FloatRow() const;

  const TParaInfo& ParaOf(int ItemNo) const;
  const TQXDrawLines& Lines() const { return FColumn.DrawItems; }

  const TCustomQXFormattedData& FColumn;
  const TQXPageGeometry& FPage;
  const TQXPageReserves FReserves;
  const int32_t FAvailable;
  IQXNoteHeights& FNotes;
  TQXPageArrays& FArrays;
  const int FOldPageCount;
  TQXPageRun FRun;

  TPQXItemInfo FCur;
  std::vector<TPQXItemInfo> FInfoRow; // the snapshots of the page, FRowCount of them in use
  int FRowCount = 0;
  int FPageNo = 0;          // the page index being filled
  int FPageFirst = 0;       // its first drawing item
  int FPrevForcedItem = -1; // the item the page started at
  int FJ = 0;               // the drawing item being placed
  int32_t FPageLeft = 0, FPageRight = 0;
};

} // namespace quire
