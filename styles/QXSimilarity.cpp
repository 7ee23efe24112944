/*
 * Scores how closely a local style's value matches an incoming one; a higher score means a closer
 * match.
 */
#include "styles/QXSimilarity.h"

#include <cmath>
#include <cstdlib>

namespace quire {

int64_t SimilarityOfValues(int32_t Incoming, int32_t Local, int32_t Weight) {
  // Zero allows no relative distance, so each unit of difference costs a full Weight: Local 3 with
  // Weight 10 gives -20.
  if (Incoming == 0)
    return (1 - std::llabs(Local)) * Weight;
  // Incoming 10, Local 30 and Weight 10 give distance 2 and score -10.
  double Distance =
      std::abs(static_cast<double>(Incoming) - Local) / std::abs(static_cast<double>(Incoming));
  return static_cast<int64_t>(std::nearbyint((1 - Distance) * Weight));
}

namespace {

int Channel(TColor c, int i) {
  return (c >> (8 * i)) & 0xFF;
}

bool IsDark(TColor c) {
  return Channel(c, 0) <= 64 && Channel(c, 1) <= 64 && Channel(c, 2) <= 64;
}

} // namespace

int64_t SimilarityOfColors(TColor Incoming, TColor Local, int32_t Weight, int32_t DarkBonus) {
  if (Incoming == clNone || Local == clNone)
    return Incoming == Local ? 3 * Weight + DarkBonus : 0;
  TColor a = ColorToRGB(Incoming), b = ColorToRGB(Local);
  int64_t Score = 0;
  // Division truncates per channel: a difference of 20 with Weight 10 costs 200 / 255 = 0.
  for (int i = 0; i < 3; ++i)
    Score -= std::abs(Channel(a, i) - Channel(b, i)) * Weight / 255;
  return IsDark(a) == IsDark(b) ? Score + DarkBonus : Score;
}

} // namespace quire
