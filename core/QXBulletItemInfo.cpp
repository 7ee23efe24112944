/*
 * Holds the data side of image-list items: a bullet, and a hotspot that adds a link and a second
 * image index. Both answer for their own properties and pass the rest to the base class. Sizes
 * come from the image list, which the items point to but do not own.
 */
#include "core/QXBulletItemInfo.h"

#include "styles/QXStyle.h"

namespace quire {

TQXBulletItemInfo::TQXBulletItemInfo(TQXVAlign AVAlign, TQXImageList* AImageList,
                                     int32_t AImageIndex)
    : ImageList(AImageList), ImageIndex(AImageIndex) {
  StyleNo = qxsBullet;
  VAlign = AVAlign;
}

void TQXBulletItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXBulletItemInfo*>(&Source)) {
    // Only the pointer is copied, so both items then refer to the same list.
    ImageList = s->ImageList;
    ImageIndex = s->ImageIndex;
    NoHTMLImageSize = s->NoHTMLImageSize;
    Alt = s->Alt;
  }
}

bool TQXBulletItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  return Prop == qxbpValid ? ImageList != nullptr : TQXRectItemInfo::GetBoolValue(Prop);
}

TQXScreenPixels TQXBulletItemInfo::GetWidth(const TQXStyle& Style) const {
  // With no list the image counts as 0 wide, so an item still waiting for its list can be
  // measured.
  return OuterWidth(Style, TQXScreenPixels(ImageList ? ObjectLength(ImageList->Width()) : 0));
}

TQXScreenPixels TQXBulletItemInfo::GetHeight(const TQXStyle& Style) const {
  return OuterHeight(Style, TQXScreenPixels(ImageList ? ObjectLength(ImageList->Height()) : 0));
}

bool TQXBulletItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  if (Prop != qxepNoHTMLImageSize)
    return TQXRectItemInfo::SetExtraIntProperty(Prop, Value);
  // Any non-zero value counts as set: 5 is stored as true, and GetExtraIntProperty gives back 1.
  NoHTMLImageSize = Value != 0;
  return true;
}

bool TQXBulletItemInfo::SetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                            const std::u16string& Value) {
  if (Prop != qxespAlt)
    return TQXRectItemInfo::SetExtraStrProperty(Prop, Value);
  Alt = Value;
  return true;
}

bool TQXBulletItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  if (Prop != qxepNoHTMLImageSize)
    return TQXRectItemInfo::GetExtraIntProperty(Prop, Value);
  Value = NoHTMLImageSize;
  return true;
}

bool TQXBulletItemInfo::GetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                            std::u16string& Value) const {
  if (Prop != qxespAlt)
    return TQXRectItemInfo::GetExtraStrProperty(Prop, Value);
  Value = Alt;
  return true;
}

TQXHotspotItemInfo::TQXHotspotItemInfo(TQXVAlign AVAlign, TQXImageList* AImageList,
                                       int32_t AImageIndex, int32_t AHotImageIndex)
    : TQXBulletItemInfo(AVAlign, AImageList, AImageIndex), HotImageIndex(AHotImageIndex) {
  // Replaces the qxsBullet that the bullet constructor, which runs first, has stored.
  StyleNo = qxsHotspot;
}

bool TQXHotspotItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  return Prop == qxbpJump || TQXBulletItemInfo::GetBoolValueEx(Prop, Style);
}

void TQXHotspotItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXBulletItemInfo::Assign(Source);
  // A plain bullet passes the cast in the base call but not this one: its image is taken over
  // while HotImageIndex keeps its old value.
  if (auto s = dynamic_cast<const TQXHotspotItemInfo*>(&Source))
    HotImageIndex = s->HotImageIndex;
}

} // namespace quire
