/*
 * Checks how encoded pictures are recognised by class name, sized, decoded and kept, using bytes
 * made at run time with Qt's own image writer plus one hand-written GIF. Most tests run the same
 * path: a small image is encoded, the service creates a picture from the bytes under a class name,
 * and shared checks compare its state and size. Some inputs are then cut or have their headers
 * rewritten to reach the refusal paths. A QGuiApplication held by a global test environment spans
 * all the tests, and the last test also changes the process-wide picture service.
 */
#include "platform/QXQtPictures.h"

#include "base/QXPictureService.h"
#include "platform/QXHeadlessPictures.h"
#include "platform/QXQtPlatform.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace std::string_literals;
using quire::TQXQtPicture;
using quire::TQXQtPictureService;

// The application lives from before the first test to after the last: destroying it at static
// destruction time, after Qt's own statics, would crash.
class TQtEnvironment final : public testing::Environment {
public:
  void SetUp() override { App = std::make_unique<QGuiApplication>(argc, argv); }
  void TearDown() override { App.reset(); }

private:
  // QGuiApplication takes argc by reference and keeps using argv, so both are members that outlive
  // App. App is declared last and would therefore be destroyed first even without TearDown.
  int argc = 1;
  char Name[19] = "platform_qt_tests";
  char* argv[2] = {Name, nullptr};
  std::unique_ptr<QGuiApplication> App;
};

// The initialiser registers the environment during static initialisation, before the tests run.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const testing::Environment* const QtEnvironment =
    testing::AddGlobalTestEnvironment(new TQtEnvironment);

// A format that Qt cannot write fails the expectation but does not stop the test; the caller then
// goes on with whatever bytes were written.
std::string Encode(const QImage& Image, const char* Format) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&Buffer, Format).write(Image)) << Format;
  return Bytes.toStdString();
}

// The single yellow corner makes the image non-uniform, so comparing two images checks more than
// one flat colour. Both sides must be at least 1.
QImage Pattern(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Qt::blue);
  Image.setPixelColor(0, 0, Qt::yellow);
  return Image;
}

// The type check does not end the test, and ownership moves to the derived pointer through
// release(). Pass only class names the service knows: an unknown one yields null, which the
// callers dereference.
std::unique_ptr<TQXQtPicture> Create(const char* ClassName, const std::string& Bytes) {
  std::unique_ptr<quire::TQXGraphic> Picture = TQXQtPictureService().Create(ClassName, Bytes);
  EXPECT_NE(dynamic_cast<TQXQtPicture*>(Picture.get()), nullptr);
  return std::unique_ptr<TQXQtPicture>(static_cast<TQXQtPicture*>(Picture.release()));
}

// Image() comes last because asking for it can trigger the decoding of a large picture; the state
// and size before it must already be right without pixels.
void ExpectDecoded(const TQXQtPicture& Picture, int Width, int Height) {
  EXPECT_TRUE(Picture.IsDecoded());
  EXPECT_EQ(Picture.Width(), Width);
  EXPECT_EQ(Picture.Height(), Height);
  EXPECT_EQ(Picture.Image().size(), QSize(Width, Height));
}

void ExpectUndecoded(const TQXQtPicture& Picture) {
  EXPECT_FALSE(Picture.IsDecoded());
  EXPECT_EQ(Picture.Width(), 0);
  EXPECT_EQ(Picture.Height(), 0);
  EXPECT_TRUE(Picture.Image().isNull());
}

// A 2×1 GIF, which Qt reads but does not write: a two-colour table, then the two pixels of
// colour 0 as the LZW codes clear, 0, 0, end.
const std::string TwoPixelGif = "GIF89a\2\0\1\0\x80\0\0\xFF\xFF\xFF\0\0\0"
                                ",\0\0\0\0\2\0\1\0\0\2\2\x04\x0A\0;"s;

struct TEncoded {
  const char* ClassName;
  const char* Format;
  int Width;
  int Height;
};

