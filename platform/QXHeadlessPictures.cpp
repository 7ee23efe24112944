#include "platform/QXHeadlessPictures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace quire {

namespace {

constexpr std::string_view MetafileClass = "TMetafile";

// Count bytes at Offset as an unsigned integer, least or most significant byte first; empty
// when they run past the end.
std::optional<std::uint32_t> ReadUnsigned(std::string_view Bytes, std::size_t Offset,
                                          std::size_t Count, bool BigEndian) {
  if (Offset > Bytes.size() || Bytes.size() - Offset < Count)
    return std::nullopt;
  std::uint32_t Value = 0;
  for (std::size_t I = 0; I < Count; ++I) {
    const std::size_t At = BigEndian ? Offset + I : Offset + Count - 1 - I;
    Value = Value << 8 | static_cast<unsigned char>(Bytes[At]);
  }
  return Value;
}

bool HasAt(std::string_view Bytes, std::size_t Offset, std::string_view Tag) {
  return Offset <= Bytes.size() && Bytes.substr(Offset).starts_with(Tag);
}

std::optional<std::uint32_t> ReadLE(std::string_view Bytes, std::size_t Offset, std::size_t Count) {
  return ReadUnsigned(Bytes, Offset, Count, false);
}

std::optional<std::uint32_t> ReadBE(std::string_view Bytes, std::size_t Offset, std::size_t Count) {
  return ReadUnsigned(Bytes, Offset, Count, true);
}

std::optional<TQXPictureSize> AcceptableSize(std::int64_t Width, std::int64_t Height) {
  if (!IsAcceptablePictureSize(Width, Height))
    return std::nullopt;
  return TQXPictureSize{static_cast<int>(Width), static_cast<int>(Height)};
}

std::optional<TQXPictureSize> AcceptableReadSize(std::optional<std::uint32_t> Width,
                                                 std::optional<std::uint32_t> Height) {
  if (!Width || !Height)
    return std::nullopt;
  return AcceptableSize(std::int64_t{*Width}, std::int64_t{*Height});
}

// "BM", then a BITMAPINFOHEADER or a later, larger header: signed 32-bit width and height,
// the height negative for a top-down bitmap.
std::optional<TQXPictureSize> BmpSize(std::string_view Bytes) {
  constexpr std::uint32_t InfoHeaderSize = 40;
  const auto HeaderSize = ReadLE(Bytes, 14, 4);
  const auto Width = ReadLE(Bytes, 18, 4);
  const auto Height = ReadLE(Bytes, 22, 4);
  if (!Bytes.starts_with("BM") || !HeaderSize || *HeaderSize < InfoHeaderSize || !Width || !Height)
    return std::nullopt;
  const std::int64_t SignedHeight = static_cast<std::int32_t>(*Height);
  return AcceptableSize(static_cast<std::int32_t>(*Width),
                        SignedHeight < 0 ? -SignedHeight : SignedHeight);
}

// The signature, then the IHDR chunk: length, type, big-endian width and height.
std::optional<TQXPictureSize> PngSize(std::string_view Bytes) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  if (!Bytes.starts_with(Signature) || !HasAt(Bytes, 12, "IHDR"))
    return std::nullopt;
  return AcceptableReadSize(ReadBE(Bytes, 16, 4), ReadBE(Bytes, 20, 4));
}

// Markers that stand alone, without a length: TEM, RST0-RST7 and SOI.
bool IsStandaloneJpegMarker(unsigned char Marker) {
  return Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD8);
}

// Baseline, extended sequential and progressive frames: the ones a decoder reads.
bool IsJpegFrameMarker(unsigned char Marker) {
  return Marker >= 0xC0 && Marker <= 0xC2;
}

// A frame header's length, then the sample precision, big-endian height and width.
std::optional<TQXPictureSize> JpegFrameSize(std::string_view Bytes, std::size_t At,
                                            std::uint32_t Length) {
  constexpr std::uint32_t SizeEnd = 7;
  if (Length < SizeEnd)
    return std::nullopt;
  return AcceptableReadSize(ReadBE(Bytes, At + 5, 2), ReadBE(Bytes, At + 3, 2));
}

// Walks the marker segments after SOI up to the first frame header. The image data (SOS) or
// the end (EOI) before any frame header means there is no size.
std::optional<TQXPictureSize> JpegSize(std::string_view Bytes) {
  if (!Bytes.starts_with("\xFF\xD8\xFF"))
    return std::nullopt;
  std::size_t At = 2;
  while (At < Bytes.size() && static_cast<unsigned char>(Bytes[At]) == 0xFF) {
    At = Bytes.find_first_not_of('\xFF', At);
    if (At == std::string_view::npos)
      return std::nullopt;
    const auto Marker = static_cast<unsigned char>(Bytes[At++]);
    if (IsStandaloneJpegMarker(Marker))
      continue;
    const auto Length = ReadBE(Bytes, At, 2);
    if (Marker == 0xD9 || Marker == 0xDA || !Length || *Length < 2)
      return std::nullopt;
    if (IsJpegFrameMarker(Marker))
      return JpegFrameSize(Bytes, At, *Length);
    At += *Length;
  }
  return std::nullopt;
}

