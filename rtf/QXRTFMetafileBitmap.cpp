#include "rtf/QXRTFMetafileBitmap.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "rtf/QXRTFBinary.h"

namespace quire {

namespace {

// Where a bitmap-drawing record keeps its bitmap: either the offsets of its BITMAPINFO and bits
// (EMF), or the start of a packed DIB that runs to the record's end (WMF).
struct TQXBitmapRecord {
  uint32_t Type;
  size_t InfoOffsetAt; // EMF: offset of offBmiSrc; the three fields after it follow
};

constexpr TQXBitmapRecord EmfBitmapRecords[] = {
    {76, 84}, // EMR_BITBLT
    {77, 84}, // EMR_STRETCHBLT
    {80, 48}, // EMR_SETDIBITSTODEVICE
    {81, 48}, // EMR_STRETCHDIBITS
};

// EMF records that set up state without drawing.
constexpr uint32_t EmfStateRecords[] = {
    9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28,  29,
    30, 31, 32, 33, 34, 35, 36, 37, 40, 48, 49, 52, 58, 70, 75, 98, 115,
};

constexpr uint32_t EmfHeader = 1, EmfEnd = 14;

// WMF bitmap records and the offset of their packed DIB in the record.
struct TQXWmfBitmapRecord {
  uint16_t Function;
  size_t DIBOffset;
};

constexpr TQXWmfBitmapRecord WmfBitmapRecords[] = {
    {0x0940, 22}, // META_DIBBITBLT
    {0x0B41, 26}, // META_DIBSTRETCHBLT
    {0x0D33, 24}, // META_SETDIBTODEV
    {0x0F43, 28}, // META_STRETCHDIB
};

constexpr uint16_t WmfStateRecords[] = {
    0x001E, 0x0035, 0x00F7, 0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x0127,
    0x012D, 0x012E, 0x0149, 0x01F0, 0x0201, 0x0209, 0x020B, 0x020C, 0x020D, 0x020E,
    0x020F, 0x0211, 0x0231, 0x0234, 0x0410, 0x0412, 0x0415, 0x0416, 0x0626,
};

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr size_t PlaceableHeaderSize = 22, WmfHeaderSize = 18;

template <typename TTable, typename TKey>
bool Contains(const TTable& Table, TKey Key) {
  return std::find(std::begin(Table), std::end(Table), Key) != std::end(Table);
}

// A packed DIB must at least hold a header of a known size.
bool IsDIB(std::string_view DIB) {
  const auto HeaderSize = ReadLE(DIB, 0, 4);
  return HeaderSize && (*HeaderSize == 12 || *HeaderSize >= 40) && *HeaderSize <= DIB.size();
}

// The packed DIB an EMF bitmap record refers to, empty when it has none.
std::string EmfRecordDIB(std::string_view Record, size_t InfoOffsetAt) {
  const auto InfoOffset = ReadLE(Record, InfoOffsetAt, 4);
  const auto InfoSize = ReadLE(Record, InfoOffsetAt + 4, 4);
  const auto BitsOffset = ReadLE(Record, InfoOffsetAt + 8, 4);
  const auto BitsSize = ReadLE(Record, InfoOffsetAt + 12, 4);
  if (!InfoOffset || !InfoSize || !BitsOffset || !BitsSize || *InfoSize == 0 ||
      *InfoOffset > Record.size() || *InfoSize > Record.size() - *InfoOffset ||
      *BitsOffset > Record.size() || *BitsSize > Record.size() - *BitsOffset)
    return {};
  std::string DIB(Record.substr(*InfoOffset, *InfoSize));
  DIB.append(Record.substr(*BitsOffset, *BitsSize));
  return IsDIB(DIB) ? DIB : std::string();
}

// Collects the one bitmap of a metafile: false once the metafile draws anything else.
class TQXSingleBitmap {
public:
  bool Add(std::string DIB) {
    if (DIB.empty() || !FDIB.empty())
      return false;
    FDIB = std::move(DIB);
    return true;
  }
  std::optional<std::string> Result() && {
    if (FDIB.empty())
      return std::nullopt;
    return std::move(FDIB);
  }

private:
  std::string FDIB;
};

std::optional<std::string> ExtractEmfDIB(std::string_view Emf) {
  if (ReadLE(Emf, 0, 4) != EmfHeader)
    return std::nullopt;
  TQXSingleBitmap Bitmap;
  size_t At = 0;
  while (At < Emf.size()) {
    const auto Type = ReadLE(Emf, At, 4);
    const auto Size = ReadLE(Emf, At + 4, 4);
    if (!Type || !Size || *Size < 8 || *Size > Emf.size() - At)
      return std::nullopt;
    const std::string_view Record = Emf.substr(At, *Size);
    At += *Size;
    if (*Type == EmfEnd)
      break;
    const auto Drawing = std::find_if(std::begin(EmfBitmapRecords), std::end(EmfBitmapRecords),
                                      [&](const TQXBitmapRecord& R) { return R.Type == *Type; });
    if (Drawing != std::end(EmfBitmapRecords)) {
      if (!Bitmap.Add(EmfRecordDIB(Record, Drawing->InfoOffsetAt)))
        return std::nullopt;
    } else if (*Type != EmfHeader && !Contains(EmfStateRecords, *Type)) {
      return std::nullopt;
    }
  }
  return std::move(Bitmap).Result();
}

std::optional<std::string> ExtractWmfDIB(std::string_view Wmf) {
  if (ReadLE(Wmf, 0, 4) == PlaceableKey)
    Wmf.remove_prefix(std::min(Wmf.size(), PlaceableHeaderSize));
  const auto Type = ReadLE(Wmf, 0, 2);
  if (!Type || (*Type != 1 && *Type != 2) || ReadLE(Wmf, 2, 2) != WmfHeaderSize / 2)
    return std::nullopt;
  TQXSingleBitmap Bitmap;
  size_t At = WmfHeaderSize;
  while (At < Wmf.size()) {
    const auto Words = ReadLE(Wmf, At, 4);
    const auto Function = ReadLE(Wmf, At + 4, 2);
    if (!Words || !Function || *Words < 3 || *Words > (Wmf.size() - At) / 2)
      return std::nullopt;
    const std::string_view Record = Wmf.substr(At, size_t{*Words} * 2);
    At += Record.size();
    if (*Function == 0)
      break;
    const auto Drawing =
        std::find_if(std::begin(WmfBitmapRecords), std::end(WmfBitmapRecords),
                     [&](const TQXWmfBitmapRecord& R) { return R.Function == *Function; });
    if (Drawing != std::end(WmfBitmapRecords)) {
      const std::string_view DIB = Record.substr(std::min(Record.size(), Drawing->DIBOffset));
      if (!Bitmap.Add(IsDIB(DIB) ? std::string(DIB) : std::string()))
        return std::nullopt;
    } else if (!Contains(WmfStateRecords, *Function)) {
      return std::nullopt;
    }
  }
  return std::move(Bitmap).Result();
}

} // namespace

std::optional<std::string> ExtractMetafileDIB(std::string_view Metafile, bool Enhanced) {
  return Enhanced ? ExtractEmfDIB(Metafile) : ExtractWmfDIB(Metafile);
}

} // namespace quire
