#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qxf/QXFNameTables.h"
#include "qxf/QXFOptions.h"
#include "qxf/QXFPropertyStream.h"

namespace quire {

// A class of objects stored as properties is described once by a table of its properties in
// stream order; the writer and reader here serve every table, nested objects and collections
// included. A table reaches its objects through plain functions taking untyped object pointers
// (QXFDescribe.h makes them from typed members), so that this code is compiled once for all
// classes.

struct TQXFWriteOptions {
  bool SaveStyleTemplates = false;
};

struct TQXFStyleWriter {
  TQXFPropertyWriter& Stream;
  TQXFWriteOptions Options;
};

struct TQXFStyleReader {
  TQXFPropertyReader& Stream;
  TQXFWarnings& Warnings;
};

struct TQXFProperty;
using TQXFTable = std::vector<TQXFProperty>;

// How a property kept as a 64-bit ordinal appears in the stream.
enum class TQXFCoding : uint8_t {
  Integer,
  Boolean,
  Enumeration, // an identifier naming an enumerator
  Named,       // an identifier when the value has a name, else an integer
  Set          // the names of the members
};

// The range an integer read is cut to: lengths and sizes. A value beyond 32 bits is no length
// at all and is not taken.
struct TQXFRange {
  int32_t Min, Max;
};

struct TQXFOrdinal {
  TQXFCoding Coding;
  TQXFNameTable Names;            // enumerators, set members or named values
  std::optional<int64_t> Default; // none: always written
  std::optional<TQXFRange> Range; // none: values are taken as read
  int64_t (*Get)(const void* Object);
  bool (*Set)(void* Object, int64_t Value); // false when the value is out of the property's range
};

struct TQXFText {
  std::u16string_view Default;
  std::u16string (*Get)(const void* Object);
  void (*Set)(void* Object, std::u16string Value);
};

// Bytes stored as an 8-bit string value or as a binary value.
struct TQXFBytes {
  bool Binary;
  std::string (*Get)(const void* Object);
  bool (*Set)(void* Object, std::string_view Bytes); // false when the bytes are not acceptable
};

// An object inside another, described by Table: its properties are written under a dotted path.
struct TQXFObject {
  const TQXFTable* Table;
  const void* (*Get)(const void* Owner);
  // The object to read into, created when its owner creates it on first use.
  void* (*Edit)(void* Owner);
};

// Items of an object, each described by Table.
struct TQXFCollection {
  const TQXFTable* Table;
  void (*Write)(const void* Owner, const TQXFTable& Table, TQXFStyleWriter& w);
  // Replaces the owner's items with those read.
  void (*Read)(void* Owner, const TQXFTable& Table, TQXFStyleReader& r);
};

// Whether a property is stored, besides its default.
using TQXFCondition = bool (*)(const void* Object, const TQXFWriteOptions& Options);

struct TQXFProperty {
  using TAccess = std::variant<TQXFOrdinal, TQXFText, TQXFBytes, TQXFObject, TQXFCollection>;

  TQXFProperty(std::string_view Name, TAccess Access) : Name(Name), Access(Access) {}

  TQXFProperty StoredWhen(TQXFCondition Condition) && {
    Stored = Condition;
    return *this;
  }
  TQXFProperty FailingWith(std::string_view Message) && {
    InvalidValueError = Message;
    return *this;
  }

  std::string_view Name;
  TAccess Access;
  TQXFCondition Stored = nullptr; // a condition besides the default; null when none
  // When set, a value the property cannot take is an error instead of a warning.
  std::string_view InvalidValueError;
};

// Head followed by Tail: the table of a class that extends another.
TQXFTable Join(TQXFTable Head, std::initializer_list<TQXFProperty> Tail);

// The table of class T: the functions of its properties take objects of T. Typed code pairs
// objects with their tables through it.
template <typename T>
struct TQXFTableOf {
  TQXFTable Properties;
};

// Writes the properties of Object that differ from their defaults, each name after Path.
void WriteProperties(const void* Object, const TQXFTable& Table, const std::string& Path,
                     TQXFStyleWriter& w);

// Reads the value of the property Name into Object; false when the property is unknown or
// cannot take the value. Every value is consumed whether or not its property takes it, so a
// read always goes on with the next property.
bool TakeProperty(void* Object, const TQXFTable& Table, std::string_view Name, TQXFStyleReader& r);

// Reads the properties of a collection item, up to its end, into Item; properties it does not
// take are skipped with qxfwUnknownStyleProperties.
void ReadItemProperties(void* Item, const TQXFTable& Table, TQXFStyleReader& r);

// Writes a collection value, one item for each element of Items, taken as TItem (so that a
// range of references serves too).
template <typename TItem, typename TRange>
void WriteItems(const TRange& Items, const TQXFTable& Table, TQXFStyleWriter& w) {
  w.Stream.WriteValueType(vaCollection);
  for (const TItem& Item : Items) {
    w.Stream.WriteValueType(vaList);
    WriteProperties(&Item, Table, "", w);
    w.Stream.WriteValueType(vaNull);
  }
  w.Stream.WriteValueType(vaNull);
}

// Reads a collection value, each item into the new default item NewItem() gives.
template <typename TNewItem>
void ReadItems(const TQXFTable& Table, TQXFStyleReader& r, TNewItem NewItem) {
  r.Stream.ExpectValueType(vaCollection);
  while (r.Stream.NextItem())
    ReadItemProperties(&NewItem(), Table, r);
}

} // namespace quire
