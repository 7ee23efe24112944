#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/QXColor.h"

namespace quire {

// The document's colours: entry 0 is "auto" (window text); every ';' adds an entry, and \red,
// \green and \blue set the components of the last one.
class TQXRTFColorTable {
public:
  TQXRTFColorTable() { Clear(); }

  void Clear();
  void AddEntry();
  // Component: 0 red, 1 green, 2 blue; the value is clamped to 0-255.
  void SetComponent(int Component, int32_t Value);
  // The colour at Index; nullopt outside the table.
  std::optional<TColor> At(int32_t Index) const;
  const std::vector<TColor>& Items() const { return FItems; }

private:
  std::vector<TColor> FItems;
};

// Colour N of the 16 fixed highlight colours (1 black ... 16 silver), clNone for other values.
TColor RTFHighlightColor(int32_t N);

} // namespace quire
