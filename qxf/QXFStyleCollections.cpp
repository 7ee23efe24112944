#include "qxf/QXFStyleCollections.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "qxf/QXFNameTables.h"
#include "qxf/QXFPropertyStream.h"

namespace quire {

namespace {

// ---------------------------------------------------------------------------------------------
// Property descriptors. Each style class is described once by a table of its properties in
// stream order; the generic writer and reader below serve every table, nested objects and
// collections included.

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

// How a property kept as a 64-bit ordinal appears in the stream.
enum class TQXFCoding : uint8_t {
  Integer,
  Boolean,
  Enumeration, // an identifier naming an enumerator
  Named,       // an identifier when the value has a name, else an integer
  Set          // the names of the members
};

template <typename T>
struct TQXFOrdinal {
  TQXFCoding Coding;
  TQXFNameTable Names;            // enumerators, set members or named values
  std::optional<int64_t> Default; // none: always written
  std::function<int64_t(const T&)> Get;
  std::function<bool(T&, int64_t)> Set; // false when the value is out of the property's range
};

template <typename T>
struct TQXFText {
  std::u16string_view Default;
  std::function<std::u16string(const T&)> Get;
  std::function<void(T&, std::u16string)> Set;
};

// Bytes stored as an 8-bit string value or as a binary value.
template <typename T>
struct TQXFBytes {
  bool Binary;
  std::function<std::string(const T&)> Get;
  std::function<bool(T&, std::string_view)> Set; // false when the bytes are not acceptable
};

// An object inside T: its properties are written under a dotted path.
template <typename T>
struct TQXFObject {
  std::function<void(const T&, const std::string& Path, TQXFStyleWriter&)> Write;
  // Reads the property Name (the path below the object) into the object; false when not taken.
  std::function<bool(T&, std::string_view Name, TQXFStyleReader&)> Read;
};

template <typename T>
struct TQXFCollection {
  std::function<void(const T&, TQXFStyleWriter&)> Write;
  std::function<void(T&, TQXFStyleReader&)> Read;
};

template <typename T>
using TQXFCondition = std::function<bool(const T&, const TQXFWriteOptions&)>;

template <typename T>
struct TQXFProperty {
  using TAccess =
      std::variant<TQXFOrdinal<T>, TQXFText<T>, TQXFBytes<T>, TQXFObject<T>, TQXFCollection<T>>;

  TQXFProperty(std::string_view Name, TAccess Access) : Name(Name), Access(std::move(Access)) {}

  TQXFProperty StoredWhen(TQXFCondition<T> Condition) && {
    Stored = std::move(Condition);
    return std::move(*this);
  }
  TQXFProperty FailingWith(std::string_view Message) && {
    InvalidValueError = Message;
    return std::move(*this);
  }

  std::string_view Name;
  TAccess Access;
  TQXFCondition<T> Stored; // a condition besides the default; empty when none
  // When set, a value the property cannot take is an error instead of a warning.
  std::string_view InvalidValueError;
};

template <typename T>
using TQXFTable = std::vector<TQXFProperty<T>>;

// ---------------------------------------------------------------------------------------------
// The generic writer.

std::vector<std::string_view> MemberNames(const TQXFNameTable& Members, int64_t Bits) {
  std::vector<std::string_view> Names;
  for (const TQXFIdent& m : Members.Idents())
    if (static_cast<uint64_t>(Bits) >> m.Value & 1)
      Names.push_back(m.Name);
  return Names;
}

template <typename T>
void WriteProperties(const T& Object, const TQXFTable<T>& Table, const std::string& Path,
                     TQXFStyleWriter& w);

template <typename T>
void WriteProperty(const T& Object, const std::string& Name, const TQXFOrdinal<T>& p,
                   TQXFStyleWriter& w) {
  const int64_t Value = p.Get(Object);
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

template <typename T>
void WriteProperty(const T& Object, const std::string& Name, const TQXFText<T>& p,
                   TQXFStyleWriter& w) {
  std::u16string Value = p.Get(Object);
  if (Value == p.Default)
    return;
  w.Stream.WriteShortString(Name);
  w.Stream.WriteString(Value);
}

template <typename T>
void WriteProperty(const T& Object, const std::string& Name, const TQXFBytes<T>& p,
                   TQXFStyleWriter& w) {
  w.Stream.WriteShortString(Name);
  if (p.Binary)
    w.Stream.WriteBinary(p.Get(Object));
  else
    w.Stream.WriteByteString(p.Get(Object));
}

template <typename T>
void WriteProperty(const T& Object, const std::string& Name, const TQXFObject<T>& p,
                   TQXFStyleWriter& w) {
  p.Write(Object, Name + '.', w);
}

template <typename T>
void WriteProperty(const T& Object, const std::string& Name, const TQXFCollection<T>& p,
                   TQXFStyleWriter& w) {
  w.Stream.WriteShortString(Name);
  p.Write(Object, w);
}

template <typename T>
void WriteProperties(const T& Object, const TQXFTable<T>& Table, const std::string& Path,
                     TQXFStyleWriter& w) {
  for (const TQXFProperty<T>& p : Table)
    if (!p.Stored || p.Stored(Object, w.Options))
      std::visit(
          [&](const auto& Access) { WriteProperty(Object, Path + std::string(p.Name), Access, w); },
          p.Access);
}

template <typename TItem, typename TRange>
void WriteItems(const TRange& Items, const TQXFTable<TItem>& Table, TQXFStyleWriter& w) {
  w.Stream.WriteValueType(vaCollection);
  for (const TItem& Item : Items) {
    w.Stream.WriteValueType(vaList);
    WriteProperties(Item, Table, "", w);
    w.Stream.WriteValueType(vaNull);
  }
  w.Stream.WriteValueType(vaNull);
}

// ---------------------------------------------------------------------------------------------
// The generic reader. Every value is consumed whether or not its property takes it, so a read
// always goes on with the next property.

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
    for (const std::string& Member : v.Members)
      if (std::optional<int32_t> Bit = Names.ValueOf(Member))
        Bits |= uint64_t(1) << *Bit;
    return static_cast<int64_t>(Bits);
  }
  case TQXFCoding::Named:
  case TQXFCoding::Enumeration:
    if (v.Type == vaIdent)
      return Names.ValueOf(v.Bytes);
    if (Coding == TQXFCoding::Enumeration)
      return std::nullopt;
    break;
  }
  return v.IsInteger() ? std::optional(v.Integer) : std::nullopt;
}

