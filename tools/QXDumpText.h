#pragma once

#include <string>

namespace quire {

class TCustomQXData;

// A document's text as a reader sees it, in UTF-8: a line for each paragraph and each line
// break, tabs as tabs, a list marker as the text it shows followed by a tab (a bullet as the
// Unicode character it shows), a label, caption or note as its mark; pictures and other objects
// show nothing.
std::string DocumentText(const TCustomQXData& Data);

// DocumentText of Data, then of each of its sub-documents that has items (its header and
// footer) and of each of its notes in the order of their marks, each under a heading line:
// "== header ==", "== footnote 1 ==", "== endnote i ==".
std::string AllDocumentText(const TCustomQXData& Data);

} // namespace quire
