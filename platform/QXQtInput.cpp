/*
 * Translates Qt's modifiers, mouse buttons and keys into the engine's own types for the widgets'
 * event handlers. The functions keep no state and don't call one another, so a handler combines
 * them as it needs. A button or key without an engine counterpart comes back as nullopt, which
 * lets the handler drop the event or pass it on to Qt.
 */
#include "platform/QXQtInput.h"

namespace quire {

TQXShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TQXShiftState Shift;
  if (Modifiers & Qt::ShiftModifier)
    Shift.Include(ssShift);
  if (Modifiers & Qt::ControlModifier)
    Shift.Include(ssCtrl);
  if (Modifiers & Qt::AltModifier)
    Shift.Include(ssAlt);
  if (Buttons & Qt::LeftButton)
    Shift.Include(ssLeft);
  if (Buttons & Qt::RightButton)
    Shift.Include(ssRight);
  if (Buttons & Qt::MiddleButton)
    Shift.Include(ssMiddle);
  return Shift;
}

std::optional<TQXMouseButton> EngineButton(Qt::MouseButton Button) {
  switch (Button) {
  case Qt::LeftButton:
    return mbLeft;
  case Qt::RightButton:
    return mbRight;
  case Qt::MiddleButton:
    return mbMiddle;
  default:
    return std::nullopt;
  }
}

std::optional<TQXKey> EngineKey(int Key) {
  switch (Key) {
  // Both keys give qxkTab, so the direction of Shift+Tab survives only as the ssShift that
  // ShiftState adds.
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return qxkTab;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return qxkReturn;
  case Qt::Key_PageUp:
    return qxkPageUp;
  case Qt::Key_PageDown:
    return qxkPageDown;
  case Qt::Key_End:
    return qxkEnd;
  case Qt::Key_Home:
    return qxkHome;
  case Qt::Key_Left:
    return qxkLeft;
  case Qt::Key_Up:
    return qxkUp;
  case Qt::Key_Right:
    return qxkRight;
  case Qt::Key_Down:
    return qxkDown;
  case Qt::Key_Insert:
    return qxkInsert;
  case Qt::Key_A:
    return qxkA;
  case Qt::Key_C:
    return qxkC;
  default:
    return std::nullopt;
  }
}

} // namespace quire
