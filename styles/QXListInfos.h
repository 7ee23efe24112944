#pragma once

#include "styles/QXListInfo.h"
#include "styles/QXStyleCollection.h"

namespace quire {

// The list styles of a style sheet. Unlike text and paragraph styles there is no substitute:
// reading outside the collection is an error, so callers check the range first.
class TQXListInfos : public TQXStyleCollection<TQXListInfo> {
public:
  using TQXStyleCollection::TQXStyleCollection;

  TQXListInfo& operator[](int i);
  const TQXListInfo& operator[](int i) const;

  // The first list style simple-equal to Style (ignoring list ids); when none and AddIfNotFound,
  // a non-standard copy is appended; else -1.
  int FindSuchStyle(const TQXListInfo& Style, bool AddIfNotFound);
  // The first list style whose levels are simple-equal to Levels; when none and AddIfNotFound,
  // a new non-standard style with those levels, named StyleNameForAdding and showing one level
  // in previews, is appended; else -1.
  int FindStyleWithLevels(const std::vector<TQXListLevel>& Levels,
                          const std::u16string& StyleNameForAdding, bool AddIfNotFound);
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

protected:
  bool IsNumbered(const TQXListInfo& Style) const override { return Style.HasNumbering(); }
};

} // namespace quire
