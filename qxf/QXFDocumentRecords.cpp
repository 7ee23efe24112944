// The records of a QXF stream that are not items: document-level data (styles, layout,
// document properties and parameters, list counters, sub-documents, the unit of lengths), the
// background and checkpoints.

#include <charconv>
#include <cmath>

#include "base/QXHex.h"
#include "base/QXPictureService.h"
#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "qxf/QXFReader.h"
#include "qxf/QXFStrings.h"
#include "qxf/QXFStyleCollections.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Decodes the records of a QXF stream that stand outside the items and stores them in the
// document, its style sheet or the caller's layout and background. The record header says which
// kind a line belongs to, and the count of lines already read in that record says whether it is a
// name or a data block. Order matters: the unit record sets the unit that styles are converted
// from, and merged text styles leave a number mapping that paragraph styles use. A false result or
// an EQuireError ends the read as failed, while content that is merely unwanted is passed over
// with true.
enum TDocumentRecord : int32_t {
  drTextStyles = 1,
  drParaStyles = 2,
  drLayout = 3,
  drListStyles = 4,
  drDocProperties = 5,
  drListCounters = 6,
  drDocParameters = 7,
  drSubDocument = 8,
  drUnits = 9,
  drStyleTemplates = 10
};

// Little-endian fields of a block, read with bounds checks.
class TBlockReader {
public:
  explicit TBlockReader(std::string_view Block) : FBlock(Block) {}
  size_t Remaining() const { return FBlock.size() - FPos; }
  // Builds the value from the highest byte down, so 19 00 00 00 (hex) gives 25. Each byte goes
  // through unsigned char, as a negative char would otherwise spread its sign over the higher
  // bits. When fewer than four bytes are left, neither Value nor the position changes.
  bool Read32(int32_t& Value) {
    if (Remaining() < 4)
      return false;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(FBlock[FPos + i]);
    Value = static_cast<int32_t>(v);
    FPos += 4;
    return true;
  }
  bool Read8(uint8_t& Value) {
    if (Remaining() < 1)
      return false;
    Value = static_cast<unsigned char>(FBlock[FPos++]);
    return true;
  }

private:
  std::string_view FBlock;
  size_t FPos = 0;
};

// A decimal number with '.' whatever the process locale; infinities and NaN are no lengths.
bool ParseDouble(std::string_view Text, double& Value) {
  double Parsed = 0;
  auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Parsed);
  // The whole text must be the number: "12.5" passes, while "12.5cm", an empty text and a number
  // too large for a double are refused and leave Value as it was.
  if (Error != std::errc() || End != Text.data() + Text.size() || !std::isfinite(Parsed))
    return false;
  Value = Parsed;
  return true;
}

// Parses straight into Value, so "12x" returns false yet leaves 12 there; callers may use Value
// only after true.
bool ParseInt(std::string_view Text, int32_t& Value) {
  auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return Error == std::errc() && End == Text.data() + Text.size();
}

// List-level pictures count against what the document's pictures may take decoded, like the
// items' pictures: one past what is left is shown as the invalid picture.
void TakeListPictures(TQXListInfos& Lists, TQXFReadContext& Context, TQXStyle& Sheet) {
  for (int i = 0; i < Lists.Count(); ++i)
    for (TQXListLevel& Level : Lists[i].Levels) {
      const TQXGraphic* Picture = Level.GetPicture();
      // The order of the tests matters: the budget is asked only about a picture that exists and
      // is decoded, so the others pass without being counted.
      if (!Picture || !Picture->IsDecoded() || Context.PictureBudget.Take(*Picture))
        continue;
      Context.Warnings.Include(qxfwInvalidPicture);
      const TQXGraphic* Invalid = Sheet.GetInvalidPicture();
      // Each refused level gets its own clone, because the invalid picture belongs to the sheet
      // and may be needed for several levels.
      Level.SetPicture(Invalid ? Invalid->Clone() : nullptr);
    }
}

} // namespace

// Read type 2 carries data as raw bytes; the other types carry it as hex digits that must be
// turned back into bytes first.
std::string TQXFReader::Payload(std::string_view Line) const {
  return FContext.ReadType == 2 ? std::string(Line) : HexPayloadToBytes(Line);
}

