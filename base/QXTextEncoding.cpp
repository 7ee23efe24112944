/*
 * Converts text between 8-bit code pages, symbol-font bytes, UTF-8, little-endian bytes and
 * UTF-16. Code page work goes through one replaceable converter shared by the whole program, with
 * the system code page as the second try and question marks as the last resort. The UTF-8 and
 * symbol conversions are computed here and do not consult it. ASCII bytes in a code page that
 * keeps ASCII are decoded without it too.
 */
#include "base/QXTextEncoding.h"

#include <algorithm>

namespace quire {

namespace {

// Used until the platform installs its converter: ASCII only.
class TQXAsciiTextEncoding final : public TQXTextEncoding {
public:
  // Pays no heed to the code page. One byte from 0x80 upwards fails the whole string, which sends
  // AnsiToUnicode on to its fallback.
  std::optional<std::u16string> Decode(int, std::string_view Bytes) const override {
    std::u16string Result;
    Result.reserve(Bytes.size());
    for (unsigned char c : Bytes) {
      if (c >= 0x80)
        return std::nullopt;
      Result.push_back(c);
    }
    return Result;
  }
  // Unlike Decode this cannot fail: each UTF-16 unit outside ASCII becomes one '?', so a surrogate
  // pair gives two.
  std::optional<std::string> Encode(int, std::u16string_view Text) const override {
    std::string Result;
    Result.reserve(Text.size());
    for (char16_t c : Text)
      Result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return Result;
  }
  std::u16string UpperCase(std::u16string_view Text) const override {
    std::u16string Result(Text);
    for (char16_t& c : Result)
      if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    return Result;
  }
};

// A function-local static is built on the first call, so the converter is there even for code that
// runs while other globals are being initialised.
std::shared_ptr<const TQXTextEncoding>& InstalledEncoding() {
  static std::shared_ptr<const TQXTextEncoding> Encoding = std::make_shared<TQXAsciiTextEncoding>();
  return Encoding;
}

} // namespace

const TQXTextEncoding& TextEncoding() {
  return *InstalledEncoding();
}

// The previous converter may be destroyed here, so a reference obtained from TextEncoding() must
// not be kept across this call. A null argument brings the ASCII converter back.
void SetTextEncoding(std::shared_ptr<const TQXTextEncoding> Encoding) {
  InstalledEncoding() = Encoding ? std::move(Encoding) : std::make_shared<TQXAsciiTextEncoding>();
}

bool IsMultiByteCodePage(int CodePage) {
  switch (CodePage) {
  case 932:
  case 936:
  case 949:
  case 950:
  case 1361:
  case 65001:
    return true;
  default:
    return false;
  }
}

int CharsetToCodePage(int Charset, int DefCodePage) {
  switch (Charset) {
  case 1:
    return DefCodePage != 0 ? DefCodePage : SystemCodePage;
  case 0:
  case 254:
    return 1252;
  case 2:
    // A multi-byte page could join two bytes into one character, so this charset gets a
    // single-byte page: 1252 when SystemCodePage is 932, but 1251 when it is 1251.
    return IsMultiByteCodePage(SystemCodePage) ? 1252 : SystemCodePage;
  case 77:
    return MacCodePage;
  case 128:
    return 932;
  case 129:
    return 949;
  case 130:
    return 1361;
  case 134:
    return 936;
  case 136:
    return 950;
  case 161:
    return 1253;
  case 162:
    return 1254;
  case 163:
    return 1258;
  case 177:
    return 1255;
  case 178:
    return 1256;
  case 186:
    return 1257;
  case 204:
    return 1251;
  case 222:
    return 874;
  case 238:
    return 1250;
  case 255:
    return OEMCodePage;
  default:
    return SystemCodePage;
  }
}

namespace {

// Code pages whose bytes below 0x80 are the ASCII characters, so that ASCII text needs no
// conversion: the Windows, DOS, Macintosh and ISO 8859 code pages, the East Asian double-byte
// ones, KOI8 and UTF-8 (not EBCDIC, UTF-7 or the ISO 2022 families).
bool KeepsAscii(int CodePage) {
  // Leaving a page out costs only a converter call, whereas a wrong entry would bypass Decode and
  // change the text.
  return CodePage == 437 || (CodePage >= 850 && CodePage <= 874) || CodePage == 932 ||
         CodePage == 936 || CodePage == 949 || CodePage == 950 ||
         (CodePage >= 1250 && CodePage <= 1258) || CodePage == 1361 ||
         (CodePage >= 10000 && CodePage <= 10082) || CodePage == 20866 || CodePage == 21866 ||
         (CodePage >= 28591 && CodePage <= 28605) || CodePage == 65001;
}

bool IsAscii(std::string_view Bytes) {
  return std::all_of(Bytes.begin(), Bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::u16string AnsiToUnicode(std::string_view Bytes, int CodePage) {
  if (KeepsAscii(CodePage) && IsAscii(Bytes))
    return std::u16string(Bytes.begin(), Bytes.end());
  const TQXTextEncoding& Encoding = TextEncoding();
  if (auto Text = Encoding.Decode(CodePage, Bytes))
    return *Text;
  // With the same page a second try would only repeat the failure.
  if (CodePage != SystemCodePage)
    if (auto Text = Encoding.Decode(SystemCodePage, Bytes))
      return *Text;
  return std::u16string(Bytes.size(), u'?');
}

std::string UnicodeToAnsi(std::u16string_view Text, int CodePage) {
  const TQXTextEncoding& Encoding = TextEncoding();
  if (auto Bytes = Encoding.Encode(CodePage, Text))
    return *Bytes;
  if (CodePage != SystemCodePage)
    if (auto Bytes = Encoding.Encode(SystemCodePage, Text))
      return *Bytes;
  return std::string(Text.size(), '?');
}

std::u16string SymbolToUnicode(std::string_view Bytes) {
  std::u16string Result(Bytes.size(), u'\0');
  std::transform(Bytes.begin(), Bytes.end(), Result.begin(), [](char c) {
    // The unsigned cast matters where char is signed: byte 0xB7 must become U+F0B7, and without
    // the cast it would become U+EFB7.
    return static_cast<char16_t>(0xF000 + static_cast<unsigned char>(c));
  });
  return Result;
}

std::string UnicodeToSymbol(std::u16string_view Text) {
  // Characters outside the symbol block keep their low byte when they fit in one, as symbol
  // fonts are also addressed by plain code points; anything else has no symbol byte.
  std::string Result(Text.size(), '?');
  std::transform(Text.begin(), Text.end(), Result.begin(), [](char16_t c) {
    // U+F0B7 and U+00B7 both give byte 0xB7, so SymbolToUnicode returns U+F0B7 for either.
    if ((c & 0xFF00) == 0xF000 || c < 0x100)
      return static_cast<char>(c & 0xFF);
    return '?';
  });
  return Result;
}

// Goes through UTF-16 and back, so a capital that the code page lacks comes out as '?'.
std::string UpperCaseAnsi(std::string_view Bytes, int CodePage) {
  return UnicodeToAnsi(TextEncoding().UpperCase(AnsiToUnicode(Bytes, CodePage)), CodePage);
}

std::string Utf16ToLEBytes(std::u16string_view Text) {
  std::string Bytes(Text.size() * 2, '\0');
  // Splitting by mask and shift makes the order independent of the host's own: U+20AC is stored as
  // AC 20.
  for (size_t i = 0; i < Text.size(); ++i) {
    Bytes[2 * i] = static_cast<char>(Text[i] & 0xFF);
    Bytes[2 * i + 1] = static_cast<char>(Text[i] >> 8);
  }
  return Bytes;
}

std::string AnsiToLEBytes(std::string_view Bytes, int CodePage) {
  // The short cut below gives the same bytes as this general path and saves the intermediate
  // UTF-16 string.
  if (!KeepsAscii(CodePage) || !IsAscii(Bytes))
    return Utf16ToLEBytes(AnsiToUnicode(Bytes, CodePage));
  // ASCII: each byte and a zero.
  std::string LE(Bytes.size() * 2, '\0');
  for (size_t i = 0; i < Bytes.size(); ++i)
    LE[2 * i] = Bytes[i];
  return LE;
}

std::u16string LEBytesToUtf16(std::string_view Bytes) {
  std::u16string Text(Bytes.size() / 2, u'\0');
  for (size_t i = 0; i < Text.size(); ++i)
    Text[i] = static_cast<char16_t>(static_cast<unsigned char>(Bytes[2 * i]) |
                                    static_cast<unsigned char>(Bytes[2 * i + 1]) << 8);
  return Text;
}

std::u16string Utf8ToUtf16(std::string_view Text) {
  std::u16string Result;
  Result.reserve(Text.size());
  size_t i = 0;
  while (i < Text.size()) {
    unsigned char c = static_cast<unsigned char>(Text[i]);
    // The high bits of the lead byte tell how many continuation bytes follow; a stray continuation
    // byte, or one from 0xF8 upwards, gives -1.
    int Extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    char32_t Code = Extra == 0 ? c : Extra == 1 ? c & 0x1F : Extra == 2 ? c & 0x0F : c & 0x07;
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    bool Valid = Extra >= 0 && i + Extra < Text.size();
    for (int k = 1; Valid && k <= Extra; ++k) {
      unsigned char t = static_cast<unsigned char>(Text[i + k]);
      Valid = (t & 0xC0) == 0x80;
      Code = (Code << 6) | (t & 0x3F);
    }
    static constexpr char32_t MinForLength[] = {0, 0x80, 0x800, 0x10000};
    // Valid is tested first so that an Extra of -1 never indexes the table. The minimum rejects
    // overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (!Valid || Code < MinForLength[Extra] || Code > 0x10FFFF ||
        (Code >= 0xD800 && Code < 0xE000)) {
      Result.push_back(0xFFFD);
      // Only one byte is given up, so decoding resumes right behind it: E2 82 41 gives two U+FFFD
      // and then the letter A.
      ++i;
      continue;
    }
    i += Extra + 1;
    if (Code >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 make the pair D83D
      // DE00.
      Code -= 0x10000;
      Result.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
      Result.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
    } else {
      Result.push_back(static_cast<char16_t>(Code));
    }
  }
  return Result;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
  std::string Result;
  Result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char32_t Code = Text[i];
    // The size test guards the look at the next unit. A high surrogate at the end, or one without
    // its partner, falls to the next branch and becomes U+FFFD.
    if (Code >= 0xD800 && Code < 0xDC00 && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
        Text[i + 1] < 0xE000)
      Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++i] - 0xDC00);
    else if (Code >= 0xD800 && Code < 0xE000)
      Code = 0xFFFD;
    // Each range takes its shortest form, the only one Utf8ToUtf16 accepts: U+20AC becomes E2 82
    // AC.
    if (Code < 0x80) {
      Result.push_back(static_cast<char>(Code));
    } else if (Code < 0x800) {
      Result.push_back(static_cast<char>(0xC0 | (Code >> 6)));
      Result.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else if (Code < 0x10000) {
      Result.push_back(static_cast<char>(0xE0 | (Code >> 12)));
      Result.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
      Result.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else {
      Result.push_back(static_cast<char>(0xF0 | (Code >> 18)));
      Result.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
      Result.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
      Result.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
  }
  return Result;
}

} // namespace quire
