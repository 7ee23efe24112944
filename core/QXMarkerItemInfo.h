#pragma once

#include <type_traits>

#include "base/QXLengths.h"
#include "core/QXNonTextItemInfo.h"

namespace quire {

class TQXFontInfoCache;

// The marker that begins a bulleted or numbered paragraph: a list style and a level, with its
// own counter and display text.
class TQXMarkerItemInfo : public TQXSimpleRectItemInfo {
public:
  TQXMarkerItemInfo() { StyleNo = qxsListMarker; }
  TQXMarkerItemInfo(int32_t ListNo, int32_t Level, int32_t StartFrom, bool Reset);

  // The size of what the marker shows, device pixels, as formatting last measured it.
  int32_t FWidth = 0, FHeight = 0, FDescent = 0, FOverhang = 0;
  int32_t FCachedIndexInList = -1;
  int32_t ListNo = -1; // list style, -1 none
  int32_t Level = 0;
  int32_t Counter = 1;
  bool Reset = false; // numbering restarts here
  int32_t StartFrom = 1;
  std::u16string DisplayString;
  bool NoHTMLImageSize = false;

  void Assign(const TCustomQXItemInfo& Source) override;
  // The list style too; a list that has no style any more becomes none (-1).
  void MarkStylesInUse(TQXStylesInUse& InUse) const override;
  void UpdateStyles(const TQXStyleRenumbering& Renumbering) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;

  // --- Layout (layout/QXMarkerLayout.cpp). Formatting measures what the marker shows (its
  // display text, or its Unicode bullet, in its level's font; or its level's picture) on the
  // measuring canvas of a pass's font cache.
  void Measure(const TQXFontInfoCache& Cache, const TQXStyle& Style, const TQXScreenAndDevice& sad);
  // The marker sets its drawing item's size itself: the box from the marker indent to the
  // text's first-line position, or the measured width when wider; the free space left of
  // the measured text by the level's alignment is the drawing item's space at its left.
  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
  bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const override;
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                   const TQXStyle& Style, const TQXScreenAndDevice& sad,
                                   TQXDevicePixels& HShift) override;
  TQXScreenPixels GetWidth(const TQXStyle&) const override { return TQXScreenPixels(FWidth); }
  TQXScreenPixels GetHeight(const TQXStyle&) const override { return TQXScreenPixels(FHeight); }
  // The width measured now when the document has a font cache, else the last one.
  TQXDevicePixels GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                              const TCustomQXData& Data) const override;
  // List (by number or quoted name), level, start value and reset flag.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;

  // Set while reading when the list was given by name: then it is not translated.
  bool FListNameUsed = false;
};

// The item as a list marker when it is one, else null; const when the item is.
template <typename TItem>
auto* AsMarker(TItem& Item) {
  using TMarker =
      std::conditional_t<std::is_const_v<TItem>, const TQXMarkerItemInfo, TQXMarkerItemInfo>;
  return Item.StyleNo == qxsListMarker ? dynamic_cast<TMarker*>(&Item) : nullptr;
}

} // namespace quire
