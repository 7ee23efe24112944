/*
 * Implements the picture item and its hyperlink variant: copying, size, unit conversion and extra
 * properties. Whatever isn't particular to pictures is passed on to TQXRectItemInfo, which also
 * adds the surroundings to the content size worked out here. The picture in Image and the set size
 * in ImageWidth and ImageHeight are the shared state: a set size takes precedence, and the class
 * of the picture decides whether the transparency settings apply.
 */
#include "core/QXGraphicItemInfo.h"

#include "styles/QXStyle.h"

namespace quire {

// StyleNo starts at 0 in the base class, which would make the item text, so each constructor has
// to set it.
TQXGraphicItemInfo::TQXGraphicItemInfo(std::unique_ptr<TQXGraphic> AImage, TQXVAlign AVAlign)
    : Image(std::move(AImage)) {
  StyleNo = qxsPicture;
  VAlign = AVAlign;
}

void TQXGraphicItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXRectItemInfo::Assign(Source);
  // The cast also accepts a TQXHotGraphicItemInfo, so plain and hot pictures can take these fields
  // from each other. From any other kind only the inherited part is copied.
  if (auto s = dynamic_cast<const TQXGraphicItemInfo*>(&Source)) {
    // Each item owns its picture, so a copy is cloned; a source without one leaves this item
    // without one too.
    Image = s->Image ? s->Image->Clone() : nullptr;
    ImageWidth = s->ImageWidth;
    ImageHeight = s->ImageHeight;
    FResizable = s->FResizable;
    Alt = s->Alt;
    ImageFileName = s->ImageFileName;
    FShared = s->FShared;
    NoHTMLImageSize = s->NoHTMLImageSize;
    Interval = s->Interval;
    Transparent = s->Transparent;
    TransparentMode = s->TransparentMode;
    TransparentColor = s->TransparentColor;
  }
}

bool TQXGraphicItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  if (Prop == qxbpValid)
    return Image != nullptr;
  return Prop == qxbpResizable ? FResizable : TQXRectItemInfo::GetBoolValue(Prop);
}

// A picture's own size counts within the range of object lengths too.
TQXScreenPixels TQXGraphicItemInfo::GetWidth(const TQXStyle& Style) const {
  // A set width is in style-sheet units and must be converted, while the picture's own width is
  // used without conversion. With ImageWidth 0 and a picture 64 wide, the content is 64; with no
  // picture either, it is 0.
  const TQXScreenPixels Content = ImageWidth > 0
                                      ? Style.GetAsPixels(ImageWidth)
                                      : TQXScreenPixels(Image ? ObjectLength(Image->Width()) : 0);
  return OuterWidth(Style, Content);
}

TQXScreenPixels TQXGraphicItemInfo::GetHeight(const TQXStyle& Style) const {
  const TQXScreenPixels Content = ImageHeight > 0
                                      ? Style.GetAsPixels(ImageHeight)
                                      : TQXScreenPixels(Image ? ObjectLength(Image->Height()) : 0);
  return OuterHeight(Style, Content);
}

// Must run whenever the sheet changes its units, because GetWidth and GetHeight read the stored
// numbers in the sheet's current ones.
void TQXGraphicItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  TQXRectItemInfo::ConvertToDifferentUnits(From, To);
  ImageWidth = ObjectLength(ConvertStyleLength(ImageWidth, From, To).Value());
  ImageHeight = ObjectLength(ConvertStyleLength(ImageHeight, From, To).Value());
}

bool TQXGraphicItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
  // The test looks at the picture held now, so Image has to be in place before the transparency
  // properties are set.
  const bool IsBitmap = Image && Image->ClassName() == "TBitmap";
  switch (Prop) {
  case qxepImageWidth:
    ImageWidth = ObjectLength(Value);
    return true;
  case qxepImageHeight:
    ImageHeight = ObjectLength(Value);
    return true;
  case qxepResizable:
    FResizable = Value != 0;
    return true;
  case qxepShared:
    FShared = Value != 0;
    return true;
  case qxepNoHTMLImageSize:
    NoHTMLImageSize = Value != 0;
    return true;
  case qxepAnimationInterval:
    Interval = Value;
    return true;
  case qxepTransparent:
    // For anything but a bitmap the flag is forced to false and the property reported as not
    // taken; the mode and colour below keep their old values in that case.
    Transparent = IsBitmap && Value != 0;
    return IsBitmap;
  case qxepTransparentMode:
    TransparentMode = IsBitmap ? Value : TransparentMode;
    return IsBitmap;
  case qxepTransparentColor:
    TransparentColor = IsBitmap ? static_cast<TColor>(Value) : TransparentColor;
    return IsBitmap;
  default:
    // Properties not listed above, such as the border and spacing ones, are left to the parent
    // class.
    return TQXRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TQXGraphicItemInfo::GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const {
  const bool IsBitmap = Image && Image->ClassName() == "TBitmap";
  switch (Prop) {
  case qxepImageWidth:
    Value = ImageWidth;
    return true;
  case qxepImageHeight:
    Value = ImageHeight;
    return true;
  case qxepResizable:
    Value = FResizable;
    return true;
  case qxepShared:
    Value = FShared;
    return true;
  case qxepNoHTMLImageSize:
    Value = NoHTMLImageSize;
    return true;
  case qxepAnimationInterval:
    Value = Interval;
    return true;
  case qxepTransparent:
    // Value is assigned to itself when the picture isn't a bitmap, which keeps the promise that a
    // false result leaves it untouched.
    Value = IsBitmap ? int32_t{Transparent} : Value;
    return IsBitmap;
  case qxepTransparentMode:
    Value = IsBitmap ? TransparentMode : Value;
    return IsBitmap;
  case qxepTransparentColor:
    Value = IsBitmap ? static_cast<int32_t>(TransparentColor) : Value;
    return IsBitmap;
  default:
    return TQXRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

bool TQXGraphicItemInfo::GetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                             std::u16string& Value) const {
  switch (Prop) {
  case qxespAlt:
    Value = Alt;
    return true;
  case qxespImageFileName:
    Value = ImageFileName;
    return true;
  default:
    // The hint arrives here: it is stored by the base item, not among the picture's fields.
    return TQXRectItemInfo::GetExtraStrProperty(Prop, Value);
  }
}

bool TQXGraphicItemInfo::SetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                             const std::u16string& Value) {
  switch (Prop) {
  case qxespAlt:
    Alt = Value;
    return true;
  case qxespImageFileName:
    ImageFileName = Value;
    return true;
  default:
    return TQXRectItemInfo::SetExtraStrProperty(Prop, Value);
  }
}

TQXHotGraphicItemInfo::TQXHotGraphicItemInfo(std::unique_ptr<TQXGraphic> AImage, TQXVAlign AVAlign)
    : TQXGraphicItemInfo(std::move(AImage), AVAlign) {
  // Runs after the picture constructor has set qxsPicture, and so replaces it.
  StyleNo = qxsHotPicture;
}

bool TQXHotGraphicItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  // A hot picture is a link whatever its state; the other properties are answered as for a plain
  // picture.
  return Prop == qxbpJump || TQXGraphicItemInfo::GetBoolValueEx(Prop, Style);
}

} // namespace quire
