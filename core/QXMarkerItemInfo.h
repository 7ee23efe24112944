#pragma once

#include "core/QXNonTextItemInfo.h"

namespace quire {

// The marker that begins a bulleted or numbered paragraph: a list style and a level, with its
// own counter and display text.
class TQXMarkerItemInfo : public TQXSimpleRectItemInfo {
public:
  TQXMarkerItemInfo() { StyleNo = qxsListMarker; }
  TQXMarkerItemInfo(int32_t ListNo, int32_t Level, int32_t StartFrom, bool Reset);

  int32_t FWidth = 0, FHeight = 0, FDescent = 0, FOverhang = 0; // measured by formatting
  int32_t FCachedIndexInList = -1;
  int32_t ListNo = -1; // list style, -1 none
  int32_t Level = 0;
  int32_t Counter = 1;
  bool Reset = false; // numbering restarts here
  int32_t StartFrom = 1;
  std::u16string DisplayString;
  bool NoHTMLImageSize = false;

  void Assign(const TCustomQXItemInfo& Source) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  // A small default box until markers measure their text.
  TQXScreenPixels GetWidth(const TQXStyle&) const override { return DefaultBox; }
  TQXScreenPixels GetHeight(const TQXStyle&) const override { return DefaultBox; }
  static constexpr TQXScreenPixels DefaultBox{8};
  // List (by number or quoted name), level, start value and reset flag.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;

  // Set while reading when the list was given by name: then it is not translated.
  bool FListNameUsed = false;
};

} // namespace quire