std::optional<std::string> BytesOf(const TQXFValue& v, bool Binary) {
  if (Binary)
    return v.Type == vaBinary ? std::optional(v.Bytes) : std::nullopt;
  std::optional<std::u16string> Text = v.Text();
  return Text ? std::optional(Utf16ToUtf8(*Text)) : std::nullopt;
}

template <typename T>
bool TakeValue(T& Object, const TQXFOrdinal<T>& p, TQXFStyleReader& r) {
  std::optional<int64_t> Value = OrdinalOf(r.Stream.ReadValue(), p.Coding, p.Names);
  return Value && p.Set(Object, *Value);
}

template <typename T>
bool TakeValue(T& Object, const TQXFText<T>& p, TQXFStyleReader& r) {
  std::optional<std::u16string> Text = r.Stream.ReadValue().Text();
  if (Text)
    p.Set(Object, std::move(*Text));
  return Text.has_value();
}

template <typename T>
bool TakeValue(T& Object, const TQXFBytes<T>& p, TQXFStyleReader& r) {
  std::optional<std::string> Bytes = BytesOf(r.Stream.ReadValue(), p.Binary);
  return Bytes && p.Set(Object, *Bytes);
}

// A nested object has properties, not a value of its own.
template <typename T>
bool TakeValue(T&, const TQXFObject<T>&, TQXFStyleReader& r) {
  r.Stream.SkipValue();
  return false;
}

template <typename T>
bool TakeValue(T& Object, const TQXFCollection<T>& p, TQXFStyleReader& r) {
  if (r.Stream.PeekValueType() != vaCollection) {
    r.Stream.SkipValue();
    return false;
  }
  p.Read(Object, r);
  return true;
}

// The rest of a dotted Name below the nested object p, when Name is inside it.
template <typename T>
std::optional<std::string_view> NameBelow(const TQXFProperty<T>& p, std::string_view Name) {
  const size_t n = p.Name.size();
  if (!std::holds_alternative<TQXFObject<T>>(p.Access) || Name.size() <= n + 1 || Name[n] != '.' ||
      !SameIdent(Name.substr(0, n), p.Name))
    return std::nullopt;
  return Name.substr(n + 1);
}

// Reads the value of the property Name into Object; false when the property is unknown or
// cannot take the value.
template <typename T>
bool TakeProperty(T& Object, const TQXFTable<T>& Table, std::string_view Name, TQXFStyleReader& r) {
  for (const TQXFProperty<T>& p : Table) {
    bool Taken;
    if (SameIdent(Name, p.Name))
      Taken =
          std::visit([&](const auto& Access) { return TakeValue(Object, Access, r); }, p.Access);
    else if (std::optional<std::string_view> Below = NameBelow(p, Name))
      Taken = std::get<TQXFObject<T>>(p.Access).Read(Object, *Below, r);
    else
      continue;
    if (!Taken && !p.InvalidValueError.empty())
      throw EQuireError(std::string(p.InvalidValueError));
    return Taken;
  }
  r.Stream.SkipValue();
  return false;
}

// Reads a collection value, each item into the new default item NewItem() gives.
template <typename TItem, typename TNewItem>
void ReadItems(const TQXFTable<TItem>& Table, TQXFStyleReader& r, TNewItem NewItem) {
  r.Stream.ExpectValueType(vaCollection);
  std::string Name;
  while (r.Stream.NextItem()) {
    TItem& Item = NewItem();
    while (r.Stream.NextProperty(Name))
      if (!TakeProperty(Item, Table, Name, r))
        r.Warnings.Include(qxfwUnknownStyleProperties);
  }
}

// ---------------------------------------------------------------------------------------------
// Descriptor factories.

// The ordinal of a field: sets by their bits; colours as the signed 32-bit value files store,
// so that system colours are negative.
template <typename F>
int64_t ToOrdinal(const F& Value) {
  if constexpr (requires { Value.Bits(); })
    return static_cast<int64_t>(Value.Bits());
  else if constexpr (std::is_same_v<F, TColor>)
    return static_cast<int32_t>(Value);
  else
    return static_cast<int64_t>(Value);
}

template <typename F>
bool FromOrdinal(int64_t Value, F& Field) {
  if constexpr (requires { F::FromBits(0); }) {
    Field = F::FromBits(static_cast<uint64_t>(Value));
  } else if constexpr (std::is_same_v<F, TColor>) {
    if (!std::in_range<int32_t>(Value))
      return false;
    Field = static_cast<TColor>(static_cast<int32_t>(Value));
  } else if constexpr (std::is_enum_v<F> || std::is_same_v<F, bool>) {
    // Enumerators and booleans come from names and tags, so they are always in range.
    Field = static_cast<F>(Value);
  } else {
    if (!std::in_range<F>(Value))
      return false;
    Field = static_cast<F>(Value);
  }
  return true;
}

template <typename T>
bool NeverStored(const T&, const TQXFWriteOptions&) {
  return false;
}

