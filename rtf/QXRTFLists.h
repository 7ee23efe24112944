#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/QXColor.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

// Marker properties given explicitly (TQXRTFCustomMarkerProperties::FFixedProperties bits);
// the others take the paragraph's first character formatting.
enum TQXRTFMarkerFixedProperty : uint8_t {
  rtf_mfp_Font = 1,
  rtf_mfp_FontSize = 2,
  rtf_mfp_FontStyle = 4,
  rtf_mfp_Color = 8
};

// What old-style numbering and list levels share: the marker's kind, font and placement.
struct TQXRTFCustomMarkerProperties {
  TQXRTFParaListType FListType = rtf_pn_Default;
  int32_t FFontIndex = -1;
  int32_t FIndentTw = 0;
  int32_t FSpaceTw = 0;
  int32_t FStart = 1;
  uint8_t FFontStyle = 0; // TQXRTFFontStyleBit
  TColor FColor = clNone;
  TQXRTFAlignment FAlignment = rtf_al_Left;
  int32_t FFontSize = 24; // half-points
  uint8_t FFixedProperties = 0;

  void SetFontStyleBit(TQXRTFFontStyleBit Bit, bool On);
  void SetFontSize(int32_t SizeDouble);
  void SetColor(TColor Color);
  void SetFontIndex(int32_t Index);

  bool operator==(const TQXRTFCustomMarkerProperties&) const = default;
};

// Old-style paragraph numbering (\pn).
struct TQXRTFMarkerProperties : TQXRTFCustomMarkerProperties {
  int32_t FLevel = 0; // 1-9, 10 for \pnlvlbody, 11 for \pnlvlblt
  bool FHanging = false;
  std::string FTextAfter; // 8-bit text
  std::string FTextBefore;

  bool operator==(const TQXRTFMarkerProperties&) const = default;
};

struct TQXRTFListLevel97 : TQXRTFCustomMarkerProperties {
  bool FOldStyle = false;
  bool FLegal = false;
  bool FNoRestart = false;
  std::string FText;     // level text, 8-bit; bytes 0-8 stand for the numbers of levels 1-9
  std::u16string FTextW; // the same as UTF-16
  std::string FNumbers;  // 1-based positions in the level text of the level numbers
  TQXRTFLevelFollow FFollow = rtf_lf_Tab;
  int32_t FLeftIndentTw = 0;
  int32_t FFirstIndentTw = 0;
  int32_t FTabPosTw = 0;
};

struct TQXRTFList97 {
  int32_t FId = 0;
  int32_t FTemplateId = 0;
  bool FSimple = false;
  std::u16string FName;
  std::vector<TQXRTFListLevel97> FLevels;
};

struct TQXRTFListTable97 {
  std::vector<TQXRTFList97> FItems;

  // The last level of the last list. nullptr when there is none.
  const TQXRTFListLevel97* LastLevel() const;

  // The index of the list with FId = Id, -1 when there is none.
  int32_t IndexOfId(int32_t Id) const;
};

struct TQXRTFListOverrideLevel97 {
  bool FUseStart = false;
  int32_t FStart = 1;
  // The level as the override shows it (\listoverrideformat), in place of the list's own.
  std::optional<TQXRTFListLevel97> FFormat;
};

struct TQXRTFListOverride97 {
  int32_t FListId = 0;
  int32_t FNumber = 0; // \ls number paragraphs refer to
  int32_t FOverrideCount = 0;
  std::vector<TQXRTFListOverrideLevel97> FLevels;
};

class TQXRTFListOverrideTable97 {
public:
  const std::vector<TQXRTFListOverride97>& Items() const { return FItems; }
  void Clear();
  TQXRTFListOverride97& Add();
  // The override being read; the table must not be empty.
  TQXRTFListOverride97& Last();
  // The index of the first override numbered Number, -1 when there is none.
  int32_t IndexOfNumber(int32_t Number) const;

private:
  std::vector<TQXRTFListOverride97> FItems;
  // Indices by number, built on the first lookup after a change.
  mutable std::unordered_map<int32_t, int32_t> FIndex;
  mutable bool FIndexed = false;
};

// The most levels a list has; Word writes nine, further levels are not kept.
inline constexpr size_t MaxRTFListLevels = 9;
// Longest old-style numbering text kept before and after the number.
inline constexpr size_t MaxRTFMarkerTextLength = 255;

// The numbering kind of a \levelnfc value.
TQXRTFParaListType LevelNumberFormatToListType(int32_t Format);

} // namespace quire
