#pragma once

#include <string>
#include <vector>

#include "base/QXLengths.h"

namespace quire {

enum TQXTabAlign : uint8_t { qxtaLeft, qxtaRight, qxtaCenter };

struct TQXTabInfo {
  TQXTabAlign Align = qxtaLeft;
  TQXStyleLength Position = 0;
  std::u16string Leader; // leader characters; empty = none
  bool operator==(const TQXTabInfo&) const = default;
};

// Tab stops, always sorted by ascending position.
class TQXTabInfos {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TQXTabInfo& operator[](int i) const { return FItems.at(i); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // Inserts at its place by position; returns its index.
  int Add(const TQXTabInfo& Tab);
  void Delete(int i);
  // Changes a tab's position and moves it to its new place; returns its new index.
  int SetPosition(int i, TQXStyleLength Position);
  void Clear() { FItems.clear(); }
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

  bool operator==(const TQXTabInfos&) const = default;

private:
  std::vector<TQXTabInfo> FItems;
};

} // namespace quire
