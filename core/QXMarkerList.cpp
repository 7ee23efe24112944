#include "core/QXMarkerList.h"

#include <algorithm>
#include <string>

#include "base/QXHex.h"
#include "base/QXNumberNotation.h"
#include "base/QuireError.h"
#include "core/QXFormat.h"
#include "core/QXMarkerItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A counter in a level's notation; levels that are not numbered in a notation count in decimal.
std::u16string CounterText(int Value, TQXListType Type, bool DecimalOnly) {
  if (DecimalOnly)
    return DecimalNumber(Value);
  switch (Type) {
  case qxlstLowerAlpha:
  case qxlstUpperAlpha:
    return AlphaNumber(Value, Type == qxlstLowerAlpha);
  case qxlstLowerRoman:
  case qxlstUpperRoman:
    return RomanNumber(Value, Type == qxlstLowerRoman);
  default:
    return DecimalNumber(Value);
  }
}

bool IsLetterOrRoman(TQXListType Type) {
  return Type == qxlstLowerAlpha || Type == qxlstUpperAlpha || Type == qxlstLowerRoman ||
         Type == qxlstUpperRoman;
}

// A format given by the user may not match its arguments: then it shows as it is.
std::u16string FormatOr(const std::u16string& Format, const std::vector<TQXFormatArg>& Args) {
  try {
    return QXFormat(Format, Args);
  } catch (const EQuireError&) {
    return Format;
  }
}

// The level a marker shows, as an index into its list's levels: its own, or the last one.
int EffectiveLevel(const TQXMarkerItemInfo& Marker, int LevelCount) {
  return std::min(Marker.Level, LevelCount - 1);
}

} // namespace

TQXMarkerList::TQXMarkerList() = default;
TQXMarkerList::~TQXMarkerList() = default;

int TQXMarkerList::InsertAfter(TQXMarkerItemInfo& Marker, const TQXMarkerItemInfo* AfterMe) {
  const int Index = AfterMe ? IndexOf(*AfterMe) + 1 : 0;
  InsertAt(Index, Marker);
  return Index;
}

int TQXMarkerList::Delete(const std::vector<TQXMarkerItemInfo*>& Markers) {
  return RemoveItems(Markers);
}

const TQXListLevel* TQXMarkerList::GetLevelInfo(const TQXMarkerItemInfo& Marker,
                                                const TQXStyle* Style) {
  if (!Style || Marker.ListNo < 0 || Marker.ListNo >= Style->ListStyles.Count())
    return nullptr;
  return Style->ListStyles[Marker.ListNo].GetLevel(Marker.Level);
}

void TQXMarkerList::RecalcCounters(int StartFrom, const TQXStyle* Style) {
  if (StartFrom >= 0 && StartFrom < Count())
    RecalcListCounters(StartFrom, FItems[StartFrom]->ListNo, Style);
}

void TQXMarkerList::RecalcListCounters(int StartFrom, int ListNo, const TQXStyle* Style) {
  if (ListNo < 0)
    return;
  for (int i = std::max(StartFrom, 0); i < Count(); ++i) {
    if (FItems[i]->ListNo != ListNo)
      continue;
    FItems[i]->Counter = ComputeCounter(i, Style);
    ComputeDisplayString(i, Style);
  }
}

int TQXMarkerList::ComputeCounter(int Index, const TQXStyle* Style) const {
  const TQXMarkerItemInfo& Marker = *FItems[Index];
  if (Marker.Reset)
    return Marker.StartFrom;
  const TQXListLevel* Level = GetLevelInfo(Marker, Style);
  if (!Level)
    return 0;
  // The nearest earlier marker on the same level continues; deeper markers in between count as
  // one step of this level; an outer marker ends the search when the level restarts under it.
  int Counter = Level->StartFrom;
  for (int i = Index - 1; i >= 0; --i) {
    const TQXMarkerItemInfo& Prev = *FItems[i];
    if (Prev.ListNo != Marker.ListNo)
      continue;
    if (Prev.Level == Marker.Level)
      return Prev.Counter + 1;
    if (Prev.Level < Marker.Level) {
      if (Level->Options.Contains(qxloLevelReset))
        break;
    } else {
      Counter = Level->StartFrom + 1;
    }
  }
  return Counter;
}

void TQXMarkerList::RecalcDisplayStrings(const TQXStyle* Style) {
  for (int i = 0; i < Count(); ++i)
    ComputeDisplayString(i, Style);
}

