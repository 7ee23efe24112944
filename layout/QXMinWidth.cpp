// The minimal document width: the widest line section that cannot be narrowed any further.
#include <algorithm>
#include <climits>
#include <vector>

#include "layout/QXFormattedData.h"
#include "layout/QXLineBreak.h"
#include "styles/QXDisplayText.h"
#include "styles/QXListInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A length measured Scale times larger, in the lengths wanted.
int32_t Unscale(int32_t v, int Scale) {
  return Scale == 1 ? v : RoundHalfEven(static_cast<double>(v) / Scale);
}

} // namespace

template <typename TCalculate>
int32_t TCustomQXFormattedData::WithFontCache(TQXCanvas* Canvas, TCalculate Calculate) {
  const bool OwnCache = !GetFontInfoCache();
  if (OwnCache)
    CreateFontInfoCache(Canvas, GetDrawCanvas());
  try {
    const int32_t Result = Calculate();
    if (OwnCache)
      DestroyFontInfoCache();
    return Result;
  } catch (...) {
    if (OwnCache)
      DestroyFontInfoCache();
    throw;
  }
}

int32_t TCustomQXFormattedData::CalculateMinDocWidthPlus(int FirstItemNo,
                                                         const TQXScreenAndDevice* sad,
                                                         TQXCanvas* Canvas) {
  if (!GetQXStyle() || FirstItemNo < 0 || FirstItemNo >= ItemCount())
    return 0;
  return WithFontCache(Canvas, [&] {
    return CalculateParaSectionsMinWidth(FirstItemNo, ItemCount() - 1, sad, Canvas);
  });
}

int32_t TCustomQXFormattedData::CalculateMinLineWidth(int FirstItemNo,
                                                      const TQXScreenAndDevice* sad,
                                                      TQXCanvas* Canvas) {
  if (!GetQXStyle() || FirstItemNo < 0 || FirstItemNo >= ItemCount())
    return 0;
  return WithFontCache(Canvas, [&] {
    return CalculateParaSectionMinWidth(FirstItemNo, SectionLastItem(FirstItemNo), sad, Canvas);
  });
}

int32_t TCustomQXFormattedData::CalculateMinWidthAfterInsert(const TCustomQXItemInfo& Item,
                                                             int InsertItemNo) {
  if (!GetQXStyle() || ItemCount() == 0)
    return 0;
  TQXScreenAndDevice sad;
  TQXCanvas* Canvas = GetFormatCanvasEx();
  FillScreenAndDevice(sad, Canvas);
  // A continuing item joins the section of the item before it; another starts its own.
  const bool Continues = !Item.IsFromNewLine() && InsertItemNo > 0;
  const int32_t Indent =
      Continues ? CalculateEmptyParaSectionWidth(
                      SectionFirstItem(std::min(InsertItemNo, ItemCount()) - 1), &sad)
                : ParaIndentWidth(Item, &sad);
  return WithFontCache(Canvas,
                       [&] { return Indent + MinItemWidthWrap(Item, &sad, Canvas); });
}

int TCustomQXFormattedData::SectionFirstItem(int ItemNo) const {
  while (ItemNo > 0 && !GetItem(ItemNo).IsFromNewLine())
    --ItemNo;
  return ItemNo;
}

int TCustomQXFormattedData::SectionLastItem(int ItemNo) const {
  while (ItemNo + 1 < ItemCount() && !GetItem(ItemNo + 1).IsFromNewLine())
    ++ItemNo;
  return ItemNo;
}

int32_t TCustomQXFormattedData::CalculateParaSectionsMinWidth(int First, int Last,
                                                              const TQXScreenAndDevice* sad,
                                                              TQXCanvas* Canvas) {
  int32_t Result = 0;
  for (int Start = First; Start <= Last;) {
    const int End = std::min(SectionLastItem(Start), Last);
    Result = std::max(Result, CalculateParaSectionMinWidth(Start, End, sad, Canvas));
    Start = End + 1;
  }
  return Result;
}

