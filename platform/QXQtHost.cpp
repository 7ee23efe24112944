#include "platform/QXQtHost.h"

#include <QWidget>

#include "styles/QXFontInfo.h"

namespace quire {

namespace {

Qt::CursorShape CursorShape(int Cursor) {
  switch (Cursor) {
  case crIBeam:
    return Qt::IBeamCursor;
  case crJump:
    return Qt::PointingHandCursor;
  default:
    return Qt::ArrowCursor;
  }
}

} // namespace

void TQXQtHost::InvalidateRect(const TRect* Rect) {
  if (Rect)
    FWidget.update(Rect->Left, Rect->Top, Rect->Width(), Rect->Height());
  else
    FWidget.update();
}

void TQXQtHost::SetCursor(int Cursor) {
  FWidget.setCursor(CursorShape(Cursor));
}

} // namespace quire
