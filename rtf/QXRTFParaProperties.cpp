/*
 * Stores a tab position as the list tab or an ordinary stop.
 */
#include "rtf/QXRTFParaProperties.h"

namespace quire {

void TQXRTFParaProperties::AddTab(int32_t PositionTw) {
  if (FNextTabIsListTab)
    FMarkerTabTw = PositionTw;
  else if (FTabs.size() < MaxRTFTabs)
    FTabs.push_back({PositionTw, FNextTab.FAlign, FNextTab.FLeader});
  // Reset even when a full list dropped the tab.
  FNextTab = TQXRTFTab();
  FNextTabIsListTab = false;
}

} // namespace quire
