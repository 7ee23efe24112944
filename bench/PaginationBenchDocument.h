#pragma once

// The paginated benchmark document: prose in paragraphs with widow/orphan control, a
// keep-with-next heading before every five of them, some paragraphs that keep their lines
// together, and a footnote of two lines in every section, a section filling about a page;
// formatted at the text width of A4 paper with the page editor's default margins and
// paginated.

#include <algorithm>
#include <memory>

#include "FormatBenchDocument.h"
#include "core/QXNoteItemInfo.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPagination.h"

namespace quire::bench {

// Paragraph styles: 0 body (widow/orphan control), 1 heading (keep with next), 2 body kept
// together.
inline void SetUpParagraphs(TQXStyle& Sheet) {
  Sheet.ParaStyles.Clear();
  Sheet.ParaStyles.Add().Options = {qxpaoWidowOrphanControl};
  Sheet.ParaStyles.Add().Options = {qxpaoKeepWithNext};
  Sheet.ParaStyles.Add().Options = {qxpaoKeepLinesTogether};
}

// A heading, five paragraphs of about 500 characters (the third kept together) and a footnote
// of two lines in the second.
inline void AddSection(TCustomQXData& Doc, TProse& Prose) {
  Doc.AddNL(Prose.Words(30), 1, 1);
  for (int p = 0; p < 5; ++p) {
    const int Para = p == 2 ? 2 : 0;
    Doc.AddNL(Prose.Words(250), 0, Para);
    Doc.AddNL(Prose.Words(20), 2, -1);
    if (p == 1) {
      auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false);
      Note->FDocument->AddNL(Prose.Words(120), 0, 0);
      Note->ParaNo = -1;
      Doc.AddItem(u"", std::move(Note));
    }
    Doc.AddNL(Prose.Words(230), 0, -1);
  }
}

// The document of about Pages pages on GI's fonts, measured on Canvas, formatted and
// paginated.
class TPaginatedDocument {
public:
  TPaginatedDocument(int Pages, std::shared_ptr<TQXGraphicInterface> GI, TQXCanvas* Canvas)
      : Notes(Sheet, Canvas) {
    Sheet.GraphicInterface = std::move(GI);
    SetUpSheet(Sheet);
    SetUpParagraphs(Sheet);
    Doc.FormatCanvas = Canvas;
    Doc.LeftMargin = Page.LeftMargin;
    Doc.AreaWidth = Page.LeftMargin + Page.TextWidth();
    Pagination.SetGeometry(Page);
    Pagination.SetColumn(&Doc);
    // Sections for about one page each, from the height of one, then as many more or fewer as
    // the pages they made ask for.
    Build(1);
    const int32_t Available = Pagination.Reserves().Available(Page);
    Build(std::max(1, Pages * Available / std::max(Doc.DocumentHeight, 1)));
    Build(std::max(1, Sections * Pages / std::max(Pagination.PageCount(), 1)));
  }

  TQXStyle Sheet;
  TQXPlainFormattedData Doc{&Sheet};
  TQXPageGeometry Page; // A4 at the page editor's default margins
  TQXFormattedNoteHeights Notes;
  TQXPagination Pagination{Notes};

private:
  void Build(int Count) {
    Doc.Clear();
    Notes.Clear();
    TProse Prose;
    for (Sections = 0; Sections < Count; ++Sections)
      AddSection(Doc, Prose);
    Doc.Format();
    Pagination.CalculatePageCount();
  }

  int Sections = 0;
};

} // namespace quire::bench
