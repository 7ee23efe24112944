#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "rtf/QXRTFLists.h"
#include "rtf/QXRTFParaProperties.h"
#include "rtf/QXRTFStyleChoice.h"
#include "styles/QXListInfo.h"

namespace quire {

class TFontInfo;
class TQXMarkerItemInfo;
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
  TQXRTFListImport(TQXStyle& Sheet, TQXRTFStyleAdded Added)
      : FSheet(Sheet), FAddedEvent(std::move(Added)) {}

  // The marker of a paragraph of list override OverrideIndex at level Level; ListNo -1 when the
  // override or its list does not exist.
  TQXRTFMarkerChoice Marker(const TQXRTFReader& Reader, int32_t OverrideIndex, int32_t Level);
  // The marker of a paragraph of old-style numbering (\pn, level 1 … 11): the list style its
  // level took before (for a bullet, while the bullet looks the same), else an equal one-level
  // list style, else a new one, made from the numbering and the paragraph's indents; a level's
  // first marker restarts at its start value.
  TQXRTFMarkerChoice OldStyleMarker(const TQXRTFReader& Reader, const TQXRTFParaProperties& Para);
  // A paragraph without numbering: the old-style levels start over.
  void EndOldStyleNumbering() { FOldStyleLists.fill(-1); }
  // At the end of a list-table paragraph that gives its own indents, with Marker its marker:
  // the marker's level, in a list style this read added and not yet adjusted, takes the
  // paragraph's indents and list tab, and, when the list gave no marker size, the size, style
  // and colour of the paragraph's first text (FirstText, when there is text), and its font
  // when the list gave none either.
  void UpdateLevel(const TQXRTFReader& Reader, const TQXRTFParaProperties& Para,
                   const TQXMarkerItemInfo& Marker, const TFontInfo* FirstText);

private:
  // The list style of RTF list ListIndex as override OverrideIndex shows it.
  int ListStyleOf(const TQXRTFReader& Reader, int32_t ListIndex, int32_t OverrideIndex);
  TQXListLevel Level(const TQXRTFReader& Reader, const TQXRTFListLevel97& RTF) const;
  // Appends a list style of Levels, not standard; its number.
  int AddListStyle(std::vector<TQXListLevel> Levels);
  // The RTF level a paragraph of override OverrideIndex at level LevelNo shows (the override's
  // format of it, else its list's); nullptr when there is none.
  static const TQXRTFListLevel97* RTFLevel(const TQXRTFReader& Reader, int32_t OverrideIndex,
                                           int32_t LevelNo);

  TQXStyle& FSheet;
  TQXRTFStyleAdded FAddedEvent;
  // RTF list index (and the override, for one that formats levels) to list style.
  std::map<std::pair<int32_t, int32_t>, int> FListStyles;
  std::set<int> FTaken;                            // list styles an RTF list became
  std::set<int> FAdded;                            // list styles this read appended
  std::set<std::pair<int, int>> FAdjusted;         // levels UpdateLevel adjusted
  std::set<std::pair<int32_t, int32_t>> FStarted;  // override levels whose start was used
  std::array<int, 11> FOldStyleLists = MakeNone(); // list style of each old-style level

  static std::array<int, 11> MakeNone() {
    std::array<int, 11> None;
    None.fill(-1);
    return None;
  }
};

} // namespace quire
