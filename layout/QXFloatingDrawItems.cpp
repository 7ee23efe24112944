/*
 * Keeps track of the floats that may still narrow or push down the lines being laid out. The fill
 * methods gather them by walking back through the drawing items, and AdjustLineSize finds the band
 * left between them, lowering Y where needed. Entries are borrowed pointers, so they must not be
 * used once their drawing items are freed.
 */
#include "layout/QXFloatingDrawItems.h"

#include <algorithm>

#include "core/QXItemKinds.h"
#include "layout/QXDrawLines.h"

namespace quire {

void TQXFloatingDrawItems::FillFloatingCrossingY(int32_t Y, int DItemNo,
                                                 const TQXDrawLines& Source) {
  FItems.clear();
  // A DItemNo past the end is clamped to the last drawing item; an empty Source or a negative
  // DItemNo leaves the list empty.
  for (int i = std::min(DItemNo, Source.Count() - 1); i >= 0; --i) {
    const TQXDrawLineInfo& D = Source[i];
    if (D.IsFloating()) {
      const auto& Float = static_cast<const TQXFloatingDrawLineInfo&>(D);
      // With Y at 100, a float ending at 99 is still taken and one ending at 98 is not.
      if (Float.FloatBottom() >= Saturated(int64_t{Y} - 1))
        FItems.push_back(&Float);
    }
    if (D.FromNewLine && !D.FloatingAboveUsed)
      break;
  }
  std::reverse(FItems.begin(), FItems.end()); // in the order they were placed
}

void TQXFloatingDrawItems::FillFloatingAboveDrawItem(int DItemNo, const TQXDrawLines& Source) {
  FillFloatingCrossingY(Source[DItemNo].Top, DItemNo, Source);
}

void TQXFloatingDrawItems::RemoveNonOverlapping(int32_t Y) {
  std::erase_if(FItems, [Y](const TQXFloatingDrawLineInfo* f) { return f->FloatBottom() < Y; });
}

void TQXFloatingDrawItems::MarkNonOverlapping(int32_t Y, std::vector<bool>& Marks) const {
  Marks.resize(FItems.size());
  for (size_t i = 0; i < FItems.size(); ++i)
    Marks[i] = FItems[i]->FloatBottom() < Y;
}

int32_t TQXFloatingDrawItems::GetFloatBottom() const {
  int32_t Bottom = 0;
  for (const TQXFloatingDrawLineInfo* f : FItems)
    Bottom = std::max(Bottom, f->FloatBottom());
  return Bottom;
}

void TQXFloatingDrawItems::AdjustLineSize(int32_t MinLeftIndent, int32_t MinWidth,
                                          const TQXClearIgnore& ClearIgnore, bool ClearRight,
                                          bool ClearLeft, bool AllowDelete, int32_t& LineWidth,
                                          int32_t& LeftIndent, int32_t& Y, int32_t MaxRightSide) {
  std::vector<bool> Gone;
  int64_t Left = MinLeftIndent, Right = MaxRightSide;
  for (;;) {
    MarkNonOverlapping(Y, Gone);
    Left = MinLeftIndent;
    Right = MaxRightSide;
    // Below which float the band may widen, and below which floats a clear puts it.
    int64_t NarrowingBottom = -1, ClearBottom = -1;
    for (size_t i = 0; i < FItems.size(); ++i) {
      if (Gone[i])
        continue;
      const TQXFloatingDrawLineInfo& f = *FItems[i];
      const bool IsLeft = f.FloatType == qxdifLeft;
      const bool Narrows = IsLeft ? f.FloatRight() > Left : f.FloatLeft < Right;
      if (Narrows) {
        if (IsLeft)
          Left = f.FloatRight();
        else
          Right = f.FloatLeft;
        NarrowingBottom = NarrowingBottom < 0 ? f.FloatBottom()
                                              : std::min<int64_t>(NarrowingBottom, f.FloatBottom());
      }
      const bool Clears = IsLeft ? ClearLeft : ClearRight;
      if (Clears && std::find(ClearIgnore.begin(), ClearIgnore.end(), &f) == ClearIgnore.end())
        ClearBottom = std::max<int64_t>(ClearBottom, f.FloatBottom());
    }
    // Clearing goes before the width test, since the band must be computed again at the new Y. Y
    // grows with each retry, and the MaxInt test ends the loop once it cannot.
    if (ClearBottom >= Y && Y < MaxInt) {
      Y = Saturated(ClearBottom + 1);
      continue;
    }
    const int64_t Width = Right - Left;
    // With limits 0 to 500, MinWidth 100 and Y 50, a left float reaching 300 (bottom 80) and a
    // right float starting at 350 (bottom 120) leave 50. Y becomes 81, the left float drops out
    // and the band is 0 to 350.
    if ((Width < MinWidth || Width < 0) && NarrowingBottom >= Y && Y < MaxInt) {
      Y = Saturated(NarrowingBottom + 1);
      continue;
    }
    break;
  }
  // The band can still be narrower than MinWidth when the limits themselves, not a float, make it
  // so.
  LeftIndent = Saturated(Left);
  LineWidth = Saturated(Right - Left);
  if (AllowDelete)
    RemoveNonOverlapping(Y);
}

} // namespace quire
