#pragma once

#include <cstdint>

namespace quire {

inline constexpr int32_t MaxInt = 2147483647;

// Item kind codes: a StyleNo of 0 or more is a text style; negative values name non-text kinds
// and, sharing the same numbering, the record codes of the QXF format.
inline constexpr int32_t qxsBreak = -1;
inline constexpr int32_t qxsCheckpoint = -2; // QXF record, never an item
inline constexpr int32_t qxsPicture = -3;
inline constexpr int32_t qxsHotspot = -4;
inline constexpr int32_t qxsComponent = -5;
inline constexpr int32_t qxsBullet = -6;
inline constexpr int32_t qxsBack = -7;        // QXF record, never an item
inline constexpr int32_t qxsVersionInfo = -8; // QXF record, never an item
inline constexpr int32_t qxsDocProperty = -9; // QXF record, never an item
inline constexpr int32_t qxsHotPicture = -10;
inline constexpr int32_t qxsListMarker = -11;
inline constexpr int32_t qxsTab = -12;
inline constexpr int32_t qxsTable = -60;
inline constexpr int32_t qxsLabel = -200;
inline constexpr int32_t qxsSeqItem = -202;
inline constexpr int32_t qxsFootnote = -203;
inline constexpr int32_t qxsEndnote = -204;
inline constexpr int32_t qxsNoteReference = -205;

// StyleNo of a text item in the paragraph's default text style.
inline constexpr int32_t qxsDefStyle = MaxInt;

} // namespace quire
