#pragma once

#include <memory>
#include <vector>

#include "base/QXGraphicInterface.h"
#include "core/QXDocRotation.h"
#include "styles/QXCustomInfo.h"

namespace quire {

class TCustomQXData;
class TQXStyle;
class TFontInfo;

struct TQXExtraFontInfo {
  int32_t ScriptHeight = 0; // font height of a sub- or superscript run
};

// A text style realized on a canvas for one formatting pass.
struct TQXFontInfoCacheItem {
  TQXBiDiMode LastBiDiMode = qxbdUnspecified;
  TQXCanvas* Canvas = nullptr; // the canvas with this style's font selected
  TQXTextMetric TextMetric;
  TQXExtraFontInfo ExtraFontInfo;
  const TFontInfo* FontInfo = nullptr;
  int32_t VerticalOffset = 0;  // baseline shift, positive raises
  int32_t EmptyLineHeight = 0; // height of an empty line in this style
  int32_t HyphenWidth = 0;     // added after a line ending at a soft hyphen
  TQXDocRotation Rotation = qxrotNone;
};

// The text styles of a style sheet realized once per formatting pass, indexed by style number.
// Fonts may be measured on a distinct formatting canvas at FormatCanvasPixelsPerInch; then every
// length is scaled back by FormatScaleFactor.
class TQXFontInfoCache {
public:
  TQXFontInfoCache(TCustomQXData* Owner, TQXStyle& Style, TQXCanvas* Canvas, TQXCanvas* DrawCanvas,
                   bool CanUseCustomPPI);
  TQXFontInfoCache(const TQXFontInfoCache&) = delete;
  TQXFontInfoCache& operator=(const TQXFontInfoCache&) = delete;
  virtual ~TQXFontInfoCache() = default;

  // The realized style; a number outside the style sheet gives the one shared invalid item.
  TQXFontInfoCacheItem& GetItems(int Index);
  virtual void Clear();
  TCustomQXData* Owner() const { return FOwner; }
  TQXGraphicInterface& GraphicInterface() const { return GI(); }
  // The measuring canvas for what is not a text style (list markers' fonts), and the
  // resolution fonts are realized at on it.
  TQXCanvas* MeasuringCanvas() const { return FCanvas; }
  int FontPixelsPerInch() const { return FontPPI(); }
  // How much larger the canvas measures than the lengths wanted.
  TQXMeasureScale MeasureScale() const { return Scale(); }

  TQXBiDiMode CurParaBiDiMode = qxbdUnspecified;
  bool IgnoreParaBiDiMode = false;
  int LastTextStyle = -1;
  TQXDocRotation Rotation = qxrotNone;

protected:
  // The canvas an item's font goes on: its own (fast) or the shared one (low-resource).
  virtual TQXCanvas* ItemCanvas(TQXFontInfoCacheItem& Item) = 0;
  // Whether the style must be applied to the canvas again before Item is used.
  virtual bool NeedsReapply(int Index, const TQXFontInfoCacheItem& Item) const = 0;
  virtual void ReleaseItemCanvas(TQXFontInfoCacheItem&) {}

  TQXGraphicInterface& GI() const;
  bool Scaled() const { return FCanvas != FDrawCanvas; }
  TQXMeasureScale Scale() const { return MeasureScaleOf(Scaled()); }

  TQXCanvas* FCanvas;
  TQXCanvas* FDrawCanvas;
  TQXStyle& FQXStyle;
  bool FCanUseCustomPPI;
  TCustomQXData* FOwner;
  std::vector<std::unique_ptr<TQXFontInfoCacheItem>> FItems;
  std::unique_ptr<TQXFontInfoCacheItem> FInvalidItem;

private:
  std::unique_ptr<TQXFontInfoCacheItem> Realize(int Index);
  void ApplyStyle(TQXFontInfoCacheItem& Item, int32_t HeightOverride);
  void MeasureScript(TQXFontInfoCacheItem& Item);
  void MeasureMetrics(TQXFontInfoCacheItem& Item);
  TQXBiDiMode Direction(const TQXFontInfoCacheItem& Item) const;
  int FontPPI() const;
};

// Every text style gets a canvas of its own, so switching styles costs nothing.
class TQXFontInfoCacheFast final : public TQXFontInfoCache {
public:
  using TQXFontInfoCache::TQXFontInfoCache;
  ~TQXFontInfoCacheFast() override;

protected:
  TQXCanvas* ItemCanvas(TQXFontInfoCacheItem& Item) override;
  bool NeedsReapply(int, const TQXFontInfoCacheItem&) const override { return false; }
  void ReleaseItemCanvas(TQXFontInfoCacheItem& Item) override;
};

// All styles share the measuring canvas; a style is applied again whenever another one was
// used since.
class TQXFontInfoCacheLowResource final : public TQXFontInfoCache {
public:
  using TQXFontInfoCache::TQXFontInfoCache;

protected:
  TQXCanvas* ItemCanvas(TQXFontInfoCacheItem&) override { return FCanvas; }
  bool NeedsReapply(int Index, const TQXFontInfoCacheItem& Item) const override;
};

} // namespace quire
