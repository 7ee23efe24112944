#pragma once

#include "base/QXGraphic.h"
#include "core/QXNonTextItemInfo.h"

namespace quire {

// An image of a host image list.
class TQXBulletItemInfo : public TQXRectItemInfo {
public:
  TQXBulletItemInfo() { StyleNo = qxsBullet; }
  TQXBulletItemInfo(TQXVAlign VAlign, TQXImageList* ImageList, int32_t ImageIndex);

  TQXImageList* ImageList = nullptr; // the host's
  int32_t ImageIndex = 0;
  bool NoHTMLImageSize = false;
  std::u16string Alt;

  // Without an image list (the owner supplies lists by tag) the item is invalid.
  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  // The image list's image size plus the border on both sides, pixels.
  TQXScreenPixels GetWidth(const TQXStyle& Style) const override;
  bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const override;
  TQXScreenPixels GetHeight(const TQXStyle& Style) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool SetExtraStrProperty(TQXExtraItemStrProperty Prop, const std::u16string& Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
  bool GetExtraStrProperty(TQXExtraItemStrProperty Prop, std::u16string& Value) const override;
  // The image list's tag and the image index.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
  // The name, then extra properties.
  bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context) override;

protected:
  int32_t FImageListTag = 0; // as read; resolved to a list by the owner
};

// A bullet that is a hypertext link, with its own image while hovered.
class TQXHotspotItemInfo : public TQXBulletItemInfo {
public:
  TQXHotspotItemInfo() { StyleNo = qxsHotspot; }
  TQXHotspotItemInfo(TQXVAlign VAlign, TQXImageList* ImageList, int32_t ImageIndex,
                     int32_t HotImageIndex);

  int32_t HotImageIndex = 0;

  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  // As a bullet's, then the hot image index (the image index when absent).
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

} // namespace quire
