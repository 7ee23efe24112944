#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/QXGraphic.h"

namespace quire {

// Creates pictures by the host class names documents store them under ("TBitmap", "TMetafile",
// "TIcon", "TJPEGImage", "TPngImage", "TWICImage") and decodes them from their stored bytes.
// The platform installs an implementation with SetPictureService.
class TQXPictureService {
public:
  virtual ~TQXPictureService() = default;
  virtual bool IsKnownClass(std::string_view ClassName) const = 0;
  // Whether pictures of this known class can be decoded here (metafiles cannot).
  virtual bool CanDecode(std::string_view ClassName) const = 0;
  // A picture of ClassName holding Bytes (the class's own file format), decoded when they can
  // be; nullptr only when the class is unknown.
  virtual std::unique_ptr<TQXGraphic> Create(std::string_view ClassName,
                                             std::string_view Bytes) const = 0;
  // The picture shown in place of one that cannot be decoded.
  virtual std::unique_ptr<TQXGraphic> CreateInvalidPicture() const = 0;
};

// The installed service; until the platform installs one, a service that knows no class.
const TQXPictureService& PictureService();
void SetPictureService(std::shared_ptr<const TQXPictureService> Service);

} // namespace quire
