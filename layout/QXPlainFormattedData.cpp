#include "layout/QXPlainFormattedData.h"

namespace quire {

int32_t TQXPlainFormattedData::GetWidth() const {
  return FScrollBarVisible ? AreaWidth - VScrollBarWidth : AreaWidth;
}

void TQXPlainFormattedData::SetDocumentAreaSize(int32_t Width, int32_t Height, bool) {
  ReportedWidth = Width;
  ReportedHeight = Height;
  FScrollBarVisible = VScrollBarWidth > 0 && Height > AreaHeight;
}

void TQXPlainFormattedData::InvalidateBand(int32_t Top, int32_t Bottom) {
  InvalidTop = Top;
  InvalidBottom = Bottom;
}

} // namespace quire