// Width and height differ in every row, so swapping them would be noticed. The generic class
// appears once for each of several formats, since it accepts more than one.
constexpr TEncoded Encoded[] = {
    {"TBitmap", "bmp", 7, 3},    {"TJPEGImage", "jpeg", 9, 5}, {"TPngImage", "png", 4, 6},
    {"TIcon", "ico", 16, 32},    {"TWICImage", "png", 4, 6},   {"TWICImage", "bmp", 7, 3},
    {"TWICImage", "jpeg", 9, 5}, {"TWICImage", "ico", 16, 32}, {"TWICImage", "tiff", 5, 2},
};

TEST(QXQtPicturesTest, DecodesEachClassFormatWithItsSize) {
  for (const TEncoded& Case : Encoded) {
    SCOPED_TRACE(std::string(Case.ClassName) + " " + Case.Format);
    const std::string Bytes = Encode(Pattern(Case.Width, Case.Height), Case.Format);
    const auto Picture = Create(Case.ClassName, Bytes);
    ExpectDecoded(*Picture, Case.Width, Case.Height);
    EXPECT_EQ(Picture->Data(), Bytes);
  }
}

TEST(QXQtPicturesTest, GenericImageReadsAGif) {
  ExpectDecoded(*Create("TWICImage", TwoPixelGif), 2, 1);
}

// The headless service reads the same sizes from the headers Qt writes.
TEST(QXQtPicturesTest, HeadlessServiceAgreesOnTheSize) {
  const quire::TQXHeadlessPictureService Headless;
  for (const TEncoded& Case : Encoded) {
    if (std::string(Case.Format) == "tiff")
      continue;
    SCOPED_TRACE(std::string(Case.ClassName) + " " + Case.Format);
    const auto Picture =
        Headless.Create(Case.ClassName, Encode(Pattern(Case.Width, Case.Height), Case.Format));
    EXPECT_TRUE(Picture->IsDecoded());
    EXPECT_EQ(Picture->Width(), Case.Width);
    EXPECT_EQ(Picture->Height(), Case.Height);
  }
  const auto Gif = Headless.Create("TWICImage", TwoPixelGif);
  EXPECT_EQ(QSize(Gif->Width(), Gif->Height()), QSize(2, 1));
  // The headless placeholder must also be a bitmap that Qt can read, here with a size of 2×2.
  const auto Invalid = Headless.CreateInvalidPicture();
  ExpectDecoded(*Create("TBitmap", Invalid->Data()), 2, 2);
}

// A refused picture is still an object, not null: it reports size 0×0 but keeps its class name and
// its exact bytes. The cut at 20 bytes leaves the PNG signature, the chunk length and type, and
// the width, but loses the height.
TEST(QXQtPicturesTest, LeavesBytesOfAnotherFormatOrDamagedUndecodedButKeepsThem) {
  const std::string Png = Encode(Pattern(4, 6), "png");
  const struct {
    const char* Name;
    const char* ClassName;
    std::string Bytes;
  } Cases[] = {
      {"PNG as a bitmap", "TBitmap", Png},
      {"PNG as a JPEG image", "TJPEGImage", Png},
      {"BMP as a PNG image", "TPngImage", Encode(Pattern(7, 3), "bmp")},
      {"JPEG as an icon", "TIcon", Encode(Pattern(9, 5), "jpeg")},
      {"GIF as a PNG image", "TPngImage", TwoPixelGif},
      {"PNG cut inside its header", "TPngImage", Png.substr(0, 20)},
      {"PNG with its signature damaged", "TWICImage", "\x88" + Png.substr(1)},
      {"text", "TWICImage", "not a picture"},
      {"nothing", "TBitmap", ""},
      {"PNG as a metafile", "TMetafile", Png},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto Picture = Create(Case.ClassName, Case.Bytes);
    ExpectUndecoded(*Picture);
    EXPECT_EQ(Picture->ClassName(), Case.ClassName);
    EXPECT_EQ(Picture->Data(), Case.Bytes);
  }
}

std::uint32_t Crc32(const std::string& Bytes) {
  std::uint32_t Crc = 0xFFFFFFFF;
  for (const char Byte : Bytes) {
    // The cast matters where char is signed: a byte such as 0x89 would otherwise be sign-extended
    // and flip the upper 24 bits of the checksum too.
    Crc ^= static_cast<unsigned char>(Byte);
    for (int Bit = 0; Bit < 8; ++Bit)
      Crc = Crc & 1 ? Crc >> 1 ^ 0xEDB88320 : Crc >> 1;
  }
  return ~Crc;
}

