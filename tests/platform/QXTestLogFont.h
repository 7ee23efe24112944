#pragma once

#include "base/QXGraphicInterface.h"

namespace quire {

// A font description of the face at the height (negative: the character height, in pixels).
inline TQXLogFont TestLogFont(const char16_t* Face, int32_t Height, uint8_t CharSet = 1) {
  TQXLogFont Font;
  Font.FaceName = Face;
  Font.Height = Height;
  Font.CharSet = CharSet;
  return Font;
}

} // namespace quire
