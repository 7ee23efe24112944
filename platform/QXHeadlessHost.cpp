#include "platform/QXHeadlessHost.h"

namespace quire {

void TQXHeadlessHost::InvalidateRect(const TRect* Rect) {
  Invalidated.push_back(Rect ? std::optional<TRect>(*Rect) : std::nullopt);
}

void TQXHeadlessHost::SetCursor(int Cursor) {
  Cursors.push_back(Cursor);
}

} // namespace quire
