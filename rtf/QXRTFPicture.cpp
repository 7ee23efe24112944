/*
 * Turns the bytes of an RTF picture into a graphic and works out its suggested size.
 * CreateRTFPictureGraphic chooses the route by picture type: PNG, JPEG and metafile data go to the
 * picture service unchanged, while bitmaps pass through DIBToBMPFile first. A DDB has no DIB
 * header, so DDBToDIB builds one before joining that route, as does a bitmap extracted from a
 * metafile. Sizing is separate and only changes the picture's suggested fields.
 */
#include "rtf/QXRTFPicture.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/QXPictureService.h"
#include "base/QXUnits.h"
#include "rtf/QXRTFBinary.h"
#include "rtf/QXRTFMetafileBitmap.h"

namespace quire {

namespace {

constexpr int32_t TwipsPerInch = 1440, HundredthsOfMmPerInch = 2540;
constexpr int32_t MetafileTextMapMode = 1; // MM_TEXT: one logical unit is one pixel
constexpr int64_t MaxBitmapSide = 20000;
constexpr size_t FileHeaderSize = 14, InfoHeaderSize = 40, CoreHeaderSize = 12;

bool IsMetafile(TQXRTFPictureType Type) {
  return Type == rtf_pict_EMF || Type == rtf_pict_WMF;
}

// The number of palette entries, their size and the colour masks a DIB header announces.
size_t ColorTableSize(std::string_view DIB) {
  const uint32_t HeaderSize = ReadLE(DIB, 0, 4).value_or(InfoHeaderSize);
  // The 12-byte header has its bit count at offset 10 and is followed by 3-byte palette entries: 8
  // bits give 256 * 3 = 768 bytes.
  if (HeaderSize == CoreHeaderSize) {
    const uint32_t BitCount = ReadLE(DIB, 10, 2).value_or(0);
    return BitCount <= 8 ? (size_t{1} << BitCount) * 3 : 0;
  }
  const uint32_t BitCount = ReadLE(DIB, 14, 2).value_or(0);
  const uint32_t Compression = ReadLE(DIB, 16, 4).value_or(0);
  const uint32_t Used = ReadLE(DIB, 32, 4).value_or(0);
  constexpr uint32_t BitFields = 3, AlphaBitFields = 6;
  // Separate masks follow only a 40-byte header; longer headers hold them inside, so counting them
  // again would put the bits too far on.
  const size_t Masks = HeaderSize != InfoHeaderSize    ? 0
                       : Compression == BitFields      ? 12
                       : Compression == AlphaBitFields ? 16
                                                       : 0;
  // A count of 0 means the full palette for depths up to 8 bits: 4 bits give 16 entries, 64 bytes.
  // Deeper bitmaps then have none.
  const size_t Entries = Used != 0 ? Used : BitCount <= 8 ? size_t{1} << BitCount : 0;
  return Entries * 4 + Masks;
}

// RGBQUAD entries (blue, green, red, 0) of the palette a DDB of BitsPixel bits is shown with:
// black and white, the 16 standard colours, then a grey ramp.
std::string DDBPalette(int32_t BitsPixel) {
  static constexpr std::array<uint32_t, 16> Standard = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  }; // 0xRRGGBB
  const size_t Entries = size_t{1} << BitsPixel;
  std::string Palette;
  for (size_t I = 0; I < Entries; ++I) {
    // Past the 16 standard colours the index is repeated in all three channels, so entry 200 is
    // 0xC8C8C8.
    const uint32_t Rgb = BitsPixel == 1        ? (I == 0 ? 0x000000 : 0xFFFFFF)
                         : I < Standard.size() ? Standard[I]
                                               : static_cast<uint32_t>(I * 0x010101);
    AppendLE(Palette, (Rgb & 0xFF) << 16 | (Rgb & 0xFF00) | (Rgb >> 16 & 0xFF), 4);
  }
  return Palette;
}

bool IsDDBDepth(int32_t BitsPixel) {
  return BitsPixel == 1 || BitsPixel == 4 || BitsPixel == 8 || BitsPixel == 16 || BitsPixel == 24 ||
         BitsPixel == 32;
}

// A device-dependent bitmap (rows of FWBMWidthBytes, top row first) as a DIB; nullopt when its
// geometry is not that of a one-plane bitmap or the data holds fewer rows than it declares.
std::optional<std::string> DDBToDIB(const TQXRTFPicture& Picture) {
  const int64_t Width = Picture.FPicW, Height = Picture.FPicH, Bits = Picture.FWBMBitsPixel;
  if (Picture.FWBMPlanes != 1 || !IsDDBDepth(Picture.FWBMBitsPixel) || Width <= 0 || Height <= 0 ||
      Width > MaxBitmapSide || Height > MaxBitmapSide)
    return std::nullopt;
  // A row is measured three ways: its used bytes, its source stride (even, unless the picture
  // gives one) and its DIB stride (a multiple of 4). Ten pixels of 24 bits use 30 bytes, a stride
  // of 30 and an output stride of 32.
  const int64_t RowBytes = (Width * Bits + 7) / 8;
  const int64_t Stride =
      Picture.FWBMWidthBytes > 0 ? Picture.FWBMWidthBytes : (Width * Bits + 15) / 16 * 2;
  // The copy loop relies on this check: each row it reads lies inside FData. The 64-bit product
  // cannot overflow, as Height is at most MaxBitmapSide.
  if (Stride < RowBytes || Stride * Height > static_cast<int64_t>(Picture.FData.size()))
    return std::nullopt;
  const int64_t OutStride = (RowBytes + 3) / 4 * 4;
  std::string DIB;
  AppendLE(DIB, InfoHeaderSize, 4);
  AppendLE(DIB, static_cast<uint32_t>(Width), 4);
  AppendLE(DIB, static_cast<uint32_t>(-Height), 4); // negative: top row first
  AppendLE(DIB, 1, 2);
  AppendLE(DIB, static_cast<uint32_t>(Bits), 2);
  AppendLE(DIB, 0, 4); // uncompressed
  AppendLE(DIB, static_cast<uint32_t>(OutStride * Height), 4);
  AppendLE(DIB, 0, 16); // resolution and palette counts
  if (Bits <= 8)
    DIB += DDBPalette(Picture.FWBMBitsPixel);
  // Source padding is left behind and zero bytes fill up to OutStride; the negative height above
  // lets rows keep their order.
  for (int64_t Row = 0; Row < Height; ++Row) {
    DIB.append(Picture.FData, static_cast<size_t>(Row * Stride), static_cast<size_t>(RowBytes));
    DIB.append(static_cast<size_t>(OutStride - RowBytes), '\0');
  }
  return DIB;
}

std::unique_ptr<TQXGraphic> CreateBitmap(std::string_view DIB) {
  return PictureService().Create("TBitmap", DIBToBMPFile(DIB));
}

std::unique_ptr<TQXGraphic> CreateMetafile(const TQXRTFPicture& Picture, bool ExtractBitmaps) {
  // When the metafile is more than one wrapped bitmap, extraction gives nothing and the metafile
  // itself is used.
  if (ExtractBitmaps)
    if (const auto DIB = ExtractMetafileDIB(Picture.FData, Picture.FType == rtf_pict_EMF))
      return CreateBitmap(*DIB);
  return PictureService().Create("TMetafile", Picture.FData);
}

} // namespace

