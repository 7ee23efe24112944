/*
 * Moves the properties of an object to and from a tagged stream, guided by a table that must fit
 * the type behind the void pointer. WriteProperties visits the entries in order and picks a
 * WriteProperty overload by the kind of access; nested objects call back into it with a longer
 * dotted path. ReadItemProperties hands each name to TakeProperty, which descends along the dots
 * and lets a TakeValue overload convert and store. Refused values are consumed as well, so that
 * the next name is found.
 */
#include "qxf/QXFPropertyTable.h"

#include <algorithm>
#include <utility>

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"

namespace quire {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing.

std::vector<std::string_view> MemberNames(const TQXFNameTable& Members, int64_t Bits) {
  std::vector<std::string_view> Names;
  // The value of an ident is a bit number: Bits 5 gives the names of values 0 and 2, in table
  // order.
  for (const TQXFIdent& m : Members.Idents())
    if (static_cast<uint64_t>(Bits) >> m.Value & 1)
      Names.push_back(m.Name);
  return Names;
}

void WriteProperty(const void* Object, const std::string& Name, const TQXFOrdinal& p,
                   TQXFStyleWriter& w) {
  const int64_t Value = p.Get(Object);
  // An object read back keeps what it held for a property left out here, so it must start from the
  // same default.
  if (p.Default == Value)
    return;
  w.Stream.WriteShortString(Name);
  std::optional<std::string_view> Ident = p.Names.NameOf(Value);
  switch (p.Coding) {
  case TQXFCoding::Boolean:
    return w.Stream.WriteBoolean(Value != 0);
  case TQXFCoding::Set:
    return w.Stream.WriteSet(MemberNames(p.Names, Value));
  case TQXFCoding::Enumeration:
  case TQXFCoding::Named:
    if (Ident)
      return w.Stream.WriteIdent(*Ident);
    break;
  case TQXFCoding::Integer:
    break;
  }
  // Every integer property holds a 32-bit value.
  w.Stream.WriteInteger(static_cast<int32_t>(Value));
}

void WriteProperty(const void* Object, const std::string& Name, const TQXFText& p,
                   TQXFStyleWriter& w) {
  std::u16string Value = p.Get(Object);
  if (Value == p.Default)
    return;
  w.Stream.WriteShortString(Name);
  w.Stream.WriteString(Value);
}

void WriteProperty(const void* Object, const std::string& Name, const TQXFBytes& p,
                   TQXFStyleWriter& w) {
  w.Stream.WriteShortString(Name);
  if (p.Binary)
    w.Stream.WriteBinary(p.Get(Object));
  else
    w.Stream.WriteByteString(p.Get(Object));
}

void WriteProperty(const void* Object, const std::string& Name, const TQXFObject& p,
                   TQXFStyleWriter& w) {
  // The nested object gets no name or value of its own; its parts follow with the path in front,
  // as in Border.Color.
  WriteProperties(p.Get(Object), *p.Table, Name + '.', w);
}

void WriteProperty(const void* Object, const std::string& Name, const TQXFCollection& p,
                   TQXFStyleWriter& w) {
  w.Stream.WriteShortString(Name);
  p.Write(Object, *p.Table, w);
}

// ---------------------------------------------------------------------------------------------
// Reading.

std::optional<int64_t> OrdinalOf(const TQXFValue& v, TQXFCoding Coding,
                                 const TQXFNameTable& Names) {
  switch (Coding) {
  case TQXFCoding::Integer:
    break;
  case TQXFCoding::Boolean:
    if (v.Type == vaFalse || v.Type == vaTrue)
      return v.Type == vaTrue;
    return std::nullopt;
  case TQXFCoding::Set: {
    if (v.Type != vaSet)
      return std::nullopt;
    uint64_t Bits = 0;
    // Names not in the table are dropped and the set is still accepted. The 1 is widened before
    // the shift, as bits above 31 would not fit an int.
    for (const std::string& Member : v.Members)
      if (std::optional<int32_t> Bit = Names.ValueOf(Member))
        Bits |= uint64_t(1) << *Bit;
    return static_cast<int64_t>(Bits);
  }
  case TQXFCoding::Named:
  case TQXFCoding::Enumeration:
    if (v.Type == vaIdent)
      return Names.ValueOf(v.Bytes);
    // Named also takes a bare number, for values without a name, while Enumeration takes
    // identifiers only.
    if (Coding == TQXFCoding::Enumeration)
      return std::nullopt;
    break;
  }
  return v.IsInteger() ? std::optional(v.Integer) : std::nullopt;
}

// Value cut to Range, when there is one; none when it is beyond 32 bits.
std::optional<int64_t> CutTo(const std::optional<TQXFRange>& Range, int64_t Value) {
  if (!Range)
    return Value;
  // A range of 0 to 255 turns 300 into 255, but 5,000,000,000 is refused instead of being cut.
  if (!std::in_range<int32_t>(Value))
    return std::nullopt;
  return std::clamp<int64_t>(Value, Range->Min, Range->Max);
}

std::optional<std::string> BytesOf(const TQXFValue& v, bool Binary) {
  if (Binary)
    return v.Type == vaBinary ? std::optional(v.Bytes) : std::nullopt;
  // Text of whichever string kind ends up as UTF-8, by way of UTF-16.
  std::optional<std::u16string> Text = v.Text();
  return Text ? std::optional(Utf16ToUtf8(*Text)) : std::nullopt;
}

bool TakeValue(void* Object, const TQXFOrdinal& p, TQXFStyleReader& r) {
  std::optional<int64_t> Value = OrdinalOf(r.Stream.ReadValue(), p.Coding, p.Names);
  if (Value)
    Value = CutTo(p.Range, *Value);
  return Value && p.Set(Object, *Value);
}

bool TakeValue(void* Object, const TQXFText& p, TQXFStyleReader& r) {
  std::optional<std::u16string> Text = r.Stream.ReadValue().Text();
  if (Text)
    p.Set(Object, std::move(*Text));
  return Text.has_value();
}

bool TakeValue(void* Object, const TQXFBytes& p, TQXFStyleReader& r) {
  std::optional<std::string> Bytes = BytesOf(r.Stream.ReadValue(), p.Binary);
  return Bytes && p.Set(Object, *Bytes);
}

// A nested object has properties, not a value of its own.
bool TakeValue(void*, const TQXFObject&, TQXFStyleReader& r) {
  r.Stream.SkipValue();
  return false;
}

bool TakeValue(void* Object, const TQXFCollection& p, TQXFStyleReader& r) {
  // The tag is only peeked at, so p.Read still finds it in the stream.
  if (r.Stream.PeekValueType() != vaCollection) {
    r.Stream.SkipValue();
    return false;
  }
  p.Read(Object, *p.Table, r);
  return true;
}

// The rest of a dotted Name below the nested object p, when Name is inside it.
std::optional<std::string_view> NameBelow(const TQXFProperty& p, std::string_view Name) {
  const size_t n = p.Name.size();
  // The size is tested first so that Name[n] exists. With p.Name "Border", n is 6: "Border.Color"
  // gives "Color", while "Border." and "BorderOffsets" do not match.
  if (!std::holds_alternative<TQXFObject>(p.Access) || Name.size() <= n + 1 || Name[n] != '.' ||
      !SameIdent(Name.substr(0, n), p.Name))
    return std::nullopt;
  return Name.substr(n + 1);
}

} // namespace

