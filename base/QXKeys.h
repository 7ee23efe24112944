#pragma once

#include <cstdint>

namespace quire {

// Keys by the engine's key codes, the common virtual-key numbering (letters are their capital
// letter's code); the platform maps its own keys to these.
enum TQXKey : uint16_t {
  qxkTab = 9,
  qxkReturn = 13,
  qxkPageUp = 33,
  qxkPageDown = 34,
  qxkEnd = 35,
  qxkHome = 36,
  qxkLeft = 37,
  qxkUp = 38,
  qxkRight = 39,
  qxkDown = 40,
  qxkInsert = 45,
  qxkA = 'A',
  qxkC = 'C'
};

} // namespace quire
