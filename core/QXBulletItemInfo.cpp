#include "core/QXBulletItemInfo.h"

namespace quire {

TQXBulletItemInfo::TQXBulletItemInfo(TQXVAlign AVAlign, TQXImageList* AImageList, int32_t AImageIndex)
    : ImageList(AImageList), ImageIndex(AImageIndex) {
  StyleNo = qxsBullet;
  VAlign = AVAlign;
}

void TQXBulletItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXBulletItemInfo*>(&Source)) {
    ImageList = s->ImageList;
    ImageIndex = s->ImageIndex;
    NoHTMLImageSize = s->NoHTMLImageSize;
    Alt = s->Alt;
  }
}

TQXHotspotItemInfo::TQXHotspotItemInfo(TQXVAlign AVAlign, TQXImageList* AImageList,
                                       int32_t AImageIndex, int32_t AHotImageIndex)
    : TQXBulletItemInfo(AVAlign, AImageList, AImageIndex), HotImageIndex(AHotImageIndex) {
  StyleNo = qxsHotspot;
}

bool TQXHotspotItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  return Prop == qxbpJump || TQXBulletItemInfo::GetBoolValueEx(Prop, Style);
}

void TQXHotspotItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXBulletItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXHotspotItemInfo*>(&Source))
    HotImageIndex = s->HotImageIndex;
}

} // namespace quire
