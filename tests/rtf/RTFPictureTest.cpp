/*
 * Checks how picture data taken from RTF becomes a graphic. Small builders write headers and
 * records in little-endian order and nest: a bitmap header goes into a metafile record, and
 * records go into a whole EMF or WMF. The tests hand the result straight to DIBToBMPFile or
 * ExtractMetafileDIB, or put it into a TQXRTFPicture and let CreateRTFPictureGraphic choose the
 * way. Sizes and offsets in the builders depend on each other, so a changed field length has to be
 * carried through to the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtf/QXRTFBinary.h"
#include "rtf/QXRTFMetafileBitmap.h"
#include "rtf/QXRTFPicture.h"

using namespace quire;

namespace {

// A BITMAPINFOHEADER of Width x Height pixels of BitCount bits, with Colors palette entries.
std::string InfoHeader(int32_t Width, int32_t Height, int BitCount, uint32_t Colors = 0,
                       uint32_t Compression = 0) {
  std::string Header;
  // The first field is the header's own size: 4 + 4 + 4 + 2 + 2 + 4 + 12 + 4 + 4 = 40 bytes.
  AppendLE(Header, 40, 4);
  AppendLE(Header, static_cast<uint32_t>(Width), 4);
  AppendLE(Header, static_cast<uint32_t>(Height), 4);
  AppendLE(Header, 1, 2);
  AppendLE(Header, static_cast<uint32_t>(BitCount), 2);
  AppendLE(Header, Compression, 4);
  AppendLE(Header, 0, 12);
  AppendLE(Header, Colors, 4);
  AppendLE(Header, 0, 4);
  return Header;
}

uint32_t BitsOffset(const std::string& BMP) {
  // The offset of the pixel data is the four-byte field at byte 10 of a BMP file. value() throws
  // if there is nothing to read, which fails the test.
  return ReadLE(BMP, 10, 4).value();
}

TEST(RTFPictureTest, ABitmapFileHeaderPointsAtTheBits) {
  struct TCase {
    std::string DIB;
    uint32_t Offset;
  };
  // The offset is 14 bytes of file header, 40 of info header and the colour data. One bit per
  // pixel without a colour count means two palette entries of 4 bytes, so 54 + 8; a count of 3
  // gives 54 + 12. Compression 3 puts three 4-byte colour masks behind the header, also 12 bytes.
  const TCase Cases[] = {
      {InfoHeader(2, 2, 24) + std::string(16, '\0'), 54},
      {InfoHeader(8, 1, 1) + std::string(8 + 4, '\0'), 54 + 8},
      {InfoHeader(4, 1, 8, 3) + std::string(12 + 4, '\0'), 54 + 12},
      {InfoHeader(4, 1, 16, 0, 3) + std::string(12 + 8, '\0'), 54 + 12},
      // A palette larger than the data cannot point past its end.
      {InfoHeader(4, 1, 8, 1000000), 14 + 40},
  };
  for (const TCase& Case : Cases) {
    const std::string BMP = DIBToBMPFile(Case.DIB);
    EXPECT_EQ(BMP.substr(0, 2), "BM");
    // The field at byte 2 is the size of the whole file, including the 14 bytes put in front of
    // the DIB.
    EXPECT_EQ(ReadLE(BMP, 2, 4), 14 + Case.DIB.size());
    EXPECT_EQ(BitsOffset(BMP), Case.Offset);
    EXPECT_EQ(BMP.substr(14), Case.DIB);
  }
}

TEST(RTFPictureTest, SuggestedSizesFollowTheMetafileUnits) {
  struct TCase {
    TQXRTFPictureType Type;
    int32_t MapMode, PicW, PicH, GoalW, GoalH, WidthTw, HeightTw;
  };
  // EMF sizes and WMF sizes in map mode 8 are hundredths of a millimetre, 2540 to the inch: 254 *
  // 1440 / 2540 = 144 twips. Map mode 1 counts pixels. Goal sizes win, but a width of 300 without
  // a height is ignored. A PNG without goals gets no suggestion. In the last row the product
  // exceeds 32 bits, and 1133858267.7 is rounded to 1133858268.
  const TCase Cases[] = {
      {rtf_pict_EMF, 0, 2540, 1270, 0, 0, 1440, 720},
      {rtf_pict_WMF, 8, 254, 2540, 0, 0, 144, 1440},
      {rtf_pict_WMF, 1, 96, 48, 0, 0, 1440, 720},
      {rtf_pict_WMF, 1, 96, 48, 300, 0, 1440, 720},
      {rtf_pict_EMF, 0, 2540, 2540, 300, 200, 300, 200},
      {rtf_pict_PNG, 0, 10, 10, 0, 0, 0, 0},
      {rtf_pict_PNG, 0, 10, 10, 600, 450, 600, 450},
      {rtf_pict_EMF, 0, 2000000000, -2000000000, 0, 0, 1133858268, -1133858268},
  };
  for (const TCase& Case : Cases) {
    TQXRTFPicture Picture;
    Picture.FType = Case.Type;
    Picture.FMetafileMapMode = Case.MapMode;
    Picture.FPicW = Case.PicW;
    Picture.FPicH = Case.PicH;
    Picture.FPicWGoalTw = Case.GoalW;
    Picture.FPicHGoalTw = Case.GoalH;
    // The 96 is the number of pixels per inch, which turns the 96 x 48 pixels of map mode 1 into
    // 1440 x 720 twips.
    SetRTFPictureSuggestedSize(Picture, 96);
    EXPECT_EQ(Picture.SuggestedWidthTw, Case.WidthTw) << Case.PicW;
    EXPECT_EQ(Picture.SuggestedHeightTw, Case.HeightTw) << Case.PicH;
  }
}

TEST(RTFPictureTest, DeviceDependentBitmapsBecomeTopDownBitmaps) {
  TQXRTFPicture Picture;
  Picture.FType = rtf_pict_DDB;
  Picture.FPicW = 8;
  Picture.FPicH = 2;
  Picture.FWBMWidthBytes = 2;
  // Two rows of two bytes. Eight pixels of one bit fill only the first byte of a row, so 0xAA and
  // 0x55 are padding and must not show up in the result.
  Picture.FData = std::string("\xF0\xAA\x0F\x55", 4);
  const auto Graphic = CreateRTFPictureGraphic(Picture, true);
  ASSERT_TRUE(Graphic);
  EXPECT_EQ(Graphic->ClassName(), "TBitmap");
  EXPECT_TRUE(Graphic->IsDecoded());
  const std::string BMP = Graphic->Data();
  // The height stands at byte 22, 8 bytes into the info header. Its negative sign marks the rows
  // as running from top to bottom, so they can keep the order of the source.
  EXPECT_EQ(static_cast<int32_t>(ReadLE(BMP, 22, 4).value()), -2);
  EXPECT_EQ(BitsOffset(BMP), 14u + 40 + 8);
  // Rows of one byte each, padded to four.
  EXPECT_EQ(BMP.substr(BitsOffset(BMP)), std::string("\xF0\0\0\0\x0F\0\0\0", 8));
  // Three rows of 2 bytes need 6 but only 4 are there; a width of 0 has no pixels; 30000 pixels
  // are refused although their 3750 bytes would fit the row; 64 pixels need 8 bytes while the row
  // has 2.
  for (const auto& [Width, Height, Bytes, Data] :
       {std::tuple{8, 3, 2, 4}, std::tuple{0, 2, 2, 4}, std::tuple{30000, 1, 4000, 4000},
        std::tuple{64, 1, 2, 4}}) {
    Picture.FPicW = Width;
    Picture.FPicH = Height;
    Picture.FWBMWidthBytes = Bytes;
    Picture.FData.assign(static_cast<size_t>(Data), '\0');
    EXPECT_FALSE(CreateRTFPictureGraphic(Picture, true)) << Width << 'x' << Height;
  }
}

// An EMF of a header record, Records and an end record.
std::string Emf(const std::string& Records) {
  // The header record has type 1 and 88 bytes, with the signature at offset 8 + 32 = 40 and zeros
  // up to its end. The end record has type 14 and takes 8 + 12 = 20 bytes.
  std::string Header;
  AppendLE(Header, 1, 4);
  AppendLE(Header, 88, 4);
  Header.append(32, '\0');
  Header.append(" EMF");
  Header.append(88 - Header.size(), '\0');
  std::string End;
  AppendLE(End, 14, 4);
  AppendLE(End, 20, 4);
  End.append(12, '\0');
  return Header + Records + End;
}

std::string EmfRecord(uint32_t Type, std::string Body) {
  std::string Record;
  AppendLE(Record, Type, 4);
  // The size field counts the whole record, including the 8 bytes of type and size. Nothing is
  // padded here, so Body should be a multiple of four bytes long.
  AppendLE(Record, static_cast<uint32_t>(8 + Body.size()), 4);
  return Record + Body;
}

// EMR_STRETCHDIBITS with the packed DIB at the end of the record.
std::string StretchDIBits(const std::string& Info, const std::string& Bits) {
  std::string Body(40, '\0'); // bounds, destination and source
  // Offsets count from the start of the record: 8 bytes of type and size and 72 of fixed fields
  // (40 + 16 + 16). A 40-byte info header thus begins at 80 and its bits at 120.
  const uint32_t InfoAt = 8 + 72;
  AppendLE(Body, InfoAt, 4);
  AppendLE(Body, static_cast<uint32_t>(Info.size()), 4);
  AppendLE(Body, InfoAt + static_cast<uint32_t>(Info.size()), 4);
  AppendLE(Body, static_cast<uint32_t>(Bits.size()), 4);
  Body.append(16, '\0'); // usage, operation, destination size
  return EmfRecord(81, Body + Info + Bits);
}

TEST(RTFPictureTest, MetafilesThatOnlyWrapABitmapGiveTheBitmap) {
  const std::string Info = InfoHeader(1, 1, 24), Bits("\1\2\3\0", 4);
  const std::string SetMapMode = EmfRecord(17, std::string("\1\0\0\0", 4));
  const std::string Rectangle = EmfRecord(43, std::string(16, '\0'));
  // Setting the map mode draws nothing, so the bitmap is still the whole picture. The cases below
  // fail because a rectangle or a second bitmap is drawn as well, or because there is no bitmap.
  EXPECT_EQ(ExtractMetafileDIB(Emf(SetMapMode + StretchDIBits(Info, Bits)), true), Info + Bits);
  EXPECT_FALSE(ExtractMetafileDIB(Emf(StretchDIBits(Info, Bits) + Rectangle), true));
  EXPECT_FALSE(
      ExtractMetafileDIB(Emf(StretchDIBits(Info, Bits) + StretchDIBits(Info, Bits)), true));
  EXPECT_FALSE(ExtractMetafileDIB(Emf(SetMapMode), true));
  // Each offset and size in this record is 0xFFFFFFFF. They point far outside the data, and adding
  // two of them in 32 bits would wrap around, so the bounds check has to cope with both.
  EXPECT_FALSE(ExtractMetafileDIB(Emf(EmfRecord(81, std::string(72, '\xFF'))), true));
  EXPECT_FALSE(ExtractMetafileDIB("garbage", true));

  TQXRTFPicture Picture;
  Picture.FType = rtf_pict_EMF;
  Picture.FData = Emf(StretchDIBits(Info, Bits));
  EXPECT_EQ(CreateRTFPictureGraphic(Picture, true)->ClassName(), "TBitmap");
  // With false the metafile is kept even though it only wraps a bitmap, and its bytes pass through
  // unchanged.
  const auto Kept = CreateRTFPictureGraphic(Picture, false);
  EXPECT_EQ(Kept->ClassName(), "TMetafile");
  EXPECT_EQ(Kept->Data(), Picture.FData);
}

// A WMF header and Records (sizes in 16-bit words), then the end record.
std::string Wmf(const std::string& Records) {
  std::string File;
  // The header is 2 + 2 + 2 + 12 = 18 bytes, the 9 words its second field states. The end record
  // is three words long and has function 0.
  AppendLE(File, 1, 2);
  AppendLE(File, 9, 2);
  AppendLE(File, 0x300, 2);
  File.append(12, '\0');
  File += Records;
  AppendLE(File, 3, 4);
  AppendLE(File, 0, 2);
  return File;
}

std::string WmfRecord(uint16_t Function, const std::string& Params) {
  std::string Record;
  // The size counts words and includes the three words of size and function, so 2 bytes of
  // parameters give 4. Params needs an even length, because the division drops an odd byte.
  AppendLE(Record, static_cast<uint32_t>(3 + Params.size() / 2), 4);
  AppendLE(Record, Function, 2);
  return Record + Params;
}

TEST(RTFPictureTest, WindowsMetafilesThatOnlyWrapABitmapGiveTheBitmap) {
  const std::string DIB = InfoHeader(1, 1, 24) + std::string("\1\2\3\0", 4);
  // The 22 bytes before the DIB are the raster operation (4), the colour usage (2) and eight
  // 16-bit coordinates (16).
  const std::string StretchDIB = WmfRecord(0x0F43, std::string(22, '\0') + DIB);
  const std::string SetMapMode = WmfRecord(0x0103, std::string("\x08\0", 2));
  EXPECT_EQ(ExtractMetafileDIB(Wmf(SetMapMode + StretchDIB), false), DIB);
  // A placeable header puts 22 bytes, the key and 18 more, in front of the ordinary one, and the
  // extractor has to step over them.
  const std::string Placeable = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0');
  EXPECT_EQ(ExtractMetafileDIB(Placeable + Wmf(StretchDIB), false), DIB);
  EXPECT_FALSE(
      ExtractMetafileDIB(Wmf(StretchDIB + WmfRecord(0x041B, std::string(8, '\0'))), false));
  // The record ends right after its fixed parameters, so there is no DIB to take.
  EXPECT_FALSE(ExtractMetafileDIB(Wmf(WmfRecord(0x0F43, std::string(22, '\0'))), false));
}

TEST(RTFPictureTest, PicturesOfEveryKindReachThePictureService) {
  struct TCase {
    TQXRTFPictureType Type;
    std::string Data;
    const char* ClassName;
  };
  // The PNG and JPEG rows hold just the first bytes of such a file, so making the graphic must not
  // depend on a complete picture.
  const TCase Cases[] = {
      {rtf_pict_PNG, "\x89PNG", "TPngImage"},
      {rtf_pict_JPEG, "\xFF\xD8\xFF", "TJPEGImage"},
      {rtf_pict_DIB, InfoHeader(1, 1, 24) + std::string(4, '\0'), "TBitmap"},
      {rtf_pict_WMF, "\1\0\x09\0", "TMetafile"},
      {rtf_pict_EMF, "\1\0\0\0", "TMetafile"},
  };
  for (const TCase& Case : Cases) {
    TQXRTFPicture Picture;
    Picture.FType = Case.Type;
    Picture.FData = Case.Data;
    const auto Graphic = CreateRTFPictureGraphic(Picture, true);
    ASSERT_TRUE(Graphic) << Case.ClassName;
    EXPECT_EQ(Graphic->ClassName(), Case.ClassName);
  }
  // A type that is reported as not loaded must give no graphic either, so that both functions
  // agree.
  for (TQXRTFPictureType Type : {rtf_pict_MacPict, rtf_pict_PmMetafile}) {
    EXPECT_FALSE(IsLoadedRTFPictureType(Type));
    TQXRTFPicture Picture;
    Picture.FType = Type;
    EXPECT_FALSE(CreateRTFPictureGraphic(Picture, true));
  }
}

} // namespace
