// Items reading their own QXF records: the header fields after the common ones, and the data
// lines of their record.
#include <charconv>

#include "base/QXHex.h"
#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "qxf/QXFHeaderParser.h"
#include "qxf/QXFReadContext.h"
#include "qxf/QXFStrings.h"
#include "qxf/QXFStyleNames.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A line holding one number and nothing else.
bool ReadNumberLine(std::string_view Line, int32_t& Value) {
  TQXFHeaderParser Parser(Line);
  // ReadNumber takes one space after the digits as well, so "12" and "12 " pass, while "12 3"
  // leaves the parser short of the end and fails.
  return Parser.ReadNumber(Value) && Parser.AtEnd();
}

// The item's name as the owner is asked for it: names are 8-bit in the document's code page.
std::u16string OwnerName(const TQXFReadContext& Context) {
  const TQXStyle* Sheet = Context.Data.GetQXStyle();
  return AnsiToUnicode(Context.Name, CharsetToCodePage(1, Sheet ? Sheet->DefCodePage : 0));
}

// What the owner answers for a request; a missing answer is warned about.
template <typename T>
T Supplied(T Answer, TQXFReadContext& Context) {
  // Works for owning and plain pointers alike. Null covers both an unset event and an owner that
  // had nothing, and the warning does not stop the read.
  if (!Answer)
    Context.Warnings.Include(qxfwMissingOwnerObjects);
  return Answer;
}

std::unique_ptr<TQXGraphic> PictureFromOwner(TQXFReadContext& Context, TCustomQXItemInfo& Item) {
  const auto& Event = Context.Data.GetQXFOwnerEvents().OnQXFPictureNeeded;
  return Supplied(Event ? Event(Context.Data, OwnerName(Context), Item) : nullptr, Context);
}

std::unique_ptr<TQXHostControl> ControlFromOwner(TQXFReadContext& Context,
                                                 TCustomQXItemInfo& Item) {
  const auto& Event = Context.Data.GetQXFOwnerEvents().OnQXFControlNeeded;
  return Supplied(Event ? Event(Context.Data, OwnerName(Context), "", Item) : nullptr, Context);
}

TQXImageList* ImageListFromOwner(TQXFReadContext& Context, int32_t Tag) {
  const auto& Event = Context.Data.GetQXFOwnerEvents().OnQXFImageListNeeded;
  return Supplied(Event ? Event(Context.Data, Tag) : nullptr, Context);
}

// An image index inside the list, or 0 with the option; false when the read must fail.
bool CheckImageIndex(int32_t& Index, const TQXImageList& List, TQXFReadContext& Context) {
  if (Index >= 0 && Index < List.Count())
    return true;
  // With a list of 5 images, index 5 is set to 0 and passes only under
  // qxfoConvLargeImageIdxToZero; a negative index is treated the same. Index is zeroed without the
  // option too, but then the false ends the read.
  Context.Warnings.Include(qxfwConvLargeImageIdx);
  Index = 0;
  return Context.Options.Contains(qxfoConvLargeImageIdxToZero);
}

} // namespace

bool TCustomQXItemInfo::ReadQXFHeaderTail(TQXFHeaderParser&, TQXFReadContext&) {
  return true;
}

// By default every data line is a property line, and none can fail the record: those without "="
// are skipped.
bool TCustomQXItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  ReadExtraPropertyLine(Line, Context);
  return true;
}

void TCustomQXItemInfo::ReadExtraPropertyLine(std::string_view Line,
                                              const TQXFReadContext& Context) {
  // The first "=" splits the line, so "a=b=c" gives the name "a" and the value "b=c".
  size_t Equals = Line.find('=');
  if (Equals == std::string_view::npos)
    return;
  std::string_view Name = Line.substr(0, Equals), Value = Line.substr(Equals + 1);
  // Integer names are tried first, then string names; a name known to neither is kept as a custom
  // property rather than dropped.
  if (auto Prop = FindExtraIntProperty(Name)) {
    int32_t Number = 0;
    auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Number);
    // The whole value must be a number in range: "12x", an empty value and one past 32 bits all
    // store 0, not a partial result.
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
  // The hint is optional. Without a quoted field here the item is still accepted and Stored stays
  // empty; only a quoted field with no proper end fails the read.
  if (Tail.NextIsQuoted() && !Tail.ReadQuoted(Stored))
    return false;
  SetHint(DecodeQXFString(Stored, Context.UTF8Strings));
  return true;
}

