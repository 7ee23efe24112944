#pragma once

#include "base/QXPictureService.h"
#include "platform/QXHeadlessPictures.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string_view>

namespace quire {

// A picture decoded by Qt. A small one keeps its decoded image from the start; a large one
// only the size its header declares, and takes pixel memory when it is first drawn.
class TQXQtPicture final : public TQXPicture {
public:
  // Decoded: the image of Bytes, null when they could not be decoded.
  TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QImage Decoded);
  // Bytes of Format (empty: detected) declaring Size, to decode when first drawn.
  TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QByteArray Format,
               TQXPictureSize Size);

  // The decoded image (null when the bytes turn out damaged).
  const QImage& Image() const;
  // Whether the pixels are in memory.
  bool HasPixels() const { return FImage.has_value(); }
  std::unique_ptr<TQXGraphic> Clone() const override;

private:
  QByteArray FFormat;
  mutable std::optional<QImage> FImage;
};

// Decodes pictures with Qt's image readers: each format-specific class only in its own format
// ("TBitmap" BMP, "TJPEGImage" JPEG, "TPngImage" PNG, "TIcon" ICO), "TWICImage" in whatever
// format Qt detects from the bytes. Images declaring a size beyond IsAcceptablePictureSize are
// left undecoded without being read.
class TQXQtPictureService final : public TQXHostPictureService {
public:
  // Raises Qt's process-wide image allocation limit, once, so that every acceptable size fits.
  TQXQtPictureService();

  std::unique_ptr<TQXGraphic> Create(std::string_view ClassName,
                                     std::string_view Bytes) const override;
  // A 20×20 "TBitmap": a red cross on white.
  std::unique_ptr<TQXGraphic> CreateInvalidPicture() const override;
};

} // namespace quire
