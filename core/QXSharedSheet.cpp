/*
 * Changes a style sheet together with the documents over it, whose items hold style numbers and
 * lengths that must keep matching the sheet. The documents are gathered and checked before the
 * sheet is touched, so one that is refused leaves both unchanged. Deleting unused styles marks
 * those in use, removes the rest from the sheet and then renumbers the documents.
 */
#include "core/QXSharedSheet.h"

#include <algorithm>

#include "base/QuireError.h"
#include "core/QXData.h"
#include "styles/QXStyle.h"
#include "styles/QXStyleRenumbering.h"

namespace quire {

namespace {

// Adds Document and, after it, its registered sub-documents over Sheet, unless Found has it.
void AddDocument(const TQXStyle& Sheet, TCustomQXData& Document,
                 std::vector<TCustomQXData*>& Found) {
  // A document given twice, or given and also registered under another, must be updated once only:
  // a second conversion or renumbering would spoil its values. This also ends the recursion when
  // sub-documents refer to each other.
  if (std::find(Found.begin(), Found.end(), &Document) != Found.end())
    return;
  if (Document.GetQXStyle() != &Sheet)
    throw EQuireError("The document is over another style sheet");
  // A nested document, such as a note's, is updated through the document that contains it.
  if (Document.GetParentData())
    throw EQuireError("The document is inside another document");
  Found.push_back(&Document);
  for (const auto& [Name, Sub] : Document.SubDocuments())
    if (Sub->GetQXStyle() == &Sheet)
      AddDocument(Sheet, *Sub, Found);
}

} // namespace

std::vector<TCustomQXData*> DocumentsOverSheet(const TQXStyle& Sheet, TQXDocuments Documents) {
  std::vector<TCustomQXData*> Found;
  for (TCustomQXData* Document : Documents) {
    if (!Document)
      throw EQuireError("No document given");
    AddDocument(Sheet, *Document, Found);
  }
  return Found;
}

void MarkStylesInUse(TQXStylesInUse& InUse, TQXDocuments Documents) {
  for (TCustomQXData* Document : DocumentsOverSheet(InUse.Sheet(), Documents))
    Document->MarkStylesInUse(InUse);
}

void DeleteMarkedStyles(TQXStyle& Sheet, const TQXStylesInUse& InUse, TQXDocuments Documents) {
  // Marks belong to the styles of one sheet and mean nothing for another, even an equal one.
  if (&InUse.Sheet() != &Sheet)
    throw EQuireError("The styles in use were marked for another style sheet");
  const std::vector<TCustomQXData*> All = DocumentsOverSheet(Sheet, Documents);
  const TQXStyleRenumbering Renumbering(InUse);
  if (!Renumbering.DeletesAny())
    return;
  Renumbering.DeleteFromSheet(Sheet);
  for (TCustomQXData* Document : All)
    Document->UpdateStyles(Renumbering);
}

void DeleteUnusedStyles(TQXStyle& Sheet, TQXDocuments Documents, TQXStyleKinds Kinds) {
  TQXStylesInUse InUse(Sheet);
  MarkStylesInUse(InUse, Documents);
  // A kind that is not to go is kept whole, and with it the styles it refers to.
  InUse.MarkAll(TQXStyleKinds::All() - Kinds);
  DeleteMarkedStyles(Sheet, InUse, Documents);
}

void ConvertToUnits(TQXStyle& Sheet, TQXDocuments Documents, TQXStyleUnits Units) {
  const std::vector<TCustomQXData*> All = DocumentsOverSheet(Sheet, Documents);
  // Kept from before the conversion, because the items still need the old unit once the sheet has
  // the new one.
  const TQXStyleUnits From = Sheet.Units;
  if (From == Units)
    return;
  Sheet.ConvertToDifferentUnits(Units);
  for (TCustomQXData* Document : All)
    Document->ConvertItemsToUnits(From, Units);
}

} // namespace quire