bool TQXRectItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext&) {
  int32_t Value = qxvaBaseline;
  if (!Tail.ReadOptionalNumber(Value, qxvaBaseline))
    return false;
  // A number outside the enumeration falls back to the baseline before the cast; only a field that
  // is no 32-bit number fails the read.
  VAlign =
      Value >= qxvaBaseline && Value <= qxvaRight ? static_cast<TQXVAlign>(Value) : qxvaBaseline;
  return true;
}

bool TQXBreakItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  // A record without these fields gets a plain line, one pixel wide converted to the file's units.
  // Once there is a field, the colour is required, while style and width may still be missing and
  // default to a line of width 1.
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

bool TQXBulletItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  if (!Tail.ReadOptionalNumber(FImageListTag, 0) || !Tail.ReadOptionalNumber(ImageIndex, 0))
    return false;
  ImageList = ImageListFromOwner(Context, FImageListTag);
  // Without a list there is no count to check against, so the index is kept as stored; the missing
  // list has already been warned about.
  return !ImageList || CheckImageIndex(ImageIndex, *ImageList, Context);
}

bool TQXBulletItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  if (Context.DataRead == 0)
    Context.Name = std::string(Line);
  else
    ReadExtraPropertyLine(Line, Context);
  return true;
}

bool TQXHotspotItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  // The bullet part must be read first: HotImageIndex defaults to ImageIndex, which that call may
  // just have reset to 0.
  if (!TQXBulletItemInfo::ReadQXFHeaderTail(Tail, Context) ||
      !Tail.ReadOptionalNumber(HotImageIndex, ImageIndex))
    return false;
  return !ImageList || CheckImageIndex(HotImageIndex, *ImageList, Context);
}

bool TQXGraphicItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  bool Ok = true;
  // ReadType chooses the layout. With 1 there is the name and then properties; otherwise the name,
  // the picture's class, properties and, on the last line, the picture itself, as raw bytes for 2
  // and as hex for the rest.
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
  // Separate from the chain above because the last line may also be the first: a record of only a
  // name sets Context.Name there and asks the owner with it here.
  if (Context.ReadType == 1 && Context.IsLastLine())
    Image = PictureFromOwner(Context, *this);
  // The current line is already taken as text, and the mode set here governs how it ends: EndLine
  // demands CR LF and goes on to rmBinary, so the picture is read by its length and may hold any
  // byte.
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
  // With the option the record is read on. FClassName is not set in that case, and ReadPicture
  // skips the data when it is empty.
  return Context.Options.Contains(qxfoIgnoreUnknownPicFmt);
}

void TQXGraphicItemInfo::ReadPicture(std::string_view Line, TQXFReadContext& Context) {
  if (FClassName.empty())
    return;
  std::string Bytes = Context.ReadType == 2 ? std::string(Line) : HexPayloadToBytes(Line);
  Image = PictureService().Create(FClassName, Bytes);
  // Take is reached only for a decoded picture, so one kept as undecoded bytes uses none of the
  // budget. That one goes on to the warning as well.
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

bool TQXControlItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  // Name, class and properties; without a stored body the name at least.
  const int32_t Required = Context.ReadType == 1 ? 1 : 3;
  // With only two lines the second would be taken as the class and ReadProperties would never be
  // called, so the count is checked up front.
  return Context.DataCount >= Required && TQXRectItemInfo::ReadQXFHeaderTail(Tail, Context);
}

bool TQXControlItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  bool Ok = true;
  if (Context.DataRead == 0)
    Context.Name = std::string(Line);
  else if (Context.ReadType == 1) // no stored body: the owner supplies the control by name
    ReadExtraPropertyLine(Line, Context);
  else if (Context.DataRead == 1)
    Ok = ReadClassName(Line, Context);
  else if (Context.IsLastLine())
    ReadProperties(Line, Context);
  else
    ReadExtraPropertyLine(Line, Context);
  if (Context.ReadType == 1 && Context.IsLastLine())
    SetControl(ControlFromOwner(Context, *this));
  if (Context.ReadType == 2 && Context.NextIsLastLine())
    Context.Mode = rmBeforeBinary;
  return Ok;
}

