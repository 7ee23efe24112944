#pragma once

#include <cstdint>

#include "styles/QXCustomInfo.h"

namespace quire {

// A control's layout as documents store it: margins, text widths and direction, and how a
// saved part of a document cuts its first and last paragraphs.
struct TQXLayoutInfo {
  int32_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  int32_t MinTextWidth = 0, MaxTextWidth = 0;
  TQXBiDiMode BiDiMode = qxbdUnspecified;
  bool FirstParaAborted = false, LastParaAborted = false;
  int32_t FirstMarkerListNo = -1, FirstMarkerLevel = -1;
  bool Loaded = false; // set when a read filled it
};

} // namespace quire
