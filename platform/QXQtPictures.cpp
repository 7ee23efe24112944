#include "platform/QXQtPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace quire {

namespace {

// The Qt image format a format-specific class holds; empty for "TWICImage", whose format is
// detected from the bytes.
QByteArray QtFormat(std::string_view ClassName) {
  if (ClassName == "TBitmap")
    return "bmp";
  if (ClassName == "TJPEGImage")
    return "jpeg";
  if (ClassName == "TPngImage")
    return "png";
  if (ClassName == "TIcon")
    return "ico";
  return {};
}

std::optional<TQXPictureSize> SizeOf(const QImage& Image) {
  if (Image.isNull())
    return std::nullopt;
  return TQXPictureSize{Image.width(), Image.height()};
}

bool IsAcceptable(const QSize& Size) {
  return IsAcceptablePictureSize(Size.width(), Size.height());
}

// Pictures whose declared size takes more than this decoded are decoded when first drawn.
constexpr std::int64_t MaxEagerPixels = 1 << 22; // 16 MB at 4 bytes a pixel

// A reader of Bytes in Format only, or in the format detected from them when Format is empty.
class TQXReader {
public:
  TQXReader(std::string_view Bytes, const QByteArray& Format) {
    FBuffer.setData(QByteArray::fromRawData(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    FBuffer.open(QIODevice::ReadOnly);
    FReader.setDevice(&FBuffer);
    FReader.setFormat(Format);
    FReader.setAutoDetectImageFormat(Format.isEmpty());
  }
  QImageReader& operator*() { return FReader; }
  QImageReader* operator->() { return &FReader; }

private:
  QBuffer FBuffer;
  QImageReader FReader;
};

// The image of Bytes. The size the header declares is checked before any pixel memory is
// allocated; readers that cannot tell it beforehand stay within Qt's own allocation limit and
// are checked after.
QImage Decode(std::string_view Bytes, const QByteArray& Format) {
  TQXReader Reader(Bytes, Format);
  const QSize Declared = Reader->size();
  if (Declared.isValid() && !IsAcceptable(Declared))
    return {};
  QImage Image = Reader->read();
  return Image.isNull() || IsAcceptable(Image.size()) ? Image : QImage();
}

// The size Bytes declare when it is acceptable and large enough to wait for drawing.
std::optional<TQXPictureSize> LateSize(std::string_view Bytes, const QByteArray& Format) {
  TQXReader Reader(Bytes, Format);
  const QSize Declared = Reader->size();
  if (!Declared.isValid() || !IsAcceptable(Declared) ||
      std::int64_t{Declared.width()} * Declared.height() <= MaxEagerPixels)
    return std::nullopt;
  return TQXPictureSize{Declared.width(), Declared.height()};
}

// Qt rejects images needing more than its allocation limit, 128 MB by default counted at 4
// bytes a pixel, which would leave undecoded many pictures within IsAcceptablePictureSize.
// The limit is raised to fit them, never lowered.
void RaiseAllocationLimit() {
  constexpr std::int64_t BytesPerPixel = 4;
  constexpr std::int64_t Megabyte = 1 << 20;
  constexpr int Needed =
      static_cast<int>((MaxPicturePixels * BytesPerPixel + Megabyte - 1) / Megabyte);
  const int Current = QImageReader::allocationLimit();
  if (Current != 0 && Current < Needed)
    QImageReader::setAllocationLimit(Needed);
}

QImage RedCrossOnWhite(int Side) {
  QImage Image(Side, Side, QImage::Format_RGB32);
  Image.fill(Qt::white);
  for (int I = 0; I < Side; ++I) {
    Image.setPixelColor(I, I, Qt::red);
    Image.setPixelColor(Side - 1 - I, I, Qt::red);
  }
  return Image;
}

QByteArray Encode(const QImage& Image, const char* Format) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter(&Buffer, Format).write(Image);
  return Bytes;
}

} // namespace

TQXQtPicture::TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QImage Decoded)
    : TQXPicture(ClassName, Bytes, SizeOf(Decoded)), FImage(std::move(Decoded)) {}

TQXQtPicture::TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QByteArray Format,
                           TQXPictureSize Size)
    : TQXPicture(ClassName, Bytes, Size), FFormat(std::move(Format)) {}

const QImage& TQXQtPicture::Image() const {
  if (!FImage) {
    const std::string Bytes = Data();
    FImage = Decode(Bytes, FFormat);
  }
  return *FImage;
}

std::unique_ptr<TQXGraphic> TQXQtPicture::Clone() const {
  return std::make_unique<TQXQtPicture>(*this);
}

TQXQtPictureService::TQXQtPictureService() {
  static std::once_flag Raised;
  std::call_once(Raised, RaiseAllocationLimit);
}

std::unique_ptr<TQXGraphic> TQXQtPictureService::Create(std::string_view ClassName,
                                                        std::string_view Bytes) const {
  if (!IsKnownPictureClass(ClassName))
    return nullptr;
  if (!IsDecodablePictureClass(ClassName))
    return std::make_unique<TQXQtPicture>(ClassName, Bytes, QImage());
  const QByteArray Format = QtFormat(ClassName);
  if (const std::optional<TQXPictureSize> Size = LateSize(Bytes, Format))
    return std::make_unique<TQXQtPicture>(ClassName, Bytes, Format, *Size);
  return std::make_unique<TQXQtPicture>(ClassName, Bytes, Decode(Bytes, Format));
}

std::unique_ptr<TQXGraphic> TQXQtPictureService::CreateInvalidPicture() const {
  QImage Image = RedCrossOnWhite(20);
  const QByteArray Bytes = Encode(Image, "bmp");
  return std::make_unique<TQXQtPicture>(
      "TBitmap", std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())),
      std::move(Image));
}

} // namespace quire
