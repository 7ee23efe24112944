#pragma once

#include "base/QXGraphic.h"
#include "base/QXPictureService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quire {

struct TQXPictureSize {
  int Width;
  int Height;
};

// The host picture classes: "TBitmap", "TJPEGImage", "TPngImage", "TIcon", "TWICImage" hold
// raster formats; "TMetafile" holds a Windows metafile, which nothing here decodes.
bool IsKnownPictureClass(std::string_view ClassName);
bool IsDecodablePictureClass(std::string_view ClassName);

// A picture service for those host classes, decoding the raster ones.
class TQXHostPictureService : public TQXPictureService {
public:
  bool IsKnownClass(std::string_view ClassName) const override {
    return IsKnownPictureClass(ClassName);
  }
  bool CanDecode(std::string_view ClassName) const override {
    return IsDecodablePictureClass(ClassName);
  }
};

inline constexpr std::int64_t MaxPictureSide = 20000;
inline constexpr std::int64_t MaxPicturePixels = 100'000'000;

// Whether a picture may be decoded at this size: positive, at most MaxPictureSide pixels a side and
// MaxPicturePixels in all, so a small file declaring a huge image cannot exhaust memory.
bool IsAcceptablePictureSize(std::int64_t Width, std::int64_t Height);

// A picture of a known class. It always keeps the bytes it was created from, so a save writes
// them back unchanged whether or not they could be decoded; Size is empty when they could not.
class TQXPicture : public TQXGraphic {
public:
  TQXPicture(std::string_view ClassName, std::string_view Bytes,
             std::optional<TQXPictureSize> Size);

  std::string ClassName() const override { return FClassName; }
  std::string Data() const override { return FBytes; }
  bool IsDecoded() const override { return FSize.has_value(); }
  int Width() const override { return FSize ? FSize->Width : 0; }
  int Height() const override { return FSize ? FSize->Height : 0; }
  std::unique_ptr<TQXGraphic> Clone() const override;

private:
  std::string FClassName;
  std::string FBytes;
  std::optional<TQXPictureSize> FSize;
};

// A deterministic picture service without any imaging library, for engine tests and fuzzing: a
// picture counts as decoded when its bytes start with a well-formed header of its class's format
// (for "TWICImage", of BMP, PNG, JPEG, ICO or GIF), and its size is the one the header declares.
class TQXHeadlessPictureService final : public TQXHostPictureService {
public:
  std::unique_ptr<TQXGraphic> Create(std::string_view ClassName,
                                     std::string_view Bytes) const override;
  // A 2×2 "TBitmap".
  std::unique_ptr<TQXGraphic> CreateInvalidPicture() const override;
};

} // namespace quire
