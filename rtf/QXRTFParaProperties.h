#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/QXColor.h"
#include "rtf/QXRTFBorder.h"
#include "rtf/QXRTFLists.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

struct TQXRTFTab {
  int32_t FPositionTw = 0;
  TQXRTFTabAlign FAlign = rtf_tab_Left;
  TQXRTFTabLeader FLeader = rtf_tl_None;

  bool operator==(const TQXRTFTab&) const = default;
};

// FMarkerTabTw of a paragraph without a list tab.
inline constexpr int32_t NoMarkerTab = -1000;

// The paragraph formatting of a group that is plain data, so that saving a group state copies
// it as one block.
struct TQXRTFParaValues {
  int32_t FLeftIndentTw = 0;
  int32_t FRightIndentTw = 0;
  int32_t FFirstIndentTw = 0;
  bool FIndentsGiven = false; // \li, \ri or \fi came since \pard
  int32_t FOutlineLevel = 0;
  int32_t FSpaceBeforeTw = 0;
  int32_t FSpaceAfterTw = 0;
  TQXRTFAlignment FAlignment = rtf_al_Left;
  TQXRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  TQXRTFBorder FBorder;
  TQXRTFBorderSide FCurBorderSide = rtf_side_Left; // the side the border keywords describe
  int32_t FLineSpacing = 240;
  int32_t FLineSpacingMulti = 1;
  TColor FColor = clNone;
  int32_t FNestingLevel = 1;
  bool FInTable = false;
  int32_t FListOverrideNumber = -1; // the \ls number
  int32_t FListOverrideIndex = -1;  // its index in the override table, once finalized
  int32_t FListLevel = 0;
  int32_t Shading = 0;
  TColor ForeColor = 0;
  bool FKeepLinesTogether = false;
  bool FKeepWithNext = false;
  bool FWidowControl = false;         // \widctlpar: no widow or orphan lines
  bool FContextualSpace = false;      // \contextualspace: none beside the same style
  int32_t FMarkerTabTw = NoMarkerTab; // the list tab (\jclisttab \txN)
  int32_t FStyleSheetIndex = -1;
  bool NoTableEv = false; // the paragraph never closes open tables
  // Kind and leader of the next \tx, and whether it is the list tab.
  TQXRTFTab FNextTab;
  bool FNextTabIsListTab = false;

  // The table level of the paragraph: its nesting level in a table, else 0.
  int32_t TableLevel() const { return FInTable ? FNestingLevel : 0; }

  bool operator==(const TQXRTFParaValues&) const = default;
};

// The paragraph formatting of a group; reset by \pard.
struct TQXRTFParaProperties : TQXRTFParaValues {
  std::shared_ptr<const TQXRTFMarkerProperties> FMarkerProps; // old-style numbering
  std::vector<TQXRTFTab> FTabs;                               // sorted by position once finalized

  // \txN: a tab of the kind and leader given since the previous one.
  void AddTab(int32_t PositionTw);

  bool operator==(const TQXRTFParaProperties&) const = default;
};

// Most tab stops a paragraph keeps (Word allows 64).
inline constexpr size_t MaxRTFTabs = 64;

} // namespace quire
