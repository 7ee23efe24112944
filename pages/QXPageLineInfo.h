#pragma once

#include <cstdint>

namespace quire {

// The state of the page walk where a line of the current page starts, kept so that the walk
// can put the page break before that line.
struct TPQXItemInfo {
  int DrawItemNo = 0; // the line's first drawing item
  int ItemNo = 0;     // its item
  int32_t MinTop = 0; // where the page's content starts
  int32_t Top = 0;    // the line's top
  // The lowest content bottom on the page before the line, plus one.
  int32_t MaxBottom = 0;
  int ParaLine = 0;            // the line's number in its paragraph on this page (1: the first)
  bool IsKeepNext = false;     // a keep-with-next chain is open
  int KeepParaCount = 0;       // paragraphs started since the chain's keep-with-next paragraph
  int ParaRow = 0;             // the snapshot of the paragraph's first line
  int KeepParaRow = 0;         // the snapshot of the first line of the chain's first paragraph
  int32_t TotalNoteHeight = 0; // footnote room used on the page, separator included
  int StartNote = -1, EndNote = -1; // the page's first and last footnote so far
};

} // namespace quire