template <typename T>
struct TQXFDescribe {
  template <typename C, typename F>
  static TQXFProperty<T> Field(std::string_view Name, F C::*Member, TQXFCoding Coding,
                               std::optional<F> Default, TQXFNameTable Names = {}) {
    static_assert(std::is_base_of_v<C, T>);
    std::optional<int64_t> Stored = Default ? std::optional(ToOrdinal(*Default)) : std::nullopt;
    return {Name, TQXFOrdinal<T>{Coding, Names, Stored,
                                 [Member](const T& o) { return ToOrdinal(o.*Member); },
                                 [Member](T& o, int64_t v) { return FromOrdinal(v, o.*Member); }}};
  }

  template <typename C, typename F>
  static TQXFProperty<T> Integer(std::string_view Name, F C::*Member,
                                 std::optional<std::type_identity_t<F>> Default) {
    return Field(Name, Member, TQXFCoding::Integer, Default);
  }
  template <typename C>
  static TQXFProperty<T> Boolean(std::string_view Name, bool C::*Member,
                                 std::optional<bool> Default) {
    return Field(Name, Member, TQXFCoding::Boolean, Default);
  }
  template <typename C, typename F>
  static TQXFProperty<T> Enumeration(std::string_view Name, F C::*Member,
                                     std::type_identity_t<F> Default, TQXFNameTable Names) {
    return Field(Name, Member, TQXFCoding::Enumeration, std::optional(Default), Names);
  }
  template <typename C, typename F>
  static TQXFProperty<T> Set(std::string_view Name, F C::*Member, std::type_identity_t<F> Default,
                             TQXFNameTable Names) {
    return Field(Name, Member, TQXFCoding::Set, std::optional(Default), Names);
  }
  template <typename C, typename F>
  static TQXFProperty<T> Named(std::string_view Name, F C::*Member, std::type_identity_t<F> Default,
                               TQXFNameTable Names) {
    return Field(Name, Member, TQXFCoding::Named, std::optional(Default), Names);
  }

  // An integer that values beyond Min..Max are cut to when read: lengths and sizes. A value
  // beyond 32 bits is no length at all and is skipped.
  template <typename C>
  static TQXFProperty<T> Length(std::string_view Name, int32_t C::*Member,
                                std::optional<int32_t> Default, int32_t Min = -MaxStyleLength,
                                int32_t Max = MaxStyleLength) {
    static_assert(std::is_base_of_v<C, T>);
    return Computed(
        Name, Default, [Member](const T& o) { return int64_t{o.*Member}; },
        [Member, Min, Max](T& o, int64_t v) {
          if (!std::in_range<int32_t>(v))
            return false;
          o.*Member = static_cast<int32_t>(std::clamp<int64_t>(v, Min, Max));
          return true;
        });
  }

  // An integer computed from the object rather than held in a field.
  static TQXFProperty<T> Computed(std::string_view Name, std::optional<int64_t> Default,
                                  std::function<int64_t(const T&)> Get,
                                  std::function<bool(T&, int64_t)> Set) {
    return {Name, TQXFOrdinal<T>{TQXFCoding::Integer, {}, Default, std::move(Get), std::move(Set)}};
  }

  // A property older files may hold: read, never written.
  static TQXFProperty<T> ReadOnly(std::string_view Name, TQXFCoding Coding,
                                  std::function<bool(T&, int64_t)> Set) {
    return TQXFProperty<T>(Name, TQXFOrdinal<T>{Coding, {}, std::nullopt, nullptr, std::move(Set)})
        .StoredWhen(NeverStored<T>);
  }

  template <typename C>
  static TQXFProperty<T> Text(std::string_view Name, std::u16string C::*Member,
                              std::u16string_view Default = u"") {
    return {Name, TQXFText<T>{Default, [Member](const T& o) { return o.*Member; },
                              [Member](T& o, std::u16string v) { o.*Member = std::move(v); }}};
  }

  // A code string of T's own Get and Set methods.
  static TQXFProperty<T> Code(std::string_view Name, std::string (T::*Get)() const,
                              bool (T::*Set)(std::string_view)) {
    return {Name, TQXFBytes<T>{false, std::mem_fn(Get),
                               [Set](T& o, std::string_view Code) { return (o.*Set)(Code); }}};
  }

  static TQXFProperty<T> Binary(std::string_view Name, std::function<std::string(const T&)> Get,
                                std::function<bool(T&, std::string_view)> Set) {
    return {Name, TQXFBytes<T>{true, std::move(Get), std::move(Set)}};
  }

  // Edit gives the object to read into, creating it when T creates it on first use.
  template <typename TSub>
  static TQXFProperty<T> Object(std::string_view Name, const TQXFTable<TSub>& Table,
                                std::function<const TSub&(const T&)> Get,
                                std::function<TSub&(T&)> Edit) {
    return {Name,
            TQXFObject<T>{[&Table, Get](const T& o, const std::string& Path, TQXFStyleWriter& w) {
                            WriteProperties(Get(o), Table, Path, w);
                          },
                          [&Table, Edit](T& o, std::string_view Below, TQXFStyleReader& r) {
                            return TakeProperty(Edit(o), Table, Below, r);
                          }}};
  }
  template <typename C, typename TSub>
  static TQXFProperty<T> Object(std::string_view Name, TSub C::*Member,
                                const TQXFTable<TSub>& Table) {
    return Object<TSub>(
        Name, Table, [Member](const T& o) -> const TSub& { return o.*Member; },
        [Member](T& o) -> TSub& { return o.*Member; });
  }

