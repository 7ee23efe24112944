#pragma once

namespace quire {

// An index of one kind: of a document's items, or of its drawing items. It reads as a plain
// number, but a number (or an index of the other kind) becomes one only explicitly, so that a
// function taking one kind cannot be handed the other.
template <typename TKind>
class TQXIndex {
public:
  constexpr TQXIndex() = default;
  constexpr explicit TQXIndex(int Index) : FIndex(Index) {}
  constexpr operator int() const { return FIndex; }
  constexpr TQXIndex& operator++() {
    ++FIndex;
    return *this;
  }
  constexpr TQXIndex& operator--() {
    --FIndex;
    return *this;
  }

private:
  int FIndex = 0;
};

using TQXItemNo = TQXIndex<struct TQXItemNoKind>;
using TQXDrawItemNo = TQXIndex<struct TQXDrawItemNoKind>;

} // namespace quire
