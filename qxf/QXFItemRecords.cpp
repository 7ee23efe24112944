// Items reading their own QXF records: the header fields after the common ones, and the data
// lines of their record.
#include <charconv>

#include "base/QXHex.h"
#include "base/QXPictureService.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"
#include "qxf/QXFStrings.h"
#include "qxf/QXFStyleNames.h"
#include "styles/QXStyle.h"

namespace quire {

bool TCustomQXItemInfo::ReadQXFHeaderTail(TQXFHeaderParser&, TQXFReadContext&) {
  return true;
}

bool TCustomQXItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  ReadExtraPropertyLine(Line, Context);
  return true;
}

void TCustomQXItemInfo::ReadExtraPropertyLine(std::string_view Line,
                                              const TQXFReadContext& Context) {
  size_t Equals = Line.find('=');
  if (Equals == std::string_view::npos)
    return;
  std::string_view Name = Line.substr(0, Equals), Value = Line.substr(Equals + 1);
  if (auto Prop = FindExtraIntProperty(Name)) {
    int32_t Number = 0;
    auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Number);
    if (Error != std::errc() || End != Value.data() + Value.size())
      Number = 0;
    SetExtraIntProperty(*Prop, Number);
  } else if (auto StrProp = FindExtraStrProperty(Name)) {
    SetExtraStrProperty(*StrProp, DecodeQXFString(Value, Context.UTF8Strings));
  } else {
    SetExtraCustomProperty(Name, DecodeQXFString(Value, Context.UTF8Strings));
  }
}

bool TQXTextItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  std::string Stored;
  if (Tail.NextIsQuoted() && !Tail.ReadQuoted(Stored))
    return false;
  SetHint(DecodeQXFString(Stored, Context.UTF8Strings));
  return true;
}

bool TQXRectItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext&) {
  int32_t Value = qxvaBaseline;
  if (!Tail.ReadOptionalNumber(Value, qxvaBaseline))
    return false;
  VAlign =
      Value >= qxvaBaseline && Value <= qxvaRight ? static_cast<TQXVAlign>(Value) : qxvaBaseline;
  return true;
}

bool TQXBreakItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  if (Tail.AtEnd()) {
    Color = clNone;
    Style = qxbsLine;
    LineWidth = static_cast<uint8_t>(ConvertStyleLength(1, qxstuPixels, Context.FileUnits).Value());
    return true;
  }
  int32_t AColor, AStyle, AWidth;
  if (!Tail.ReadNumber(AColor) || !Tail.ReadOptionalNumber(AStyle, qxbsLine) ||
      !Tail.ReadOptionalNumber(AWidth, 1))
    return false;
  Color = static_cast<TColor>(AColor);
  Style =
      AStyle >= qxbsLine && AStyle <= qxbsDashed ? static_cast<TQXBreakStyle>(AStyle) : qxbsLine;
  LineWidth = static_cast<uint8_t>(AWidth);
  return true;
}

bool TQXTabItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  return ReadStyleReference(Tail, FindTextStyleByName, Context.Data.GetQXStyle(),
                            Context.UTF8Strings, FTextStyleNo, Context.AssociatedTextStyleNameUsed,
                            0);
}

bool TQXMarkerItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  int32_t AReset = 0;
  if (!ReadStyleReference(Tail, FindListStyleByName, Context.Data.GetQXStyle(), Context.UTF8Strings,
                          ListNo, FListNameUsed, -1) ||
      !Tail.ReadOptionalNumber(Level, 0) || !Tail.ReadOptionalNumber(StartFrom, 1) ||
      !Tail.ReadOptionalNumber(AReset, 0))
    return false;
  Reset = AReset != 0;
  return true;
}

bool TQXBulletItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext&) {
  return Tail.ReadOptionalNumber(FImageListTag, 0) && Tail.ReadOptionalNumber(ImageIndex, 0);
}

bool TQXBulletItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  if (Context.DataRead == 0)
    Context.Name = std::string(Line);
  else
    ReadExtraPropertyLine(Line, Context);
  return true;
}

bool TQXHotspotItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  return TQXBulletItemInfo::ReadQXFHeaderTail(Tail, Context) &&
         Tail.ReadOptionalNumber(HotImageIndex, ImageIndex);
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

} // namespace quire