bool IsLoadedRTFPictureType(TQXRTFPictureType Type) {
  return Type != rtf_pict_MacPict && Type != rtf_pict_PmMetafile;
}

void SetRTFPictureSuggestedSize(TQXRTFPicture& Picture, int PixelsPerInch) {
  if (IsMetafile(Picture.FType)) {
    const bool InPixels =
        Picture.FType == rtf_pict_WMF && Picture.FMetafileMapMode == MetafileTextMapMode;
    // Without a usable PixelsPerInch the style resolution stands in, which also keeps the divisor
    // above zero. At 96 per inch, 96 pixels become 1440 twips; otherwise 2540 hundredths of a
    // millimetre do.
    const int32_t PerInch =
        InPixels ? (PixelsPerInch > 0 ? PixelsPerInch : StylePPI()) : HundredthsOfMmPerInch;
    Picture.SuggestedWidthTw = MulDiv(Picture.FPicW, TwipsPerInch, PerInch);
    Picture.SuggestedHeightTw = MulDiv(Picture.FPicH, TwipsPerInch, PerInch);
  }
  // One goal alone is ignored, so width and height always come from the same source. A picture
  // that is no metafile and lacks a goal keeps the suggested size it had.
  if (Picture.FPicWGoalTw != 0 && Picture.FPicHGoalTw != 0) {
    Picture.SuggestedWidthTw = Picture.FPicWGoalTw;
    Picture.SuggestedHeightTw = Picture.FPicHGoalTw;
  }
}

std::unique_ptr<TQXGraphic> CreateRTFPictureGraphic(const TQXRTFPicture& Picture,
                                                    bool ExtractBitmaps) {
  switch (Picture.FType) {
  case rtf_pict_EMF:
  case rtf_pict_WMF:
    return CreateMetafile(Picture, ExtractBitmaps);
  case rtf_pict_PNG:
    return PictureService().Create("TPngImage", Picture.FData);
  case rtf_pict_JPEG:
    return PictureService().Create("TJPEGImage", Picture.FData);
  case rtf_pict_DIB:
    return CreateBitmap(Picture.FData);
  case rtf_pict_DDB: {
    const auto DIB = DDBToDIB(Picture);
    return DIB ? CreateBitmap(*DIB) : nullptr;
  }
  case rtf_pict_MacPict:
  case rtf_pict_PmMetafile:
    break;
  }
  return nullptr;
}

std::string DIBToBMPFile(std::string_view DIB) {
  const uint64_t HeaderSize = ReadLE(DIB, 0, 4).value_or(InfoHeaderSize);
  // The bits start after both headers, masks and palette: for a 40-byte header with 8 bits and no
  // palette count, 14 + 40 + 1024 = 1078. The sum is 64-bit so that a huge header size cannot
  // wrap, and it is capped at the file's end when the header announces more than the data holds.
  const uint64_t BitsOffset = std::min<uint64_t>(FileHeaderSize + HeaderSize + ColorTableSize(DIB),
                                                 FileHeaderSize + DIB.size());
  std::string File = "BM";
  AppendLE(File, static_cast<uint32_t>(FileHeaderSize + DIB.size()), 4);
  AppendLE(File, 0, 4); // reserved
  AppendLE(File, static_cast<uint32_t>(BitsOffset), 4);
  File.append(DIB);
  return File;
}

} // namespace quire