TQXFTable Join(TQXFTable Head, std::initializer_list<TQXFProperty> Tail) {
  Head.insert(Head.end(), Tail);
  return Head;
}

void WriteProperties(const void* Object, const TQXFTable& Table, const std::string& Path,
                     TQXFStyleWriter& w) {
  for (const TQXFProperty& p : Table)
    if (!p.Stored || p.Stored(Object, w.Options))
      std::visit(
          [&](const auto& Access) { WriteProperty(Object, Path + std::string(p.Name), Access, w); },
          p.Access);
}

bool TakeProperty(void* Object, const TQXFTable& Table, std::string_view Name, TQXFStyleReader& r) {
  for (const TQXFProperty& p : Table) {
    bool Taken;
    if (SameIdent(Name, p.Name))
      Taken =
          std::visit([&](const auto& Access) { return TakeValue(Object, Access, r); }, p.Access);
    else if (std::optional<std::string_view> Below = NameBelow(p, Name)) {
      // The rest of the name is looked up in the nested object's own table, and further dots are
      // handled the same way, as in Border.VisibleBorders.Top.
      const TQXFObject& Nested = std::get<TQXFObject>(p.Access);
      Taken = TakeProperty(Nested.Edit(Object), *Nested.Table, *Below, r);
    } else
      continue;
    // A refused value is an error just for entries that carry a message; otherwise false reaches
    // ReadItemProperties and becomes a warning.
    if (!Taken && !p.InvalidValueError.empty())
      throw EQuireError(std::string(p.InvalidValueError));
    return Taken;
  }
  // The value of an unknown name must still be passed over, or its tag would be read as the length
  // of the next name.
  r.Stream.SkipValue();
  return false;
}

void ReadItemProperties(void* Item, const TQXFTable& Table, TQXFStyleReader& r) {
  std::string Name;
  while (r.Stream.NextProperty(Name))
    if (!TakeProperty(Item, Table, Name, r))
      r.Warnings.Include(qxfwUnknownStyleProperties);
}

} // namespace quire
