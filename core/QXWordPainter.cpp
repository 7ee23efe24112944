#include "core/QXWordPainter.h"

#include "styles/QXStyle.h"

namespace quire {

void TQXMisspellingPainter::Paint(TQXCanvas* Canvas, const TRect& R, const TQXStyle& Style) const {
  // Up and down by two pixels every two pixels, ending in the last pixel of the text's box.
  constexpr int32_t Step = 2;
  std::vector<TPoint> Wave;
  for (int32_t X = R.Left; X <= R.Right; X += Step)
    Wave.push_back({X, R.Bottom - 1 - ((X - R.Left) / Step % 2 == 0 ? Step : 0)});
  if (Wave.size() < 2)
    return;
  Canvas->Pen = {Style.LiveSpellingColor, 1, qxpsSolid, qxpmCopy};
  Style.GraphicInterface->Polyline(Canvas, Wave.data(), static_cast<int>(Wave.size()));
}

} // namespace quire
