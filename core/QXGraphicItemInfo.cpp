#include "core/QXGraphicItemInfo.h"

#include "core/QXData.h"
#include "core/QXHex.h"
#include "core/QXPictureService.h"
#include "qxf/QXFReadContext.h"
#include "styles/QXStyle.h"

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
int32_t TQXGraphicItemInfo::GetWidth(const TQXStyle& Style) const {
  const int32_t Content = ImageWidth > 0 ? Style.GetAsPixels(ImageWidth)
                          : Image        ? ObjectLength(Image->Width())
                                         : 0;
  return Content + 2 * Style.GetAsPixels(GetBorderWidth());
}

int32_t TQXGraphicItemInfo::GetHeight(const TQXStyle& Style) const {
  const int32_t Content = ImageHeight > 0 ? Style.GetAsPixels(ImageHeight)
                          : Image         ? ObjectLength(Image->Height())
                                          : 0;
  return Content + 2 * Style.GetAsPixels(GetBorderHeight());
}

void TQXGraphicItemInfo::ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) {
  TQXRectItemInfo::ConvertToDifferentUnits(From, To);
  ImageWidth = ObjectLength(ConvertStyleLength(ImageWidth, From, To));
  ImageHeight = ObjectLength(ConvertStyleLength(ImageHeight, From, To));
}

bool TQXGraphicItemInfo::SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) {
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
    Transparent = IsBitmap && Value != 0;
    return IsBitmap;
  case qxepTransparentMode:
    TransparentMode = IsBitmap ? Value : TransparentMode;
    return IsBitmap;
  case qxepTransparentColor:
    TransparentColor = IsBitmap ? static_cast<TColor>(Value) : TransparentColor;
    return IsBitmap;
  default:
    return TQXRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TQXGraphicItemInfo::SetExtraStrProperty(TQXExtraItemStrProperty Prop, const std::u16string& Value) {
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

bool TQXGraphicItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  bool Ok = true;
  if (Context.DataRead == 0)
    Context.Name = std::string(Line);
  else if (Context.ReadType == 1) // no stored body: the owner would supply the picture by name
    ReadExtraPropertyLine(Line, Context);
  else if (Context.DataRead == 1)
    Ok = ReadClassName(Line, Context);
  else if (Context.IsLastLine())
    ReadPicture(Line, Context);
  else
    ReadExtraPropertyLine(Line, Context);
  if (Context.ReadType == 2 && Context.NextIsLastLine())
    Context.Mode = rmBeforeBinary;
  return Ok;
}

bool TQXGraphicItemInfo::ReadClassName(std::string_view Line, TQXFReadContext& Context) {
  if (PictureService().IsKnownClass(Line)) {
    FClassName = std::string(Line);
    return true;
  }
  Context.Warnings.Include(qxfwUnknownPicFmt);
  return Context.Options.Contains(qxfoIgnoreUnknownPicFmt);
}

void TQXGraphicItemInfo::ReadPicture(std::string_view Line, TQXFReadContext& Context) {
  if (FClassName.empty())
    return;
  std::string Bytes = Context.ReadType == 2 ? std::string(Line) : HexPayloadToBytes(Line);
  Image = PictureService().Create(FClassName, Bytes);
  if (!Image || (Image->IsDecoded() && Context.PictureBudget.Take(*Image)))
    return;
  Context.Warnings.Include(qxfwInvalidPicture);
  // A picture that has no decoder here keeps its bytes; a damaged one, and one past what the
  // document's pictures may take decoded, is replaced.
  TQXStyle* Sheet = Context.Data.GetQXStyle();
  const bool Replaced = PictureService().CanDecode(FClassName) || Image->IsDecoded();
  if (Replaced && Sheet && Sheet->GetInvalidPicture())
    Image = Sheet->GetInvalidPicture()->Clone();
}

TQXHotGraphicItemInfo::TQXHotGraphicItemInfo(std::unique_ptr<TQXGraphic> AImage, TQXVAlign AVAlign)
    : TQXGraphicItemInfo(std::move(AImage), AVAlign) {
  StyleNo = qxsHotPicture;
}

bool TQXHotGraphicItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  return Prop == qxbpJump || TQXGraphicItemInfo::GetBoolValueEx(Prop, Style);
}

} // namespace quire
