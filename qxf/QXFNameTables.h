#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quire {

// Identifiers compare as ASCII letters ignoring case.
bool SameIdent(std::string_view a, std::string_view b);

struct TQXFIdent {
  int32_t Value;
  std::string_view Name;
};

// An entry naming an enumerator exactly as it is spelled in C++.
#define QXF_IDENT(Enumerator)                                                                      \
  ::quire::TQXFIdent {                                                                             \
    Enumerator, #Enumerator                                                                        \
  }

// The identifiers of values of an integer-like type. A value may have several names; the first
// is the one written.
class TQXFNameTable {
public:
  constexpr TQXFNameTable() = default;
  template <size_t N>
  constexpr TQXFNameTable(const TQXFIdent (&Idents)[N]) : FIdents(Idents) {}

  std::optional<std::string_view> NameOf(int64_t Value) const;
  std::optional<int32_t> ValueOf(std::string_view Name) const;
  std::span<const TQXFIdent> Idents() const { return FIdents; }

private:
  std::span<const TQXFIdent> FIdents;
};

// Colours by their signed 32-bit stored value (system colours are negative).
const TQXFNameTable& ColorIdents();
const TQXFNameTable& CharsetIdents();
const TQXFNameTable& CursorIdents();
// Pitch and quality of a marker font.
const TQXFNameTable& FontPitchIdents();
const TQXFNameTable& FontQualityIdents();

} // namespace quire
