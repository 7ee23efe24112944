#include "platform/QXIconvTextEncoding.h"

#include "base/QuireError.h"

#include <wctype.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string>

namespace quire {

namespace {

// A byte that Windows decodes in a code page where glibc rejects it, and its character there.
struct TQXGap {
  int FCodePage;
  unsigned char FByte;
  char16_t FChar;
};

// Windows gives most gaps the C1 control of the byte's value and the rest private-use
// characters. Only bytes glibc rejects are listed, since the table is consulted only then.
constexpr TQXGap Gaps[] = {
    {1250, 0x81, 0x0081}, {1250, 0x83, 0x0083}, {1250, 0x88, 0x0088}, {1250, 0x90, 0x0090},
    {1250, 0x98, 0x0098}, //
    {1251, 0x98, 0x0098}, //
    {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F}, {1252, 0x90, 0x0090},
    {1252, 0x9D, 0x009D}, //
    {1253, 0x81, 0x0081}, {1253, 0x88, 0x0088}, {1253, 0x8A, 0x008A}, {1253, 0x8C, 0x008C},
    {1253, 0x8D, 0x008D}, {1253, 0x8E, 0x008E}, {1253, 0x8F, 0x008F}, {1253, 0x90, 0x0090},
    {1253, 0x98, 0x0098}, {1253, 0x9A, 0x009A}, {1253, 0x9C, 0x009C}, {1253, 0x9D, 0x009D},
    {1253, 0x9E, 0x009E}, {1253, 0x9F, 0x009F}, {1253, 0xAA, 0xF8F9}, {1253, 0xD2, 0xF8FA},
    {1253, 0xFF, 0xF8FB}, //
    {1254, 0x81, 0x0081}, {1254, 0x8D, 0x008D}, {1254, 0x8E, 0x008E}, {1254, 0x8F, 0x008F},
    {1254, 0x90, 0x0090}, {1254, 0x9D, 0x009D}, {1254, 0x9E, 0x009E}, //
    {1255, 0x81, 0x0081}, {1255, 0x8A, 0x008A}, {1255, 0x8C, 0x008C}, {1255, 0x8D, 0x008D},
    {1255, 0x8E, 0x008E}, {1255, 0x8F, 0x008F}, {1255, 0x90, 0x0090}, {1255, 0x9A, 0x009A},
    {1255, 0x9C, 0x009C}, {1255, 0x9D, 0x009D}, {1255, 0x9E, 0x009E}, {1255, 0x9F, 0x009F},
    {1255, 0xD9, 0xF88D}, {1255, 0xDA, 0xF88E}, {1255, 0xDB, 0xF88F}, {1255, 0xDC, 0xF890},
    {1255, 0xDD, 0xF891}, {1255, 0xDE, 0xF892}, {1255, 0xDF, 0xF893}, {1255, 0xFB, 0xF894},
    {1255, 0xFC, 0xF895}, {1255, 0xFF, 0xF896}, {1255, 0xCA, 0x05BA}, //
    {1258, 0x81, 0x0081}, {1258, 0x8A, 0x008A}, {1258, 0x8D, 0x008D}, {1258, 0x8E, 0x008E},
    {1258, 0x8F, 0x008F}, {1258, 0x90, 0x0090}, {1258, 0x9A, 0x009A}, {1258, 0x9D, 0x009D},
    {1258, 0x9E, 0x009E}, //
    {1257, 0x81, 0x0081}, {1257, 0x83, 0x0083}, {1257, 0x88, 0x0088}, {1257, 0x8A, 0x008A},
    {1257, 0x8C, 0x008C}, {1257, 0x90, 0x0090}, {1257, 0x98, 0x0098}, {1257, 0x9A, 0x009A},
    {1257, 0x9C, 0x009C}, {1257, 0x9F, 0x009F}, //
    {874, 0x81, 0x0081},  {874, 0x82, 0x0082},  {874, 0x83, 0x0083},  {874, 0x84, 0x0084},
    {874, 0x86, 0x0086},  {874, 0x87, 0x0087},  {874, 0x88, 0x0088},  {874, 0x89, 0x0089},
    {874, 0x8A, 0x008A},  {874, 0x8B, 0x008B},  {874, 0x8C, 0x008C},  {874, 0x8D, 0x008D},
    {874, 0x8E, 0x008E},  {874, 0x8F, 0x008F},  {874, 0x90, 0x0090},  {874, 0x98, 0x0098},
    {874, 0x99, 0x0099},  {874, 0x9A, 0x009A},  {874, 0x9B, 0x009B},  {874, 0x9C, 0x009C},
    {874, 0x9D, 0x009D},  {874, 0x9E, 0x009E},  {874, 0x9F, 0x009F},  {874, 0xDB, 0xF8C1},
    {874, 0xDC, 0xF8C2},  {874, 0xDD, 0xF8C3},  {874, 0xDE, 0xF8C4},  {874, 0xFC, 0xF8C5},
    {874, 0xFD, 0xF8C6},  {874, 0xFE, 0xF8C7},  {874, 0xFF, 0xF8C8}, //
    {932, 0x80, 0x0080},  {932, 0xA0, 0xF8F0},  {932, 0xFD, 0xF8F1},  {932, 0xFE, 0xF8F2},
    {932, 0xFF, 0xF8F3},                       //
    {936, 0xFF, 0xF8F5},                       //
    {949, 0x80, 0x0080},  {949, 0xFF, 0xF8F7}, //
    {950, 0xFF, 0xF8F8},                       //
    {1361, 0x80, 0x0080}, {1361, 0x81, 0x0081}, {1361, 0x82, 0x0082}, {1361, 0x83, 0x0083},
};

// Double-byte codes that Windows decodes where glibc rejects them: the user-defined areas and
// the unassigned cells among the symbols, numbered into the private-use area. A block is the
// leads FirstLead to LastLead, each with the trails FirstTrail to LastTrail; its characters run
// from FirstChar, PerLead of them to a lead.
struct TQXPairGaps {
  int FCodePage;
  unsigned char FFirstLead, FLastLead, FFirstTrail, FLastTrail;
  char16_t FFirstChar;
  uint16_t FPerLead;

