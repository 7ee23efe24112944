/*
 * Keeps the RTF list tables searchable and records which marker properties were given explicitly.
 * Each setter writes its value together with its FFixedProperties bit, so a given value can be
 * told from a default. Override lookups share an index built on demand, which Add, Last and Clear
 * mark stale.
 */
#include "rtf/QXRTFLists.h"

#include <algorithm>

namespace quire {

namespace {

template <typename TItems, typename TMatch>
int32_t IndexWhere(const TItems& Items, TMatch Match) {
  const auto Found = std::find_if(Items.begin(), Items.end(), Match);
  return Found == Items.end() ? -1 : static_cast<int32_t>(Found - Items.begin());
}

} // namespace

void TQXRTFCustomMarkerProperties::SetFontStyleBit(TQXRTFFontStyleBit Bit, bool On) {
  if (On)
    FFontStyle |= Bit;
  else
    FFontStyle &= static_cast<uint8_t>(~Bit);
  // Marked for On false too: an explicit "off" counts as given.
  FFixedProperties |= rtf_mfp_FontStyle;
}

void TQXRTFCustomMarkerProperties::SetFontSize(int32_t SizeDouble) {
  FFontSize = SizeDouble;
  FFixedProperties |= rtf_mfp_FontSize;
}

void TQXRTFCustomMarkerProperties::SetColor(TColor Color) {
  FColor = Color;
  FFixedProperties |= rtf_mfp_Color;
}

void TQXRTFCustomMarkerProperties::SetFontIndex(int32_t Index) {
  FFontIndex = Index;
  FFixedProperties |= rtf_mfp_Font;
}

const TQXRTFListLevel97* TQXRTFListTable97::LastLevel() const {
  return FItems.empty() || FItems.back().FLevels.empty() ? nullptr : &FItems.back().FLevels.back();
}

int32_t TQXRTFListTable97::IndexOfId(int32_t Id) const {
  return IndexWhere(FItems, [Id](const TQXRTFList97& List) { return List.FId == Id; });
}

void TQXRTFListOverrideTable97::Clear() {
  FItems.clear();
  FIndexed = false;
}

TQXRTFListOverride97& TQXRTFListOverrideTable97::Add() {
  FIndexed = false;
  return FItems.emplace_back();
}

TQXRTFListOverride97& TQXRTFListOverrideTable97::Last() {
  // The caller can change FNumber through the returned reference, so the index is dropped first;
  // writing through it after a later lookup would leave the index stale.
  FIndexed = false;
  return FItems.back();
}

int32_t TQXRTFListOverrideTable97::IndexOfNumber(int32_t Number) const {
  if (!FIndexed) {
    FIndex.clear();
    // emplace keeps an entry already there, so for numbers 5, 7, 5 a lookup of 5 gives index 0.
    for (size_t I = 0; I < FItems.size(); ++I)
      FIndex.emplace(FItems[I].FNumber, static_cast<int32_t>(I));
    FIndexed = true;
  }
  const auto Found = FIndex.find(Number);
  return Found == FIndex.end() ? -1 : Found->second;
}

TQXRTFParaListType LevelNumberFormatToListType(int32_t Format) {
  switch (Format) {
  case 1:
    return rtf_pn_UpperRoman;
  case 2:
    return rtf_pn_LowerRoman;
  case 3:
    return rtf_pn_UpperLetter;
  case 4:
    return rtf_pn_LowerLetter;
  case 23:
    return rtf_pn_Bullet;
  case 255:
    return rtf_pn_None;
  // Formats not listed above, 0 among them, count as decimal.
  default:
    return rtf_pn_Decimal;
  }
}

} // namespace quire
