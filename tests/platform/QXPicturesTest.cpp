/*
 * Builds small picture headers byte by byte and checks what the headless picture service makes of
 * them: whether they count as decoded, which size is read, and that class name and bytes come back
 * unchanged. One table of cases feeds two tests, which hand the service each file whole and then
 * cut at each possible length. The other tests cover class names, copies, equality and the
 * placeholder picture. Pixel data is absent or zero, so the expected sizes can come from the
 * headers alone.
 */
#include "platform/QXHeadlessPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using quire::TQXHeadlessPictureService;

// The low Count bytes of Value, least significant first: 300 in two bytes is 2C 01. Count must not
// exceed 4, as a larger shift of a 32-bit value is undefined.
std::string LittleEndian(std::uint32_t Value, int Count) {
  std::string Bytes;
  for (int I = 0; I < Count; ++I)
    Bytes += static_cast<char>(Value >> (8 * I) & 0xFF);
  return Bytes;
}

std::string BigEndian(std::uint32_t Value, int Count) {
  std::string Bytes;
  for (int I = Count - 1; I >= 0; --I)
    Bytes += static_cast<char>(Value >> (8 * I) & 0xFF);
  return Bytes;
}

// A BMP file header and the start of an info header of HeaderSize bytes.
std::string Bmp(std::int32_t Width, std::int32_t Height, std::uint32_t HeaderSize = 40) {
  // Height lies at offsets 22 to 25, so a file cut to 25 bytes lacks its last byte. The signed
  // sizes pass through unsigned to keep their bits: -2 is stored as FE FF FF FF. HeaderSize must
  // be at least 12, or the unsigned subtraction wraps to a huge length.
  return "BM"s + std::string(12, '\0') + LittleEndian(HeaderSize, 4) +
         LittleEndian(static_cast<std::uint32_t>(Width), 4) +
         LittleEndian(static_cast<std::uint32_t>(Height), 4) + std::string(HeaderSize - 12, '\0');
}

std::string Png(std::uint32_t Width, std::uint32_t Height, const std::string& Chunk = "IHDR") {
  // The s suffix keeps the zero bytes, at the first of which a plain literal would end. Height
  // lies at offsets 20 to 23, so 23 bytes cut it short. The checksum is zero, yet plain Png files
  // are expected to decode, so a reader that verifies it would fail.
  return "\x89PNG\r\n\x1a\n"s + BigEndian(13, 4) + Chunk + BigEndian(Width, 4) +
         BigEndian(Height, 4) + "\x08\x02\0\0\0"s + BigEndian(0, 4);
}

// A JPEG marker segment: the marker, then the big-endian length counting itself.
std::string Segment(unsigned char Marker, const std::string& Body) {
  // A Frame body of 9 bytes gets the length 11, written 00 0B.
  return "\xFF"s + static_cast<char>(Marker) +
         BigEndian(static_cast<std::uint32_t>(Body.size() + 2), 2) + Body;
}

// The sample precision, then height before width, the reverse of the parameters, and one
// component. Sizes above 65535 would lose their upper bytes.
std::string Frame(std::uint32_t Width, std::uint32_t Height) {
  return "\x08"s + BigEndian(Height, 2) + BigEndian(Width, 2) + "\x01\x01\x11\x00"s;
}

const std::string Soi = "\xFF\xD8"s;
// 18 bytes in total, so in Jpeg the frame segment starts at offset 20 and its width at 27; a file
// cut to 28 bytes holds half the width.
const std::string App0 = Segment(0xE0, "JFIF\0\1\1\0\0\1\0\1\0\0"s);

std::string Jpeg(std::uint32_t Width, std::uint32_t Height, unsigned char FrameMarker = 0xC0) {
  return Soi + App0 + Segment(FrameMarker, Frame(Width, Height)) + "\xFF\xD9"s;
}

// A six-byte header and one 16-byte entry, whatever Count says. Each side has a single byte, in
// which 0 stands for 256, so Ico(0, 0) is expected as 256 x 256. Type 1 is an icon and 2 a cursor.
std::string Ico(unsigned char Width, unsigned char Height, std::uint16_t Count = 1,
                std::uint16_t Type = 1) {
  return "\0\0"s + LittleEndian(Type, 2) + LittleEndian(Count, 2) + static_cast<char>(Width) +
         static_cast<char>(Height) + std::string(14, '\0');
}

