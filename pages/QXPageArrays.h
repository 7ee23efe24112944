#pragma once

#include <cstdint>
#include <vector>

#include "base/QXGeometry.h"

namespace quire {

// What the pagination of a page needs to start again there, relative to the page's first line
// so that moving the page leaves it alone: the walk's lowest content bottom so far (plus one)
// below the line's top, and the last drawing item that the page or a page before it read to
// decide where it ends, counted from the page's first drawing item.
struct TQXPageResume {
  int32_t MaxBottom = 0;
  int ReadTo = -1;
};

// What each page shows, indexed by page number minus one; the arrays indexed by page have the
// same length, which may exceed the page count. Items and drawing items are indexes in the
// paginated column, notes are the indexes of their items (-1: none).
struct TQXPageArrays {
  // The part of the column the page shows, in column pixels.
  std::vector<TRect> FQXPageRectArray;
  std::vector<int> PageStartItemNo, PageEndItemNo, PageStartDrawItemNo;
  // Tables cut by pages: the table continuing at the page's top (-1), its first row there (0),
  // the table cut at its bottom (-1) and its last row there (-1), the height of the heading
  // rows repeated at the top (0).
  std::vector<int> PageStartTableItem, PageStartTableRow, PageEndTableItem, PageEndTableRow;
  std::vector<int32_t> PageTableHeaderHeights;
  // The room reserved at the bottom for footnotes, separator included (0: none; -1 on pages
  // that only hold endnotes), and the first and last footnote printed there.
  std::vector<int32_t> PageFootnoteHeight;
  std::vector<int> PageFootnoteStart, PageFootnoteEnd;
  // Indexed by endnote page number minus one (the first endnote page is the last text page):
  // its first and last endnote.
  std::vector<int> PageEndnoteStart, PageEndnoteEnd;
  // For the pagination only.
  std::vector<TQXPageResume> PageResume;

  // Makes room for page index Page in every array: they grow together, doubling, and new
  // entries hold the empty values.
  void Reserve(int Page);
  // Page Page starts empty: inside no table, without footnotes.
  void ResetPage(int Page);
  // Page Page holds nothing of the column, only endnotes.
  void SetEndnotesOnly(int Page, const TRect& Rect);
  // Pages At..At+Count-1 give way to pages 0..FromCount-1 of From, the pages after them
  // following (the endnote arrays, indexed otherwise, stay).
  void Splice(int At, int Count, const TQXPageArrays& From, int FromCount);
  // Pages First..End-1 show the same lines as before, Dy lower in the column, their items and
  // drawing items numbered Items and DrawItems further.
  void Move(int First, int End, int32_t Dy, int Items, int DrawItems);

private:
  // Calls Visit on every array indexed by page, with the same array of From.
  template <typename TVisit>
  void ForEachPageArray(const TQXPageArrays& From, TVisit&& Visit);
};

} // namespace quire
