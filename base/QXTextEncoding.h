#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quire {

// Conversion between 8-bit text in a numbered code page and UTF-16. The engine knows only this
// interface; the platform installs an implementation with SetTextEncoding.
class TQXTextEncoding {
public:
  virtual ~TQXTextEncoding() = default;
  // Bytes in CodePage as precomposed UTF-16; nullopt when the code page is unknown here or the
  // bytes are not text in it.
  virtual std::optional<std::u16string> Decode(int CodePage, std::string_view Bytes) const = 0;
  // Text in CodePage, every character the code page lacks written as '?'; nullopt when the code
  // page is unknown here.
  virtual std::optional<std::string> Encode(int CodePage, std::u16string_view Text) const = 0;
  // Full Unicode upper-casing.
  virtual std::u16string UpperCase(std::u16string_view Text) const = 0;
};

// Engine-wide code page settings of the host system.
inline int SystemCodePage = 1252; // the 8-bit ("ANSI") code page
inline int OEMCodePage = 437;
inline int MacCodePage = 10000;

// The installed converter. Until the platform installs one, a converter that knows only
// ASCII is used, so non-ASCII text falls back to '?'.
const TQXTextEncoding& TextEncoding();
void SetTextEncoding(std::shared_ptr<const TQXTextEncoding> Encoding);

bool IsMultiByteCodePage(int CodePage);

// The code page of a font character set. DefCodePage serves the default charset (1); 0 there
// means the system code page.
int CharsetToCodePage(int Charset, int DefCodePage);

// 8-bit text in CodePage as UTF-16; when CodePage cannot decode it the system code page is tried,
// and when that fails too every byte becomes '?'.
std::u16string AnsiToUnicode(std::string_view Bytes, int CodePage);
// UTF-16 text in CodePage with '?' for missing characters, with the same fallback.
std::string UnicodeToAnsi(std::u16string_view Text, int CodePage);

// Symbol-font text keeps its byte values: byte b is presented as U+F000 + b, and back.
std::u16string SymbolToUnicode(std::string_view Bytes);
std::string UnicodeToSymbol(std::u16string_view Text);

// The platform's upper-casing of 8-bit text in CodePage.
std::string UpperCaseAnsi(std::string_view Bytes, int CodePage);

// UTF-16 text as little-endian bytes (the storage form of Unicode items), and back; a trailing
// odd byte is dropped.
std::string Utf16ToLEBytes(std::u16string_view Text);
std::u16string LEBytesToUtf16(std::string_view Bytes);
// 8-bit text in CodePage as the little-endian bytes of its UTF-16 (AnsiToUnicode's result).
std::string AnsiToLEBytes(std::string_view Bytes, int CodePage);

// UTF-8 (for file names, messages and dumps) to and from UTF-16. Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view Text);
std::string Utf16ToUtf8(std::u16string_view Text);

} // namespace quire