int32_t TCustomQXFormattedData::CalculateParaSectionMinWidth(int First, int Last,
                                                             const TQXScreenAndDevice* sad,
                                                             TQXCanvas* Canvas) {
  TQXFormatCursor Probe;
  Probe.WordWrap = GetWordWrap();
  if (Wraps(Probe, GetItemPara(First)))
    return CalculateMinItemsWidthPlusWrap(First, Last, sad, Canvas);
  return CalculateMinItemsWidthNoWrap(First, Last, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateEmptyParaSectionWidth(int First,
                                                               const TQXScreenAndDevice* sad) const {
  const TQXStyle& Style = *GetQXStyle();
  const TCustomQXItemInfo& Item = GetItem(First);
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  auto X = [&](TQXStyleLength v) { return Style.GetAsDevicePixelsX(v, sad); };
  const int ParaFirst = ParaFirstItem(First);
  if (const TQXListLevel* Level = ListLevelOf(ParaFirst)) {
    int64_t Width = X(Level->LeftIndent);
    if (Level->FirstIndent > 0 || Item.IsParaStart())
      Width += X(Level->FirstIndent);
    int32_t Marker = GetItem(ParaFirst).GetMinWidth(*sad, nullptr, *this);
    if (Level->MarkerAlignment == qxmaRight)
      Marker = 0;
    else if (Level->MarkerAlignment == qxmaCenter)
      Marker /= 2;
    Width = std::max(Width, int64_t{X(Level->MarkerIndent)} + Marker);
    return Saturated(Width + X(Para.BiDiMode == qxbdRightToLeft ? Para.LeftIndent : Para.RightIndent));
  }
  return ParaIndentWidth(Item, sad);
}

int32_t TCustomQXFormattedData::ParaIndentWidth(const TCustomQXItemInfo& Item,
                                                const TQXScreenAndDevice* sad) const {
  const TQXStyle& Style = *GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  int64_t Width = int64_t{Style.GetAsDevicePixelsX(Para.LeftIndent, sad)} +
                  Style.GetAsDevicePixelsX(Para.RightIndent, sad);
  if (!Item.IsFullWidth() && (Para.FirstIndent > 0 || Item.IsParaStart()))
    Width += Style.GetAsDevicePixelsX(Para.FirstIndent, sad);
  return Saturated(std::max<int64_t>(0, Width));
}

int32_t TCustomQXFormattedData::CalculateMinItemsWidthPlusWrap(int First, int Last,
                                                               const TQXScreenAndDevice* sad,
                                                               TQXCanvas* Canvas) {
  const int32_t Indent = CalculateEmptyParaSectionWidth(First, sad);
  int32_t Result = Indent;
  for (int i = First; i <= Last; ++i) {
    if (IsItemHidden(GetItem(i)) || GetItem(i).GetBoolValue(qxbpFloating))
      continue;
    int64_t Width = CalculateMinItemWidthWrap(i, sad, Canvas);
    if (i > First && GetItemStyle(i - 1) == qxsListMarker) // on the marker's line
      Width += GetItem(i - 1).GetMinWidth(*sad, Canvas, *this);
    Result = std::max(Result, Saturated(Indent + Width));
  }
  return Result;
}

int32_t TCustomQXFormattedData::CalculateMinItemWidthWrap(int ItemNo, const TQXScreenAndDevice* sad,
                                                          TQXCanvas* Canvas) {
  return MinItemWidthWrap(GetItem(ItemNo), sad, Canvas);
}

int32_t TCustomQXFormattedData::MinItemWidthWrap(const TCustomQXItemInfo& Item,
                                                 const TQXScreenAndDevice* sad,
                                                 TQXCanvas* Canvas) const {
  if (Item.IsText())
    return WidestWord(Item, Canvas);
  return Item.GetMinWidth(*sad, Canvas, *this);
}

int32_t TCustomQXFormattedData::CalculateMinItemsWidthNoWrap(int First, int Last,
                                                             const TQXScreenAndDevice* sad,
                                                             TQXCanvas* Canvas) {
  int64_t Result = CalculateEmptyParaSectionWidth(First, sad);
  TQXGraphicInterface& GI = *GetQXStyle()->GraphicInterface;
  for (int i = First; i <= Last; ++i) {
    const TCustomQXItemInfo& Item = GetItem(i);
    if (IsItemHidden(Item))
      continue;
    if (!Item.IsText()) {
      Result += Item.GetMinWidth(*sad, Canvas, *this);
      continue;
    }
    TSize Size;
    const TQXFontInfoCacheItem& Font = GetFontInfoCache()->GetItems(GetActualStyle(Item));
    if (Item.ItemOptions.Contains(qxioUnicode))
      GI.GetTextExtentPoint32_W(Font.Canvas, GetItemTextW(i), Size);
    else
      GI.GetTextExtentPoint32_A(Font.Canvas, Item.ItemText, Size);
    Result += Unscale(Size.cx, MeasureScale(Canvas));
  }
  return Saturated(Result);
}

// The widest piece of the item's text between break opportunities, from one measurement of
// the partial extents of the whole text.
int32_t TCustomQXFormattedData::WidestWord(const TCustomQXItemInfo& Item, TQXCanvas* Canvas) const {
  const TFontInfo& Font = GetQXStyle()->TextStyles[GetActualStyle(Item)];
  const TQXFontInfoCacheItem& Realized = GetFontInfoCache()->GetItems(GetActualStyle(Item));
  TQXGraphicInterface& GI = *GetQXStyle()->GraphicInterface;
  std::u16string Text;
  if (Item.ItemOptions.Contains(qxioUnicode))
    Text = DisplayTextW(GetItemTextW(Item), Font, {});
  else
    Text.assign(Item.ItemText.begin(), Item.ItemText.end());
  if (Text.empty())
    return 0;
  std::vector<int32_t> Dx(Text.size());
  int32_t Fit = 0;
  TSize Size;
  if (Item.ItemOptions.Contains(qxioUnicode))
    GI.GetTextExtentExPoint_W(Realized.Canvas, Text, INT_MAX, &Fit, Dx.data(), Size);
  else
    GI.GetTextExtentExPoint_A(Realized.Canvas, Item.ItemText, INT_MAX, &Fit, Dx.data(), Size);
  int32_t Widest = 0, WordStart = 0;
  TQXBreakContext Context;
  for (size_t i = 1; i <= Text.size(); ++i) {
    Context.Add(Text[i - 1]);
    if (i < Text.size() && (IsBreakSpace(Text[i]) || !Context.BreaksBefore(Text[i], true)))
      continue;
    size_t Stop = i; // the word without the spaces ending it
    while (Stop > 0 && IsBreakSpace(Text[Stop - 1]))
      --Stop;
    const int32_t End = Stop > 0 ? Dx[Stop - 1] : 0;
    Widest = std::max(Widest, Saturated(int64_t{End} - WordStart));
    WordStart = Dx[i - 1];
  }
  return Unscale(Widest, MeasureScale(Canvas));
}

} // namespace quire
