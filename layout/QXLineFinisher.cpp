#include "layout/QXLineFinisher.h"

#include <algorithm>

namespace quire {

int32_t TQXLineFinisher::FinishLine(TQXDrawLines& DrawItems, const TQXFinishedLine& Line) {
  int32_t X = Line.LineLeft;
  for (int i = Line.First; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = DrawItems[i];
    D.Left = X;
    X += D.Width;
  }
  return 0;
}

int32_t TQXLineFinisher::FinishPendingTab(TQXDrawLines& DrawItems, TQXPendingTab& Tab, int Last,
                                          int32_t LineRight) {
  if (Tab.DrawItemNo < 0)
    return 0;
  TQXDrawLineInfo& T = DrawItems[Tab.DrawItemNo];
  const int32_t Position = std::min(Tab.Position, LineRight);
  const int32_t End = DrawItems[Last].Right();
  const int32_t d =
      std::max(0, Tab.Centred ? (2 * Position - T.Right() - End) / 2 : Position - End);
  T.Width += d;
  for (int i = Tab.DrawItemNo + 1; i <= Last; ++i)
    DrawItems[i].Left += d;
  Tab.DrawItemNo = -1;
  return d;
}

} // namespace quire
