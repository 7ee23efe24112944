#pragma once

#include <cstdint>
#include <string>

namespace quire {

class TCustomQXItemInfo;

// A named position at the start of an item. The container links its checkpoints into a doubly
// linked chain in document order.
class TQXCPInfo {
public:
  std::u16string Name;
  TQXCPInfo* Next = nullptr;
  TQXCPInfo* Prev = nullptr;
  bool RaiseEvent = false; // the viewer reports reaching it while scrolling
  bool Persistent = false; // kept when its item is deleted by editing
  TCustomQXItemInfo* ItemInfo = nullptr;
  int32_t ItemNo = -1; // cached index of ItemInfo
  std::u16string Tag;
};

} // namespace quire
