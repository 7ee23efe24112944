#include "pages/QXPEditorHost.h"

namespace quire {

void TPQXEditorHost::InvalidateRect(const TRect*) {
  // An editor's client coordinates are not the view's: the whole view repaints.
  FRepaint();
}

void TPQXEditorHost::SetCursor(int Cursor) {
  FHost.SetCursor(Cursor);
}

void TPQXEditorHost::SetClipboardText(const std::u16string& Text) {
  FHost.SetClipboardText(Text);
}

uint64_t TPQXEditorHost::TickCount() const {
  return FHost.TickCount();
}

int TPQXEditorHost::DoubleClickTime() const {
  return FHost.DoubleClickTime();
}

void TPQXEditorHost::Post(std::function<void()> Message) {
  FHost.Post(std::move(Message));
}

} // namespace quire
