#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/QXGraphicInterface.h"
#include "core/QXNoteItemInfo.h"
#include "layout/QXPlainFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

// The line drawn above a page's footnotes (and above the endnotes), with its spacing.
inline constexpr int32_t FootnoteSeparatorHeight = 10;

// Item ItemNo of Column as a note of Kind (qxsFootnote, qxsEndnote), or none.
const TCustomQXNoteItemInfo* NoteOf(const TCustomQXData& Column, int ItemNo, int32_t Kind);

// How high a note's text is on the page: its document formatted at the page's text width, in
// 100 % pixels (PQXHeight).
class IQXNoteHeights {
public:
  virtual ~IQXNoteHeights() = default;
  virtual int32_t PQXHeight(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) = 0;
  // The note's text changed: the next height is measured anew.
  virtual void Forget(const TCustomQXNoteItemInfo& Note) = 0;
};

// Measures by formatting a copy of the note's document over the style sheet of the document
// the note is in, on Canvas. A note without its document is 0 high. Each note's height is kept
// for the width it was measured at, so that paginating again after a change elsewhere measures
// no note again, until the note is forgotten (its text changed) or all are (the document was
// read or formatted anew, or another canvas measures).
class TQXFormattedNoteHeights : public IQXNoteHeights {
public:
  TQXFormattedNoteHeights(TQXStyle& Sheet, TQXCanvas* Canvas) : FSheet(Sheet), FCanvas(Canvas) {}
  int32_t PQXHeight(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) override;
  void SetCanvas(TQXCanvas* Canvas);
  void Forget(const TCustomQXNoteItemInfo& Note) override { FMeasured.erase(&Note); }
  void Clear() { FMeasured.clear(); }

private:
  int32_t Measure(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) const;

  struct TMeasured {
    int32_t Width, Height;
  };
  TQXStyle& FSheet;
  TQXCanvas* FCanvas;
  std::unordered_map<const TCustomQXNoteItemInfo*, TMeasured> FMeasured;
};

// A note's text as the pages show it: its document formatted at TextWidth over Sheet, measured
// on Canvas; none for a note without text.
std::unique_ptr<TQXPlainFormattedData> FormatNote(const TCustomQXNoteItemInfo& Note,
                                                  TQXStyle& Sheet, TQXCanvas* Canvas,
                                                  int32_t TextWidth);

// How high all the notes of Kind in Column are at TextWidth below their separator: 0 when it
// has none.
int32_t NotesHeight(IQXNoteHeights& Heights, const TCustomQXData& Column, int32_t Kind,
                    int32_t TextWidth);

} // namespace quire
