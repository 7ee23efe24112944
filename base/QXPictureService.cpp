#include "base/QXPictureService.h"

namespace quire {

namespace {

// Used until the platform installs its service: no picture class is known.
class TQXNoPictures final : public TQXPictureService {
public:
  bool IsKnownClass(std::string_view) const override { return false; }
  bool CanDecode(std::string_view) const override { return false; }
  std::unique_ptr<TQXGraphic> Create(std::string_view, std::string_view) const override {
    return nullptr;
  }
  std::unique_ptr<TQXGraphic> CreateInvalidPicture() const override { return nullptr; }
};

std::shared_ptr<const TQXPictureService>& Installed() {
  static std::shared_ptr<const TQXPictureService> Service = std::make_shared<TQXNoPictures>();
  return Service;
}

} // namespace

// The reference does not own the service, so it must not be kept across a SetPictureService call.
const TQXPictureService& PictureService() {
  return *Installed();
}

void SetPictureService(std::shared_ptr<const TQXPictureService> Service) {
  // Null brings back the empty service, so PictureService never dereferences null.
  Installed() = Service ? std::move(Service) : std::make_shared<TQXNoPictures>();
}

} // namespace quire
