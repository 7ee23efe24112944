// The minimal document width: the widest line section that cannot be narrowed any further.
#include "layout/QXMinWidth.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "layout/QXFormattedData.h"
#include "layout/QXLineBreak.h"
#include "styles/QXDisplayText.h"
#include "styles/QXListInfo.h"
#include "styles/QXStyle.h"

namespace quire {

// A cache made here is destroyed here on both ways out, return and exception. A cache that was
// already there belongs to the running pass and is left in place, so nested calls do not pull it
// from under their caller.
template <typename TCalculate>
int32_t TQXMinWidth::WithFontCache(TQXCanvas* Canvas, TCalculate Calculate) {
  // Asked before the cache is created: afterwards an own cache could no longer be told from a
  // borrowed one.
  const bool OwnCache = !FDoc.GetFontInfoCache();
  if (OwnCache)
    FDoc.CreateFontInfoCache(Canvas, FDoc.GetDrawCanvas());
  try {
    const int32_t Result = Calculate();
    if (OwnCache)
      FDoc.DestroyFontInfoCache();
    return Result;
  } catch (...) {
    if (OwnCache)
      FDoc.DestroyFontInfoCache();
    throw;
  }
}

// Measures every section from FirstItemNo to the last item and keeps the widest. Without a style,
// or with an index outside the items, the width is 0.
int32_t TQXMinWidth::DocWidthPlus(int FirstItemNo, const TQXScreenAndDevice* sad,
                                  TQXCanvas* Canvas) {
  if (!FDoc.GetQXStyle() || FirstItemNo < 0 || FirstItemNo >= FDoc.ItemCount())
    return 0;
  return WithFontCache(
      Canvas, [&] { return SectionsWidth(FirstItemNo, FDoc.ItemCount() - 1, sad, Canvas); });
}

// FirstItemNo is taken as the section's start without searching backwards, so a number from the
// middle of a section measures only the rest of it.
int32_t TQXMinWidth::LineWidth(int FirstItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas) {
  if (!FDoc.GetQXStyle() || FirstItemNo < 0 || FirstItemNo >= FDoc.ItemCount())
    return 0;
  return WithFontCache(
      Canvas, [&] { return SectionWidth(FirstItemNo, SectionLastItem(FirstItemNo), sad, Canvas); });
}

int32_t TQXMinWidth::WidthAfterInsert(const TCustomQXItemInfo& Item, int InsertItemNo) {
  if (!FDoc.GetQXStyle() || FDoc.ItemCount() == 0)
    return 0;
  TQXScreenAndDevice sad;
  TQXCanvas* Canvas = FDoc.GetFormatCanvasEx();
  FDoc.FillScreenAndDevice(sad, Canvas);
  // A continuing item joins the section of the item before it; another starts its own.
  const bool Continues = !Item.IsFromNewLine() && InsertItemNo > 0;
  // An insertion point past the end counts as one right after the last item: with 5 items and
  // InsertItemNo 9, the section is the one that holds item 4.
  const int32_t Indent =
      Continues
          ? EmptySectionWidth(SectionFirstItem(std::min(InsertItemNo, FDoc.ItemCount()) - 1), &sad)
          : ParaIndentWidth(Item, &sad);
  return WithFontCache(Canvas, [&] { return Indent + MinItemWidthWrap(Item, &sad, Canvas); });
}

// Item 0 starts a section whatever its own flag says, which also ends the search.
int TQXMinWidth::SectionFirstItem(int ItemNo) const {
  while (ItemNo > 0 && !FDoc.GetItem(ItemNo).IsFromNewLine())
    --ItemNo;
  return ItemNo;
}

int TQXMinWidth::SectionLastItem(int ItemNo) const {
  while (ItemNo + 1 < FDoc.ItemCount() && !FDoc.GetItem(ItemNo + 1).IsFromNewLine())
    ++ItemNo;
  return ItemNo;
}

// Walks section by section. The last one is cut at Last, and End is at least Start, so each round
// moves forward. An empty range gives 0.
int32_t TQXMinWidth::SectionsWidth(int First, int Last, const TQXScreenAndDevice* sad,
                                   TQXCanvas* Canvas) {
  int32_t Result = 0;
  for (int Start = First; Start <= Last;) {
    const int End = std::min(SectionLastItem(Start), Last);
    Result = std::max(Result, SectionWidth(Start, End, sad, Canvas));
    Start = End + 1;
  }
  return Result;
}

// The paragraph of the first item decides for the whole section whether it wraps.
int32_t TQXMinWidth::SectionWidth(int First, int Last, const TQXScreenAndDevice* sad,
                                  TQXCanvas* Canvas) {
  if (FDoc.Wraps(FDoc.GetItemPara(First)))
    return ItemsWidthPlusWrap(First, Last, sad, Canvas);
  return ItemsWidthNoWrap(First, Last, sad, Canvas);
}

int32_t TQXMinWidth::EmptySectionWidth(int First, const TQXScreenAndDevice* sad) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  const TCustomQXItemInfo& Item = FDoc.GetItem(First);
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  auto X = [&](TQXStyleLength v) { return Style.GetAsDevicePixelsX(v, sad).Value(); };
  const int ParaFirst = FDoc.ParaFirstItem(First);
  if (const TQXListLevel* Level = FDoc.ListLevelOf(ParaFirst)) {
    int64_t Width = X(Level->LeftIndent);
    // A hanging (negative) first indent narrows only the paragraph's first section; a positive one
    // counts for later sections too.
    if (Level->FirstIndent > 0 || Item.IsParaStart())
      Width += X(Level->FirstIndent);
    int32_t Marker = FDoc.GetItem(ParaFirst).GetMinWidth(*sad, nullptr, FDoc).Value();
    // Only the part of the marker to the right of MarkerIndent takes room: all of it, half when
    // centred, none when right-aligned. With LeftIndent 40, FirstIndent -10 and MarkerIndent 20, a
    // left-aligned marker 15 wide gives max(30, 35) = 35 at the paragraph's start.
    if (Level->MarkerAlignment == qxmaRight)
      Marker = 0;
    else if (Level->MarkerAlignment == qxmaCenter)
      Marker /= 2;
    Width = std::max(Width, int64_t{X(Level->MarkerIndent)} + Marker);
    // The level's indents stand in for the paragraph's on the leading side, so only the opposite
    // side is added: the right indent, or the left one in a right-to-left paragraph.
    return Saturated(Width +
                     X(Para.BiDiMode == qxbdRightToLeft ? Para.LeftIndent : Para.RightIndent));
  }
  return ParaIndentWidth(Item, sad);
}

