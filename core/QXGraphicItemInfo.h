#pragma once

#include <memory>

#include "base/QXGraphic.h"
#include "core/QXNonTextItemInfo.h"

namespace quire {

// A picture, owned by the item.
class TQXGraphicItemInfo : public TQXRectItemInfo {
public:
  TQXGraphicItemInfo() { StyleNo = qxsPicture; }
  TQXGraphicItemInfo(std::unique_ptr<TQXGraphic> Image, TQXVAlign VAlign);

  std::unique_ptr<TQXGraphic> Image;
  int32_t ImageWidth = 0, ImageHeight = 0; // style-sheet units; 0: the picture's natural size
  bool FResizable = true;
  bool FShared = false;
  bool NoHTMLImageSize = false;
  int32_t Interval = 0; // animation interval
  // Transparency settings; only bitmaps take them.
  bool Transparent = false;
  int32_t TransparentMode = 0;
  TColor TransparentColor = clNone;
  std::u16string Alt;
  std::u16string ImageFileName;

  // A picture item without a picture is invalid and is dropped when read.
  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  // The set size (or the picture's own) plus the border on both sides, pixels.
  TQXScreenPixels GetWidth(const TQXStyle& Style) const override;
  bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const override;
  TQXScreenPixels GetHeight(const TQXStyle& Style) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool SetExtraStrProperty(TQXExtraItemStrProperty Prop, const std::u16string& Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
  bool GetExtraStrProperty(TQXExtraItemStrProperty Prop, std::u16string& Value) const override;
  // Name, picture class, extra properties, then the picture's bytes (without a stored body:
  // name and extras only).
  bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context) override;

private:
  bool ReadClassName(std::string_view Line, TQXFReadContext& Context);
  void ReadPicture(std::string_view Line, TQXFReadContext& Context);

  std::string FClassName; // of the picture being read; empty when unknown
};

// A picture that is a hypertext link.
class TQXHotGraphicItemInfo : public TQXGraphicItemInfo {
public:
  TQXHotGraphicItemInfo() { StyleNo = qxsHotPicture; }
  TQXHotGraphicItemInfo(std::unique_ptr<TQXGraphic> Image, TQXVAlign VAlign);

  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override;
};

} // namespace quire
