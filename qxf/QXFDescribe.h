#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/QXColor.h"
#include "base/QXLengths.h"
#include "qxf/QXFPropertyTable.h"

namespace quire {

// Table entries made from the typed members and functions of a class. Each accessor is a
// template argument, so that the functions an entry holds are plain functions: an entry costs
// a few small instantiations, and a table is data.

// The ordinal of a field: sets by their bits; lengths by their number; colours as the signed
// 32-bit value files store, so that system colours are negative.
template <typename F>
int64_t ToOrdinal(const F& Value) {
  if constexpr (requires { Value.Bits(); })
    return static_cast<int64_t>(Value.Bits());
  else if constexpr (std::is_same_v<F, TQXStyleLength>)
    return Value.Value();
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
  } else if constexpr (std::is_same_v<F, TQXStyleLength>) {
    if (!std::in_range<int32_t>(Value))
      return false;
    Field = TQXStyleLength(static_cast<int32_t>(Value));
  } else {
    if (!std::in_range<F>(Value))
      return false;
    Field = static_cast<F>(Value);
  }
  return true;
}

// Function, whose first parameter is a reference to an object, as the function of an untyped
// pointer to that object that tables hold.
template <auto Function>
struct TQXFUntyped;

template <typename R, typename O, typename... A, R (*Function)(O&, A...)>
struct TQXFUntyped<Function> {
  using TPointer = std::conditional_t<std::is_const_v<O>, const void*, void*>;
  static R Call(TPointer Object, A... Args) {
    return Function(*static_cast<O*>(Object), std::forward<A>(Args)...);
  }
};

template <auto Function>
inline constexpr auto Untyped = &TQXFUntyped<Function>::Call;

// The entries of the table of class T. An accessor, Get or Put, is a data member of T (or of a
// base of T) or a method: a getter without parameters, a setter taking the value.
template <typename T>
class TQXFDescribe {
  template <auto Get, typename O>
  static decltype(auto) Access(O& Object) {
    if constexpr (std::is_member_function_pointer_v<decltype(Get)>)
      return (Object.*Get)();
    else
      return (Object.*Get);
  }

  // The type of the value Get gives.
  template <auto Get>
  using TValue = std::remove_cvref_t<decltype(Access<Get>(std::declval<const T&>()))>;

  // The type of the elements of the container Items gives.
  template <auto Items>
  using TItem = std::remove_cvref_t<decltype(*Access<Items>(std::declval<const T&>()).begin())>;

public:
  template <auto Get, auto Put = Get>
  static TQXFProperty Integer(std::string_view Name, std::optional<TValue<Get>> Default) {
    return Field<Get, Put>(Name, TQXFCoding::Integer, Default);
  }
  template <auto Get, auto Put = Get>
  static TQXFProperty Boolean(std::string_view Name, std::optional<bool> Default) {
    return Field<Get, Put>(Name, TQXFCoding::Boolean, Default);
  }
  template <auto Get, auto Put = Get>
  static TQXFProperty Enumeration(std::string_view Name, TValue<Get> Default, TQXFNameTable Names) {
    return Field<Get, Put>(Name, TQXFCoding::Enumeration, Default, Names);
  }
  template <auto Get, auto Put = Get>
  static TQXFProperty Set(std::string_view Name, TValue<Get> Default, TQXFNameTable Names) {
    return Field<Get, Put>(Name, TQXFCoding::Set, Default, Names);
  }
  template <auto Get, auto Put = Get>
  static TQXFProperty Named(std::string_view Name, TValue<Get> Default, TQXFNameTable Names) {
    return Field<Get, Put>(Name, TQXFCoding::Named, Default, Names);
  }

  // An integer that values read are cut to Min..Max: lengths and sizes.
  template <auto Get, auto Put = Get>
  static TQXFProperty Length(std::string_view Name, std::optional<int32_t> Default,
                             int32_t Min = -MaxStyleLength, int32_t Max = MaxStyleLength) {
    return Field<Get, Put>(Name, TQXFCoding::Integer, Default, {}, TQXFRange{Min, Max});
  }

  // An integer that the functions Get and Put compute from an object of T and store in it.
  template <auto Get, auto Put>
  static TQXFProperty Computed(std::string_view Name, std::optional<int64_t> Default) {
    return {Name, TQXFOrdinal{
                      TQXFCoding::Integer, {}, Default, std::nullopt, Untyped<Get>, Untyped<Put>}};
  }

