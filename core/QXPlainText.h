#pragma once

#include <string>

namespace quire {

class TCustomQXData;

// The text of a document as a reader sees it: a line end ('\n') between paragraphs and at each
// line break, tabs as tabs, a list marker as the text it shows followed by a tab (a bullet as
// the Unicode character it shows), a label, caption or note as its mark; pictures and other
// objects show nothing. From offset FirstOffs of item First to offset LastOffs of item Last,
// in item offsets (in text, 1 is before the first character; another item is 0 before it and
// 1 after it).
std::u16string PlainText(const TCustomQXData& Data, int First, int FirstOffs, int Last,
                         int LastOffs);
// The whole document's, a line end after its last paragraph; empty for no items.
std::u16string PlainText(const TCustomQXData& Data);

} // namespace quire
