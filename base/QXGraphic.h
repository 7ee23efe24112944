#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quire {

// A picture held by a document: created by the platform from its class name ("TBitmap",
// "TPngImage", ...) and kept as the bytes of that class's own file format.
class TQXGraphic {
public:
  virtual ~TQXGraphic() = default;
  virtual std::string ClassName() const = 0;
  // The picture in its class's file format.
  virtual std::string Data() const = 0;
  // Whether the bytes were decoded into an image; an undecoded picture keeps its bytes (so a
  // save writes them back unchanged) and is shown as the style sheet's invalid picture.
  virtual bool IsDecoded() const = 0;
  // Natural size in pixels (0 when undecoded).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual std::unique_ptr<TQXGraphic> Clone() const = 0;

  bool IsSame(const TQXGraphic& Other) const {
    return ClassName() == Other.ClassName() && Data() == Other.Data();
  }
};

// A host image list of equally sized images: documents only keep references to it, and name it
// in files by its tag.
class TQXImageList {
public:
  virtual ~TQXImageList() = default;
  virtual int Count() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int32_t Tag() const { return 0; }
};

} // namespace quire
