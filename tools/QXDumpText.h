#pragma once

#include <string>

namespace quire {

class TCustomQXData;

// A document's text (PlainText) in UTF-8.
std::string DocumentText(const TCustomQXData& Data);

// DocumentText of Data, then of each of its sub-documents that has items (its header and
// footer) and of each of its notes in the order of their marks, each under a heading line:
// "== header ==", "== footnote 1 ==", "== endnote i ==".
std::string AllDocumentText(const TCustomQXData& Data);

} // namespace quire
