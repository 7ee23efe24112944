#include "layout/QXLayoutChange.h"

#include <algorithm>

#include "base/QXUnits.h"

namespace quire {

// Below the earlier First both numberings agree; the run ends where the later change's end, or
// this one's end moved by the later change, lies further down.
TQXIndexChange TQXIndexChange::Then(const TQXIndexChange& Next) const {
  const int End = std::max(Next.NewEnd, NewEnd + Next.Moved());
  return {std::min(First, Next.First), End - Moved() - Next.Moved(), End};
}

void TQXLayoutChange::Add(const TQXLayoutChange& Next) {
  if (Kind == lcWhole || Next.Kind == lcNone)
    return;
  if (Kind == lcNone || Next.Kind == lcWhole) {
    *this = Next;
    return;
  }
  DrawItems = DrawItems.Then(Next.DrawItems);
  Items = Items.Then(Next.Items);
  Dy = Saturated(int64_t{Dy} + Next.Dy);
}

} // namespace quire