// Reserved zero, type 1 (icon), an image count, then the directory whose entries start with
// a width and a height byte, 0 standing for 256.
std::optional<TQXPictureSize> IcoSize(std::string_view Bytes) {
  constexpr std::string_view Signature("\0\0\1\0", 4);
  const auto Count = ReadLE(Bytes, 4, 2);
  const auto Width = ReadLE(Bytes, 6, 1);
  const auto Height = ReadLE(Bytes, 7, 1);
  if (!Bytes.starts_with(Signature) || !Count || *Count == 0 || !Width || !Height)
    return std::nullopt;
  return AcceptableSize(*Width == 0 ? 256 : *Width, *Height == 0 ? 256 : *Height);
}

// The signature and version, then the logical screen's little-endian width and height.
std::optional<TQXPictureSize> GifSize(std::string_view Bytes) {
  if (!Bytes.starts_with("GIF87a") && !Bytes.starts_with("GIF89a"))
    return std::nullopt;
  return AcceptableReadSize(ReadLE(Bytes, 6, 2), ReadLE(Bytes, 8, 2));
}

using TSizeReader = std::optional<TQXPictureSize> (*)(std::string_view);

// The signatures are distinct, so at most one reader accepts the bytes.
std::optional<TQXPictureSize> AnyFormatSize(std::string_view Bytes) {
  for (const TSizeReader Reader : {BmpSize, PngSize, JpegSize, IcoSize, GifSize})
    if (const auto Size = Reader(Bytes))
      return Size;
  return std::nullopt;
}

struct TClassFormat {
  std::string_view ClassName;
  TSizeReader Reader;
};

constexpr TClassFormat ClassFormats[] = {
    {"TBitmap", BmpSize}, {"TJPEGImage", JpegSize},     {"TPngImage", PngSize},
    {"TIcon", IcoSize},   {"TWICImage", AnyFormatSize},
};

std::optional<TQXPictureSize> DeclaredSize(std::string_view ClassName, std::string_view Bytes) {
  for (const TClassFormat& Format : ClassFormats)
    if (Format.ClassName == ClassName)
      return Format.Reader(Bytes);
  return std::nullopt;
}

// A 24-bit 2×2 BMP: red on one diagonal, white on the other.
constexpr std::array<unsigned char, 70> InvalidBitmap = {
    'B',  'M',  70,   0,    0,    0,    0, 0, 0,  0, 54, 0, 0, 0, // file header
    40,   0,    0,    0,    2,    0,    0, 0, 2,  0, 0,  0,       // info header size, width, height
    1,    0,    24,   0,    0,    0,    0, 0, 16, 0, 0,  0,       // planes, bits, pixel bytes
    0x13, 0x0B, 0,    0,    0x13, 0x0B, 0, 0,                     // 72 dots per inch
    0,    0,    0,    0,    0,    0,    0, 0,                     // no palette
    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, // bottom row, blue-green-red, padded
    0xFF, 0xFF, 0xFF, 0,    0,    0xFF, 0, 0, // top row
};

} // namespace

bool IsKnownPictureClass(std::string_view ClassName) {
  return ClassName == MetafileClass || IsDecodablePictureClass(ClassName);
}

bool IsDecodablePictureClass(std::string_view ClassName) {
  return std::any_of(std::begin(ClassFormats), std::end(ClassFormats),
                     [&](const TClassFormat& Format) { return Format.ClassName == ClassName; });
}

bool IsAcceptablePictureSize(std::int64_t Width, std::int64_t Height) {
  return Width > 0 && Height > 0 && Width <= MaxPictureSide && Height <= MaxPictureSide &&
         Width * Height <= MaxPicturePixels;
}

TQXPicture::TQXPicture(std::string_view ClassName, std::string_view Bytes,
                       std::optional<TQXPictureSize> Size)
    : FClassName(ClassName), FBytes(Bytes), FSize(Size) {}

std::unique_ptr<TQXGraphic> TQXPicture::Clone() const {
  return std::make_unique<TQXPicture>(*this);
}

std::unique_ptr<TQXGraphic> TQXHeadlessPictureService::Create(std::string_view ClassName,
                                                              std::string_view Bytes) const {
  if (!IsKnownPictureClass(ClassName))
    return nullptr;
  return std::make_unique<TQXPicture>(ClassName, Bytes, DeclaredSize(ClassName, Bytes));
}

std::unique_ptr<TQXGraphic> TQXHeadlessPictureService::CreateInvalidPicture() const {
  const std::string_view Bytes(reinterpret_cast<const char*>(InvalidBitmap.data()),
                               InvalidBitmap.size());
  return Create("TBitmap", Bytes);
}

} // namespace quire
