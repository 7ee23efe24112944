/*
 * Keeps tab stops in ascending order by finding each one's place on insertion, so a moved tab is
 * taken out and added anew.
 */
#include "styles/QXTabInfo.h"

#include <algorithm>

#include "base/QuireError.h"

namespace quire {

int TQXTabInfos::Add(const TQXTabInfo& Tab) {
  // A tab goes after those at the same position: adding 20 to 10, 20, 30 returns index 2.
  auto Place =
      std::upper_bound(FItems.begin(), FItems.end(), Tab.Position,
                       [](TQXStyleLength p, const TQXTabInfo& t) { return p < t.Position; });
  return static_cast<int>(FItems.insert(Place, Tab) - FItems.begin());
}

void TQXTabInfos::Delete(int i) {
  if (i < 0 || i >= Count())
    throw EQuireError("Invalid tab index");
  FItems.erase(FItems.begin() + i);
}

int TQXTabInfos::SetPosition(int i, TQXStyleLength Position) {
  TQXTabInfo Tab = FItems.at(i);
  Delete(i);
  Tab.Position = Position;
  return Add(Tab);
}

void TQXTabInfos::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  for (TQXTabInfo& t : FItems)
    t.Position = ConvertStyleLength(t.Position, OldUnits, NewUnits);
}

} // namespace quire
