/*
 * Writes a finished pagination as text: a page count, a line per page, then a count of endnote
 * pages and a line for each. The page arrays are read here for where a page's drawing items start,
 * so DumpPages derives the end and passes it to PageLine, while Range prints each pair.
 */
#include "tools/QXDumpPages.h"

namespace quire {

namespace {

// A range of indexes, "-" when it has none.
std::string Range(int First, int Last) {
  return First < 0 ? "-" : std::to_string(First) + ".." + std::to_string(Last);
}

std::string PageLine(const TQXPageArrays& P, int i, int LastDrawItem) {
  const TRect& R = P.FQXPageRectArray[i];
  std::string s = std::to_string(i + 1) + " rect=" + std::to_string(R.Left) + "," +
                  std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
                  std::to_string(R.Bottom);
  s += " items=" + Range(P.PageStartItemNo[i], P.PageEndItemNo[i]);
  s += " draw=" + Range(P.PageStartDrawItemNo[i], LastDrawItem);
  s += " footnotes=" + std::to_string(P.PageFootnoteHeight[i]);
  if (P.PageFootnoteStart[i] >= 0)
    s += " " + Range(P.PageFootnoteStart[i], P.PageFootnoteEnd[i]);
  return s + "\n";
}

} // namespace

std::string DumpPages(const TQXPagination& Pagination) {
  const TQXPageArrays& P = Pagination.Pages();
  const int Count = Pagination.PageCount();
  const int EndnotePages = Pagination.PageCountEndNote();
  // The endnote pages after the first are the last pages; the first is the last text page.
  const int TextPages = Pagination.TextPageCount();
  const TCustomQXFormattedData* Column = Pagination.Column();
  // A missing column and an empty one both give -1 here.
  const int LastOfColumn = Column ? Column->DrawItems.Count() - 1 : -1;
  std::string Out = "Pages " + std::to_string(Count) + "\n";
  for (int i = 0; i < Count; ++i) {
    // A page ends just before the next one starts: starts of 0 and 12 give the first page 0..11.
    // The last text page has no successor and runs to the end of the column.
    const int Next = i + 1 < TextPages ? P.PageStartDrawItemNo[i + 1] : -1;
    const int LastDrawItem = Next >= 0 ? Next - 1 : (i < TextPages ? LastOfColumn : -1);
    Out += PageLine(P, i, LastDrawItem);
  }
  Out += "Endnote pages " + std::to_string(EndnotePages) + "\n";
  for (int e = 0; e < EndnotePages; ++e)
    Out += std::to_string(e + 1) + " page=" + std::to_string(TextPages + e) +
           " endnotes=" + Range(P.PageEndnoteStart[e], P.PageEndnoteEnd[e]) + "\n";
  return Out;
}

} // namespace quire
