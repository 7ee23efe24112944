/*
 * Turns the marks of a record of styles in use into one table per kind from old to new style
 * numbers. Lookups read these tables, and deletion hands them to the sheet's collections.
 */
#include "styles/QXStyleRenumbering.h"

#include "base/QuireError.h"
#include "styles/QXStyle.h"

namespace quire {

TQXStyleRenumbering::TQXStyleRenumbering(const TQXStylesInUse& InUse) {
  if (!InUse.MatchesSheet())
    throw EQuireError("The styles in use were marked for another state of the style sheet");
  for (TQXStyleKind Kind : {qxskText, qxskPara, qxskList}) {
    int32_t Next = 0;
    // Marks of true, false, true give 0, -1, 1.
    for (bool Kept : InUse.Marks(Kind))
      FMapping[Kind].push_back(Kept ? Next++ : -1);
  }
}

int32_t TQXStyleRenumbering::NewNumber(TQXStyleKind Kind, int32_t No) const {
  return MapStyleReference(No, FMapping[Kind]);
}

bool TQXStyleRenumbering::DeletesAny() const {
  for (const auto& Mapping : FMapping)
    for (int32_t No : Mapping)
      if (No < 0)
        return true;
  return false;
}

void TQXStyleRenumbering::DeleteFromSheet(TQXStyle& Sheet) const {
  Sheet.TextStyles.KeepMapped(FMapping[qxskText], nullptr);
  Sheet.ParaStyles.KeepMapped(FMapping[qxskPara], &FMapping[qxskText]);
  Sheet.ListStyles.KeepMapped(FMapping[qxskList], nullptr);
  // A valid default was marked when the record was made, so it survives; any other number becomes
  // -1.
  Sheet.DefUnicodeStyle = NewNumber(qxskText, Sheet.DefUnicodeStyle);
}

} // namespace quire