// Width is at offset 6 and height at 8, so nine bytes hold half of the height.
std::string Gif(const std::string& Version, std::uint16_t Width, std::uint16_t Height) {
  return "GIF"s + Version + LittleEndian(Width, 2) + LittleEndian(Height, 2) + "\x80\0\0"s;
}

// One file and what the service must report for it when created as ClassName; a refused file has
// the size 0 x 0.
struct TCase {
  const char* Name;
  const char* ClassName;
  std::string Bytes;
  bool Decoded;
  int Width;
  int Height;
};

const std::vector<TCase>& Cases() {
  // The size cases bracket two limits, a width of 20000 and 100 million pixels in total: 20000 x
  // 5000 is exactly the total and passes, 10001 x 10000 is 100,010,000 and fails. A height of -2
  // reads as 2, but the lowest 32-bit height is refused, as its positive counterpart does not fit
  // the type.
  static const std::vector<TCase> All = {
      {"BMP bottom-up", "TBitmap", Bmp(3, 2), true, 3, 2},
      {"BMP top-down", "TBitmap", Bmp(3, -2), true, 3, 2},
      {"BMP with a version 5 header", "TBitmap", Bmp(5, 4, 124), true, 5, 4},
      {"BMP with a core header", "TBitmap", Bmp(3, 2, 12), false, 0, 0},
      {"BMP cut inside the height", "TBitmap", Bmp(3, 2).substr(0, 25), false, 0, 0},
      {"BMP of zero width", "TBitmap", Bmp(0, 2), false, 0, 0},
      {"BMP of negative width", "TBitmap", Bmp(-3, 2), false, 0, 0},
      {"BMP of the most negative height", "TBitmap", Bmp(3, INT32_MIN), false, 0, 0},
      {"BMP of 60000 x 60000", "TBitmap", Bmp(60000, 60000), false, 0, 0},
      {"BMP of exactly 100 megapixels", "TBitmap", Bmp(20000, 5000), true, 20000, 5000},
      {"BMP over 100 megapixels", "TBitmap", Bmp(10001, 10000), false, 0, 0},
      {"BMP wider than 20000", "TBitmap", Bmp(20001, 1), false, 0, 0},
      {"PNG", "TPngImage", Png(5, 7), true, 5, 7},
      {"PNG cut inside the height", "TPngImage", Png(5, 7).substr(0, 23), false, 0, 0},
      {"PNG signature only", "TPngImage", Png(5, 7).substr(0, 10), false, 0, 0},
      {"PNG without IHDR first", "TPngImage", Png(5, 7, "IDAT"), false, 0, 0},
      {"PNG with a width above 2^31", "TPngImage", Png(0x80000001, 1), false, 0, 0},
      {"PNG of 100000 x 100000", "TPngImage", Png(100000, 100000), false, 0, 0},
      {"JPEG baseline", "TJPEGImage", Jpeg(6, 4), true, 6, 4},
      {"JPEG extended", "TJPEGImage", Jpeg(6, 4, 0xC1), true, 6, 4},
      {"JPEG progressive", "TJPEGImage", Jpeg(6, 4, 0xC2), true, 6, 4},
      {"JPEG lossless only", "TJPEGImage", Jpeg(6, 4, 0xC3), false, 0, 0},
      {"JPEG with fill bytes and a restart marker", "TJPEGImage",
       Soi + "\xFF\xFF\xFF\xD0"s + App0 + Segment(0xC0, Frame(9, 8)), true, 9, 8},
      {"JPEG with the scan before a frame", "TJPEGImage",
       Soi + App0 + Segment(0xDA, "\1\1\0\0\x3F\0"s) + Segment(0xC0, Frame(6, 4)), false, 0, 0},
      {"JPEG ending before a frame", "TJPEGImage", Soi + App0 + "\xFF\xD9"s, false, 0, 0},
      {"JPEG segment running past the end", "TJPEGImage", Soi + "\xFF\xE0\x40\x00JFIF"s, false, 0,
       0},
      {"JPEG segment length below 2", "TJPEGImage", Soi + "\xFF\xE0\x00\x01"s + App0, false, 0, 0},
      {"JPEG frame too short for its size", "TJPEGImage", Soi + Segment(0xC0, "\x08\0\4\0"s), false,
       0, 0},
      {"JPEG frame cut inside the width", "TJPEGImage", Jpeg(6, 4).substr(0, 28), false, 0, 0},
      {"JPEG of height 0", "TJPEGImage", Jpeg(6, 0), false, 0, 0},
      {"JPEG with bytes between segments", "TJPEGImage",
       Soi + App0 + "\0"s + Segment(0xC0, Frame(6, 4)), false, 0, 0},
      {"JPEG signature only", "TJPEGImage", "\xFF\xD8\xFF"s, false, 0, 0},
      {"ICO", "TIcon", Ico(16, 32), true, 16, 32},
      {"ICO of 256 x 256", "TIcon", Ico(0, 0), true, 256, 256},
      {"ICO without images", "TIcon", Ico(16, 16, 0), false, 0, 0},
      {"ICO cut inside the directory", "TIcon", Ico(16, 16).substr(0, 7), false, 0, 0},
      {"CUR", "TIcon", Ico(16, 16, 1, 2), false, 0, 0},
      {"GIF87a", "TWICImage", Gif("87a", 2, 1), true, 2, 1},
      {"GIF89a", "TWICImage", Gif("89a", 300, 200), true, 300, 200},
      {"GIF of an unknown version", "TWICImage", Gif("88a", 2, 1), false, 0, 0},
      {"GIF cut inside the height", "TWICImage", Gif("89a", 2, 1).substr(0, 9), false, 0, 0},
      {"BMP as a generic image", "TWICImage", Bmp(3, 2), true, 3, 2},
      {"PNG as a generic image", "TWICImage", Png(5, 7), true, 5, 7},
      {"JPEG as a generic image", "TWICImage", Jpeg(6, 4), true, 6, 4},
      {"ICO as a generic image", "TWICImage", Ico(16, 32), true, 16, 32},
      {"damaged PNG as a generic image", "TWICImage", Png(5, 7, "IDAT"), false, 0, 0},
      {"text as a generic image", "TWICImage", "not a picture"s, false, 0, 0},
      {"PNG as a bitmap", "TBitmap", Png(5, 7), false, 0, 0},
      {"BMP as a PNG image", "TPngImage", Bmp(3, 2), false, 0, 0},
      {"JPEG as an icon", "TIcon", Jpeg(6, 4), false, 0, 0},
      {"ICO as a JPEG image", "TJPEGImage", Ico(16, 32), false, 0, 0},
      {"GIF as a PNG image", "TPngImage", Gif("89a", 2, 1), false, 0, 0},
      {"placeable metafile", "TMetafile", "\xD7\xCD\xC6\x9A"s + std::string(18, '\0'), false, 0, 0},
      {"PNG as a metafile", "TMetafile", Png(5, 7), false, 0, 0},
      {"empty bitmap", "TBitmap", ""s, false, 0, 0},
      {"empty generic image", "TWICImage", ""s, false, 0, 0},
  };
  return All;
}