  // Items gives T's items to write; Assign replaces them with the items read.
  template <typename TItem, typename TItems, typename TAssign>
  static TQXFProperty<T> Collection(std::string_view Name, const TQXFTable<TItem>& Table,
                                    TItems Items, TAssign Assign) {
    return {Name,
            TQXFCollection<T>{
                [&Table, Items](const T& o, TQXFStyleWriter& w) { WriteItems(Items(o), Table, w); },
                [&Table, Assign](T& o, TQXFStyleReader& r) {
                  std::vector<TItem> Read;
                  ReadItems(Table, r, [&Read]() -> TItem& { return Read.emplace_back(); });
                  Assign(o, std::move(Read));
                }}};
  }
};

template <typename T>
TQXFTable<T> Join(TQXFTable<T> Head, std::initializer_list<TQXFProperty<T>> Tail) {
  Head.insert(Head.end(), Tail);
  return Head;
}

// ---------------------------------------------------------------------------------------------
// Names of enumerators and set members.

constexpr TQXFIdent FontStyleNames[] = {QXF_IDENT(fsBold), QXF_IDENT(fsItalic),
                                        QXF_IDENT(fsUnderline), QXF_IDENT(fsStrikeOut)};
constexpr TQXFIdent FontStyleExNames[] = {QXF_IDENT(qxfsOverline), QXF_IDENT(qxfsAllCaps)};
constexpr TQXFIdent HoverEffectNames[] = {QXF_IDENT(qxheUnderline)};
constexpr TQXFIdent SubSuperScriptNames[] = {QXF_IDENT(qxsssNormal), QXF_IDENT(qxsssSubscript),
                                             QXF_IDENT(qxsssSuperScript)};
constexpr TQXFIdent ProtectOptionNames[] = {
    QXF_IDENT(qxprStyleProtect),    QXF_IDENT(qxprStyleSplitProtect),
    QXF_IDENT(qxprModifyProtect),   QXF_IDENT(qxprDeleteProtect),
    QXF_IDENT(qxprConcateProtect),  QXF_IDENT(qxprQXFInsertProtect),
    QXF_IDENT(qxprDoNotAutoSwitch), QXF_IDENT(qxprParaStartProtect),
    QXF_IDENT(qxprSticking),        QXF_IDENT(qxprSticking2),
    QXF_IDENT(qxprSticking3),       QXF_IDENT(qxprStickToTop),
    QXF_IDENT(qxprStickToBottom)};
constexpr TQXFIdent TextOptionNames[] = {QXF_IDENT(qxteoHTMLCode), QXF_IDENT(qxteoRTFCode),
                                         QXF_IDENT(qxteoDocXCode), QXF_IDENT(qxteoDocXInRunCode),
                                         QXF_IDENT(qxteoHidden)};
constexpr TQXFIdent UnderlineTypeNames[] = {QXF_IDENT(qxutNormal),
                                            QXF_IDENT(qxutThick),
                                            QXF_IDENT(qxutDouble),
                                            QXF_IDENT(qxutDotted),
                                            QXF_IDENT(qxutThickDotted),
                                            QXF_IDENT(qxutDashed),
                                            QXF_IDENT(qxutThickDashed),
                                            QXF_IDENT(qxutLongDashed),
                                            QXF_IDENT(qxutThickLongDashed),
                                            QXF_IDENT(qxutDashDotted),
                                            QXF_IDENT(qxutThickDashDotted),
                                            QXF_IDENT(qxutDashDotDotted),
                                            QXF_IDENT(qxutThickDashDotDotted)};
constexpr TQXFIdent BiDiModeNames[] = {QXF_IDENT(qxbdUnspecified), QXF_IDENT(qxbdLeftToRight),
                                       QXF_IDENT(qxbdRightToLeft)};
constexpr TQXFIdent FontInfoPropertyNames[] = {QXF_IDENT(qxfiFontName),
                                               QXF_IDENT(qxfiSize),
                                               QXF_IDENT(qxfiCharset),
                                               QXF_IDENT(qxfiUnicode),
                                               QXF_IDENT(qxfiBold),
                                               QXF_IDENT(qxfiItalic),
                                               QXF_IDENT(qxfiUnderline),
                                               QXF_IDENT(qxfiStrikeout),
                                               QXF_IDENT(qxfiOverline),
                                               QXF_IDENT(qxfiAllCaps),
                                               QXF_IDENT(qxfiSubSuperScriptType),
                                               QXF_IDENT(qxfiVShift),
                                               QXF_IDENT(qxfiColor),
                                               QXF_IDENT(qxfiBackColor),
                                               QXF_IDENT(qxfiJump),
                                               QXF_IDENT(qxfiHoverBackColor),
                                               QXF_IDENT(qxfiHoverColor),
                                               QXF_IDENT(qxfiHoverUnderline),
                                               QXF_IDENT(qxfiJumpCursor),
                                               QXF_IDENT(qxfiNextStyleNo),
                                               QXF_IDENT(qxfiProtection),
                                               QXF_IDENT(qxfiCharScale),
                                               QXF_IDENT(qxfiBaseStyleNo),
                                               QXF_IDENT(qxfiBiDiMode),
                                               QXF_IDENT(qxfiCharSpacing),
                                               QXF_IDENT(qxfiHTMLCode),
                                               QXF_IDENT(qxfiRTFCode),
                                               QXF_IDENT(qxfiDocXCode),
                                               QXF_IDENT(qxfiHidden),
                                               QXF_IDENT(qxfiUnderlineType),
                                               QXF_IDENT(qxfiUnderlineColor),
                                               QXF_IDENT(qxfiHoverUnderlineColor),
                                               QXF_IDENT(qxfiCustom),
                                               QXF_IDENT(qxfiCustom2),
                                               QXF_IDENT(qxfiCustom3),
                                               QXF_IDENT(qxfiCustom4),
                                               QXF_IDENT(qxfiCustom5)};

