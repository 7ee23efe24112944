#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/QXRTFTypes.h"

namespace quire {

struct TQXRTFFont {
  int32_t Number = 0;
  std::u16string Name;
  TQXRTFFontFamily Family = rtf_ff_Default;
  int32_t Charset = 1; // the default character set until \fcharset
};

class TQXRTFFontTable {
public:
  void Clear();
  // A new last font numbered Number.
  TQXRTFFont& Add(int32_t Number);
  // The index of the first font numbered Number, -1 when there is none.
  int32_t IndexOfNumber(int32_t Number) const;
  // The font at Index, nullptr when the index is invalid.
  const TQXRTFFont* At(int32_t Index) const {
    return Index >= 0 && static_cast<size_t>(Index) < FItems.size() ? &FItems[Index] : nullptr;
  }
  TQXRTFFont* Last() { return FItems.empty() ? nullptr : &FItems.back(); }
  const std::vector<TQXRTFFont>& Items() const { return FItems; }

private:
  std::vector<TQXRTFFont> FItems;
  std::unordered_map<int32_t, int32_t> FIndexByNumber;
};

// The \fcharset value kept for N: values from 256 on stand for the Macintosh set (77).
int32_t RTFFontCharset(int32_t N);

// A font-table name as written (up to its ';') made into a face name: trimmed, and without the
// suffix Word adds to name a face in another character set (" Greek", " Tur", " Baltic",
// " Cyr", " CE") when the font's character set is that one.
std::u16string CompleteRTFFontName(std::u16string_view Written, int32_t Charset);

} // namespace quire
