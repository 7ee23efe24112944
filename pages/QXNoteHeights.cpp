#include "pages/QXNoteHeights.h"

#include <algorithm>

#include "layout/QXPlainFormattedData.h"

namespace quire {

int32_t TQXFormattedNoteHeights::PQXHeight(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) {
  if (!Note.FDocument || Note.FDocument->ItemCount() == 0)
    return 0;
  TQXPlainFormattedData Text(&FSheet);
  Text.AppendFrom(*Note.FDocument);
  Text.AreaWidth = std::max(TextWidth, 1);
  Text.FormatCanvas = FCanvas;
  Text.Format();
  return Text.DocumentHeight;
}

} // namespace quire
