/*
 * Turns the name of a linked picture into a local path and loads the picture found there.
 * LinkedPicturePath refuses or rewrites the name without reading the disk. LoadLinkedPicture reads
 * the file whole, lets PictureClassOfContent match its bytes against the signature table and
 * passes class and bytes to the picture service, so the file extension plays no part.
 */
#include "rtf/QXRTFLinkedPicture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base/QXHex.h"
#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "rtf/QXRTFBinary.h"

namespace quire {

namespace {

struct TQXSignature {
  std::string_view Bytes;
  size_t Offset;
  std::string_view ClassName;
};

// The icon signature holds zero bytes and needs its explicit length: a plain literal would end at
// the first one and match every file.
constexpr TQXSignature Signatures[] = {
    {std::string_view("\x89PNG\r\n\x1a\n", 8), 0, "TPngImage"},
    {"\xFF\xD8\xFF", 0, "TJPEGImage"},
    {"BM", 0, "TBitmap"},
    {"\xD7\xCD\xC6\x9A", 0, "TMetafile"}, // placeable WMF
    {" EMF", 40, "TMetafile"},
    {"GIF87a", 0, "TWICImage"},
    {"GIF89a", 0, "TWICImage"},
    {std::string_view("\0\0\1\0", 4), 0, "TIcon"},
};

bool IsSeparator(char16_t c) {
  return c == u'/' || c == u'\\';
}

} // namespace

std::optional<std::filesystem::path> LinkedPicturePath(std::u16string_view Name,
                                                       const std::string& BasePath) {
  if (Name.empty() || Name.find(u':') != std::u16string_view::npos ||
      (Name.size() >= 2 && IsSeparator(Name[0]) && IsSeparator(Name[1])))
    return std::nullopt;
  std::u16string Local(Name);
  for (char16_t& c : Local)
    if (c == u'\\')
      c = u'/';
  std::string File = Utf16ToUtf8(Local);
  // The name is appended to the folder: with exactly one separator between them, and without
  // a base path relative to the working folder, so that it never starts at the root.
  const bool BaseEndsWithSeparator = !BasePath.empty() && IsSeparator(BasePath.back());
  // Names with two leading separators were refused above, so erasing one is enough: "/a.png"
  // without a base path becomes "a.png".
  if (File.starts_with('/') && (BasePath.empty() || BaseEndsWithSeparator))
    File.erase(0, 1);
  else if (!File.starts_with('/') && !BasePath.empty() && !BaseEndsWithSeparator)
    File.insert(0, 1, '/');
  return std::filesystem::path(BasePath + File);
}

std::unique_ptr<TQXGraphic> LoadLinkedPicture(const std::filesystem::path& Path) {
  std::error_code Error;
  if (!std::filesystem::is_regular_file(Path, Error))
    return nullptr;
  // The limit is checked before the buffer is allocated. A file that shrinks afterwards makes the
  // read fall short and gives nullptr.
  const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
  if (Error || Size > MaxLinkedPictureSize)
    return nullptr;
  std::ifstream File(Path, std::ios::binary);
  std::string Bytes(static_cast<size_t>(Size), '\0');
  if (!File.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size())))
    return nullptr;
  const std::string_view ClassName = PictureClassOfContent(Bytes);
  return ClassName.empty() ? nullptr : PictureService().Create(ClassName, Bytes);
}

std::string_view PictureClassOfContent(std::string_view Bytes) {
  // A signature at an offset also needs the little-endian value 1 in the first four bytes.
  for (const TQXSignature& Signature : Signatures)
    if (Bytes.size() >= Signature.Offset &&
        Bytes.substr(Signature.Offset).starts_with(Signature.Bytes) &&
        (Signature.Offset == 0 || ReadLE(Bytes, 0, 4) == 1))
      return Signature.ClassName;
  return {};
}

std::u16string PercentDecode(std::u16string_view Name) {
  std::u16string Result;
  std::string Bytes; // escaped bytes waiting to be read as UTF-8
  const auto FlushBytes = [&] {
    Result += Utf8ToUtf16(Bytes);
    Bytes.clear();
  };
  for (size_t I = 0; I < Name.size(); ++I) {
    // "%41" gives 4 * 16 + 1 = 65, the letter A; a '%' without two hex digits after it is kept as
    // text.
    const int High = I + 2 < Name.size() && Name[I] == u'%' ? HexDigitValue(Name[I + 1]) : -1;
    const int Low = High >= 0 ? HexDigitValue(Name[I + 2]) : -1;
    if (Low >= 0) {
      Bytes.push_back(static_cast<char>(High * 16 + Low));
      I += 2;
      continue;
    }
    // Escapes in a row are converted together, because one character may span several: "%C3%A9" is
    // a single letter.
    FlushBytes();
    Result.push_back(Name[I]);
  }
  FlushBytes();
  return Result;
}

} // namespace quire
