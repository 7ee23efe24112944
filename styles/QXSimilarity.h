#pragma once

#include <cstdint>

#include "base/QXColor.h"

namespace quire {

// Scores used to find the most similar style when mapping incoming styles onto a sheet.
// Incoming is the incoming style's value, Local this sheet's.

// Weight W scaled by how close Local is to Incoming relative to Incoming.
int64_t SimilarityOfValues(int32_t Incoming, int32_t Local, int32_t Weight);

// 3W + K when neither colour is set, 0 when one is, else minus the channel differences scaled
// by W/255, plus K when both colours are dark or both are not.
int64_t SimilarityOfColors(TColor Incoming, TColor Local, int32_t Weight, int32_t DarkBonus);

} // namespace quire