  bool Contains(unsigned char Lead, unsigned char Trail) const {
    return Lead >= FFirstLead && Lead <= FLastLead && Trail >= FFirstTrail && Trail <= FLastTrail;
  }
  char16_t Char(unsigned char Lead, unsigned char Trail) const {
    return static_cast<char16_t>(FFirstChar + (Lead - FFirstLead) * FPerLead +
                                 (Trail - FFirstTrail));
  }
  // The two bytes of Char when it is one of this block's, else an empty string.
  std::string Bytes(char16_t Char) const {
    if (Char < FFirstChar)
      return {};
    const int Offset = Char - FFirstChar;
    const int Lead = FFirstLead + Offset / FPerLead, Trail = FFirstTrail + Offset % FPerLead;
    if (Lead > FLastLead || Trail > FLastTrail)
      return {};
    return {static_cast<char>(Lead), static_cast<char>(Trail)};
  }
};

constexpr TQXPairGaps PairGaps[] = {
    {936, 0xA1, 0xA7, 0x40, 0x7E, 0xE4C6, 96},
    {936, 0xA1, 0xA7, 0x80, 0xA0, 0xE505, 96},
    {936, 0xA2, 0xA2, 0xAB, 0xB0, 0xE766, 6},
    {936, 0xA2, 0xA2, 0xE3, 0xE4, 0xE76C, 2},
    {936, 0xA2, 0xA2, 0xEF, 0xF0, 0xE76E, 2},
    {936, 0xA2, 0xA2, 0xFD, 0xFE, 0xE770, 2},
    {936, 0xA4, 0xA4, 0xF4, 0xFE, 0xE772, 11},
    {936, 0xA5, 0xA5, 0xF7, 0xFE, 0xE77D, 8},
    {936, 0xA6, 0xA6, 0xB9, 0xC0, 0xE785, 8},
    {936, 0xA6, 0xA6, 0xD9, 0xDF, 0xE78D, 7},
    {936, 0xA6, 0xA6, 0xEC, 0xED, 0xE794, 2},
    {936, 0xA6, 0xA6, 0xF3, 0xF3, 0xE796, 1},
    {936, 0xA6, 0xA6, 0xF6, 0xFE, 0xE797, 9},
    {936, 0xA7, 0xA7, 0xC2, 0xD0, 0xE7A0, 15},
    {936, 0xA7, 0xA7, 0xF2, 0xFE, 0xE7AF, 13},
    {936, 0xA8, 0xA8, 0x96, 0xA0, 0xE7BC, 11},
    {936, 0xA8, 0xA8, 0xBC, 0xBC, 0xE7C7, 1},
    {936, 0xA8, 0xA8, 0xBF, 0xBF, 0xE7C8, 1},
    {936, 0xA8, 0xA8, 0xC1, 0xC4, 0xE7C9, 4},
    {936, 0xA8, 0xA8, 0xEA, 0xFE, 0xE7CD, 21},
    {936, 0xA9, 0xA9, 0x58, 0x58, 0xE7E2, 1},
    {936, 0xA9, 0xA9, 0x5B, 0x5B, 0xE7E3, 1},
    {936, 0xA9, 0xA9, 0x5D, 0x5F, 0xE7E4, 3},
    {936, 0xA9, 0xA9, 0x89, 0x95, 0xE7E7, 13},
    {936, 0xA9, 0xA9, 0x97, 0xA3, 0xE7F4, 13},
    {936, 0xA9, 0xA9, 0xF0, 0xFE, 0xE801, 15},
    {936, 0xAA, 0xAF, 0xA1, 0xFE, 0xE000, 94},
    {936, 0xD7, 0xD7, 0xFA, 0xFE, 0xE810, 5},
    {936, 0xF8, 0xFE, 0xA1, 0xFE, 0xE234, 94},
    {936, 0xFE, 0xFE, 0x50, 0x7E, 0xE815, 47},
    {936, 0xFE, 0xFE, 0x80, 0xA0, 0xE844, 33}, //
    {949, 0xC9, 0xC9, 0xA1, 0xFE, 0xE000, 94},
    {949, 0xFE, 0xFE, 0xA1, 0xFE, 0xE05E, 94}, //
    {950, 0x81, 0x8D, 0x40, 0x7E, 0xEEB8, 157},
    {950, 0x81, 0x8D, 0xA1, 0xFE, 0xEEF7, 157},
    {950, 0x8E, 0xA0, 0x40, 0x7E, 0xE311, 157},
    {950, 0x8E, 0xA0, 0xA1, 0xFE, 0xE350, 157},
    {950, 0xFA, 0xFE, 0x40, 0x7E, 0xE000, 157},
    {950, 0xFA, 0xFE, 0xA1, 0xFE, 0xE03F, 157},
    // Johab's fill code and its lone final consonants, as compatibility jamo.
    {1361, 0x84, 0x84, 0x41, 0x41, 0x3164, 1},
    {1361, 0x84, 0x84, 0x42, 0x43, 0x3131, 2},
    {1361, 0x84, 0x84, 0x45, 0x45, 0x3134, 1},
    {1361, 0x84, 0x84, 0x48, 0x48, 0x3137, 1},
    {1361, 0x84, 0x84, 0x49, 0x49, 0x3139, 1},
    {1361, 0x84, 0x84, 0x51, 0x51, 0x3141, 1},
    {1361, 0x84, 0x84, 0x53, 0x53, 0x3142, 1},
    {1361, 0x84, 0x84, 0x55, 0x58, 0x3145, 4},
    {1361, 0x84, 0x84, 0x59, 0x5D, 0x314A, 5},
};

template <typename TMatch>
const TQXGap* FindGap(int CodePage, TMatch Matches) {
  auto Gap = std::ranges::find_if(
      Gaps, [&](const TQXGap& Row) { return Row.FCodePage == CodePage && Matches(Row); });
  return Gap == std::end(Gaps) ? nullptr : &*Gap;
}

// Native byte order, so iconv's UTF-16 is the bytes of a std::u16string.
constexpr const char* Utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

std::string IconvName(int CodePage) {
  switch (CodePage) {
  case 10000:
    return "MACINTOSH";
  case 10007:
    return "MAC-CYRILLIC";
  case 10017:
    return "MACUKRAINIAN";
  case 10029:
    return "MAC-CENTRALEUROPE";
  case 10079:
    return "MACIS";
  case 20127:
    return "ASCII";
  case 65001:
    return "UTF-8";
  default:
    if (CodePage >= 28591 && CodePage <= 28605)
      return "ISO-8859-" + std::to_string(CodePage - 28590);
    return "CP" + std::to_string(CodePage);
  }
}

bool IsHighSurrogate(char32_t Code) {
  return Code >= 0xD800 && Code < 0xDC00;
}
bool IsLowSurrogate(char32_t Code) {
  return Code >= 0xDC00 && Code < 0xE000;
}

// What a conversion writes for input iconv cannot convert: FUnits in place of FSpan input bytes.
template <typename TChar>
struct TQXReplacement {
  std::basic_string<TChar> FUnits;
  size_t FSpan;
};

// The result of a conversion: iconv writes bytes into it, replacements whole units.
template <typename TChar>
class TQXOutput {
public:
  // Room for the longest output of any code page here, so iconv rarely has to be run again:
  // one UTF-16 unit per byte, or four bytes per UTF-16 unit.
  explicit TQXOutput(size_t InputSize) : FText((2 * InputSize + 8) / sizeof(TChar), TChar()) {}

