#pragma once

#include <cstdint>
#include <vector>

namespace quire {

enum TQXStyleMergeMode : uint8_t { qxs_merge_SmartMerge, qxs_merge_Map, qxs_merge_Append };

// A style reference v translated through a merge mapping: the mapped index when v is a valid
// source index, else -1.
inline int32_t MapStyleReference(int32_t v, const std::vector<int32_t>& Mapping) {
  return v >= 0 && v < static_cast<int32_t>(Mapping.size()) ? Mapping[v] : -1;
}

// A reference of an incoming style that is mapped already must map to the local style's own
// reference; one not mapped yet does not prevent a match.
inline bool ReferenceMatches(int32_t Incoming, int32_t Local, const std::vector<int32_t>& Mapping) {
  return Incoming < 0 || Incoming >= static_cast<int32_t>(Mapping.size()) ||
         Mapping[Incoming] == Local;
}

} // namespace quire