bool TQXMarkerList::FindParentMarker(int Index, const TQXMarkerItemInfo& Marker, int& ParentIndex,
                                     const TQXMarkerList*& ParentList) const {
  for (const TQXMarkerList* List = this; List; List = List->PrevMarkerList()) {
    const int From = List == this ? Index - 1 : List->Count() - 1;
    for (int i = From; i >= 0; --i) {
      const TQXMarkerItemInfo& Prev = *List->FItems[i];
      if (Prev.ListNo == Marker.ListNo && Prev.Level < Marker.Level) {
        ParentIndex = i;
        ParentList = List;
        return true;
      }
    }
  }
  return false;
}

void TQXMarkerList::ComputeDisplayString(int Index, const TQXStyle* Style) const {
  TQXMarkerItemInfo& Marker = *FItems[Index];
  Marker.DisplayString.clear();
  const TQXListLevel* Own = GetLevelInfo(Marker, Style);
  if (!Own)
    return;
  if (Own->ListType == qxlstBullet) {
    Marker.DisplayString = FormatOr(Own->FormatString, std::vector<TQXFormatArg>(20, u""));
    return;
  }
  if (!Own->HasVariableWidth())
    return; // drawn from a picture, an image list or the Unicode bullet text
  const std::vector<TQXListLevel>& Levels = Style->ListStyles[Marker.ListNo].Levels;
  const int LevelCount = static_cast<int>(Levels.size());
  const bool Legal = Own->Options.Contains(qxloLegalStyleNumbering);
  // Outer levels in a legal-style number are decimal.
  auto Text = [&](int Value, int LevelNo, bool Outer) {
    const TQXListType Type = Levels[LevelNo].ListType;
    return CounterText(Value, Type, Outer && Legal && IsLetterOrRoman(Type));
  };
  std::vector<TQXFormatArg> Args(LevelCount, u"");
  int Level = EffectiveLevel(Marker, LevelCount);
  Args[Level] = Text(Marker.Counter, Level, false);
  // From the marker outwards: each parent's counter on its level, the start values of the
  // levels skipped in between and of the levels above the outermost parent.
  const TQXMarkerList* List = this;
  int At = Index;
  const TQXMarkerItemInfo* Current = &Marker;
  while (Level > 0) {
    // A parent must show an outer level: markers beyond the last level show the last one,
    // markers without a level none.
    const TQXMarkerItemInfo* Parent = Current;
    int ParentLevel = Level;
    while (Parent && (ParentLevel >= Level || ParentLevel < 0)) {
      int ParentIndex = -1;
      const TQXMarkerList* ParentList = nullptr;
      Parent = List->FindParentMarker(At, *Parent, ParentIndex, ParentList)
                   ? ParentList->FItems[ParentIndex]
                   : nullptr;
      if (Parent) {
        List = ParentList;
        At = ParentIndex;
        ParentLevel = EffectiveLevel(*Parent, LevelCount);
      }
    }
    if (!Parent)
      ParentLevel = -1;
    for (int l = ParentLevel + 1; l < Level; ++l)
      Args[l] = Text(Levels[l].StartFrom, l, true);
    if (!Parent)
      break;
    Args[ParentLevel] = Text(Parent->Counter, ParentLevel, true);
    Current = Parent;
    Level = ParentLevel;
  }
  Marker.DisplayString = FormatOr(Own->FormatString, Args);
}

bool TQXMarkerList::LoadBinary(std::string_view Block) {
  constexpr size_t HeaderSize = 8, EntrySize = 17;
  auto Read32 = [&](size_t At) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(Block[At + i]);
    return static_cast<int32_t>(v);
  };
  if (Block.size() < HeaderSize)
    return false;
  const int32_t Count = Read32(4);
  // The count may claim more entries than the block holds: nothing is allocated for it.
  if (Count < 0 || static_cast<size_t>(Count) > (Block.size() - HeaderSize) / EntrySize)
    return false;
  auto Prev = std::make_unique<TQXMarkerList>();
  for (int32_t i = 0; i < Count; ++i) {
    const size_t At = HeaderSize + i * EntrySize;
    auto Marker = std::make_unique<TQXMarkerItemInfo>(Read32(At), Read32(At + 4), Read32(At + 9),
                                                      Block[At + 8] != 0);
    Marker->Counter = Read32(At + 13);
    Prev->InsertAfter(*Marker, Prev->Count() ? Prev->FItems.back() : nullptr);
    Prev->FOwned.push_back(std::move(Marker));
  }
  FPrevMarkerList = std::move(Prev);
  return true;
}

bool TQXMarkerList::LoadText(std::string_view Hex) {
  return LoadBinary(HexPayloadToBytes(Hex));
}

} // namespace quire
