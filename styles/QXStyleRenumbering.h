#pragma once

#include <cstdint>
#include <vector>

#include "styles/QXStylesInUse.h"

namespace quire {

class TQXStyle;

// The numbers a sheet's styles take when the styles a record of styles in use leaves unmarked
// are deleted: the kept styles close up in their order.
class TQXStyleRenumbering {
public:
  // Throws EQuireError when the sheet's collections no longer have the sizes InUse was made
  // for: its marks would then name the wrong styles.
  explicit TQXStyleRenumbering(const TQXStylesInUse& InUse);

  // The new number of style No of Kind; -1 for a style that goes, or a number outside the
  // collection.
  int32_t NewNumber(TQXStyleKind Kind, int32_t No) const;
  bool DeletesAny() const;
  // Deletes the styles that go from Sheet, the one the record was made for, and renumbers the
  // kept styles' references to each other and the sheet's default Unicode text style.
  void DeleteFromSheet(TQXStyle& Sheet) const;

private:
  std::vector<int32_t> FMapping[3];
};

} // namespace quire
