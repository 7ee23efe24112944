#pragma once

#include <cstdint>
#include <vector>

#include "layout/QXDrawLineInfo.h"

namespace quire {

class TQXDrawLines;

// The floats of one paragraph, which clear-left and clear-right do not move its lines below.
using TQXClearIgnore = std::vector<const TQXFloatingDrawLineInfo*>;

// The floating drawing items that may still affect the lines being laid out, in the order they
// were placed. The list does not own them: they belong to the document's drawing items. A float
// counts at Y while its bottom is not above Y.
class TQXFloatingDrawItems {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  const TQXFloatingDrawLineInfo& operator[](int i) const { return *FItems[i]; }
  void Add(const TQXFloatingDrawLineInfo* Float) { FItems.push_back(Float); }
  void Clear() { FItems.clear(); }

  // Collects, walking back from drawing item DItemNo of Source, every float whose bottom is at
  // or below Y - 1, up to and including the first line that was not laid out around floats from
  // above: no float before that line reaches below it.
  void FillFloatingCrossingY(int32_t Y, int DItemNo, const TQXDrawLines& Source);
  // The floats crossing the top of drawing item DItemNo.
  void FillFloatingAboveDrawItem(int DItemNo, const TQXDrawLines& Source);
  // Drops the floats that end above Y.
  void RemoveNonOverlapping(int32_t Y);
  // Marks the floats that end above Y, one mark per entry.
  void MarkNonOverlapping(int32_t Y, std::vector<bool>& Marks) const;
  // The lowest float bottom; 0 for none.
  int32_t GetFloatBottom() const;

  // Fits a band at least MinWidth wide between the floats that count at Y, within MinLeftIndent
  // and MaxRightSide: LeftIndent and LineWidth receive the band, and Y moves down below floats
  // while the band is too narrow, or below the left (right) floats not in ClearIgnore when
  // ClearLeft (ClearRight) is asked. With AllowDelete the floats ending above the final Y leave
  // the list.
  void AdjustLineSize(int32_t MinLeftIndent, int32_t MinWidth, const TQXClearIgnore& ClearIgnore,
                      bool ClearRight, bool ClearLeft, bool AllowDelete, int32_t& LineWidth,
                      int32_t& LeftIndent, int32_t& Y, int32_t MaxRightSide);

private:
  std::vector<const TQXFloatingDrawLineInfo*> FItems;
};

} // namespace quire