bool TQXFReader::ReadDocumentLine(std::string_view Line) {
  const bool FullDocData = FTarget.FullLoad && FContext.Options.Contains(qxfoLoadDocProperties);
  const bool FullLayout = FTarget.FullLoad && FContext.Options.Contains(qxfoLoadLayout);
  // DataRead is 0 on the first line of a record and 1 on the second. Properties and parameters
  // take every line, whereas block records use only the second.
  const bool First = FContext.DataRead == 0;
  switch (FHeader.ExtraValue) {
  case drUnits:
    if (First)
      FContext.FileUnits = Line == "1" ? qxstuTwips : qxstuPixels;
    return true;
  case drDocProperties:
    if (FullDocData)
      FData.DocProperties.push_back(DecodeQXFString(Line, FContext.UTF8Strings));
    return true;
  case drDocParameters:
    if (FullDocData)
      ReadParameterLine(Line);
    return true;
  case drSubDocument:
    if (First) {
      // The name is kept in a member because the sub-document's stream arrives only with the next
      // call.
      FSubDocumentName = FullDocData ? DecodeQXFString(Line, FContext.UTF8Strings) : u"";
      return true;
    }
    return FContext.DataRead != 1 || ReadSubDocument(Payload(Line));
  case drTextStyles:
  case drParaStyles:
  case drListStyles:
    return First || FContext.DataRead != 1 || ReadStyleRecord(Payload(Line));
  case drLayout:
    return First || FContext.DataRead != 1 || !FullLayout || !FTarget.Layout ||
           ReadLayout(Payload(Line));
  case drListCounters:
    // The raw line is passed, not its payload, because the marker list has a loader for each of
    // the two forms.
    return First || FContext.DataRead != 1 || !FullLayout || ReadListCounters(Line);
  default: // style templates are read only for documents that use them
    return true;
  }
}

bool TQXFReader::ReadStyleRecord(std::string_view Block) {
  const bool Text = FHeader.ExtraValue == drTextStyles;
  // List styles have no mode of their own and follow that of the paragraph styles.
  const TQXFReaderStyleMode Mode = Text ? FData.QXFTextStylesReadMode : FData.QXFParaStylesReadMode;
  if (Mode == qxf_sIgnore || Block.empty() || !FSheet)
    return true;
  if (FTarget.FullLoad && FContext.Options.Contains(qxfoCanChangeUnits))
    FSheet->ConvertToDifferentUnits(FContext.FileUnits);
  // Taken after the possible conversion above: if the sheet now has the file's unit, there is no
  // warning and the styles need no change of unit.
  const TQXStyleUnits SheetUnit = FSheet->Units;
  if (FContext.FileUnits != SheetUnit)
    FContext.Warnings.Include(qxfwConvUnits);
  const TQXStyleMergeMode Merge = Mode == qxf_sInsertMap ? qxs_merge_Map : qxs_merge_SmartMerge;
  // The styles read are decoded into a collection of their own, then replace the sheet's on a
  // full load (taken over, not copied) or are merged into it when inserting, which maps the
  // file's numbers.
  auto Apply = [&](auto& Fresh, auto& Target, std::optional<std::vector<int32_t>>& Mapping,
                   const std::vector<int32_t>* TextMapping) {
    Fresh.ConvertToDifferentUnits(FContext.FileUnits, SheetUnit);
    // A mapping made by an earlier record of this kind is kept and the new styles are dropped, so
    // numbers already translated through it stay valid.
    if (Mapping)
      return;
    if (FTarget.FullLoad) {
      Target.TakeFrom(Fresh);
      return;
    }
    Mapping.emplace();
    Target.MergeWith(Fresh, Merge, *Mapping, TextMapping);
  };
  auto ClearTemplateIds = [&](auto& Fresh) {
    // Without style templates, the template references of inserted styles mean nothing here.
    for (int i = 0; !FTarget.FullLoad && i < Fresh.Count(); ++i)
      Fresh[i].StyleTemplateId = -1;
  };
  switch (FHeader.ExtraValue) {
  case drTextStyles: {
    TFontInfos Fresh(FSheet);
    DecodeTextStyles(Block, Fresh, FContext.Warnings);
    ClearTemplateIds(Fresh);
    // Text styles hold a second template reference, to a paragraph style template, which has to be
    // reset as well.
    for (int i = 0; !FTarget.FullLoad && i < Fresh.Count(); ++i)
      Fresh[i].ParaStyleTemplateId = -1;
    Apply(Fresh, FSheet->TextStyles, FTextMapping, nullptr);
    break;
  }
  case drParaStyles: {
    TParaInfos Fresh(FSheet);
    DecodeParaStyles(Block, Fresh, FContext.Warnings);
    ClearTemplateIds(Fresh);
    // Paragraph styles are merged with the text style mapping when there is one, so the text style
    // record has to be read before this one.
    Apply(Fresh, FSheet->ParaStyles, FParaMapping, FTextMapping ? &*FTextMapping : nullptr);
    break;
  }
  default: {
    TQXListInfos Fresh(FSheet);
    DecodeListStyles(Block, Fresh, FContext.Warnings);
    // Done before the styles move to the sheet, while the levels are still in Fresh and can be
    // changed there.
    TakeListPictures(Fresh, FContext, *FSheet);
    Apply(Fresh, FSheet->ListStyles, FListMapping, nullptr);
    break;
  }
  }
  return true;
}