int32_t TQXMinWidth::ParaIndentWidth(const TCustomQXItemInfo& Item,
                                     const TQXScreenAndDevice* sad) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  int64_t Width = int64_t{Style.GetAsDevicePixelsX(Para.LeftIndent, sad).Value()} +
                  Style.GetAsDevicePixelsX(Para.RightIndent, sad).Value();
  // Left 30, right 10 and first indent -20 give 20 for the section that starts the paragraph and
  // 40 for a later one. A full-width item ignores the first indent.
  if (!Item.IsFullWidth() && (Para.FirstIndent > 0 || Item.IsParaStart()))
    Width += Style.GetAsDevicePixelsX(Para.FirstIndent, sad).Value();
  return Saturated(std::max<int64_t>(0, Width));
}

// Items of a wrapping section can each move to a line of their own, so the widest one counts, not
// the sum: indent 20 with items of 50 and 80 gives 100. With no visible item the indents alone
// remain.
int32_t TQXMinWidth::ItemsWidthPlusWrap(int First, int Last, const TQXScreenAndDevice* sad,
                                        TQXCanvas* Canvas) {
  const int32_t Indent = EmptySectionWidth(First, sad);
  int32_t Result = Indent;
  for (int i = First; i <= Last; ++i) {
    if (FDoc.IsItemHidden(FDoc.GetItem(i)) || FDoc.GetItem(i).GetBoolValue(qxbpFloating))
      continue;
    int64_t Width = ItemWidthWrap(i, sad, Canvas);
    if (i > First && FDoc.GetItemStyle(i - 1) == qxsListMarker) // on the marker's line
      Width += FDoc.GetItem(i - 1).GetMinWidth(*sad, Canvas, FDoc).Value();
    Result = std::max(Result, Saturated(Indent + Width));
  }
  return Result;
}

int32_t TQXMinWidth::ItemWidthWrap(int ItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas) {
  return MinItemWidthWrap(FDoc.GetItem(ItemNo), sad, Canvas);
}

int32_t TQXMinWidth::MinItemWidthWrap(const TCustomQXItemInfo& Item, const TQXScreenAndDevice* sad,
                                      TQXCanvas* Canvas) const {
  if (Item.IsText())
    return WidestWord(Item, Canvas);
  return Item.GetMinWidth(*sad, Canvas, FDoc).Value();
}

