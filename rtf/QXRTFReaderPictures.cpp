/*
 * Builds pictures and embedded objects from their RTF groups and offers them to the event
 * handlers. StartPicture opens a picture, keywords set its sizes and type, its data comes as
 * hexadecimal digits or raw bytes, and EndPicture makes the graphic and hands it to OfferPicture.
 * PicHexStrt and PicHexVal carry a half-read byte from one call to the next, because its two
 * digits may lie in different runs. Waiting text is flushed before a report, and accepted content
 * makes the text after it continue the paragraph.
 */
#include <array>

#include "base/QXHex.h"
#include "rtf/QXRTFReader.h"

namespace quire {

namespace {

// The value of a hexadecimal digit, -1 for whitespace (skipped) and -2 for anything else.
constexpr std::array<int8_t, 256> HexDigits = [] {
  std::array<int8_t, 256> Digits{};
  for (int c = 0; c < 256; ++c) {
    const int Digit = HexDigitValue(static_cast<char32_t>(c));
    Digits[c] = static_cast<int8_t>(Digit >= 0 ? Digit : -2);
  }
  // Must follow the loop, which has just marked these four characters as invalid with -2.
  for (unsigned char c : {' ', '\t', '\r', '\n'})
    Digits[c] = -1;
  return Digits;
}();

} // namespace

void TQXRTFReader::StartPicture() {
  TQXRTFReaderState& State = *FRTFState;
  // Text in front of the picture has to reach the handlers before the picture does.
  FlushText();
  FPicture = std::make_unique<TQXRTFPicture>();
  // Reads the old destination, so it must stay ahead of the change of rds below.
  FPicture->FShpPict = State.rds == rdsShpPict;
  FPictureDepth = GroupDepth();
  // The data starts with a high digit, even if earlier data stopped after an odd number of digits.
  PicHexStrt = true;
  State.rds = rdsPict;
}

void TQXRTFReader::ApplyPictureProperty(int Code, int32_t Value) {
  if (!FPicture)
    return;
  TQXRTFPicture& Picture = *FPicture;
  switch (Code) {
  case rtf_ip_PicWidth:
    Picture.FPicW = Value;
    break;
  case rtf_ip_PicHeight:
    Picture.FPicH = Value;
    break;
  case rtf_ip_PicGoalWidth:
    Picture.FPicWGoalTw = Value;
    break;
  case rtf_ip_PicGoalHeight:
    Picture.FPicHGoalTw = Value;
    break;
  case rtf_ip_PicScaleX:
    Picture.FPicScaleX = Value;
    break;
  case rtf_ip_PicScaleY:
    Picture.FPicScaleY = Value;
    break;
  case rtf_ip_BitmapBitsPixel:
    Picture.FWBMBitsPixel = Value;
    break;
  case rtf_ip_BitmapPlanes:
    Picture.FWBMPlanes = Value;
    break;
  case rtf_ip_BitmapWidthBytes:
    Picture.FWBMWidthBytes = Value;
    break;
  case rtf_ip_PictureType:
    Picture.FType = static_cast<TQXRTFPictureType>(Value);
    break;
  case rtf_ip_WMFMapMode:
    // The mapping mode implies the picture type, so this one keyword sets both.
    Picture.FType = rtf_pict_WMF;
    Picture.FMetafileMapMode = Value;
    break;
  case rtf_ip_MetafileWithBitmap:
    Picture.FMetafileWithBitmap = Value != 0;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplyObjectProperty(int Code, int32_t Value) {
  if (!FObject)
    return;
  switch (Code) {
  case rtf_ip_ObjectType:
    FObject->FType = static_cast<TQXRTFObjectType>(Value);
    break;
  case rtf_ip_ObjectWidth:
    FObject->FWidthTw = Value;
    break;
  case rtf_ip_ObjectHeight:
    FObject->FHeightTw = Value;
    break;
  default:
    break;
  }
}

// Decodes digit pairs into bytes: '4' is kept as the high digit, then '1' appends 4 * 16 + 1 = 65.
// Bytes decoded before an error stay in Data, and a single digit at the end waits in PicHexVal for
// the next call.
TQXRTFErrorCode TQXRTFReader::AppendHexData(std::string_view Bytes, std::string& Data,
                                            bool Strict) {
  for (char c : Bytes) {
    const int Digit = HexDigits[static_cast<unsigned char>(c)];
    if (Digit < 0) {
      // Whitespace is skipped in both modes. Other characters end object data with an error but
      // are passed over in pictures, for which HandleChars turns Strict off.
      if (Digit == -2 && Strict)
        return rtf_ec_InvalidPicture;
      continue;
    }
    if (PicHexStrt) {
      PicHexVal = Digit;
    } else {
      Data.push_back(static_cast<char>(PicHexVal * 16 + Digit));
    }
    PicHexStrt = !PicHexStrt;
  }
  return rtf_ec_OK;
}

// Raw bytes go in as they are and leave the digit state alone; in other destinations they are
// dropped.
void TQXRTFReader::AppendBinaryData(std::string_view Bytes) {
  if (FRTFState->rds == rdsPict && FPicture)
    FPicture->FData.append(Bytes);
  else if (FRTFState->rds == rdsObjData && FObject)
    FObject->FData.append(Bytes);
}

void TQXRTFReader::EndPicture() {
  // Moving the picture out leaves FPicture null and frees the picture on every return, so later
  // keywords and data cannot reach it.
  const std::unique_ptr<TQXRTFPicture> Picture = std::move(FPicture);
  if (!Picture || !IsLoadedRTFPictureType(Picture->FType))
    return;
  SetRTFPictureSuggestedSize(*Picture, PixelsPerInch);
  std::unique_ptr<TQXGraphic> Graphic = CreateRTFPictureGraphic(*Picture, ExtractMetafileBitmaps);
  const bool Inserted = OfferPicture(Picture.get(), Graphic, std::u16string());
  // A refusal is recorded too, so the flag reflects the answer for the latest such picture that
  // was offered.
  if (Picture->FShpPict)
    ShpPictInserted = Inserted;
}

void TQXRTFReader::EndObjectData() {
  if (!FObject)
    return;
  FlushText();
  BeforeReport();
  bool Inserted = false;
  Fire(OnNewObject, *FObject, Position, Inserted);
  ObjectInserted = Inserted;
  if (Inserted)
    Position = rtf_ts_ContinuePara;
}

// Graphic is passed by reference, so whatever is left in it after the handler has run still
// belongs to the caller.
bool TQXRTFReader::OfferPicture(TQXRTFPicture* Picture, std::unique_ptr<TQXGraphic>& Graphic,
                                const std::u16string& FileName) {
  FlushText();
  BeforeReport();
  // Stays false unless a handler accepts, and a refused picture leaves Position unchanged for what
  // comes next.
  bool Inserted = false;
  Fire(OnNewPicture, Picture, Graphic, Position, FileName, Inserted);
  if (!Inserted)
    return false;
  Position = rtf_ts_ContinuePara;
  if (FRTFState->FField)
    FRTFState->FField->FFieldPictureIncluded = true;
  return true;
}

} // namespace quire
