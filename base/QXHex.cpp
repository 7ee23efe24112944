/*
 * Converts bytes and UTF-16 code units to upper-case hexadecimal and back. Encoding appends
 * fixed-width digit groups through one writer, and decoding reads groups of the same width through
 * one reader, which reports a bad digit as -1. The strict decoders then reject the whole input,
 * while the payload decoder keeps the bytes before the bad pair.
 */
#include "base/QXHex.h"

namespace quire {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

// The value of Width hexadecimal digits at Hex[Pos], or -1.
long ReadDigits(std::string_view Hex, size_t Pos, int Width) {
  // Hex[Pos + i] is not bounds-checked, so callers must make sure that Width characters remain.
  long Value = 0;
  for (int i = 0; i < Width; ++i) {
    int d = HexDigitValue(static_cast<unsigned char>(Hex[Pos + i]));
    if (d < 0)
      return -1;
    Value = Value * 16 + d;
  }
  return Value;
}

void WriteDigits(std::string& Out, unsigned Value, int Width) {
  // The highest digit goes first: Width 4 shifts by 12, 8, 4 and 0.
  for (int Shift = 4 * (Width - 1); Shift >= 0; Shift -= 4)
    Out.push_back(Digits[(Value >> Shift) & 0xF]);
}

template <typename TString>
std::optional<TString> DecodeHex(std::string_view Hex, int Width) {
  // Leaves only whole groups to read; empty text passes and gives an empty result, not nullopt.
  if (Hex.size() % Width != 0)
    return std::nullopt;
  TString Result;
  Result.reserve(Hex.size() / Width);
  for (size_t Pos = 0; Pos < Hex.size(); Pos += Width) {
    long Value = ReadDigits(Hex, Pos, Width);
    if (Value < 0)
      return std::nullopt;
    Result.push_back(static_cast<typename TString::value_type>(Value));
  }
  return Result;
}

} // namespace

std::string BytesToHex(std::string_view Bytes) {
  std::string Out;
  Out.reserve(Bytes.size() * 2);
  for (char c : Bytes)
    WriteDigits(Out, static_cast<unsigned char>(c), 2);
  return Out;
}

std::optional<std::string> HexToBytes(std::string_view Hex) {
  return DecodeHex<std::string>(Hex, 2);
}

std::string HexPayloadToBytes(std::string_view Hex) {
  std::string Bytes;
  if (Hex.size() % 2 != 0)
    return Bytes;
  Bytes.reserve(Hex.size() / 2);
  for (size_t Pos = 0; Pos < Hex.size(); Pos += 2) {
    long Value = ReadDigits(Hex, Pos, 2);
    if (Value < 0)
      break;
    Bytes.push_back(static_cast<char>(Value));
  }
  return Bytes;
}

std::string Utf16ToHex(std::u16string_view Text) {
  std::string Out;
  Out.reserve(Text.size() * 4);
  for (char16_t c : Text)
    WriteDigits(Out, c, 4);
  return Out;
}

std::optional<std::u16string> HexToUtf16(std::string_view Hex) {
  return DecodeHex<std::u16string>(Hex, 4);
}

} // namespace quire
