/*
 * Resets character formatting and switches single style bits.
 */
#include "rtf/QXRTFCharProperties.h"

namespace quire {

void TQXRTFCharProperties::Reset(int32_t DefFontIndex, int32_t DefLanguage) {
  // Taken out first, since the assignment below puts the count back to 1.
  const int32_t SkipAnsiCount = FSkipAnsiCount;
  *this = TQXRTFCharProperties();
  FFontIndex = DefFontIndex;
  FLanguage = DefLanguage;
  FSkipAnsiCount = SkipAnsiCount;
}

void TQXRTFCharValues::SetStyleBit(TQXRTFFontStyleBit Bit, bool On) {
  if (On)
    FStyle |= Bit;
  else
    FStyle &= static_cast<uint8_t>(~Bit);
}

} // namespace quire
