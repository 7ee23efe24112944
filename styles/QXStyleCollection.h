#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/QXUnits.h"
#include "base/QuireError.h"
#include "styles/QXCustomInfo.h"
#include "styles/QXStyleMerge.h"

namespace quire {

class TQXStyle;

// Settings of the owning sheet that its collections consult.
TQXStyleUnits SheetUnits(const TQXStyle* Sheet);
bool SheetDefaultUnicodeStyles(const TQXStyle* Sheet);

// Engine-wide switch: in a smart merge a numbered incoming list is always appended.
inline bool NeverMergeNumberedLists = false;

// An ordered collection of styles of one kind, indexed from 0, owned by a style sheet.
template <typename T>
class TQXStyleCollection {
public:
  using TStyleAdded = std::function<void(TQXStyleCollection& Sender, int Index)>;

  explicit TQXStyleCollection(TQXStyle* Owner) : FOwner(Owner) {}
  TQXStyleCollection(const TQXStyleCollection&) = delete;
  TQXStyleCollection& operator=(const TQXStyleCollection&) = delete;
  virtual ~TQXStyleCollection() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsValidIndex(int i) const { return i >= 0 && i < Count(); }
  TQXStyle* Owner() const { return FOwner; }

  T& Add() { return Append(NewStyle()); }
  // Appends a copy of Style; returns its index.
  int AddCopy(const T& Style) {
    Append(std::make_unique<T>(Style));
    return Count() - 1;
  }
  void Delete(int i) {
    CheckIndex(i);
    FItems.erase(FItems.begin() + i);
  }
  void Clear() { FItems.clear(); }
  // Replaces this collection's styles with copies of Source's.
  void Assign(const TQXStyleCollection& Source) {
    Clear();
    for (const auto& s : Source.FItems)
      AddCopy(*s);
  }
  // Replaces this collection's styles with Source's own, leaving Source empty.
  void TakeFrom(TQXStyleCollection& Source) {
    FItems = std::move(Source.FItems);
    Source.FItems.clear();
  }

  // Keeps the styles Mapping gives a number (not -1), which must be their places in order, and
  // translates their references through Mapping (and paragraph styles' text style references
  // through TextStyleMapping): the deletion of the others. Mapping has an entry per style.
  void KeepMapped(const std::vector<int32_t>& Mapping,
                  const std::vector<int32_t>* TextStyleMapping) {
    if (Mapping.size() != FItems.size())
      throw EQuireError("Style mapping does not fit the collection");
    std::vector<std::unique_ptr<T>> Kept;
    for (size_t i = 0; i < FItems.size(); ++i)
      if (Mapping[i] >= 0)
        Kept.push_back(std::move(FItems[i]));
    FItems = std::move(Kept);
    for (auto& s : FItems)
      s->TranslateReferences(Mapping, TextStyleMapping);
  }

  // Appends to or maps onto this collection the styles of Source; Mapping gets the local index
  // of every source style.
  void MergeWith(const TQXStyleCollection& Source, TQXStyleMergeMode Mode,
                 std::vector<int32_t>& Mapping,
                 const std::vector<int32_t>* TextStyleMapping = nullptr,
                 const TStyleAdded& OnStyleAdded = nullptr);

protected:
  virtual std::unique_ptr<T> NewStyle() const { return std::make_unique<T>(); }
  // Local styles a map merge chooses among for Incoming, in index order.
  virtual std::vector<int> MapCandidates(const T&) const { return AllIndexes(); }
  // Whether Style counts as numbered, so that two numbered incoming styles never share one
  // local style in a smart merge.
  virtual bool IsNumbered(const T&) const { return false; }

  void CheckIndex(int i) const {
    if (!IsValidIndex(i))
      throw EQuireError("List index out of bounds");
  }
  std::vector<int> AllIndexes() const {
    std::vector<int> All(Count());
    for (int i = 0; i < Count(); ++i)
      All[i] = i;
    return All;
  }
  T& Append(std::unique_ptr<T> Style) { return *FItems.emplace_back(std::move(Style)); }

