/*
 * Converts between tagged bytes and values. The reader moves one position through a block it does
 * not own: a tag is peeked at or consumed, then Take cuts off the payload and checks it against
 * the end. The tag tells how far a value reaches, so an unwanted one can be passed over and
 * reading goes on behind it. The writer appends to the caller's string and adds no property names
 * by itself, so callers write a name before its value.
 */
#include "qxf/QXFPropertyStream.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "qxf/QXFNameTables.h"

namespace quire {

namespace {

[[noreturn]] void Fail() {
  throw EQuireError("Invalid QXF format");
}

constexpr bool IsIntegerType(TQXFValueType Type) {
  return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64;
}

// Payload sizes of the kinds whose payload is not kept: the floating-point kinds (0 for the
// kinds without payload).
constexpr int UnkeptPayloadSize(TQXFValueType Type) {
  // The sizes must be exact: these bytes are stepped over unread, and a wrong count would make the
  // following name start in the middle of a float.
  switch (Type) {
  case vaExtended:
    return 10;
  case vaSingle:
    return 4;
  case vaCurrency:
  case vaDate:
  case vaDouble:
    return 8;
  default:
    return 0;
  }
}

} // namespace

bool TQXFValue::IsInteger() const {
  return IsIntegerType(Type);
}

std::optional<std::u16string> TQXFValue::Text() const {
  switch (Type) {
  case vaString:
  case vaLString:
    // Older writers stored 8-bit text in the system code page here.
    return AnsiToUnicode(Bytes, SystemCodePage);
  case vaUTF8String:
    return Utf8ToUtf16(Bytes);
  case vaWString:
    return LEBytesToUtf16(Bytes);
  default:
    return std::nullopt;
  }
}

std::string_view TQXFPropertyReader::Take(uint64_t Count) {
  // Comparing with what is left avoids the overflow that FPos + Count could have. The position
  // never passes the end, so the subtraction cannot wrap: with 10 bytes and FPos 8, a Count of 3
  // fails against 2.
  if (Count > FBlock.size() - FPos)
    Fail();
  std::string_view Bytes = FBlock.substr(FPos, Count);
  FPos += Count;
  return Bytes;
}

uint8_t TQXFPropertyReader::ReadByte() {
  return static_cast<uint8_t>(Take(1)[0]);
}

int64_t TQXFPropertyReader::ReadSigned(int Bytes) {
  std::string_view Raw = Take(Bytes);
  uint64_t Value = 0;
  // The last byte is the most significant. FE FF gives 0xFFFE, which the shifts by 48 below turn
  // into -2.
  for (int i = Bytes - 1; i >= 0; --i)
    Value = Value << 8 | static_cast<uint8_t>(Raw[i]);
  const int Unused = 64 - 8 * Bytes;
  // Sign extension by shifting the top byte's sign bit into place.
  return static_cast<int64_t>(Value << Unused) >> Unused;
}

std::string_view TQXFPropertyReader::ReadShortString() {
  return Take(ReadByte());
}

std::string_view TQXFPropertyReader::ReadLong(int UnitSize) {
  // The cast keeps a length with its top bit set positive; the product with UnitSize is then taken
  // in 64 bits and cannot overflow.
  const uint64_t Count = static_cast<uint32_t>(ReadSigned(4));
  return Take(Count * UnitSize);
}

TQXFValueType TQXFPropertyReader::PeekValueType() const {
  if (AtEnd() || static_cast<uint8_t>(FBlock[FPos]) > vaDouble)
    Fail();
  return static_cast<TQXFValueType>(FBlock[FPos]);
}

TQXFValueType TQXFPropertyReader::ReadValueType() {
  TQXFValueType Type = PeekValueType();
  ++FPos;
  return Type;
}

void TQXFPropertyReader::ExpectValueType(TQXFValueType Type) {
  if (ReadValueType() != Type)
    Fail();
}

bool TQXFPropertyReader::NextItem() {
  TQXFValueType Type = ReadValueType();
  if (Type == vaNull)
    return false;
  // The order number may be left out, so an integer is read and dropped just when one comes before
  // vaList.
  if (IsIntegerType(Type)) {
    ReadPayload(Type);
    Type = ReadValueType();
  }
  if (Type != vaList)
    Fail();
  return true;
}

bool TQXFPropertyReader::NextProperty(std::string& Name) {
  // The byte is the name's length, or the vaNull closing the item.
  Name = ReadShortString();
  // vaNull is 0, so a closing tag reads as a name of length 0; a property can therefore never have
  // an empty name.
  return !Name.empty();
}

TQXFValue TQXFPropertyReader::ReadPayload(TQXFValueType Type) {
  TQXFValue Value;
  Value.Type = Type;
  switch (Value.Type) {
  case vaInt8:
    Value.Integer = ReadSigned(1);
    break;
  case vaInt16:
    Value.Integer = ReadSigned(2);
    break;
  case vaInt32:
    Value.Integer = ReadSigned(4);
    break;
  case vaInt64:
    Value.Integer = ReadSigned(8);
    break;
  case vaString:
  case vaIdent:
    Value.Bytes = ReadShortString();
    break;
  case vaBinary:
  case vaLString:
  case vaUTF8String:
    Value.Bytes = ReadLong(1);
    break;
  case vaWString:
    Value.Bytes = ReadLong(2);
    break;
  case vaSet:
    for (std::string_view Member = ReadShortString(); !Member.empty(); Member = ReadShortString())
      Value.Members.emplace_back(Member);
    break;
  default:
    Take(UnkeptPayloadSize(Value.Type));
  }
  return Value;
}

TQXFValue TQXFPropertyReader::ReadValue() {
  const TQXFValueType Type = PeekValueType();
  if (Type != vaList && Type != vaCollection)
    return ReadPayload(ReadValueType());
  SkipValue();
  TQXFValue Skipped;
  Skipped.Type = Type;
  return Skipped;
}

void TQXFPropertyReader::SkipValue(int Depth) {
  // The outermost value has depth 0, so 32 levels pass and the 33rd fails; the limit keeps a
  // deeply nested block from exhausting the stack.
  if (Depth >= MaxNesting)
    Fail();
  const TQXFValueType Type = ReadValueType();
  if (Type == vaList) {
    while (PeekValueType() != vaNull)
      SkipValue(Depth + 1);
    ++FPos;
  } else if (Type == vaCollection) {
    std::string Name;
    while (NextItem())
      while (NextProperty(Name))
        SkipValue(Depth + 1);
  } else {
    ReadPayload(Type);
  }
}

void TQXFPropertyWriter::WriteValueType(TQXFValueType Type) {
  FOut += static_cast<char>(Type);
}

void TQXFPropertyWriter::WriteLittleEndian(uint64_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i)
    FOut += static_cast<char>(Value >> 8 * i);
}

