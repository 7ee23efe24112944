#pragma once

#include "core/QXGraphic.h"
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

  void Assign(const TCustomQXItemInfo& Source) override;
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
};

} // namespace quire
