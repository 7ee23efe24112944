/*
 * Measures notes by laying out a copy of their text at the page's text width, and adds the heights
 * up for a whole column. PQXHeight answers from a cache keyed by the note's address and formats
 * only on a miss. The cache checks nothing but the width, so a note whose text changes has to be
 * forgotten explicitly.
 */
#include "pages/QXNoteHeights.h"

#include <algorithm>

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
  // One note is enough for the separator, even a note of height 0: heights 20 and 30 give 60, a
  // single empty note 10.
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
  // A note has one entry, so a new width replaces the height kept for the old one.
  FMeasured[&Note] = {TextWidth, Height};
  return Height;
}

std::unique_ptr<TQXPlainFormattedData> FormatNote(const TCustomQXNoteItemInfo& Note,
                                                  TQXStyle& Sheet, TQXCanvas* Canvas,
                                                  int32_t TextWidth) {
  if (!Note.FDocument || Note.FDocument->ItemCount() == 0)
    return nullptr;
  auto Text = std::make_unique<TQXPlainFormattedData>(&Sheet);
  Text->AppendFrom(*Note.FDocument);
  Text->NoteText = Note.DisplayText();
  Text->AreaWidth = std::max(TextWidth, 1);
  Text->FormatCanvas = Canvas;
  Text->Format();
  return Text;
}

int32_t TQXFormattedNoteHeights::Measure(const TCustomQXNoteItemInfo& Note,
                                         int32_t TextWidth) const {
  const std::unique_ptr<TQXPlainFormattedData> Text = FormatNote(Note, FSheet, FCanvas, TextWidth);
  return Text ? Text->DocumentHeight : 0;
}

} // namespace quire