void TQXFPropertyWriter::WriteShortString(std::string_view Text) {
  // The length has one byte; a larger size would be cut to its low 8 bits and misplace all that
  // follows.
  if (Text.size() > 255)
    throw EQuireError("Name too long for QXF");
  FOut += static_cast<char>(Text.size());
  FOut += Text;
}

void TQXFPropertyWriter::WriteLong(std::string_view Bytes, uint64_t Count) {
  // Count is in the units of the tag, which for vaWString are UTF-16 units and not bytes, hence a
  // parameter apart from Bytes.
  if (Count > std::numeric_limits<uint32_t>::max())
    throw EQuireError("Value too long for QXF");
  WriteLittleEndian(Count, 4);
  FOut += Bytes;
}

void TQXFPropertyWriter::WriteInteger(int32_t Value) {
  // 200 is beyond the 127 of int8_t, so it becomes vaInt16 with the bytes C8 00.
  auto Fits = [Value](auto Narrow) { return std::in_range<decltype(Narrow)>(Value); };
  if (Fits(int8_t())) {
    WriteValueType(vaInt8);
    WriteLittleEndian(Value, 1);
  } else if (Fits(int16_t())) {
    WriteValueType(vaInt16);
    WriteLittleEndian(Value, 2);
  } else {
    WriteValueType(vaInt32);
    WriteLittleEndian(Value, 4);
  }
}

void TQXFPropertyWriter::WriteBoolean(bool Value) {
  WriteValueType(Value ? vaTrue : vaFalse);
}

void TQXFPropertyWriter::WriteIdent(std::string_view Name) {
  static constexpr std::pair<std::string_view, TQXFValueType> Tagged[] = {
      {"False", vaFalse}, {"True", vaTrue}, {"Null", vaNull}, {"nil", vaNil}};
  for (const auto& [Ident, Type] : Tagged)
    if (SameIdent(Name, Ident))
      return WriteValueType(Type);
  WriteValueType(vaIdent);
  WriteShortString(Name);
}

void TQXFPropertyWriter::WriteString(std::u16string_view Text) {
  std::string Utf8 = Utf16ToUtf8(Text);
  // Both sizes are in bytes: "abc" takes 3 against 6 and goes on to the 7-bit case, while a lone
  // accented letter takes 2 against 2 and goes out as UTF-16. Empty text, 0 against 0, is a
  // vaWString too, with count 0.
  if (Utf8.size() >= 2 * Text.size()) {
    WriteValueType(vaWString);
    WriteLong(Utf16ToLEBytes(Text), Text.size());
  } else if (std::any_of(Utf8.begin(), Utf8.end(), [](char c) { return c & 0x80; })) {
    WriteValueType(vaUTF8String);
    WriteLong(Utf8, Utf8.size());
  } else {
    WriteByteString(Utf8);
  }
}

void TQXFPropertyWriter::WriteByteString(std::string_view Bytes) {
  if (Bytes.size() < 256) {
    WriteValueType(vaString);
    WriteShortString(Bytes);
  } else {
    WriteValueType(vaLString);
    WriteLong(Bytes, Bytes.size());
  }
}

void TQXFPropertyWriter::WriteSet(std::span<const std::string_view> Members) {
  WriteValueType(vaSet);
  for (std::string_view Member : Members)
    WriteShortString(Member);
  // The empty string is a single 0 byte, which ends the set; a member with an empty name would end
  // it early.
  WriteShortString("");
}

void TQXFPropertyWriter::WriteBinary(std::string_view Bytes) {
  WriteValueType(vaBinary);
  WriteLong(Bytes, Bytes.size());
}

} // namespace quire