// The block is a page-info flag, a byte count, then 25 bytes of margins, widths and direction
// unless the flag is 1, then an optional 16 bytes on aborted paragraphs and the first marker. With
// flag 0 and size 41, 41 - 25 leaves 16, so both groups are read; with size 25 the second is
// skipped and its fields keep their values.
bool TQXFReader::ReadLayout(std::string_view Block) {
  TBlockReader r(Block);
  int32_t PageInfoOnly = 0, Size = 0;
  if (!r.Read32(PageInfoOnly) || (PageInfoOnly != 0 && PageInfoOnly != 1) || !r.Read32(Size) ||
      Size < 0)
    throw EQuireError("Invalid QXF format");
  TQXLayoutInfo& Layout = *FTarget.Layout;
  // The stored size may claim more than the block holds, so the smaller of the two counts.
  size_t Left = std::min<size_t>(static_cast<size_t>(Size), r.Remaining());
  if (PageInfoOnly == 0) {
    uint8_t BiDi = 0;
    // Six 32-bit fields and one byte make 25. Once all of them have been read, Left was at least
    // 25, so the unsigned subtraction below cannot wrap round.
    if (Size < 25 || !r.Read32(Layout.LeftMargin) || !r.Read32(Layout.RightMargin) ||
        !r.Read32(Layout.TopMargin) || !r.Read32(Layout.BottomMargin) ||
        !r.Read32(Layout.MinTextWidth) || !r.Read32(Layout.MaxTextWidth) || !r.Read8(BiDi))
      throw EQuireError("Invalid QXF format");
    Layout.BiDiMode = BiDi <= qxbdRightToLeft ? static_cast<TQXBiDiMode>(BiDi) : qxbdUnspecified;
    Left -= 25;
  }
  int32_t FirstAborted = 0, LastAborted = 0;
  if (Left >= 16 && r.Read32(FirstAborted) && r.Read32(LastAborted) &&
      r.Read32(Layout.FirstMarkerListNo) && r.Read32(Layout.FirstMarkerLevel)) {
    Layout.FirstParaAborted = FirstAborted != 0;
    Layout.LastParaAborted = LastAborted != 0;
    if (Layout.FirstMarkerListNo >= 0 && FListMapping)
      Layout.FirstMarkerListNo = MapListNo(Layout.FirstMarkerListNo);
  }
  // Set last, so a block that throws does not mark the layout as loaded, even if some margins were
  // already stored.
  Layout.Loaded = true;
  return true;
}

bool TQXFReader::ReadListCounters(std::string_view Line) {
  TQXMarkerList& Markers = *FData.GetMarkers(true);
  if (!(FContext.ReadType == 2 ? Markers.LoadBinary(Line) : Markers.LoadText(Line)))
    return false;
  TQXMarkerList& Prev = *Markers.PrevMarkerList();
  // The counters name lists by the file's numbers, which must become the sheet's before the
  // display strings are recalculated from them.
  for (int i = 0; i < Prev.Count(); ++i)
    Prev[i].ListNo = MapListNo(Prev[i].ListNo);
  // Markers read before take their parents' numbers from the earlier part now.
  Markers.RecalcDisplayStrings(FSheet);
  return true;
}

bool TQXFReader::ReadSubDocument(std::string_view Stream) {
  TCustomQXData* Sub = FTarget.FullLoad ? FData.GetSubDocument(FSubDocumentName) : nullptr;
  // Loading starts by clearing its target, so a name that leads back to this document must be
  // skipped or the content read so far would be lost.
  if (!Sub || Sub == &FData)
    return true;
  // Set before the load, so that the nested read follows the same options and style modes as this
  // one.
  Sub->QXFOptions = FData.QXFOptions;
  Sub->QXFTextStylesReadMode = FData.QXFTextStylesReadMode;
  Sub->QXFParaStylesReadMode = FData.QXFParaStylesReadMode;
  TColor Color = clNone;
  bool Ok = Sub->LoadQXFFromBytes(Stream, Color, nullptr, nullptr);
  // Warnings are joined before the result is returned, so they are reported even when the nested
  // read fails.
  FContext.Warnings = FContext.Warnings | Sub->QXFWarnings;
  return Ok;
}