  std::vector<std::unique_ptr<T>> FItems;
  TQXStyle* FOwner;

private:
  int SmartMatch(const T& Incoming, int SourceIndex, const std::vector<int32_t>& Mapping,
                 const std::vector<int32_t>* TextStyleMapping,
                 const std::vector<bool>& TakenByNumbered) const;
  int MostSimilar(const T& Incoming) const;
};

template <typename T>
int TQXStyleCollection<T>::SmartMatch(const T& Incoming, int SourceIndex,
                                      const std::vector<int32_t>& Mapping,
                                      const std::vector<int32_t>* TextStyleMapping,
                                      const std::vector<bool>& TakenByNumbered) const {
  if (NeverMergeNumberedLists && IsNumbered(Incoming))
    return -1;
  auto Matches = [&](int j) {
    return !TakenByNumbered[j] && Incoming.IsSimpleEqualEx(*FItems[j], Mapping, TextStyleMapping);
  };
  if (SourceIndex < Count() && Matches(SourceIndex))
    return SourceIndex;
  for (int j = 0; j < Count(); ++j)
    if (Matches(j))
      return j;
  return -1;
}

template <typename T>
int TQXStyleCollection<T>::MostSimilar(const T& Incoming) const {
  int Best = -1;
  int64_t BestScore = 0;
  TQXStyleUnits Units = SheetUnits(FOwner);
  for (int j : MapCandidates(Incoming)) {
    int64_t Score = FItems[j]->SimilarityValue(Incoming, Units);
    if (Best < 0 || Score > BestScore) {
      Best = j;
      BestScore = Score;
    }
  }
  return Best;
}

template <typename T>
void TQXStyleCollection<T>::MergeWith(const TQXStyleCollection& Source, TQXStyleMergeMode Mode,
                                      std::vector<int32_t>& Mapping,
                                      const std::vector<int32_t>* TextStyleMapping,
                                      const TStyleAdded& OnStyleAdded) {
  Mapping.clear();
  const int OldCount = Count();
  std::vector<bool> TakenByNumbered(OldCount, false); // grows with the appended styles
  for (int i = 0; i < Source.Count(); ++i) {
    const T& Incoming = *Source.FItems[i];
    int Local = -1;
    if (Mode == qxs_merge_SmartMerge)
      Local = SmartMatch(Incoming, i, Mapping, TextStyleMapping, TakenByNumbered);
    else if (Mode == qxs_merge_Map)
      Local = MostSimilar(Incoming);
    if (Local < 0) {
      // A map merge adds only when there is nothing at all to map onto.
      Local = AddCopy(Incoming);
      TakenByNumbered.push_back(false);
      if (OnStyleAdded)
        OnStyleAdded(*this, Local);
    }
    if (IsNumbered(Incoming))
      TakenByNumbered[Local] = true;
    Mapping.push_back(Local);
  }
  for (int j = OldCount; j < Count(); ++j) {
    if (MarkMergedStylesNonStandard)
      FItems[j]->Standard = false;
    FItems[j]->TranslateReferences(Mapping, TextStyleMapping);
  }
}

// Text or paragraph styles: reading outside the collection gives a substitute style that marks
// the bad number visibly instead of failing, and styles are found by their properties.
template <typename T, typename TProperties>
class TQXFontOrParaCollection : public TQXStyleCollection<T> {
  using TBase = TQXStyleCollection<T>;

public:
  using TBase::TBase;

  // The style at i, or the substitute style (created on first use) when i is out of range.
  T& operator[](int i) { return this->IsValidIndex(i) ? *this->FItems[i] : Substitute(); }
  const T& operator[](int i) const {
    return this->IsValidIndex(i) ? *this->FItems[i] : Substitute();
  }

  // The index of a style equal to Style in the properties of Mask: BaseStyle first, then the
  // others in index order; -1 when none.
  int FindSuchStyle(int BaseStyle, const T& Style, TProperties Mask) const {
    TProperties Ignore = TProperties::All() - Mask;
    if (Style.IsEqual((*this)[BaseStyle], Ignore))
      return BaseStyle;
    for (int i = 0; i < this->Count(); ++i)
      if (i != BaseStyle && Style.IsEqual(*this->FItems[i], Ignore))
        return i;
    return -1;
  }
  // Find-or-add: as FindSuchStyle, appending a non-standard copy of Style when nothing matches.
  int FindSuchStyleEx(int BaseStyle, const T& Style, TProperties Mask) {
    int Found = FindSuchStyle(BaseStyle, Style, Mask);
    if (Found >= 0)
      return Found;
    int Added = this->AddCopy(Style);
    this->FItems[Added]->Standard = false;
    return Added;
  }
  // The lowest other index whose style equals style i in every property, or -1.
  int FindDuplicate(int i) const {
    for (int j = 0; j < this->Count(); ++j)
      if (j != i && (*this)[i].IsEqual(*this->FItems[j], TProperties()))
        return j;
    return -1;
  }
  // Converts the substitute style too, when it exists.
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
    for (auto& s : this->FItems)
      s->ConvertToDifferentUnits(OldUnits, NewUnits);
    if (FSubstitute)
      FSubstitute->ConvertToDifferentUnits(OldUnits, NewUnits);
  }

protected:
  virtual std::unique_ptr<T> NewSubstitute() const = 0;
  // A copy of BaseStyle changed by Change, looked up with every property compared.
  template <typename TChange>
  int FindVariant(int BaseStyle, TChange Change) const {
    T Wanted = (*this)[BaseStyle];
    Change(Wanted);
    return FindSuchStyle(BaseStyle, Wanted, TProperties::All());
  }

private:
  T& Substitute() const {
    if (!FSubstitute)
      FSubstitute = NewSubstitute();
    return *FSubstitute;
  }
  mutable std::unique_ptr<T> FSubstitute;
};

} // namespace quire
