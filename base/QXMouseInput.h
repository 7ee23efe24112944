#pragma once

#include <cstdint>

#include "base/QXSet.h"

namespace quire {

// The mouse button of a press or release.
enum TQXMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during an input event; ssDouble marks the second press of a
// double click.
enum TQXShiftFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TQXShiftState = TQXSet<TQXShiftFlag, 7>;

} // namespace quire
