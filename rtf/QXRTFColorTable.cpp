/*
 * Builds up the colour table of an RTF document and maps highlight numbers to fixed colours.
 */
#include "rtf/QXRTFColorTable.h"

#include <algorithm>
#include <iterator>

namespace quire {

namespace {

constexpr TColor RGB(uint32_t Red, uint32_t Green, uint32_t Blue) {
  return Red | Green << 8 | Blue << 16;
}

constexpr TColor HighlightColors[] = {
    RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(0, 255, 255),   RGB(0, 255, 0),
    RGB(255, 0, 255), RGB(255, 0, 0),   RGB(255, 255, 0),   RGB(255, 255, 255),
    RGB(0, 0, 128),   RGB(0, 128, 128), RGB(0, 128, 0),     RGB(128, 0, 128),
    RGB(128, 0, 0),   RGB(128, 128, 0), RGB(128, 128, 128), RGB(192, 192, 192),
};

} // namespace

void TQXRTFColorTable::Clear() {
  // One entry remains from here on, so SetComponent can take the last entry without a check for an
  // empty table.
  FItems.assign(1, clWindowText);
}

void TQXRTFColorTable::AddEntry() {
  FItems.push_back(RGB(0, 0, 0));
}

void TQXRTFColorTable::SetComponent(int Component, int32_t Value) {
  TColor& Color = FItems.back();
  // A system colour has no components to change, so it becomes black first and the parts not set
  // are 0.
  if (IsSystemColor(Color))
    Color = RGB(0, 0, 0);
  // Red is the lowest byte: green, component 1, is shifted by 8, so 255 gives 0x00FF00.
  const int Shift = 8 * Component;
  const auto Byte = static_cast<TColor>(std::clamp<int32_t>(Value, 0, 255));
  Color = (Color & ~(TColor{0xFF} << Shift)) | Byte << Shift;
}

std::optional<TColor> TQXRTFColorTable::At(int32_t Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FItems.size())
    return std::nullopt;
  return FItems[Index];
}

TColor RTFHighlightColor(int32_t N) {
  if (N < 1 || static_cast<size_t>(N) > std::size(HighlightColors))
    return clNone;
  return HighlightColors[N - 1];
}

} // namespace quire
