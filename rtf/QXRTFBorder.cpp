/*
 * Fills in the sides of an RTF border and tests whether one is drawn.
 */
#include "rtf/QXRTFBorder.h"

#include <algorithm>

namespace quire {

namespace {

constexpr int32_t DefaultBorderWidthTw = 10;

} // namespace

void TQXRTFBorder::SetKind(TQXRTFBorderSide Side, TQXRTFBorderType Kind) {
  TQXRTFBorderSideProps& Props = FSides[Side];
  if (Props.FBorderType != rtf_brdr_None)
    return;
  Props.FBorderType = Kind;
  // A width set before the kind is kept: 15 twips stay 15, while 0 becomes 10.
  if (Kind != rtf_brdr_None && Props.FWidthTw == 0)
    Props.FWidthTw = DefaultBorderWidthTw;
}

bool TQXRTFBorder::IsEmpty() const {
  return std::none_of(FSides.begin(), FSides.end(), [](const TQXRTFBorderSideProps& Props) {
    return Props.FBorderType != rtf_brdr_None;
  });
}

} // namespace quire
