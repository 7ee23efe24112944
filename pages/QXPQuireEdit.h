#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editing/QXQuireEdit.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPagination.h"
#include "rtf/QXRTFTypes.h"
#include "styles/QXStyle.h"

namespace quire {

// The page editor, before its view of pages exists: the inner editor, formatted as one long
// column at the page's text width after the page's left margin, the header and footer editors
// (each over a style sheet of its own, top and bottom margins 0), and the pagination that cuts
// the column into pages on the paper of the document's page settings.
class TPQuireEdit {
public:
  explicit TPQuireEdit(TQXHost* Host = nullptr);

  TQuireEdit& QuireEdit() { return FQuireEdit; }
  TQuireEdit& QXHeader() { return FHeader; }
  TQuireEdit& QXFooter() { return FFooter; }
  TQXStyle& Style() { return FStyle; }
  TQXStyle& HeaderStyle() { return FHeaderStyle; }
  TQXStyle& FooterStyle() { return FFooterStyle; }

  // What the three editors draw and measure with.
  void SetGraphicInterface(const std::shared_ptr<TQXGraphicInterface>& GI);
  void SetFormatCanvas(TQXCanvas* Canvas);

  // Reads a document into the inner editor, an RTF document's header and footer into their
  // editors, as the page editor reads RTF (styles found or added, the page settings read),
  // linked pictures found from BasePath; the editors are cleared first and not formatted. The
  // RTF read's code, or for QXF whether it was a valid document.
  TQXRTFErrorCode LoadRTF(std::string_view Bytes, const std::string& BasePath);
  bool LoadQXF(std::string_view Bytes);

  // Formats the header, the footer and the main text on the paper of the document's page
  // settings, then paginates.
  void Format();
  const TQXPageGeometry& Page() const { return FPagination.Geometry(); }
  TQXPagination& Pagination() { return FPagination; }
  const TQXPagination& Pagination() const { return FPagination; }
  int PageCount() const { return FPagination.PageCount(); }

private:
  // An editor's area and margins for the paper: the page's width, the text between its left
  // and right margins, no top or bottom margin.
  static void Place(TQuireEdit& Editor, const TQXPageGeometry& Page, int32_t WindowHeight);
  // The height of a header or footer band: none for an empty one.
  static TQXBandHeight BandHeight(const TQuireEdit& Editor);
  void Clear();

  TQXStyle FStyle, FHeaderStyle, FFooterStyle;
  TQuireEdit FQuireEdit, FHeader, FFooter;
  TQXFormattedNoteHeights FNoteHeights{FStyle, nullptr};
  TQXPagination FPagination{FNoteHeights};
};

} // namespace quire
