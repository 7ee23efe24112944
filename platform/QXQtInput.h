#pragma once

#include <Qt>

#include <optional>

#include "base/QXKeys.h"
#include "base/QXMouseInput.h"

namespace quire {

// Qt's modifiers and buttons held, as the engine's shift state.
TQXShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
// The engine's button of a Qt button; none for the others.
std::optional<TQXMouseButton> EngineButton(Qt::MouseButton Button);
// The engine's code of a Qt key; Shift+Tab arrives as Backtab. None for a key the engine has
// no code for.
std::optional<TQXKey> EngineKey(int Key);

} // namespace quire