TEST(QXPicturesTest, DecodesOnlyWellFormedHeadersOfTheClassFormatAndKeepsTheBytes) {
  const TQXHeadlessPictureService Service;
  for (const TCase& Case : Cases()) {
    SCOPED_TRACE(Case.Name);
    const auto Picture = Service.Create(Case.ClassName, Case.Bytes);
    // A known class gives a picture even for bytes it cannot read; the checks below dereference
    // it, so a null ends the test here.
    ASSERT_NE(Picture, nullptr);
    EXPECT_EQ(Picture->ClassName(), Case.ClassName);
    EXPECT_EQ(Picture->Data(), Case.Bytes);
    EXPECT_EQ(Picture->IsDecoded(), Case.Decoded);
    EXPECT_EQ(Picture->Width(), Case.Width);
    EXPECT_EQ(Picture->Height(), Case.Height);
  }
}

// Each prefix sits in a buffer of exactly its size, so a read past its end is caught by the
// address sanitizer; a prefix that still decodes has read the same header.
TEST(QXPicturesTest, EveryPrefixIsReadWithinItsBytes) {
  const TQXHeadlessPictureService Service;
  for (const TCase& Case : Cases()) {
    SCOPED_TRACE(Case.Name);
    for (std::size_t Length = 0; Length <= Case.Bytes.size(); ++Length) {
      const auto Prefix = std::make_unique<char[]>(Length);
      std::copy_n(Case.Bytes.data(), Length, Prefix.get());
      const auto Picture = Service.Create(Case.ClassName, std::string_view(Prefix.get(), Length));
      ASSERT_NE(Picture, nullptr);
      // A prefix may go undecoded. If it decodes, it must give the whole file's size; a refused
      // file has 0 x 0 in the table, so its prefixes cannot pass with a real size.
      if (Picture->IsDecoded()) {
        EXPECT_EQ(Picture->Width(), Case.Width);
        EXPECT_EQ(Picture->Height(), Case.Height);
      }
    }
  }
}