void TQXFReader::ReadParameterLine(std::string_view Line) {
  // Splits at the first '=', so "Title=a=b" gives the name Title and the value "a=b".
  size_t Equals = Line.find('=');
  if (Equals == std::string_view::npos)
    return;
  std::string_view Name = Line.substr(0, Equals), Value = Line.substr(Equals + 1);
  TQXDocParameters& p = FData.DocParameters;
  int32_t Number = 0;
  double Real = 0;
  // Max is the last enumerator allowed; a number outside 0..Max, or text that is no number, leaves
  // the field unchanged.
  auto Enum = [&](auto& Field, int32_t Max) {
    if (ParseInt(Value, Number) && Number >= 0 && Number <= Max)
      Field = static_cast<std::remove_reference_t<decltype(Field)>>(Number);
  };
  struct TLength {
    std::string_view Name;
    double TQXDocParameters::*Field;
  };
  static constexpr TLength Lengths[] = {{"PageWidth", &TQXDocParameters::PageWidth},
                                        {"PageHeight", &TQXDocParameters::PageHeight},
                                        {"LeftMargin", &TQXDocParameters::LeftMargin},
                                        {"RightMargin", &TQXDocParameters::RightMargin},
                                        {"TopMargin", &TQXDocParameters::TopMargin},
                                        {"BottomMargin", &TQXDocParameters::BottomMargin},
                                        {"HeaderY", &TQXDocParameters::HeaderY},
                                        {"FooterY", &TQXDocParameters::FooterY}};
  for (const TLength& l : Lengths)
    if (Name == l.Name && ParseDouble(Value, Real))
      p.*l.Field = Real;
  struct TFlag {
    std::string_view Name;
    bool TQXDocParameters::*Field;
  };
  static constexpr TFlag Flags[] = {{"MirrorMargins", &TQXDocParameters::MirrorMargins},
                                    {"FacingPages", &TQXDocParameters::FacingPages},
                                    {"TitlePage", &TQXDocParameters::TitlePage}};
  // Only the exact text "0" means false; any other value, even an empty one, sets the flag.
  for (const TFlag& f : Flags)
    if (Name == f.Name)
      p.*f.Field = Value != "0";
  struct TText {
    std::string_view Name;
    std::u16string TQXDocParameters::*Field;
  };
  static constexpr TText Texts[] = {{"Author", &TQXDocParameters::Author},
                                    {"Title", &TQXDocParameters::Title},
                                    {"Comments", &TQXDocParameters::Comments}};
  for (const TText& t : Texts)
    if (Name == t.Name)
      p.*t.Field = DecodeQXFString(Value, FContext.UTF8Strings);
  if (Name == "Units")
    Enum(p.Units, qxuPoints);
  else if (Name == "Orientation")
    Enum(p.Orientation, qxpoLandscape);
  else if (Name == "ZoomMode")
    Enum(p.ZoomMode, qxzmCustom);
  else if (Name == "ZoomPercent" && ParseInt(Value, Number))
    p.ZoomPercent = Number;
}

bool TQXFReader::ReadBackgroundLine(std::string_view Line) {
  if (FContext.DataRead == 0) {
    FHeader.ClassName = std::string(Line);
    if (PictureService().IsKnownClass(Line))
      return true;
    FContext.Warnings.Include(qxfwUnknownPicFmt);
    // With the option set, the read goes on and the data line that follows is skipped; without it,
    // the read fails here.
    return FContext.Options.Contains(qxfoIgnoreUnknownPicFmt);
  }
  if (FContext.DataRead != 1 || !PictureService().IsKnownClass(FHeader.ClassName))
    return true;
  auto Picture = PictureService().Create(FHeader.ClassName, Payload(Line));
  if (!Picture->IsDecoded()) {
    // A damaged picture fails the read; one with no decoder here is kept as it is.
    if (PictureService().CanDecode(FHeader.ClassName))
      return false;
    FContext.Warnings.Include(qxfwInvalidPicture);
  } else if (!FContext.PictureBudget.Take(*Picture)) {
    // Past what the document's pictures may take decoded: no background picture.
    FContext.Warnings.Include(qxfwInvalidPicture);
    return true;
  }
  // The picture is decoded and counted even when inserting, so a damaged one fails that read too,
  // but only a full load hands it to the caller's background.
  if (FTarget.FullLoad && FContext.Options.Contains(qxfoLoadBack) && FTarget.Background)
    FTarget.Background->Picture = std::move(Picture);
  return true;
}

void TQXFReader::ReadCheckpointLine(std::string_view Line) {
  // A checkpoint already waiting wins, and the new line is dropped.
  if (FData.GetPendingCheckpoint())
    return;
  FData.AddNamedCheckpointExTag(DecodeQXFString(Line, FContext.UTF8Strings), FHeader.RaiseEvent,
                                FHeader.Tag);
  // The checkpoint just added is now the pending one, so the flag the call above does not take is
  // set through it.
  FData.GetPendingCheckpoint()->Persistent = FHeader.PersistentCheckpoint;
}

} // namespace quire