  // A property older files may hold, which the function Put takes: read, never written.
  template <auto Put>
  static TQXFProperty ReadOnly(std::string_view Name, TQXFCoding Coding) {
    return TQXFProperty(Name,
                        TQXFOrdinal{Coding, {}, std::nullopt, std::nullopt, nullptr, Untyped<Put>})
        .StoredWhen(NeverStored);
  }

  template <auto Get, auto Put = Get>
  static TQXFProperty Text(std::string_view Name, std::u16string_view Default = u"") {
    return {Name, TQXFText{Default, Untyped<&GetText<Get>>, Untyped<&SetText<Put>>}};
  }

  // A code string that T's methods Get and Put give and take.
  template <auto Get, auto Put>
  static TQXFProperty Code(std::string_view Name) {
    return {Name, TQXFBytes{false, Untyped<&GetCode<Get>>, Untyped<&SetCode<Put>>}};
  }

  // Binary data that the functions Get and Put make from an object of T and take into it.
  template <auto Get, auto Put>
  static TQXFProperty Binary(std::string_view Name) {
    return {Name, TQXFBytes{true, Untyped<Get>, Untyped<Put>}};
  }

  // Edit gives the object to read into, creating it when T creates it on first use.
  template <auto Get, auto Edit = Get>
  static TQXFProperty Object(std::string_view Name, const TQXFTableOf<TValue<Get>>& Table) {
    return {Name,
            TQXFObject{&Table.Properties, Untyped<&GetObject<Get>>, Untyped<&EditObject<Edit>>}};
  }

  // Items, a container, holds T's items to write; the function Replace replaces them with the
  // items read.
  template <auto Items, auto Replace>
  static TQXFProperty Collection(std::string_view Name, const TQXFTableOf<TItem<Items>>& Table) {
    return {Name, TQXFCollection{&Table.Properties, Untyped<&WriteCollection<Items>>,
                                 Untyped<&ReadCollection<Items, Replace>>}};
  }

private:
  template <auto Put, typename F>
  static void Assign(T& Object, F Value) {
    if constexpr (std::is_member_function_pointer_v<decltype(Put)>)
      (Object.*Put)(std::move(Value));
    else
      Object.*Put = std::move(Value);
  }

  template <auto Get, auto Put>
  static TQXFProperty Field(std::string_view Name, TQXFCoding Coding,
                            std::optional<TValue<Get>> Default, TQXFNameTable Names = {},
                            std::optional<TQXFRange> Range = std::nullopt) {
    const std::optional<int64_t> Ordinal =
        Default ? std::optional(ToOrdinal(*Default)) : std::nullopt;
    return {Name, TQXFOrdinal{Coding, Names, Ordinal, Range, Untyped<&GetOrdinal<Get>>,
                              Untyped<&SetOrdinal<Get, Put>>}};
  }

  template <auto Get>
  static int64_t GetOrdinal(const T& Object) {
    return ToOrdinal(Access<Get>(Object));
  }
  template <auto Get, auto Put>
  static bool SetOrdinal(T& Object, int64_t Value) {
    TValue<Get> Field{};
    if (!FromOrdinal(Value, Field))
      return false;
    Assign<Put>(Object, Field);
    return true;
  }

  static bool NeverStored(const void*, const TQXFWriteOptions&) { return false; }

  template <auto Get>
  static std::u16string GetText(const T& Object) {
    return Access<Get>(Object);
  }
  template <auto Put>
  static void SetText(T& Object, std::u16string Value) {
    Assign<Put>(Object, std::move(Value));
  }

  template <auto Get>
  static std::string GetCode(const T& Object) {
    return Access<Get>(Object);
  }
  template <auto Put>
  static bool SetCode(T& Object, std::string_view Code) {
    return (Object.*Put)(Code);
  }

  template <auto Get>
  static const void* GetObject(const T& Object) {
    return &Access<Get>(Object);
  }
  template <auto Edit>
  static void* EditObject(T& Object) {
    return &Access<Edit>(Object);
  }

  template <auto Items>
  static void WriteCollection(const T& Object, const TQXFTable& Table, TQXFStyleWriter& w) {
    WriteItems<TItem<Items>>(Access<Items>(Object), Table, w);
  }
  template <auto Items, auto Replace>
  static void ReadCollection(T& Object, const TQXFTable& Table, TQXFStyleReader& r) {
    std::vector<TItem<Items>> Read;
    ReadItems(Table, r, [&Read]() -> TItem<Items>& { return Read.emplace_back(); });
    Replace(Object, std::move(Read));
  }
};

} // namespace quire
