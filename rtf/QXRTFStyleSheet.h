#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/QXRTFCharProperties.h"
#include "rtf/QXRTFParaProperties.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

struct TQXRTFStyleSheetEntry {
  TQXRTFParaProperties FParaProps;
  TQXRTFCharProperties FCharProps;
  bool FAdditive = false;
  bool FHidden = false;
  int32_t FNumber = 0; // an entry without \s, \cs, \ts or \ds is paragraph style 0
  TQXRTFStyleSheetType FStyleType = rtf_sst_Par;
  int32_t FBasedOn = -1, FNext = -1, FLink = -1;                // style numbers
  int32_t FBasedOnIndex = -1, FNextIndex = -1, FLinkIndex = -1; // entry indices, once resolved
  std::u16string FName;
  bool FQuickAccess = false;
};

class TQXRTFStyleSheet {
public:
  void Clear();
  // A new last entry; nullptr once the sheet holds MaxEntries.
  TQXRTFStyleSheetEntry* Add();
  // The index of the first entry of Type numbered Number, -1 when there is none; entries count
  // once the sheet is resolved.
  int32_t IndexOf(int32_t Number, TQXRTFStyleSheetType Type) const;
  // Indexes the entries by number and turns based-on, next and link numbers into entry indices
  // (an entry of the same type first).
  void ResolveReferences();
  const std::vector<TQXRTFStyleSheetEntry>& Items() const { return FItems; }
  TQXRTFStyleSheetEntry& Entry(int32_t Index) { return FItems[static_cast<size_t>(Index)]; }

  static constexpr size_t MaxEntries = 4096;

private:
  int32_t ResolveNumber(int32_t Number, TQXRTFStyleSheetType Type) const;
  static int64_t Key(int32_t Number, int Type) { return int64_t{Number} * 8 + Type; }

  std::vector<TQXRTFStyleSheetEntry> FItems;
  // Entry indices by (number, type), and by number for any type (type 4).
  std::unordered_map<int64_t, int32_t> FIndex;
};

// A style name as written: without the ';' that ends it, trimmed.
std::u16string CompleteRTFStyleName(std::u16string_view Written);

} // namespace quire
