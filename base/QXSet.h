/*
 * Gives an enumeration set algebra over one unsigned integer, each member being the bit at its own
 * numeric value. Include and Exclude work on that bit directly, while All and the operators build
 * their results through FromBits, which masks away bits from Count upwards.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace quire {

// A set of the first Count members of enumeration E (at most 64), stored as bits in the
// smallest unsigned type that holds them: styles and items hold many sets.
template <typename E, int Count>
class TQXSet {
  static_assert(Count > 0 && Count <= 64);
  using TBits =
      std::conditional_t<Count <= 8, uint8_t,
                         std::conditional_t<Count <= 16, uint16_t,
                                            std::conditional_t<Count <= 32, uint32_t, uint64_t>>>;

public:
  constexpr TQXSet() = default;
  constexpr TQXSet(std::initializer_list<E> Members) {
    for (E m : Members)
      Include(m);
  }
  static constexpr TQXSet All() {
    // Shifting a 64-bit value by 64 is undefined, so a full-width set takes the complement of 0
    // instead; a Count of 5 gives 0x1F.
    return FromBits(Count == 64 ? ~uint64_t(0) : (uint64_t(1) << Count) - 1);
  }
  static constexpr TQXSet FromBits(uint64_t Bits) {
    TQXSet s;
    s.FBits = static_cast<TBits>(Bits & (Count == 64 ? ~uint64_t(0) : (uint64_t(1) << Count) - 1));
    return s;
  }

  constexpr bool Contains(E m) const { return (FBits >> static_cast<int>(m)) & 1; }
  // The value of m must lie from 0 to Count - 1; nothing here checks it.
  constexpr void Include(E m) {
    FBits = static_cast<TBits>(FBits | uint64_t(1) << static_cast<int>(m));
  }
  constexpr void Exclude(E m) {
    FBits = static_cast<TBits>(FBits & ~(uint64_t(1) << static_cast<int>(m)));
  }
  constexpr void Set(E m, bool On) { On ? Include(m) : Exclude(m); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint64_t Bits() const { return FBits; }

  constexpr TQXSet operator|(TQXSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TQXSet operator&(TQXSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TQXSet operator-(TQXSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr bool operator==(const TQXSet&) const = default;

private:
  TBits FBits = 0;
};

} // namespace quire
