#pragma once

#include "core/QXPictureService.h"
#include "platform/QXHeadlessPictures.h"

#include <QImage>

#include <memory>
#include <string_view>

namespace quire {

// A picture decoded by Qt, keeping the decoded image for drawing.
class TQXQtPicture final : public TQXPicture {
public:
  // Image is null when Bytes could not be decoded.
  TQXQtPicture(std::string_view ClassName, std::string_view Bytes, QImage Image);

  const QImage& Image() const { return FImage; }
  std::unique_ptr<TQXGraphic> Clone() const override;

private:
  QImage FImage;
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
