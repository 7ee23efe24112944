#pragma once

#include <cstdint>

#include "base/QXScreenAndDevice.h"
#include "core/QXDocRotation.h"
#include "layout/QXFloatingDrawItems.h"
#include "layout/QXIndex.h"
#include "layout/QXLineBreak.h"
#include "styles/QXParaInfo.h"

namespace quire {

class TQXFontInfoCache;
struct TQXFontInfoCacheItem;

// The start of the text glued after an item on a line: the break context after the item, the
// room left once it is placed (pixels and characters, its final spaces not counted), those
// final spaces, which count only when more glued text follows them, and the hyphen its final
// soft hyphen shows if the line breaks right after it.
struct TQXGlue {
  TQXBreakContext Context;
  int64_t Free = 0; // wide enough for any sum of 32-bit widths
  int Chars = 0;
  int64_t SpaceWidth = 0;
  int SpaceChars = 0;
  int32_t Hyphen = 0;
};

// Whether the text glued after an item fits on the line, or what does not: the glued text
// (after its first character, or from it).
enum TQXGlueFit : uint8_t { qxgfFits, qxgfGluedTooWide, qxgfNothingGluedFits };

// A right- or centre-aligned tab waiting for the end of the text after it.
struct TQXPendingTab {
  TQXDrawItemNo DrawItemNo{-1}; // -1: none
  bool Centred = false;
  int32_t Position = 0;
};

// The running state of one formatting pass over the items; nothing of it is kept after it.
struct TQXFormatCursor {
  int32_t X = 0;             // width already used on the current line
  int32_t Baseline = 0;      // y of the current line's baseline
  int32_t PendingSpace = 0;  // descent below the baseline plus paragraph spacing to come
  int32_t LineAscent = 0;    // largest height above the baseline on the current line
  int32_t LineWidth = 0;     // width available for the current line
  int32_t LineLeft = 0;      // x where the current line starts
  TQXDrawItemNo InsertIndex; // where the next drawing item goes in DrawItems
  // First drawing item of the current line; -1 while there is no line to finish.
  TQXDrawItemNo LineStart{-1};
  // A line was started and has no drawing item yet.
  bool OnNewLine = true;

  TQXPendingTab PendingTab;

  // The current line's top, once floats placed it.
  int32_t LineTop = 0;
  // What the line finisher needs: the line holds objects aligned to its box, or floats.
  bool LineHasAbsolute = false, LineHasFloats = false;
  // Floats narrowed the current line or moved it down: partial reformatting includes it.
  bool LineAroundFloats = false;
  // The current line's item asks to start below the left (right) floats.
  bool ClearLeft = false, ClearRight = false;
  TQXFloatingDrawItems Floats; // those that can still affect the current line
  TQXClearIgnore ClearIgnore;  // placed in the current paragraph

  TQXFontInfoCache* FontCache = nullptr;
  TQXFontInfoCacheItem* Font = nullptr; // the current text style's realized font
  int TextStyleNo = -1;

  int32_t LeftIndent = 0, RightIndent = 0, FirstLineExtra = 0;
  int32_t LineLeftBound = 0, LineRightBound = 0;
  int CharsOnLine = 0;
  int MaxLineLength = 0; // 0: unlimited
  TQXLineSpacingType SpacingType = qxlsPercent;
  int32_t ExactAscent = 0, ExactDescent = 0; // at-least and exact line height: 80 % and 20 %
  // What stands on the current line before the next character, for its break opportunities.
  TQXBreakContext Break;
  // The hyphen the line shows if it breaks now: it ends in a soft hyphen.
  int32_t EndHyphen = 0;

  bool HighResolution = false; // measuring on a distinct formatting canvas
  bool Printing = false;       // sizes are the target device's (qxflPrinting)
  // A font cache borrowed from the root document gets its rotation back after the pass.
  TQXDocRotation OuterCacheRotation = qxrotNone;
  TQXItemNo LastVisibleItem{-1}; // the last item placed
  TQXItemNo ParaFirst;           // the first item of the paragraph of the item being placed
  bool LastWasFullWidth = false;
  TQXScreenAndDevice sad;
};

} // namespace quire