std::string BigEndian32(std::uint32_t Value) {
  return {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16 & 0xFF),
          static_cast<char>(Value >> 8 & 0xFF), static_cast<char>(Value & 0xFF)};
}

// A real PNG whose IHDR is rewritten to declare Width × Height, its checksum fixed so the
// header is valid.
std::string PngDeclaring(std::uint32_t Width, std::uint32_t Height) {
  std::string Png = Encode(Pattern(1, 1), "png");
  // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
  // 4-byte type; the height follows it.
  Png.replace(16, 8, BigEndian32(Width) + BigEndian32(Height));
  // The checksum covers the type and the 13 data bytes, 17 bytes from offset 12, and is stored at
  // 12 + 17 = 29. It must be computed after the size is replaced.
  Png.replace(29, 4, BigEndian32(Crc32(Png.substr(12, 17))));
  return Png;
}

// Width and height are little-endian at bytes 18 and 22, so 60000 (0xEA60) is stored as 60 EA 00
// 00. There is no checksum to update, and the pixel data stays that of a 1×1 image.
std::string BmpDeclaring(std::int32_t Width, std::int32_t Height) {
  std::string Bmp = Encode(Pattern(1, 1), "bmp");
  const auto LittleEndian = [](std::int32_t Value) {
    const auto Bits = static_cast<std::uint32_t>(Value);
    return std::string{static_cast<char>(Bits & 0xFF), static_cast<char>(Bits >> 8 & 0xFF),
                       static_cast<char>(Bits >> 16 & 0xFF), static_cast<char>(Bits >> 24)};
  };
  Bmp.replace(18, 8, LittleEndian(Width) + LittleEndian(Height));
  return Bmp;
}

// A real one-bit PNG, small to store and to decode whatever its size.
std::string BlankPng(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_Mono);
  // A new QImage has uninitialised pixels; filling it makes the content uniform, so it compresses
  // well.
  Image.fill(0);
  return Encode(Image, "png");
}

