#pragma once

#include <cstdint>
#include <optional>

#include "base/QXKeys.h"
#include "base/QXMouseInput.h"

namespace quire {

class TQXEditQXData;

// Where the caret tried to leave a document: past its left, top, right or bottom edge, or
// before its start or after its end.
enum TQXCaretDirection : uint8_t { qxdLeft, qxdUp, qxdRight, qxdDown, qxdTop, qxdBottom };

// The keys that move the caret: the arrows, Home, End, Page Up and Page Down.
bool IsMovementKey(int Key);

// A movement key pressed in an editing document, as an editor does it: with Shift the
// selection extends from the caret, without it a selection is dropped first; only Up, Down,
// Page Up and Page Down (without Alt and Ctrl) keep the column vertical movement aims at; Left
// and Right exchange in a right-to-left document. The direction the caret tried to leave the
// document in, when it did.
std::optional<TQXCaretDirection> PressMovementKey(TQXEditQXData& Doc, int Key, TQXShiftState Shift);

} // namespace quire
