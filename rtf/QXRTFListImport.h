#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "rtf/QXRTFLists.h"
#include "styles/QXListInfo.h"

namespace quire {

class TQXRTFReader;
class TQXStyle;

// Where a list paragraph's marker comes from: the list style its RTF list became, its level,
// and whether it restarts the numbering (at StartFrom).
struct TQXRTFMarkerChoice {
  int ListNo = -1, Level = 0;
  int32_t StartFrom = 1;
  bool Reset = false;
};

// The lists of an RTF read as list styles of a style sheet: each RTF list of the list table
// becomes an equal list style no other RTF list took, or a new one, the first time a paragraph
// uses it; an override's level that gives a start restarts its numbering the first time it is
// used.
class TQXRTFListImport {
public:
  explicit TQXRTFListImport(TQXStyle& Sheet) : FSheet(Sheet) {}

  // The marker of a paragraph of list override OverrideIndex at level Level; ListNo -1 when the
  // override or its list does not exist.
  TQXRTFMarkerChoice Marker(const TQXRTFReader& Reader, int32_t OverrideIndex, int32_t Level);

private:
  int ListStyleOf(const TQXRTFReader& Reader, int32_t ListIndex);
  TQXListLevel Level(const TQXRTFReader& Reader, const TQXRTFListLevel97& RTF) const;

  TQXStyle& FSheet;
  std::map<int32_t, int> FListStyles;             // RTF list index to list style
  std::set<int> FTaken;                           // list styles an RTF list became
  std::set<std::pair<int32_t, int32_t>> FStarted; // override levels whose start was used
};

} // namespace quire
