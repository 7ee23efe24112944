#pragma once

#include <string>

#include "pages/QXPagination.h"

namespace quire {

// The pages of a pagination, one line each: its number (from 1), the column rectangle it
// shows (left, top, right, bottom), its first and last item and drawing item, and its footnote
// room with the first and last footnote; then one line per endnote page: its number, the page
// it is, and its first and last endnote. Pages holding only endnotes show "-" for what they do
// not have.
std::string DumpPages(const TQXPagination& Pagination);

} // namespace quire
