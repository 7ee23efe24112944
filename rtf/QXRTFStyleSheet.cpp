/*
 * Keeps the entries of an RTF style sheet and finds them by number and type. Entries must be added
 * and filled first; ResolveReferences then builds the index that IndexOf reads, so a later entry
 * stays unfound until it runs again.
 */
#include "rtf/QXRTFStyleSheet.h"

namespace quire {

namespace {

constexpr int AnyType = 4;

} // namespace

void TQXRTFStyleSheet::Clear() {
  FItems.clear();
  FIndex.clear();
}

TQXRTFStyleSheetEntry* TQXRTFStyleSheet::Add() {
  if (FItems.size() >= MaxEntries)
    return nullptr;
  // FItems may move its entries when it grows, so this pointer holds only until the next Add or
  // Clear.
  return &FItems.emplace_back();
}

int32_t TQXRTFStyleSheet::IndexOf(int32_t Number, TQXRTFStyleSheetType Type) const {
  const auto Found = FIndex.find(Key(Number, Type));
  return Found == FIndex.end() ? -1 : Found->second;
}

int32_t TQXRTFStyleSheet::ResolveNumber(int32_t Number, TQXRTFStyleSheetType Type) const {
  if (Number < 0)
    return -1;
  const int32_t SameType = IndexOf(Number, Type);
  if (SameType >= 0)
    return SameType;
  const auto Found = FIndex.find(Key(Number, AnyType));
  return Found == FIndex.end() ? -1 : Found->second;
}

void TQXRTFStyleSheet::ResolveReferences() {
  FIndex.clear();
  for (size_t I = 0; I < FItems.size(); ++I) {
    const auto Index = static_cast<int32_t>(I);
    // emplace leaves an existing key alone, so the first entry of a number wins. Paragraph style 2
    // gets the keys 17 and 20.
    FIndex.emplace(Key(FItems[I].FNumber, FItems[I].FStyleType), Index);
    FIndex.emplace(Key(FItems[I].FNumber, AnyType), Index);
  }
  for (TQXRTFStyleSheetEntry& Entry : FItems) {
    Entry.FBasedOnIndex = ResolveNumber(Entry.FBasedOn, Entry.FStyleType);
    Entry.FNextIndex = ResolveNumber(Entry.FNext, Entry.FStyleType);
    Entry.FLinkIndex = ResolveNumber(Entry.FLink, Entry.FStyleType);
  }
}

std::u16string CompleteRTFStyleName(std::u16string_view Written) {
  // Without a ';' rfind gives npos, and the whole text is kept.
  std::u16string_view Name = Written.substr(0, Written.rfind(u';'));
  while (!Name.empty() && Name.front() == u' ')
    Name.remove_prefix(1);
  while (!Name.empty() && Name.back() == u' ')
    Name.remove_suffix(1);
  return std::u16string(Name);
}

} // namespace quire
