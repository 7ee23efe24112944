#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "layout/QXFormattedData.h"
#include "layout/QXLayoutChange.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPageArrays.h"
#include "pages/QXPageGeometry.h"
#include "pages/QXPageLineInfo.h"

namespace quire {

// Where a walk starts and where it may end early: at page FirstPage (from 0), whose start the
// previous run's arrays keep, and, with a change, at the first page starting where a page of
// the previous run after the change started, in the same state: from there on the previous
// run's pages hold, moved by the change.
struct TQXWalkStart {
  int FirstPage = 0;
  std::optional<TQXLayoutChange> Change;
};

// What one walk gives besides the pages it wrote, which start at index 0 of its arrays; pages
// are numbered from 1 and 0 is none.
struct TQXPageRun {
  int Pages = 0;     // the pages written
  int Rejoined = -1; // the previous run's page index the walk met, or -1: it ran to the end
  int FirstChanged = 0, LastChanged = 0; // pages whose rectangle changed among those written
};

// One pass over a formatted column's drawing items, cutting it into pages: a page ends before
// the line that does not fit (with the page's footnotes) or that starts a paragraph with a
// forced page break, moved earlier by the keep rules, and a line alone on its page stays there
// however high it is. Text gets Available pixels of each page.
class TQXPageWalk {
public:
  // Old holds the previous run's pages, OldPages of them, the first OldTextPages of text.
  TQXPageWalk(const TCustomQXFormattedData& Column, const TQXPageGeometry& Page, int32_t Available,
              IQXNoteHeights& Notes, const TQXPageArrays& Old, int OldPages, int OldTextPages,
              TQXPageArrays& Out);
  TQXPageRun Run(const TQXWalkStart& Start);

private:
  // How far the keep rules may move a break: all of them, without keep-with-next, or only the
  // floats' rule.
  enum TKeepLevel : uint8_t { kAll, kNoKeepWithNext, kFloatsOnly };

  void RunEmpty();
  void Begin(const TQXWalkStart& Start);
  bool Rejoins();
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
  // The page being filled in the written arrays.
  int Out() const { return FPageNo - FFirstPage; }

  // QXPageKeepRules.cpp
  void ApplyKeepRules();
  int ProposeRow(TKeepLevel Level) const;
  int FloatRow() const;

  const TParaInfo& ParaOf(int ItemNo) const;
  const TQXDrawLines& Lines() const { return FColumn.DrawItems; }

  const TCustomQXFormattedData& FColumn;
  const TQXPageGeometry& FPage;
  const int32_t FAvailable;
  IQXNoteHeights& FNotes;
  const TQXPageArrays& FOld;
  const int FOldPages, FOldTextPages;
  TQXPageArrays& FArrays;
  TQXPageRun FRun;
  std::optional<TQXLayoutChange> FChange;
  int FFirstPage = 0;
  int FOldNext = 0; // the first page of the previous run the walk may still meet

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
