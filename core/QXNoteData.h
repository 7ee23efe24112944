#pragma once

#include "core/QXData.h"

namespace quire {

class TCustomQXNoteItemInfo;

// The text of a footnote or endnote: a document owned by its note item, over the style sheet
// of the document the note is in.
class TQXNoteData : public TCustomQXData {
public:
  explicit TQXNoteData(TCustomQXNoteItemInfo& Note) : FNote(Note) {}

  TCustomQXNoteItemInfo& Note() const { return FNote; }
  TQXStyle* GetQXStyle() const override;
  TCustomQXData* GetParentData() const override;

private:
  TCustomQXNoteItemInfo& FNote;
};

} // namespace quire
