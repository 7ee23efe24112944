/*
 * Holds a document's view state in plain fields: the height last reported decides whether the
 * scroll bar narrows the width, and scrolls are stored first, then passed to Host if set.
 */
#include "layout/QXPlainFormattedData.h"

#include <algorithm>

namespace quire {

int32_t TQXPlainFormattedData::GetWidth() const {
  return FScrollBarVisible ? AreaWidth - VScrollBarWidth : AreaWidth;
}

void TQXPlainFormattedData::SetDocumentAreaSize(int32_t Width, int32_t Height, bool) {
  ReportedWidth = Width;
  ReportedHeight = Height;
  // A height equal to AreaHeight shows no bar.
  FScrollBarVisible = VScrollBarWidth > 0 && Height > AreaHeight;
}

void TQXPlainFormattedData::ScrollTo(int32_t Y, bool) {
  VOffs = Y;
  if (Host)
    Host->ScrollTo(HOffs, VOffs);
}

void TQXPlainFormattedData::HScrollTo(int32_t X) {
  HOffs = X;
  if (Host)
    Host->ScrollTo(HOffs, VOffs);
}

void TQXPlainFormattedData::ShowRectangle(const TRect& R) {
  // The least scroll that brings R in, its top-left corner first when it is larger.
  const auto Scrolled = [](int32_t Offs, int32_t Low, int32_t High, int32_t Size) {
    // The sum is 64-bit so it cannot overflow. With Offs 0 and Size 100, 50..200 gives 100 here,
    // then 50 below.
    if (int64_t{High} > int64_t{Offs} + Size)
      Offs = Saturated(int64_t{High} - Size);
    return std::max(0, std::min(Offs, Low));
  };
  const int32_t X = Scrolled(GetHOffs(), R.Left, R.Right, GetWidth());
  const int32_t Y = Scrolled(GetVOffs(), R.Top, R.Bottom, GetHeight());
  if (X != GetHOffs())
    HScrollTo(X);
  if (Y != GetVOffs())
    ScrollTo(Y, false);
}

void TQXPlainFormattedData::InvalidateBand(int32_t Top, int32_t Bottom) {
  // Replaces the previous band; the two are not merged.
  InvalidTop = Top;
  InvalidBottom = Bottom;
}

} // namespace quire
