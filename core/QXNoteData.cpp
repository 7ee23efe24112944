/*
 * Finds a note document's style sheet through the document its note is in; null without one.
 */
#include "core/QXNoteData.h"

#include "core/QXNoteItemInfo.h"

namespace quire {

TQXStyle* TQXNoteData::GetQXStyle() const {
  const TCustomQXData* Parent = GetParentData();
  return Parent ? Parent->GetQXStyle() : nullptr;
}

TCustomQXData* TQXNoteData::GetParentData() const {
  return FNote.FParentQXData;
}

} // namespace quire
