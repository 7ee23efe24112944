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

// Reads Bytes in Format only, or in the format detected from them when Format is empty. The
// size the header declares is checked before any pixel memory is allocated; readers that
// cannot tell it beforehand stay within Qt's own allocation limit and are checked after.
QImage Decode(std::string_view Bytes, const QByteArray& Format) {
  QBuffer Buffer;
  Buffer.setData(QByteArray::fromRawData(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
  Buffer.open(QIODevice::ReadOnly);
  QImageReader Reader(&Buffer, Format);
  Reader.setAutoDetectImageFormat(Format.isEmpty());
  const QSize Declared = Reader.size();
  if (Declared.isValid() && !IsAcceptable(Declared))
    return {};
  QImage Image = Reader.read();
  return Image.isNull() || IsAcceptable(Image.size()) ? Image : QImage();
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

TQXQtPicture::TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QImage Image)
    : TQXPicture(ClassName, Bytes, SizeOf(Image)), FImage(std::move(Image)) {}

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
  QImage Image = IsDecodablePictureClass(ClassName) ? Decode(Bytes, QtFormat(ClassName)) : QImage();
  return std::make_unique<TQXQtPicture>(ClassName, Bytes, std::move(Image));
}

std::unique_ptr<TQXGraphic> TQXQtPictureService::CreateInvalidPicture() const {
  QImage Image = RedCrossOnWhite(20);
  const QByteArray Bytes = Encode(Image, "bmp");
  return std::make_unique<TQXQtPicture>(
      "TBitmap", std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())),
      std::move(Image));
}

} // namespace quire