constexpr TQXFIdent AlignmentNames[] = {QXF_IDENT(qxaLeft), QXF_IDENT(qxaRight),
                                        QXF_IDENT(qxaCenter), QXF_IDENT(qxaJustify)};
constexpr TQXFIdent LineSpacingTypeNames[] = {QXF_IDENT(qxlsPercent), QXF_IDENT(qxlsSpaceBetween),
                                              QXF_IDENT(qxlsLineHeightAtLeast),
                                              QXF_IDENT(qxlsLineHeightExact)};
constexpr TQXFIdent ParagraphOptionNames[] = {QXF_IDENT(qxpaoNoWrap),
                                              QXF_IDENT(qxpaoReadOnly),
                                              QXF_IDENT(qxpaoStyleProtect),
                                              QXF_IDENT(qxpaoDoNotWantReturns),
                                              QXF_IDENT(qxpaoKeepLinesTogether),
                                              QXF_IDENT(qxpaoKeepWithNext),
                                              QXF_IDENT(qxpaoWidowOrphanControl)};
constexpr TQXFIdent BorderStyleNames[] = {QXF_IDENT(qxbNone),        QXF_IDENT(qxbSingle),
                                          QXF_IDENT(qxbDouble),      QXF_IDENT(qxbTriple),
                                          QXF_IDENT(qxbThickInside), QXF_IDENT(qxbThickOutside)};
constexpr TQXFIdent TabAlignNames[] = {QXF_IDENT(qxtaLeft), QXF_IDENT(qxtaRight),
                                       QXF_IDENT(qxtaCenter)};
constexpr TQXFIdent ParaInfoPropertyNames[] = {QXF_IDENT(qxpiFirstIndent),
                                               QXF_IDENT(qxpiLeftIndent),
                                               QXF_IDENT(qxpiRightIndent),
                                               QXF_IDENT(qxpiSpaceBefore),
                                               QXF_IDENT(qxpiSpaceAfter),
                                               QXF_IDENT(qxpiAlignment),
                                               QXF_IDENT(qxpiNextParaNo),
                                               QXF_IDENT(qxpiDefStyleNo),
                                               QXF_IDENT(qxpiLineSpacing),
                                               QXF_IDENT(qxpiLineSpacingType),
                                               QXF_IDENT(qxpiBackground_Color),
                                               QXF_IDENT(qxpiBackground_BO_Left),
                                               QXF_IDENT(qxpiBackground_BO_Top),
                                               QXF_IDENT(qxpiBackground_BO_Right),
                                               QXF_IDENT(qxpiBackground_BO_Bottom),
                                               QXF_IDENT(qxpiBorder_Color),
                                               QXF_IDENT(qxpiBorder_Style),
                                               QXF_IDENT(qxpiBorder_Width),
                                               QXF_IDENT(qxpiBorder_InternalWidth),
                                               QXF_IDENT(qxpiBorder_BO_Left),
                                               QXF_IDENT(qxpiBorder_BO_Top),
                                               QXF_IDENT(qxpiBorder_BO_Right),
                                               QXF_IDENT(qxpiBorder_BO_Bottom),
                                               QXF_IDENT(qxpiBorder_Vis_Left),
                                               QXF_IDENT(qxpiBorder_Vis_Top),
                                               QXF_IDENT(qxpiBorder_Vis_Right),
                                               QXF_IDENT(qxpiBorder_Vis_Bottom),
                                               QXF_IDENT(qxpiNoWrap),
                                               QXF_IDENT(qxpiReadOnly),
                                               QXF_IDENT(qxpiStyleProtect),
                                               QXF_IDENT(qxpiDoNotWantReturns),
                                               QXF_IDENT(qxpiKeepLinesTogether),
                                               QXF_IDENT(qxpiKeepWithNext),
                                               QXF_IDENT(qxpiTabs),
                                               QXF_IDENT(qxpiBiDiMode),
                                               QXF_IDENT(qxpiOutlineLevel),
                                               QXF_IDENT(qxpiCustom),
                                               QXF_IDENT(qxpiCustom2),
                                               QXF_IDENT(qxpiCustom3),
                                               QXF_IDENT(qxpiCustom4),
                                               QXF_IDENT(qxpiCustom5)};

constexpr TQXFIdent ListTypeNames[] = {
    QXF_IDENT(qxlstBullet),       QXF_IDENT(qxlstPicture),    QXF_IDENT(qxlstImageList),
    QXF_IDENT(qxlstDecimal),      QXF_IDENT(qxlstLowerAlpha), QXF_IDENT(qxlstUpperAlpha),
    QXF_IDENT(qxlstLowerRoman),   QXF_IDENT(qxlstUpperRoman), QXF_IDENT(qxlstImageListCounter),
    QXF_IDENT(qxlstUnicodeBullet)};
constexpr TQXFIdent MarkerAlignmentNames[] = {QXF_IDENT(qxmaLeft), QXF_IDENT(qxmaRight),
                                              QXF_IDENT(qxmaCenter)};
constexpr TQXFIdent ListLevelOptionNames[] = {QXF_IDENT(qxloContinuous), QXF_IDENT(qxloLevelReset),
                                              QXF_IDENT(qxloLegalStyleNumbering)};

// ---------------------------------------------------------------------------------------------
// The style classes.

template <typename T>
TQXFTable<T> InfoProperties() {
  using D = TQXFDescribe<T>;
  return {D::Integer("BaseStyleNo", &T::BaseStyleNo, -1), D::Text("StyleName", &T::StyleName),
          D::Boolean("Standard", &T::Standard, true)};
}

