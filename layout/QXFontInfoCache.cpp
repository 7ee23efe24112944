/*
 * Realizes text styles on canvases on demand and keeps their metrics. GetItems creates a missing
 * item through Realize, which applies the font, carries over the transform and measures, and it
 * refreshes an existing item when the rotation, the style in use or the direction has changed.
 * Lengths measured on a separate formatting canvas are scaled back before they are kept. The
 * derived classes decide whether items have their own canvas or share one.
 */
#include "layout/QXFontInfoCache.h"

#include <cmath>
#include <cstdlib>

#include "layout/QXStyleFont.h"
#include "styles/QXStyle.h"

namespace quire {

TQXFontInfoCache::TQXFontInfoCache(TCustomQXData* Owner, TQXStyle& Style, TQXCanvas* Canvas,
                                   TQXCanvas* DrawCanvas, bool CanUseCustomPPI)
    : FCanvas(Canvas), FDrawCanvas(DrawCanvas), FQXStyle(Style), FCanUseCustomPPI(CanUseCustomPPI),
      FOwner(Owner), FItems(Style.TextStyles.Count()) {}

TQXGraphicInterface& TQXFontInfoCache::GI() const {
  return *FQXStyle.GraphicInterface;
}

int TQXFontInfoCache::FontPPI() const {
  return Scaled() ? FormatCanvasPixelsPerInch : FCanvas->FontPixelsPerInch;
}

TQXBiDiMode TQXFontInfoCache::Direction(const TQXFontInfoCacheItem& Item) const {
  if (IgnoreParaBiDiMode || CurParaBiDiMode == qxbdUnspecified)
    return Item.FontInfo->BiDiMode;
  return CurParaBiDiMode;
}

TQXFontInfoCacheItem& TQXFontInfoCache::GetItems(int Index) {
  const int StyleCount = FQXStyle.TextStyles.Count();
  if (Index >= static_cast<int>(FItems.size()) && Index < StyleCount)
    FItems.resize(StyleCount);
  const bool Valid = Index >= 0 && Index < static_cast<int>(FItems.size());
  std::unique_ptr<TQXFontInfoCacheItem>& Slot = Valid ? FItems[Index] : FInvalidItem;
  if (!Slot) {
    Slot = Realize(Index);
  } else if (Slot->Rotation != Rotation) {
    // Realized again in place: whoever holds the item (a pass's current font) keeps it.
    ReleaseItemCanvas(*Slot);
    *Slot = std::move(*Realize(Index));
  } else if (NeedsReapply(Index, *Slot)) {
    // ScriptHeight is kept in drawing canvas units, so it is scaled up again for measuring; a
    // normal style has 0 here, the value Realize starts with.
    ApplyStyle(*Slot, Scale().Scale(TQXDevicePixels(Slot->ExtraFontInfo.ScriptHeight)).Value());
  }
  TQXFontInfoCacheItem& Item = *Slot;
  // The paragraph direction can change between calls while the item stays realized, so the canvas
  // is brought up to date without applying the font again.
  if (Direction(Item) != Item.LastBiDiMode) {
    Item.LastBiDiMode = Direction(Item);
    ApplyStyleDirection(GI(), Item.Canvas, Item.LastBiDiMode);
  }
  LastTextStyle = Index;
  return Item;
}

void TQXFontInfoCache::ApplyStyle(TQXFontInfoCacheItem& Item, int32_t HeightOverride) {
  const uint8_t Quality = FCanUseCustomPPI ? FQXStyle.FontQuality : 0;
  ApplyStyleFont(GI(), Item.Canvas, *Item.FontInfo, FontPPI(), Quality, HeightOverride);
  Item.LastBiDiMode = Direction(Item);
  ApplyStyleDirection(GI(), Item.Canvas, Item.LastBiDiMode);
}

// The order matters: MeasureMetrics must see the script-sized font that MeasureScript applies, and
// it adds to the VerticalOffset set there.
std::unique_ptr<TQXFontInfoCacheItem> TQXFontInfoCache::Realize(int Index) {
  auto Item = std::make_unique<TQXFontInfoCacheItem>();
  Item->FontInfo = &FQXStyle.TextStyles[Index];
  Item->Canvas = ItemCanvas(*Item);
  ApplyStyle(*Item, 0);
  TQXXForm Transform;
  const bool Advanced = GI().IsAdvancedGraphicsMode(FCanvas);
  if (Advanced)
    GI().GetWorldTransform(FCanvas, Transform);
  // A separate canvas takes over the mode and transform of FCanvas so that both measure alike; a
  // shared one already has them.
  if (Item->Canvas != FCanvas) {
    GI().SetGraphicsMode(Item->Canvas, Advanced);
    if (Advanced)
      GI().SetWorldTransform(Item->Canvas, Transform);
  }
  Item->Rotation = Rotation;
  MeasureScript(*Item);
  MeasureMetrics(*Item);
  return Item;
}

void TQXFontInfoCache::MeasureScript(TQXFontInfoCacheItem& Item) {
  const TQXSubSuperScriptType Type = Item.FontInfo->SubSuperScriptType;
  if (Type == qxsssNormal)
    return;
  TQXOutlineTextMetric Outline;
  int32_t ScriptHeight = 0, Offset = 0;
  if (GI().GetOutlineTextMetrics(Item.Canvas, &Outline) != 0) {
    const bool Sub = Type == qxsssSubscript;
    ScriptHeight = Sub ? Outline.SubscriptSize.Y : Outline.SuperscriptSize.Y;
    Offset = Sub ? -Outline.SubscriptOffset.Y : Outline.SuperscriptOffset.Y;
    // Keeps a superscript's top within the ascent: with ascent 90, size 60 and offset 40 it would
    // reach 100, so the offset becomes 30.
    if (!Sub && Outline.TextMetrics.Ascent < Offset + ScriptHeight)
      Offset = Outline.TextMetrics.Ascent - ScriptHeight;
  } else {
    TQXTextMetric Metric;
    GI().GetTextMetrics(Item.Canvas, Metric);
    // Without outline metrics the font height decides: 60 gives a script height of 40, lowered by
    // 15 or raised by 27.
    const double Height = std::abs(static_cast<double>(Metric.Height));
    ScriptHeight = RoundHalfEven(Height * 2 / 3);
    Offset = Type == qxsssSubscript ? -RoundHalfEven(Height * 0.25) : RoundHalfEven(Height * 0.45);
  }
  // The run's font takes the script height on the measuring canvas; the values kept are the
  // drawing canvas's.
  ApplyStyle(Item, ScriptHeight);
  Item.ExtraFontInfo.ScriptHeight = Scale().Unscale(TQXMeasuredLength(ScriptHeight)).Value();
  Item.VerticalOffset = Scale().Unscale(TQXMeasuredLength(Offset)).Value();
}

void TQXFontInfoCache::MeasureMetrics(TQXFontInfoCacheItem& Item) {
  GI().GetTextMetrics(Item.Canvas, Item.TextMetric);
  TSize Hyphen;
  GI().GetTextExtentPoint32_A(Item.Canvas, "-", Hyphen);
  Item.HyphenWidth = Hyphen.cx;
  Item.EmptyLineHeight = Hyphen.cy;
  if (Scaled()) {
    auto Down = [this](int32_t v) { return Scale().Unscale(TQXMeasuredLength(v)).Value(); };
    TQXTextMetric& m = Item.TextMetric;
    m.Ascent = Down(m.Ascent);
    m.Height = Down(m.Height);
    Item.EmptyLineHeight = Down(Item.EmptyLineHeight);
    Item.HyphenWidth = Down(Item.HyphenWidth);
    // Subtracted rather than scaled, so that ascent and descent add up to the empty line height
    // despite rounding.
    m.Descent = Item.EmptyLineHeight - m.Ascent;
  }
  // VShift is a percentage of the height: height 20 and VShift 25 add 5 to any script offset.
  Item.VerticalOffset = Saturated(int64_t{Item.VerticalOffset} +
                                  MulDiv(Item.TextMetric.Height, Item.FontInfo->VShift, 100));
}

void TQXFontInfoCache::Clear() {
  // Items do not free their canvas when destroyed, so it is released first. References obtained
  // from GetItems are invalid after this.
  for (auto& Item : FItems)
    if (Item)
      ReleaseItemCanvas(*Item);
  if (FInvalidItem)
    ReleaseItemCanvas(*FInvalidItem);
  FItems.clear();
  FItems.resize(FQXStyle.TextStyles.Count());
  FInvalidItem.reset();
  LastTextStyle = -1;
}

// Clear has to run here, because in the base destructor ReleaseItemCanvas would resolve to the
// empty base version.
TQXFontInfoCacheFast::~TQXFontInfoCacheFast() {
  Clear();
}

TQXCanvas* TQXFontInfoCacheFast::ItemCanvas(TQXFontInfoCacheItem&) {
  TQXCanvas* Canvas = GI().CreateCompatibleCanvas(FCanvas);
  if (Scaled() && GI().GetMapMode(FCanvas) == MM_ANISOTROPIC) {
    TSize Window, Viewport;
    GI().GetWindowExtEx(FCanvas, Window);
    GI().GetViewportExtEx(FCanvas, Viewport);
    // The mode is set first, as GDI ignores extents in its fixed mapping modes.
    GI().SetMapMode(Canvas, MM_ANISOTROPIC);
    GI().SetWindowExtEx(Canvas, Window.cx, Window.cy, nullptr);
    GI().SetViewportExtEx(Canvas, Viewport.cx, Viewport.cy, nullptr);
  }
  return Canvas;
}

void TQXFontInfoCacheFast::ReleaseItemCanvas(TQXFontInfoCacheItem& Item) {
  GI().DestroyCompatibleCanvas(Item.Canvas);
  Item.Canvas = nullptr;
}

// Relies on GetItems recording each style it hands out; a font put on the shared canvas by other
// means is not noticed unless LastTextStyle is changed too.
bool TQXFontInfoCacheLowResource::NeedsReapply(int Index, const TQXFontInfoCacheItem&) const {
  return Index != LastTextStyle;
}

} // namespace quire
