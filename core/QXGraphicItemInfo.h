#pragma once

#include <memory>

#include "core/QXGraphic.h"
#include "core/QXNonTextItemInfo.h"

namespace quire {

// A picture, owned by the item.
class TQXGraphicItemInfo : public TQXRectItemInfo {
public:
  TQXGraphicItemInfo() { StyleNo = qxsPicture; }
  TQXGraphicItemInfo(std::unique_ptr<TQXGraphic> Image, TQXVAlign VAlign);

  std::unique_ptr<TQXGraphic> Image;
  int32_t ImageWidth = 0, ImageHeight = 0; // 0: the picture's natural size
  bool FResizable = true;
  std::u16string Alt;
  std::u16string ImageFileName;

  void Assign(const TCustomQXItemInfo& Source) override;
};

// A picture that is a hypertext link.
class TQXHotGraphicItemInfo : public TQXGraphicItemInfo {
public:
  TQXHotGraphicItemInfo() { StyleNo = qxsHotPicture; }
  TQXHotGraphicItemInfo(std::unique_ptr<TQXGraphic> Image, TQXVAlign VAlign);

  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
};

} // namespace quire