// Nothing here can move to another line, so the widths of the visible items add up on top of the
// indents. The sum runs in 64 bits and is saturated only at the end.
int32_t TQXMinWidth::ItemsWidthNoWrap(int First, int Last, const TQXScreenAndDevice* sad,
                                      TQXCanvas* Canvas) {
  int64_t Result = EmptySectionWidth(First, sad);
  TQXGraphicInterface& GI = *FDoc.GetQXStyle()->GraphicInterface;
  for (int i = First; i <= Last; ++i) {
    const TCustomQXItemInfo& Item = FDoc.GetItem(i);
    if (FDoc.IsItemHidden(Item))
      continue;
    if (!Item.IsText()) {
      Result += Item.GetMinWidth(*sad, Canvas, FDoc).Value();
      continue;
    }
    TSize Size;
    const TQXFontInfoCacheItem& Font = FDoc.GetFontInfoCache()->GetItems(FDoc.GetActualStyle(Item));
    if (Item.ItemOptions.Contains(qxioUnicode))
      GI.GetTextExtentPoint32_W(Font.Canvas, FDoc.GetItemTextW(i), Size);
    else
      GI.GetTextExtentPoint32_A(Font.Canvas, Item.ItemText, Size);
    // The text extent comes in the units of the measuring font and must be unscaled before it
    // joins the other widths.
    Result += FDoc.MeasureScale(Canvas).Unscale(TQXMeasuredLength(Size.cx)).Value();
  }
  return Saturated(Result);
}

// The widest piece of the item's text between break opportunities, from one measurement of
// the partial extents of the whole text.
int32_t TQXMinWidth::WidestWord(const TCustomQXItemInfo& Item, TQXCanvas* Canvas) const {
  const TFontInfo& Font = FDoc.GetQXStyle()->TextStyles[FDoc.GetActualStyle(Item)];
  const TQXFontInfoCacheItem& Realized =
      FDoc.GetFontInfoCache()->GetItems(FDoc.GetActualStyle(Item));
  TQXGraphicInterface& GI = *FDoc.GetQXStyle()->GraphicInterface;
  std::u16string Text;
  if (Item.ItemOptions.Contains(qxioUnicode))
    Text = DisplayTextW(FDoc.GetItemTextW(Item), Font, {});
  else
    Text.assign(Item.ItemText.begin(), Item.ItemText.end());
  if (Text.empty())
    return 0;
  // Dx[k] is the distance from the start of the text to the right edge of character k. A
  // non-Unicode item has one element in Text for each char of ItemText, so the same index serves
  // both.
  std::vector<int32_t> Dx(Text.size());
  int32_t Fit = 0;
  TSize Size;
  if (Item.ItemOptions.Contains(qxioUnicode))
    GI.GetTextExtentExPoint_W(Realized.Canvas, Text, INT_MAX, &Fit, Dx.data(), Size);
  else
    GI.GetTextExtentExPoint_A(Realized.Canvas, Item.ItemText, INT_MAX, &Fit, Dx.data(), Size);
  int32_t Widest = 0, WordStart = 0;
  TQXBreakContext Context;
  const auto Letter = [](char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; };
  // At 10 pixels a character and a break allowed after the space, "ab cde" has extents 10 to 60.
  // The first piece ends at Dx[1] = 20, the next starts at Dx[2] = 30 and ends at 60, so the
  // widest is 30.
  for (size_t i = 1; i <= Text.size(); ++i) {
    // No line breaks between two Latin letters: most of a text passes here.
    if (Letter(Text[i - 1]))
      while (i < Text.size() && Letter(Text[i]))
        ++i;
    // Of a run of letters only the last one reaches the context, as no break is asked for inside
    // the run.
    Context.Add(Text[i - 1]);
    if (i < Text.size() && (IsBreakSpace(Text[i]) || !Context.BreaksBefore(Text[i], true)))
      continue;
    size_t Stop = i; // the word without the spaces ending it
    while (Stop > 0 && IsBreakSpace(Text[Stop - 1]))
      --Stop;
    const int32_t End = Stop > 0 ? Dx[Stop - 1] : 0;
    Widest = std::max(Widest, Saturated(int64_t{End} - WordStart));
    // The next word starts after the spaces, so their width belongs to neither word.
    WordStart = Dx[i - 1];
  }
  return FDoc.MeasureScale(Canvas).Unscale(TQXMeasuredLength(Widest)).Value();
}

} // namespace quire
