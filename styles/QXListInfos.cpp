/*
 * Gives checked access to the list styles of a sheet and finds a style by its content, appending
 * one on request. Both searches go in index order and return the first match.
 */
#include "styles/QXListInfos.h"

namespace quire {

TQXListInfo& TQXListInfos::operator[](int i) {
  CheckIndex(i);
  return *FItems[i];
}

const TQXListInfo& TQXListInfos::operator[](int i) const {
  CheckIndex(i);
  return *FItems[i];
}

// List ids and base styles are ignored, so a match may be a list with a different identity.
int TQXListInfos::FindSuchStyle(const TQXListInfo& Style, bool AddIfNotFound) {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->IsSimpleEqual(Style, true, true))
      return i;
  if (!AddIfNotFound)
    return -1;
  int Added = AddCopy(Style);
  FItems[Added]->Standard = false;
  return Added;
}

int TQXListInfos::FindStyleWithLevels(const std::vector<TQXListLevel>& Levels,
                                      const std::u16string& StyleNameForAdding,
                                      bool AddIfNotFound) {
  // Only the levels count here; a match may have another name or preview setting.
  for (int i = 0; i < Count(); ++i)
    if (LevelsSimpleEqual(FItems[i]->Levels, Levels))
      return i;
  if (!AddIfNotFound)
    return -1;
  TQXListInfo& Added = Add();
  Added.StyleName = StyleNameForAdding;
  Added.Levels = Levels;
  Added.OneLevelPreview = true;
  Added.Standard = false;
  return Count() - 1;
}

void TQXListInfos::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  for (auto& s : FItems)
    s->ConvertToDifferentUnits(OldUnits, NewUnits);
}

} // namespace quire