template <typename T>
TQXFTable<T> FontOrParaProperties() {
  auto Stored = [](const T& s, const TQXFWriteOptions& o) {
    return o.SaveStyleTemplates && s.StyleTemplateId > 0;
  };
  return Join(InfoProperties<T>(),
              {TQXFDescribe<T>::Integer("StyleTemplateId", &T::StyleTemplateId, std::nullopt)
                   .StoredWhen(Stored)});
}

// Stored with style templates only; a value that is not a set is an error.
template <typename T>
TQXFProperty<T> ModifiedProps(TQXFNameTable Names, std::string_view InvalidValueError) {
  auto Stored = [](const T& s, const TQXFWriteOptions& o) {
    return o.SaveStyleTemplates && !s.ModifiedProperties.Empty();
  };
  return TQXFDescribe<T>::Set("ModifiedProps", &T::ModifiedProperties, {}, Names)
      .StoredWhen(Stored)
      .FailingWith(InvalidValueError);
}

const TQXFTable<TFontInfo>& TextStyleProperties() {
  using D = TQXFDescribe<TFontInfo>;
  using F = TFontInfo;
  auto EvenSize = [](const F& f, const TQXFWriteOptions&) { return f.SizeDouble % 2 == 0; };
  auto OddSize = [](const F& f, const TQXFWriteOptions&) { return f.SizeDouble % 2 != 0; };
  static const TQXFTable<F> Table = Join(
      FontOrParaProperties<F>(),
      {D::Named("Charset", &F::Charset, 1, CharsetIdents()),
       D::Length("SizeDouble", &F::SizeDouble, 20, -MaxFontSizeDouble, MaxFontSizeDouble), D::Text("FontName", &F::FontName),
       D::Set("Style", &F::Style, {}, FontStyleNames), D::Length("VShift", &F::VShift, 0),
       D::Named("Color", &F::Color, clWindowText, ColorIdents()),
       D::Named("BackColor", &F::BackColor, clNone, ColorIdents()),
       D::Named("HoverBackColor", &F::HoverBackColor, clNone, ColorIdents()),
       D::Named("HoverColor", &F::HoverColor, clNone, ColorIdents()),
       D::Set("HoverEffects", &F::HoverEffects, {}, HoverEffectNames),
       D::Set("StyleEx", &F::StyleEx, {}, FontStyleExNames),
       D::Named("JumpCursor", &F::JumpCursor, crJump, CursorIdents()),
       D::Length("CharScale", &F::CharScale, 100, 1), D::Length("CharSpacing", &F::CharSpacing, 0),
       D::Enumeration("BiDiMode", &F::BiDiMode, qxbdUnspecified, BiDiModeNames),
       D::Enumeration("SubSuperScriptType", &F::SubSuperScriptType, qxsssNormal,
                      SubSuperScriptNames),
       D::Set("Protection", &F::Protection, {}, ProtectOptionNames),
       D::Set("Options", &F::Options, {}, TextOptionNames),
       D::Enumeration("UnderlineType", &F::UnderlineType, qxutNormal, UnderlineTypeNames),
       D::Named("UnderlineColor", &F::UnderlineColor, clNone, ColorIdents()),
       D::Named("HoverUnderlineColor", &F::HoverUnderlineColor, clNone, ColorIdents()),
       D::Integer("ParaStyleTemplateId", &F::ParaStyleTemplateId, -1),
       D::Integer("NextStyleNo", &F::NextStyleNo, -1),
       D::Boolean("Unicode", &F::Unicode, std::nullopt), D::Boolean("Jump", &F::Jump, false),
       // Whole points are stored as Size; half points need SizeDouble.
       D::Computed(
           "Size", std::nullopt, [](const F& f) { return f.Size(); },
           [](F& f, int64_t v) {
             if (!std::in_range<int32_t>(v))
               return false;
             const int64_t Max = MaxFontSizeDouble / 2;
             f.SetSize(static_cast<int32_t>(std::clamp<int64_t>(v, -Max, Max)));
             return true;
           })
           .StoredWhen(EvenSize),
       D::Length("SizeDouble", &F::SizeDouble, std::nullopt, -MaxFontSizeDouble,
                 MaxFontSizeDouble)
           .StoredWhen(OddSize),
       ModifiedProps<F>(FontInfoPropertyNames, "Invalid value of property ModifiedProps (text)"),
       D::ReadOnly("SingleSymbols", TQXFCoding::Boolean, [](F& f, int64_t v) {
         if (v)
           f.Protection = f.Protection | TQXProtectOptions{qxprStyleProtect, qxprDoNotAutoSwitch};
         return true;
       })});
  return Table;
}

// Left, Right, Top, Bottom: the stream order of both rectangles.
const TQXFTable<TQXRect>& RectProperties() {
  using D = TQXFDescribe<TQXRect>;
  static const TQXFTable<TQXRect> Table = {
      D::Integer("Left", &TQXRect::Left, 0), D::Integer("Right", &TQXRect::Right, 0),
      D::Integer("Top", &TQXRect::Top, 0), D::Integer("Bottom", &TQXRect::Bottom, 0)};
  return Table;
}

const TQXFTable<TQXBooleanRect>& BooleanRectProperties() {
  using D = TQXFDescribe<TQXBooleanRect>;
  using R = TQXBooleanRect;
  static const TQXFTable<R> Table = {
      D::Boolean("Left", &R::Left, true), D::Boolean("Right", &R::Right, true),
      D::Boolean("Top", &R::Top, true), D::Boolean("Bottom", &R::Bottom, true)};
  return Table;
}

