#include "core/QXGraphicItemInfo.h"

namespace quire {

TQXGraphicItemInfo::TQXGraphicItemInfo(std::unique_ptr<TQXGraphic> AImage, TQXVAlign AVAlign)
    : Image(std::move(AImage)) {
  StyleNo = qxsPicture;
  VAlign = AVAlign;
}

void TQXGraphicItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXGraphicItemInfo*>(&Source)) {
    Image = s->Image ? s->Image->Clone() : nullptr;
    ImageWidth = s->ImageWidth;
    ImageHeight = s->ImageHeight;
    FResizable = s->FResizable;
    Alt = s->Alt;
    ImageFileName = s->ImageFileName;
  }
}

TQXHotGraphicItemInfo::TQXHotGraphicItemInfo(std::unique_ptr<TQXGraphic> AImage, TQXVAlign AVAlign)
    : TQXGraphicItemInfo(std::move(AImage), AVAlign) {
  StyleNo = qxsHotPicture;
}

bool TQXHotGraphicItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  return Prop == qxbpJump || TQXGraphicItemInfo::GetBoolValueEx(Prop, Style);
}

} // namespace quire
