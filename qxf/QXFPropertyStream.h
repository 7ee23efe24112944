#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quire {

// The tags of the tagged property stream; each is followed by its payload.
enum TQXFValueType : uint8_t {
  vaNull,     // ends a list, an item or a collection
  vaList,     // starts a list of values or the properties of a collection item
  vaInt8,     // 1 byte, signed
  vaInt16,    // 2 bytes, signed little-endian
  vaInt32,    // 4 bytes
  vaExtended, // 10-byte extended float
  vaString,   // 1-byte length, 7-bit text
  vaIdent,    // 1-byte length, UTF-8
  vaFalse,
  vaTrue,
  vaBinary,  // 4-byte length, bytes
  vaSet,     // short strings, ended by an empty one
  vaLString, // 4-byte length, 7-bit text
  vaNil,
  vaCollection, // items (each vaList ... vaNull), then vaNull
  vaSingle,     // 4-byte float
  vaCurrency,   // 8 bytes
  vaDate,       // 8-byte double
  vaWString,    // 4-byte count of UTF-16 units, UTF-16LE
  vaInt64,      // 8 bytes
  vaUTF8String, // 4-byte length, UTF-8
  vaDouble      // 8-byte double
};

// A value as read. Scalars carry their payload; a list or collection only its type, its content
// having been skipped. Floating-point payloads are skipped too: no property takes them.
struct TQXFValue {
  TQXFValueType Type = vaNull;
  int64_t Integer = 0;              // vaInt8, vaInt16, vaInt32, vaInt64
  std::string Bytes;                // strings and identifiers as stored; binary data
  std::vector<std::string> Members; // vaSet

  bool IsInteger() const;
  // The text of any of the string kinds; nullopt for the other kinds.
  std::optional<std::u16string> Text() const;
};

// Reads tagged values from a block held in memory. Every read that runs past the end of the
// block, meets an unknown tag or nests deeper than MaxNesting throws
// EQuireError("Invalid QXF format").
class TQXFPropertyReader {
public:
  static constexpr int MaxNesting = 32;

  explicit TQXFPropertyReader(std::string_view Block) : FBlock(Block) {}

  bool AtEnd() const { return FPos >= FBlock.size(); }
  TQXFValueType PeekValueType() const;
  // Consumes the next tag, which must be Type.
  void ExpectValueType(TQXFValueType Type);
  // Starts the next item of a collection whose tag has been consumed, skipping the item's order
  // number; false, consuming the closing vaNull, when the collection ends.
  bool NextItem();
  // The name of the next property of an item; false, consuming the closing vaNull, at its end.
  bool NextProperty(std::string& Name);
  TQXFValue ReadValue();
  void SkipValue() { SkipValue(0); }

private:
  void SkipValue(int Depth);
  TQXFValueType ReadValueType();
  TQXFValue ReadPayload(TQXFValueType Type);
  std::string_view Take(uint64_t Count);
  uint8_t ReadByte();
  int64_t ReadSigned(int Bytes);
  std::string_view ReadShortString();
  // A 4-byte length of units of UnitSize bytes, checked against the rest of the block.
  std::string_view ReadLong(int UnitSize);

  std::string_view FBlock;
  size_t FPos = 0;
};

// Appends tagged values to a string. Short strings (names, identifiers, set members) longer
// than 255 bytes throw EQuireError: they are the engine's own names, never user text.
class TQXFPropertyWriter {
public:
  explicit TQXFPropertyWriter(std::string& Out) : FOut(Out) {}

  void WriteValueType(TQXFValueType Type);
  void WriteShortString(std::string_view Text);
  // In the fewest bytes: vaInt8, vaInt16 or vaInt32.
  void WriteInteger(int32_t Value);
  void WriteBoolean(bool Value);
  // False, True, Null and nil have tags of their own.
  void WriteIdent(std::string_view Name);
  // As UTF-16 when UTF-8 would take at least as many bytes, else as UTF-8 when not 7-bit, else
  // as vaString or vaLString.
  void WriteString(std::u16string_view Text);
  // 8-bit text as vaString (below 256 bytes) or vaLString.
  void WriteByteString(std::string_view Bytes);
  void WriteSet(std::span<const std::string_view> Members);
  void WriteBinary(std::string_view Bytes);

private:
  void WriteLittleEndian(uint64_t Value, int Bytes);
  void WriteLong(std::string_view Bytes, uint64_t Count);

  std::string& FOut;
};

} // namespace quire