  // 0 when iconv converted all of the input, or flushed its state when In is null; else the
  // errno for the input left at *In.
  int Run(iconv_t Converter, char** In, size_t* InLeft) {
    for (;;) {
      char* Out = reinterpret_cast<char*>(FText.data()) + FUsed;
      size_t OutLeft = FText.size() * sizeof(TChar) - FUsed;
      bool Done = iconv(Converter, In, InLeft, &Out, &OutLeft) != static_cast<size_t>(-1);
      int Error = errno;
      FUsed = FText.size() * sizeof(TChar) - OutLeft;
      if (Done || Error != E2BIG)
        return Done ? 0 : Error;
      FText.resize(2 * FText.size());
    }
  }

  void Append(TChar Unit) {
    if (FUsed == FText.size() * sizeof(TChar))
      FText.resize(2 * FText.size());
    FText[FUsed / sizeof(TChar)] = Unit;
    FUsed += sizeof(TChar);
  }

  std::basic_string<TChar> Take() && {
    FText.resize(FUsed / sizeof(TChar));
    return std::move(FText);
  }

private:
  std::basic_string<TChar> FText;
  size_t FUsed = 0; // bytes
};

// All of Input through Converter. Replace is given the input iconv stopped at and the errno,
// and returns what to write for it, or nullopt when the input is not convertible.
template <typename TChar, typename TReplace>
std::optional<std::basic_string<TChar>> Convert(iconv_t Converter, std::string_view Input,
                                                TReplace Replace) {
  TQXOutput<TChar> Output(Input.size());
  // glibc declares the input non-const but only reads it.
  char* In = const_cast<char*>(Input.data());
  size_t InLeft = Input.size();
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  while (int Error = Output.Run(Converter, &In, &InLeft)) {
    std::optional<TQXReplacement<TChar>> Replacement = Replace(std::string_view(In, InLeft), Error);
    // The converter may hold a character back to combine it with what follows; that character
    // comes before the replacement.
    if (!Replacement || Output.Run(Converter, nullptr, nullptr) != 0)
      return std::nullopt;
    for (TChar Unit : Replacement->FUnits)
      Output.Append(Unit);
    In += Replacement->FSpan;
    InLeft -= Replacement->FSpan;
  }
  if (Output.Run(Converter, nullptr, nullptr) != 0)
    return std::nullopt;
  return std::move(Output).Take();
}

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

void AppendCodePoint(std::u16string& Text, char32_t Code) {
  if (Code < 0x10000) {
    Text.push_back(static_cast<char16_t>(Code));
    return;
  }
  Code -= 0x10000;
  Text.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
  Text.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
}

} // namespace

TQXIconvTextEncoding::TQXIconvTextEncoding()
    : FCaseLocale(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
  if (!FCaseLocale)
    throw EQuireError("The C.UTF-8 locale is not installed");
}

TQXIconvTextEncoding::~TQXIconvTextEncoding() {
  for (auto& [CodePage, Pair] : FConverters) {
    iconv_close(Pair.FDecoder);
    iconv_close(Pair.FEncoder);
  }
  freelocale(FCaseLocale);
}

const TQXIconvTextEncoding::TConverters* TQXIconvTextEncoding::Converters(int CodePage) const {
  if (auto Known = FConverters.find(CodePage); Known != FConverters.end())
    return &Known->second;
  std::string Name = IconvName(CodePage);
  iconv_t Decoder = iconv_open(Utf16, Name.c_str());
  if (Decoder == NoConverter)
    return nullptr;
  iconv_t Encoder = iconv_open(Name.c_str(), Utf16);
  if (Encoder == NoConverter) {
    iconv_close(Decoder);
    return nullptr;
  }
  return &FConverters.emplace(CodePage, TConverters{Decoder, Encoder}).first->second;
}

std::optional<std::u16string> TQXIconvTextEncoding::Decode(int CodePage,
                                                           std::string_view Bytes) const {
  std::lock_guard Lock(FMutex);
  const TConverters* Pair = Converters(CodePage);
  if (!Pair)
    return std::nullopt;
  return Convert<char16_t>(
      Pair->FDecoder, Bytes,
      [CodePage](std::string_view Rest, int Error) -> std::optional<TQXReplacement<char16_t>> {
        if (Error != EILSEQ)
          return std::nullopt;
        const auto Lead = static_cast<unsigned char>(Rest.front());
        if (Rest.size() >= 2) {
          const auto Trail = static_cast<unsigned char>(Rest[1]);
          for (const TQXPairGaps& Block : PairGaps)
            if (Block.FCodePage == CodePage && Block.Contains(Lead, Trail))
              return TQXReplacement<char16_t>{{Block.Char(Lead, Trail)}, 2};
        }
        const TQXGap* Gap = FindGap(CodePage, [&](const TQXGap& Row) { return Row.FByte == Lead; });
        if (!Gap)
          return std::nullopt;
        return TQXReplacement<char16_t>{{Gap->FChar}, 1};
      });
}

std::optional<std::string> TQXIconvTextEncoding::Encode(int CodePage,
                                                        std::u16string_view Text) const {
  std::lock_guard Lock(FMutex);
  const TConverters* Pair = Converters(CodePage);
  if (!Pair)
    return std::nullopt;
  std::string_view Units(reinterpret_cast<const char*>(Text.data()),
                         Text.size() * sizeof(char16_t));
  return Convert<char>(Pair->FEncoder, Units, [CodePage, Text](std::string_view Rest, int) {
    size_t At = Text.size() - Rest.size() / sizeof(char16_t);
    const TQXGap* Gap = FindGap(CodePage, [&](const TQXGap& Row) { return Row.FChar == Text[At]; });
    if (Gap)
      return TQXReplacement<char>{{static_cast<char>(Gap->FByte)}, sizeof(char16_t)};
    for (const TQXPairGaps& Block : PairGaps)
      if (std::string Bytes = Block.Bytes(Text[At]); Block.FCodePage == CodePage && !Bytes.empty())
        return TQXReplacement<char>{std::move(Bytes), sizeof(char16_t)};
    // A surrogate pair is one missing character; a lone surrogate is one too.
    bool IsPair = IsHighSurrogate(Text[At]) && At + 1 < Text.size() && IsLowSurrogate(Text[At + 1]);
    return TQXReplacement<char>{"?", (IsPair ? 2 : 1) * sizeof(char16_t)};
  });
}

std::u16string TQXIconvTextEncoding::UpperCase(std::u16string_view Text) const {
  std::u16string Result;
  Result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char32_t Code = Text[i];
    if (IsHighSurrogate(Code) && i + 1 < Text.size() && IsLowSurrogate(Text[i + 1]))
      Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++i] - 0xDC00);
    AppendCodePoint(Result, towupper_l(Code, FCaseLocale));
  }
  return Result;
}

} // namespace quire