bool TQXControlItemInfo::ReadClassName(std::string_view Line, TQXFReadContext& Context) {
  SetControl(ControlFactory().Create(Line));
  if (Control())
    return true;
  Context.Warnings.Include(qxfwUnknownCtrls);
  return Context.Options.Contains(qxfoIgnoreUnknownCtrls);
}

void TQXControlItemInfo::ReadProperties(std::string_view Line, TQXFReadContext& Context) {
  if (!Control())
    return;
  const std::string Bytes = Context.ReadType == 2 ? std::string(Line) : HexPayloadToBytes(Line);
  if (!Control()->LoadProperties(Bytes))
    Context.Warnings.Include(qxfwUnknownCtrlProperties);
}

bool TQXLabelItemInfo::ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) {
  return Context.DataCount >= RequiredQXFLines() &&
         TQXRectItemInfo::ReadQXFHeaderTail(Tail, Context);
}

bool TQXLabelItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  const int32_t i = Context.DataRead;
  if (i == 0)
    SetText(DecodeQXFString(Line, Context.UTF8Strings));
  else if (i <= 4)
    return ReadLabelLine(i - 1, Line, Context);
  else if (i == 5)
    Context.Name = std::string(Line);
  else
    ReadExtraPropertyLine(Line, Context);
  return true;
}

bool TQXLabelItemInfo::ReadLabelLine(int Index, std::string_view Line, TQXFReadContext& Context) {
  int32_t Value = 0;
  switch (Index) {
  case 0: {
    TQXFHeaderParser Parser(Line);
    return ReadStyleReference(Parser, FindTextStyleByName, Context.Data.GetQXStyle(),
                              Context.UTF8Strings, FTextStyleNo,
                              Context.AssociatedTextStyleNameUsed) &&
           Parser.AtEnd();
  }
  case 1:
    if (!ReadNumberLine(Line, Value))
      return false;
    FMinWidth = ObjectLength(Value);
    return true;
  case 2:
    if (!ReadNumberLine(Line, Value) || Value < qxaLeft || Value > qxaJustify)
      return false;
    FAlignment = static_cast<TQXAlignment>(Value);
    return true;
  default:
    // Both words are spelled out and case counts; anything else clears the flag and fails the
    // read.
    ProtectTextStyleNo = Line == "protect";
    return ProtectTextStyleNo || Line == "no-protect";
  }
}

bool TQXSeqItemInfo::ReadQXFLine(std::string_view Line, TQXFReadContext& Context) {
  const int32_t i = Context.DataRead;
  int32_t Value = 0;
  // The label's four lines sit in the middle of the sequence's own: DataRead 4 to 7 go to
  // ReadLabelLine as 0 to 3, 8 is the name, 9 the format, and from 10 on the lines are properties.
  switch (i) {
  case 0:
    SeqName = DecodeQXFString(Line, Context.UTF8Strings);
    if (SeqName.empty())
      SeqName = DefaultSeqName;
    return true;
  case 1:
    if (!ReadNumberLine(Line, Value) || Value < qxseqDecimal || Value > qxseqUpperRoman)
      return false;
    FNumberType = static_cast<TQXSeqType>(Value);
    return true;
  case 2:
    if (!ReadNumberLine(Line, Value))
      return false;
    Reset = Value != 0;
    return true;
  case 3:
    return ReadNumberLine(Line, StartFrom);
  case 8:
    Context.Name = std::string(Line);
    return true;
  case 9:
    FormatString = DecodeQXFString(Line, Context.UTF8Strings);
    return true;
  default:
    if (i < 8)
      return ReadLabelLine(i - 4, Line, Context);
    ReadExtraPropertyLine(Line, Context);
    return true;
  }
}

// Unlike in TQXLabelItemInfo, neither the tail nor the number of data lines is looked at here.
bool TCustomQXNoteItemInfo::ReadQXFHeaderTail(TQXFHeaderParser&, TQXFReadContext&) {
  return true;
}

} // namespace quire