const TQXFTable<TQXBorder>& BorderProperties() {
  using D = TQXFDescribe<TQXBorder>;
  using B = TQXBorder;
  static const TQXFTable<B> Table = {
      D::Length("Width", &B::Width, 1),
      D::Length("InternalWidth", &B::InternalWidth, 1),
      D::Named("Color", &B::Color, clWindowText, ColorIdents()),
      D::Enumeration("Style", &B::Style, qxbNone, BorderStyleNames),
      D::Object("VisibleBorders", &B::VisibleBorders, BooleanRectProperties()),
      D::Object("BorderOffsets", &B::BorderOffsets, RectProperties())};
  return Table;
}

const TQXFTable<TQXBackgroundRect>& BackgroundProperties() {
  using D = TQXFDescribe<TQXBackgroundRect>;
  using B = TQXBackgroundRect;
  static const TQXFTable<B> Table = {
      D::Named("Color", &B::Color, clNone, ColorIdents()),
      D::Object("BorderOffsets", &B::BorderOffsets, RectProperties())};
  return Table;
}

const TQXFTable<TQXTabInfo>& TabProperties() {
  using D = TQXFDescribe<TQXTabInfo>;
  using Tab = TQXTabInfo;
  static const TQXFTable<Tab> Table = {
      D::Enumeration("Align", &Tab::Align, qxtaLeft, TabAlignNames),
      D::Length("Position", &Tab::Position, std::nullopt), D::Text("Leader", &Tab::Leader)};
  return Table;
}

// Spacing has accessors of its own (it is never negative).
template <typename T>
TQXFProperty<T> Spacing(std::string_view Name, TQXStyleLength (TCustomQXParaInfo::*Get)() const,
                        void (TCustomQXParaInfo::*Set)(TQXStyleLength)) {
  return TQXFDescribe<T>::Computed(Name, 0, std::mem_fn(Get), [Set](T& p, int64_t v) {
    if (!std::in_range<TQXStyleLength>(v))
      return false;
    (p.*Set)(static_cast<TQXStyleLength>(std::clamp<int64_t>(v, -MaxStyleLength, MaxStyleLength)));
    return true;
  });
}

const TQXFTable<TParaInfo>& ParaStyleProperties() {
  using D = TQXFDescribe<TParaInfo>;
  using P = TParaInfo;
  auto AssignTabs = [](P& p, std::vector<TQXTabInfo> Tabs) {
    p.Tabs.Clear();
    for (const TQXTabInfo& t : Tabs)
      p.Tabs.Add(t);
  };
  static const TQXFTable<P> Table = Join(
      FontOrParaProperties<P>(),
      {D::Length("FirstIndent", &P::FirstIndent, 0), D::Length("LeftIndent", &P::LeftIndent, 0),
       D::Length("RightIndent", &P::RightIndent, 0),
       Spacing<P>("SpaceBefore", &P::SpaceBefore, &P::SetSpaceBefore),
       Spacing<P>("SpaceAfter", &P::SpaceAfter, &P::SetSpaceAfter),
       D::Enumeration("Alignment", &P::Alignment, qxaLeft, AlignmentNames),
       D::Object("Border", &P::Border, BorderProperties()),
       D::Object("Background", &P::Background, BackgroundProperties()),
       D::Length("LineSpacing", &P::LineSpacing, 100),
       D::Enumeration("LineSpacingType", &P::LineSpacingType, qxlsPercent, LineSpacingTypeNames),
       D::Set("Options", &P::Options, {}, ParagraphOptionNames),
       D::Enumeration("BiDiMode", &P::BiDiMode, qxbdUnspecified, BiDiModeNames),
       D::Integer("OutlineLevel", &P::OutlineLevel, 0),
       D::Collection(
           "Tabs", TabProperties(), [](const P& p) -> const TQXTabInfos& { return p.Tabs; },
           AssignTabs),
       D::Integer("NextParaNo", &P::NextParaNo, -1), D::Integer("DefStyleNo", &P::DefStyleNo, -1),
       ModifiedProps<P>(ParaInfoPropertyNames,
                        "Invalid value of property ModifiedProps (paragraph)")});
  return Table;
}

// Marker fonts store the pixel height at 96 pixels per inch, not the point size.
constexpr int FontHeightPPI = 96;

const TQXFTable<TQXMarkerFont>& MarkerFontProperties() {
  using D = TQXFDescribe<TQXMarkerFont>;
  using M = TQXMarkerFont;
  auto NotDefaultSize = [](const M& f, const TQXFWriteOptions&) { return f.Size != 8; };
  auto Height = [](const M& f) -> int64_t { return -MulDiv(f.Size, FontHeightPPI, 72); };
  auto SetHeight = [](M& f, int64_t Height) {
    if (!std::in_range<int32_t>(Height))
      return false;
    // A positive height (of the character cell) is taken as the character height.
    f.Size = static_cast<int32_t>((std::llabs(Height) * 72 + FontHeightPPI / 2) / FontHeightPPI);
    return true;
  };
  static const TQXFTable<M> Table = {
      D::Named("Charset", &M::Charset, 1, CharsetIdents()),
      D::Named("Color", &M::Color, clWindowText, ColorIdents()),
      D::Computed("Height", std::nullopt, Height, SetHeight).StoredWhen(NotDefaultSize),
      D::Text("Name", &M::Name, u"Arial"),
      D::Integer("Orientation", &M::Orientation, 0),
      D::Named("Pitch", &M::Pitch, 0, FontPitchIdents()),
      D::Set("Style", &M::Style, {}, FontStyleNames),
      D::Named("Quality", &M::Quality, 0, FontQualityIdents())};
  return Table;
}

// A level picture is stored as its class name (a short string) followed by its bytes.
std::string PackPicture(const TQXListLevel& l) {
  std::string Packed;
  TQXFPropertyWriter(Packed).WriteShortString(l.GetPicture()->ClassName());
  return Packed + l.GetPicture()->Data();
}

