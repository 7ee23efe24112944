#include "pages/QXNoteHeights.h"

#include <algorithm>

#include "layout/QXPlainFormattedData.h"

namespace quire {

const TCustomQXNoteItemInfo* NoteOf(const TCustomQXData& Column, int ItemNo, int32_t Kind) {
  const TCustomQXItemInfo& Item = Column.GetItem(ItemNo);
  return Item.StyleNo == Kind ? dynamic_cast<const TCustomQXNoteItemInfo*>(&Item) : nullptr;
}

int32_t NotesHeight(IQXNoteHeights& Heights, const TCustomQXData& Column, int32_t Kind,
                    int32_t TextWidth) {
  int64_t Height = 0;
  bool Any = false;
  for (int i = 0; i < Column.ItemCount(); ++i)
    if (const TCustomQXNoteItemInfo* Note = NoteOf(Column, i, Kind)) {
      Any = true;
      Height += Heights.PQXHeight(*Note, TextWidth);
    }
  return Any ? Saturated(FootnoteSeparatorHeight + Height) : 0;
}

void TQXFormattedNoteHeights::SetCanvas(TQXCanvas* Canvas) {
  FCanvas = Canvas;
  Clear();
}

int32_t TQXFormattedNoteHeights::PQXHeight(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) {
  if (const auto Kept = FMeasured.find(&Note);
      Kept != FMeasured.end() && Kept->second.Width == TextWidth)
    return Kept->second.Height;
  const int32_t Height = Measure(Note, TextWidth);
  FMeasured[&Note] = {TextWidth, Height};
  return Height;
}

int32_t TQXFormattedNoteHeights::Measure(const TCustomQXNoteItemInfo& Note,
                                         int32_t TextWidth) const {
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