// Images are decoded up to 20000 pixels a side and 100 megapixels in all; beyond, they are
// left undecoded. The header edits declare sizes no allocation could serve; the real images
// beyond the limits are ones Qt alone would read.
TEST(QXQtPicturesTest, DecodesOnlyImagesWithinTheSizeLimits) {
  // Each limit is tested on both sides and by itself: 20001×1 breaks only the side limit, while
  // 10001×10000 breaks only the total, with 100,010,000 pixels against the 100,000,000 still
  // allowed.
  const struct {
    const char* Name;
    const char* ClassName;
    std::string Bytes;
    bool Decoded;
    int Width;
    int Height;
  } Cases[] = {
      {"PNG 20000 wide", "TPngImage", BlankPng(20000, 1), true, 20000, 1},
      {"PNG 20000 high", "TWICImage", BlankPng(1, 20000), true, 1, 20000},
      {"PNG of 100 megapixels", "TPngImage", BlankPng(10000, 10000), true, 10000, 10000},
      {"PNG 20001 wide", "TWICImage", BlankPng(20001, 1), false, 0, 0},
      {"PNG 20001 high", "TPngImage", BlankPng(1, 20001), false, 0, 0},
      {"PNG over 100 megapixels", "TPngImage", BlankPng(10001, 10000), false, 0, 0},
      {"PNG declaring 100000 x 100000", "TPngImage", PngDeclaring(100000, 100000), false, 0, 0},
      {"BMP declaring 60000 x 60000", "TBitmap", BmpDeclaring(60000, 60000), false, 0, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto Picture = Create(Case.ClassName, Case.Bytes);
    if (Case.Decoded)
      ExpectDecoded(*Picture, Case.Width, Case.Height);
    else
      ExpectUndecoded(*Picture);
    EXPECT_EQ(Picture->Data(), Case.Bytes);
  }
}

// A picture of more than 4 megapixels takes pixel memory only once drawn: until then it holds its
// bytes and the size its header declares.
TEST(QXQtPicturesTest, LargePicturesAreDecodedWhenFirstDrawn) {
  // The boundary here is 4 × 1024 × 1024: 2048×2048 is exactly 4,194,304 pixels and is decoded at
  // once, while one more column gives 4,196,352 and is deferred.
  const auto Small = Create("TPngImage", BlankPng(2048, 2048));
  const auto Large = Create("TPngImage", BlankPng(2049, 2048));
  const auto& SmallPicture = dynamic_cast<const TQXQtPicture&>(*Small);
  const auto& LargePicture = dynamic_cast<const TQXQtPicture&>(*Large);
  EXPECT_TRUE(SmallPicture.HasPixels());
  // This must be asked before Image(), which loads the pixels even through a const reference.
  EXPECT_FALSE(LargePicture.HasPixels());
  EXPECT_TRUE(Large->IsDecoded());
  EXPECT_EQ(Large->Width(), 2049);
  EXPECT_EQ(LargePicture.Image().size(), QSize(2049, 2048));
  EXPECT_TRUE(LargePicture.HasPixels());
  const auto Copy = Large->Clone();
  EXPECT_EQ(dynamic_cast<const TQXQtPicture&>(*Copy).Image().size(), QSize(2049, 2048));
}

// Known and decodable are separate answers: a metafile yields an undecoded picture, whereas an
// unknown class yields null, even for GIF bytes that the generic class can read.
TEST(QXQtPicturesTest, KnowsTheSixHostClassesAndDecodesAllButMetafiles) {
  const TQXQtPictureService Service;
  for (const char* ClassName : {"TBitmap", "TJPEGImage", "TPngImage", "TIcon", "TWICImage"}) {
    EXPECT_TRUE(Service.IsKnownClass(ClassName)) << ClassName;
    EXPECT_TRUE(Service.CanDecode(ClassName)) << ClassName;
  }
  EXPECT_TRUE(Service.IsKnownClass("TMetafile"));
  EXPECT_FALSE(Service.CanDecode("TMetafile"));
  EXPECT_FALSE(Service.IsKnownClass("TGIFImage"));
  EXPECT_EQ(Service.Create("TGIFImage", TwoPixelGif), nullptr);
}

TEST(QXQtPicturesTest, CloneKeepsTheImage) {
  const auto Picture = Create("TPngImage", Encode(Pattern(4, 6), "png"));
  const auto Copy = Picture->Clone();
  const auto* QtCopy = dynamic_cast<const TQXQtPicture*>(Copy.get());
  ASSERT_NE(QtCopy, nullptr);
  EXPECT_TRUE(QtCopy->IsSame(*Picture));
  EXPECT_EQ(QtCopy->Image(), Picture->Image());
}

TEST(QXQtPicturesTest, InvalidPictureIsARedCrossOnWhiteBitmap) {
  const auto Invalid = TQXQtPictureService().CreateInvalidPicture();
  ASSERT_NE(Invalid, nullptr);
  EXPECT_EQ(Invalid->ClassName(), "TBitmap");
  // Reading the bytes back proves that the stored data, not just the image in memory, shows the
  // cross. Both top corners lie on its diagonals, while (10, 0) falls between the arms.
  const auto Reread = Create("TBitmap", Invalid->Data());
  ExpectDecoded(*Reread, 20, 20);
  EXPECT_EQ(Reread->Image().pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(Reread->Image().pixelColor(19, 0), QColor(Qt::red));
  EXPECT_EQ(Reread->Image().pixelColor(10, 0), QColor(Qt::white));
  const auto* QtInvalid = dynamic_cast<const TQXQtPicture*>(Invalid.get());
  ASSERT_NE(QtInvalid, nullptr);
  ExpectDecoded(*QtInvalid, 20, 20);
}

TEST(QXQtPicturesTest, QtPlatformInstallsTheService) {
  quire::InstallQtPlatform();
  EXPECT_NE(dynamic_cast<const TQXQtPictureService*>(&quire::PictureService()), nullptr);
  // The installed service is global and would outlast this test, so it is reset at the end.
  quire::SetPictureService(nullptr);
}

} // namespace