bool UnpackPicture(TQXListLevel& l, std::string_view Packed) {
  if (Packed.empty() || static_cast<uint8_t>(Packed[0]) >= Packed.size())
    return false;
  std::string_view ClassName = Packed.substr(1, static_cast<uint8_t>(Packed[0]));
  std::unique_ptr<TQXGraphic> Picture =
      PictureService().Create(ClassName, Packed.substr(1 + ClassName.size()));
  if (!Picture)
    return false;
  l.SetPicture(std::move(Picture));
  return true;
}

const TQXFTable<TQXListLevel>& ListLevelProperties() {
  using D = TQXFDescribe<TQXListLevel>;
  using L = TQXListLevel;
  auto HasPicture = [](const L& l, const TQXFWriteOptions&) { return l.HasPicture(); };
  auto HasFont = [](const L& l, const TQXFWriteOptions&) { return l.HasFontObject(); };
  auto HasFormatStringW = [](const L& l, const TQXFWriteOptions&) {
    return !l.FormatStringW.empty();
  };
  auto NotBullet = [](const L& l, const TQXFWriteOptions&) { return l.FormatString != u"\u00B7"; };
  static const TQXFTable<L> Table = {
      D::Enumeration("ListType", &L::ListType, qxlstBullet, ListTypeNames),
      D::Integer("StartFrom", &L::StartFrom, 1), D::Integer("ImageIndex", &L::ImageIndex, 0),
      D::Length("LeftIndent", &L::LeftIndent, 0), D::Length("FirstIndent", &L::FirstIndent, 10),
      D::Length("MarkerIndent", &L::MarkerIndent, 0),
      D::Enumeration("MarkerAlignment", &L::MarkerAlignment, qxmaLeft, MarkerAlignmentNames),
      D::Binary("Picture", PackPicture, UnpackPicture).StoredWhen(HasPicture),
      D::Object<TQXMarkerFont>("Font", MarkerFontProperties(), &L::GetFont, &L::Font)
          .StoredWhen(HasFont),
      D::Set("Options", &L::Options, {qxloContinuous, qxloLevelReset}, ListLevelOptionNames),
      D::Code("FormatStringWCode", &L::GetFormatStringWCode, &L::SetFormatStringWCode)
          .StoredWhen(HasFormatStringW),
      D::Code("FormatStringCode", &L::GetFormatStringCode, &L::SetFormatStringCode)
          .StoredWhen(NotBullet),
      D::Code("FormatStringCodeW", &L::GetFormatStringCodeW, &L::SetFormatStringCodeW)
          .StoredWhen(NotBullet),
      // Image lists belong to the host; no owner resolves their tags yet.
      D::ReadOnly("ILTag", TQXFCoding::Integer, [](L&, int64_t) { return true; })};
  return Table;
}

const TQXFTable<TQXListInfo>& ListStyleProperties() {
  using D = TQXFDescribe<TQXListInfo>;
  using L = TQXListInfo;
  auto AssignLevels = [](L& l, std::vector<TQXListLevel> Levels) { l.Levels = std::move(Levels); };
  auto SetListID = [](L& l, int64_t Id) {
    if (!std::in_range<int32_t>(Id))
      return false;
    l.SetListID(static_cast<int32_t>(Id));
    return true;
  };
  static const TQXFTable<L> Table = Join(
      InfoProperties<L>(),
      {D::Collection(
           "Levels", ListLevelProperties(),
           [](const L& l) -> const std::vector<TQXListLevel>& { return l.Levels; }, AssignLevels),
       D::Boolean("OneLevelPreview", &L::OneLevelPreview, false),
       D::Computed("LstID", std::nullopt, std::mem_fn(&L::GetListID), SetListID)});
  return Table;
}

// ---------------------------------------------------------------------------------------------

template <typename TItem, typename TStyles>
std::string Encode(const TStyles& Styles, const TQXFTable<TItem>& Table, TQXFWriteOptions Options) {
  std::string Block;
  TQXFPropertyWriter Stream(Block);
  TQXFStyleWriter w{Stream, Options};
  std::vector<std::reference_wrapper<const TItem>> Items;
  for (int i = 0; i < Styles.Count(); ++i)
    Items.push_back(Styles[i]);
  WriteItems(Items, Table, w);
  return Block;
}

// The styles are read into a collection of the same sheet, so that a malformed block leaves
// Into as it was.
template <typename TItem, typename TStyles>
void Decode(std::string_view Block, const TQXFTable<TItem>& Table, TStyles& Into,
            TQXFWarnings& Warnings) {
  TQXFPropertyReader Stream(Block);
  TQXFStyleReader r{Stream, Warnings};
  TStyles Read(Into.Owner());
  ReadItems(Table, r, [&Read]() -> TItem& { return Read.Add(); });
  Into.TakeFrom(Read);
}

} // namespace

std::string EncodeTextStyles(const TFontInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, TextStyleProperties(), {SaveStyleTemplates});
}

std::string EncodeParaStyles(const TParaInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, ParaStyleProperties(), {SaveStyleTemplates});
}

std::string EncodeListStyles(const TQXListInfos& Styles) {
  return Encode(Styles, ListStyleProperties(), {});
}

void DecodeTextStyles(std::string_view Block, TFontInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, TextStyleProperties(), Into, Warnings);
}

void DecodeParaStyles(std::string_view Block, TParaInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ParaStyleProperties(), Into, Warnings);
}

void DecodeListStyles(std::string_view Block, TQXListInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ListStyleProperties(), Into, Warnings);
}

} // namespace quire
