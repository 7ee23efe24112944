/*
 * Builds, copies and updates notes, and shows a note's number inside its own text. Unit and style
 * changes run on the mark first, through the base class, and then on the owned document, which may
 * be null. That document refers back to its note, so a copied note needs a new document bound to
 * itself.
 */
#include "core/QXNoteItemInfo.h"

namespace quire {

TCustomQXNoteItemInfo::TCustomQXNoteItemInfo(const std::u16string& ASeqName, TQXSeqType NumberType,
                                             int TextStyleNo, int32_t AStartFrom, bool AReset)
    : TQXSeqItemInfo(ASeqName, NumberType, TextStyleNo, AStartFrom, AReset, u""),
      FDocument(std::make_unique<TQXNoteData>(*this)) {}

bool TCustomQXNoteItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  switch (Prop) {
  case qxbpValid:
    return FDocument != nullptr;
  case qxbpHasSubQXData:
    return true;
  case qxbpRequiresQXFLines:
    return false;
  default:
    return TQXSeqItemInfo::GetBoolValue(Prop);
  }
}

void TCustomQXNoteItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXSeqItemInfo::Assign(Source);
  auto s = dynamic_cast<const TCustomQXNoteItemInfo*>(&Source);
  if (!s)
    return;
  // Dropped before the source is looked at, so copying a note without a document leaves this one
  // without a document too.
  FDocument.reset();
  if (!s->FDocument)
    return;
  // The items are appended to a new document because a document's note reference is fixed when it
  // is made.
  FDocument = std::make_unique<TQXNoteData>(*this);
  FDocument->AppendFrom(*s->FDocument);
}

void TCustomQXNoteItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  TQXSeqItemInfo::ConvertToDifferentUnits(From, To);
  if (FDocument)
    FDocument->ConvertItemsToUnits(From, To);
}

void TCustomQXNoteItemInfo::MarkStylesInUse(TQXStylesInUse& InUse) const {
  TQXSeqItemInfo::MarkStylesInUse(InUse);
  if (FDocument)
    FDocument->MarkStylesInUse(InUse);
}

void TCustomQXNoteItemInfo::UpdateStyles(const TQXStyleRenumbering& Renumbering) {
  TQXSeqItemInfo::UpdateStyles(Renumbering);
  if (FDocument)
    FDocument->UpdateStyles(Renumbering);
}

TQXFootnoteItemInfo::TQXFootnoteItemInfo() {
  StyleNo = qxsFootnote;
  SeqName = FootnoteSeqName;
}

TQXFootnoteItemInfo::TQXFootnoteItemInfo(TQXSeqType NumberType, int TextStyleNo, int32_t AStartFrom,
                                         bool AReset)
    : TCustomQXNoteItemInfo(FootnoteSeqName, NumberType, TextStyleNo, AStartFrom, AReset) {
  // The base constructor has set the style of a plain sequence item, so the note's own comes after
  // it.
  StyleNo = qxsFootnote;
}

TQXEndnoteItemInfo::TQXEndnoteItemInfo() {
  StyleNo = qxsEndnote;
  SeqName = EndnoteSeqName;
  FNumberType = qxseqLowerRoman;
  // The base constructor made the text with the decimal default. Setting the same counter again
  // rebuilds it in the new number type, so 1 shows as i.
  SetCounter(Counter);
}

TQXEndnoteItemInfo::TQXEndnoteItemInfo(TQXSeqType NumberType, int TextStyleNo, int32_t AStartFrom,
                                       bool AReset)
    : TCustomQXNoteItemInfo(EndnoteSeqName, NumberType, TextStyleNo, AStartFrom, AReset) {
  StyleNo = qxsEndnote;
}

TQXNoteReferenceItemInfo::TQXNoteReferenceItemInfo(int TextStyleNo)
    : TQXLabelItemInfo(u"", TextStyleNo) {
  StyleNo = qxsNoteReference;
}

std::u16string TQXNoteReferenceItemInfo::DisplayText() const {
  // The cast also gives null when there is no parent document, which the next line then answers
  // with an empty text.
  if (auto Note = dynamic_cast<const TQXNoteData*>(FParentQXData))
    return Note->Note().DisplayText();
  return FParentQXData ? FParentQXData->GetNoteText() : std::u16string();
}

} // namespace quire
