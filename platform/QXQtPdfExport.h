#pragma once

#include <string>

namespace quire {

class TPQuireEdit;

// Writes the formatted page editor's pages into a PDF at Path through Qt's PDF writer and the
// page painter, one PDF page per page at the paper's size (landscape paper is wider than high),
// text as text in embedded fonts, the document's title and author as the PDF's metadata. Pages
// are painted and written one at a time. The file is written beside Path and put in its place
// once complete. Returns why it could not be written, empty when it was.
std::string ExportPdf(TPQuireEdit& Pages, const std::string& Path);

} // namespace quire
