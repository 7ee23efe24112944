#pragma once

#include <string>
#include <vector>

#include "pages/QXPQuireEdit.h"

namespace quire {

// Adds to a PDF that Qt's PDF writer wrote, as an incremental update at its end, what the
// writer cannot write: link annotations (each page's empty annotation array replaced by one with
// a link for each of its page's links, which opens the link's target) and the document
// information's author (none when Author is empty). Links holds the links of each page, their
// rectangles in the page's pixels at 96 per inch from its top-left corner. Only targets that
// are web or mail addresses (http, https, ftp, mailto) become links. A file that cannot be read
// or is not laid out as that writer lays it out is left as it was. False when writing the
// update failed, which leaves the file unusable.
bool UpdatePdf(const std::string& FileName, const std::vector<std::vector<TPQXPageLink>>& Links,
               const std::u16string& Author);

} // namespace quire
