#include "layout/QXLineFinisher.h"

#include <algorithm>

namespace quire {

int32_t TQXLineFinisher::FinishLine(TQXDrawLines& DrawItems, const TQXFinishedLine& Line) {
  int32_t X = Line.LineLeft;
  for (int i = Line.First; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = DrawItems[i];
    D.Left = X;
    X = Saturated(int64_t{X} + D.Width);
  }
  return 0;
}

int32_t TQXLineFinisher::FinishPendingTab(TQXDrawLines& DrawItems, TQXPendingTab& Tab,
                                          TQXDrawItemNo Last, int32_t LineRight) {
  if (Tab.DrawItemNo < 0)
    return 0;
  TQXDrawLineInfo& T = DrawItems[Tab.DrawItemNo];
  const int32_t Position = std::min(Tab.Position, LineRight);
  const int32_t End = DrawItems[Last].Right();
  const int64_t Gap =
      Tab.Centred ? (2 * int64_t{Position} - T.Right() - End) / 2 : int64_t{Position} - End;
  const int32_t d = Saturated(std::max<int64_t>(0, Gap));
  T.Width = Saturated(int64_t{T.Width} + d);
  for (int i = Tab.DrawItemNo + 1; i <= Last; ++i)
    DrawItems[i].Left = Saturated(int64_t{DrawItems[i].Left} + d);
  Tab.DrawItemNo = TQXDrawItemNo(-1);
  return d;
}

} // namespace quire
