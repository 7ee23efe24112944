#pragma once

#include <cstdint>

#include "core/QXDocRotation.h"
#include "layout/QXLineFinisher.h"
#include "layout/QXScreenAndDevice.h"
#include "styles/QXParaInfo.h"

namespace quire {

class TQXFontInfoCache;
struct TQXFontInfoCacheItem;

// The running state of one formatting pass over the items; nothing of it is kept after it.
struct TQXFormatCursor {
  int32_t X = 0;            // width already used on the current line
  int32_t Baseline = 0;     // y of the current line's baseline
  int32_t PendingSpace = 0; // descent below the baseline plus paragraph spacing to come
  int32_t LineAscent = 0;   // largest height above the baseline on the current line
  int32_t LineWidth = 0;    // width available for the current line
  int32_t LineLeft = 0;     // x where the current line starts
  int InsertIndex = 0;      // where the next drawing item goes in DrawItems
  // First drawing item of the current line; -1 while there is no line to finish.
  int LineStart = -1;
  // A line was started and has no drawing item yet.
  bool OnNewLine = true;

  TQXPendingTab PendingTab;

  TQXFontInfoCache* FontCache = nullptr;
  TQXFontInfoCacheItem* Font = nullptr; // the current text style's realized font
  int TextStyleNo = -1;

  int32_t LeftIndent = 0, RightIndent = 0, FirstLineExtra = 0;
  int32_t LineLeftBound = 0, LineRightBound = 0;
  int CharsOnLine = 0;
  int MaxLineLength = 0; // 0: unlimited
  bool WordWrap = true;
  TQXLineSpacingType SpacingType = qxlsPercent;
  int32_t ExactAscent = 0, ExactDescent = 0; // at-least and exact line height: 80 % and 20 %
  bool TrailingSpaceDropped = false;         // the last line break consumed a space

  bool HighResolution = false; // measuring on a distinct formatting canvas
  bool Printing = false;       // sizes are the target device's (qxflPrinting)
  // A font cache borrowed from the root document gets its rotation back after the pass.
  TQXDocRotation OuterCacheRotation = qxrotNone;
  int LastVisibleItem = -1;    // the last item placed
  bool LastWasFullWidth = false;
  TQXScreenAndDevice sad;
};

} // namespace quire