TEST(QXPicturesTest, KnowsTheSixHostClassesAndDecodesAllButMetafiles) {
  const TQXHeadlessPictureService Service;
  const struct {
    const char* ClassName;
    bool Known;
    bool Decodable;
  } Classes[] = {
      {"TBitmap", true, true},     {"TJPEGImage", true, true}, {"TPngImage", true, true},
      {"TIcon", true, true},       {"TWICImage", true, true},  {"TMetafile", true, false},
      {"TGIFImage", false, false}, {"", false, false},
  };
  for (const auto& Class : Classes) {
    SCOPED_TRACE(Class.ClassName);
    EXPECT_EQ(Service.IsKnownClass(Class.ClassName), Class.Known);
    EXPECT_EQ(Service.CanDecode(Class.ClassName), Class.Decodable);
    // The bytes are a PNG for each class, so the result depends on the name: null for an unknown
    // class, and a picture for a known one even where the bytes are of another format.
    EXPECT_EQ(Service.Create(Class.ClassName, Png(5, 7)) != nullptr, Class.Known);
  }
}

TEST(QXPicturesTest, CloneIsTheSamePicture) {
  const TQXHeadlessPictureService Service;
  // A decoded picture, a PNG image holding a BMP, and a metafile, so copies of undecoded pictures
  // are covered as well.
  for (const auto& [ClassName, Bytes] :
       {std::pair{"TPngImage", Png(5, 7)}, {"TPngImage", Bmp(3, 2)}, {"TMetafile", "EMF"s}}) {
    SCOPED_TRACE(Bytes);
    const auto Picture = Service.Create(ClassName, Bytes);
    const auto Copy = Picture->Clone();
    EXPECT_TRUE(Copy->IsSame(*Picture));
    EXPECT_EQ(Copy->ClassName(), ClassName);
    EXPECT_EQ(Copy->Data(), Bytes);
    EXPECT_EQ(Copy->IsDecoded(), Picture->IsDecoded());
    EXPECT_EQ(Copy->Width(), Picture->Width());
    EXPECT_EQ(Copy->Height(), Picture->Height());
  }
}

TEST(QXPicturesTest, SameMeansSameClassAndBytes) {
  const TQXHeadlessPictureService Service;
  const auto Picture = Service.Create("TWICImage", Png(5, 7));
  // Two separate pictures with equal contents are the same: identity plays no part.
  EXPECT_TRUE(Picture->IsSame(*Service.Create("TWICImage", Png(5, 7))));
  EXPECT_FALSE(Picture->IsSame(*Service.Create("TPngImage", Png(5, 7))));
  EXPECT_FALSE(Picture->IsSame(*Service.Create("TWICImage", Png(5, 8))));
}

TEST(QXPicturesTest, InvalidPictureIsATinyDecodedBitmap) {
  const TQXHeadlessPictureService Service;
  const auto Invalid = Service.CreateInvalidPicture();
  ASSERT_NE(Invalid, nullptr);
  EXPECT_EQ(Invalid->ClassName(), "TBitmap");
  EXPECT_TRUE(Invalid->IsDecoded());
  EXPECT_EQ(Invalid->Width(), 2);
  EXPECT_EQ(Invalid->Height(), 2);
  // Each call must yield an equal picture, so a placeholder can be recognised by comparing it with
  // a new one.
  EXPECT_TRUE(Invalid->IsSame(*Service.CreateInvalidPicture()));
}

} // namespace
