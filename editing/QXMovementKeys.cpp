/*
 * Turns one movement key into a caret movement in an editing document and reports where the caret
 * tried to get out. PressMovementKey first settles the remembered column and the selection, then
 * Move picks the document's operation; with Shift, StartShiftMoving and EndShiftMoving have to
 * bracket that call.
 */
#include "editing/QXMovementKeys.h"

#include "editing/QXEditQXData.h"

namespace quire {

// A range test: it holds only while the movement keys' constants run from qxkPageUp to qxkDown
// with no other key between them.
bool IsMovementKey(int Key) {
  return Key >= qxkPageUp && Key <= qxkDown;
}

namespace {

bool KeepsColumn(int Key, TQXShiftState Shift) {
  const bool Vertical = Key == qxkUp || Key == qxkDown || Key == qxkPageUp || Key == qxkPageDown;
  return Vertical && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
}

// The movement itself: where the caret tried to get out, if it did.
std::optional<TQXCaretDirection> Move(TQXEditQXData& Doc, int Key, bool Shift, bool Ctrl) {
  const auto Out = [](bool Tried, TQXCaretDirection Direction) {
    return Tried ? std::optional<TQXCaretDirection>(Direction) : std::nullopt;
  };
  switch (Key) {
  case qxkLeft:
    return Out(Doc.OnLeftPress(Shift, Ctrl), qxdLeft);
  case qxkRight:
    return Out(Doc.OnRightPress(Shift, Ctrl), qxdRight);
  case qxkUp:
    return Out(Doc.OnUpPress(Shift, Ctrl), qxdUp);
  case qxkDown:
    return Out(Doc.OnDownPress(Shift, Ctrl), qxdDown);
  case qxkHome:
    return Out(Doc.OnHomePress(Shift, Ctrl), qxdTop);
  case qxkEnd:
    return Out(Doc.OnEndPress(Shift, Ctrl), qxdBottom);
  case qxkPageUp:
    Doc.OnPgUpPress(Shift);
    return std::nullopt;
  default:
    Doc.OnPgDownPress(Shift);
    return std::nullopt;
  }
}

} // namespace

std::optional<TQXCaretDirection> PressMovementKey(TQXEditQXData& Doc, int Key,
                                                  TQXShiftState Shift) {
  if (!IsMovementKey(Key))
    return std::nullopt;
  const bool Extends = Shift.Contains(ssShift);
  if (!KeepsColumn(Key, Shift))
    Doc.ResetUpDownMovingX();
  if (Extends)
    Doc.StartShiftMoving();
  else
    Doc.Deselect();
  // Exchanged before Move, so in such a document Left calls OnRightPress, and an attempt to leave
  // there is reported as qxdRight.
  if (Doc.GetBiDiMode() == qxbdRightToLeft && (Key == qxkLeft || Key == qxkRight))
    Key = Key == qxkLeft ? qxkRight : qxkLeft;
  const std::optional<TQXCaretDirection> Out = Move(Doc, Key, Extends, Shift.Contains(ssCtrl));
  if (Extends)
    Doc.EndShiftMoving();
  return Out;
}

} // namespace quire
