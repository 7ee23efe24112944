/*
 * Splits the editor's keys between the caret, which takes the movement keys pressed without Alt,
 * and the base view, which gets the rest.
 */
#include "editing/QXQuireEdit.h"

namespace quire {

TCustomQuireEdit::TCustomQuireEdit(TQXHost* Host)
    : TCustomQuire(Host, [](TCustomQuire& View) {
        // EditData() casts the document to this type unchecked, so it must be made as a
        // TQXEditQXData here.
        auto Data = std::make_unique<TQXEditQXData>(View);
        Data->ReadOnly = true;
        return Data;
      }) {
  KeyboardScroll = false;
}

bool TCustomQuireEdit::KeyDown(int Key, TQXShiftState Shift) {
  if (!IsMovementKey(Key) || Shift.Contains(ssAlt))
    return TCustomQuire::KeyDown(Key, Shift);
  if (!Style())
    return false;
  TQXEditQXData& Data = EditData();
  Data.PrepareForEdit();
  const std::optional<TQXCaretDirection> Out = PressMovementKey(Data, Key, Shift);
  if (Host())
    Host()->InvalidateRect(nullptr);
  if (Out && OnCaretGetOut)
    OnCaretGetOut(*this, *Out);
  return true;
}

} // namespace quire
