#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quire {

class TCustomQXFormattedData;
class TQXCanvas;
class TQXDrawLineInfo;
struct TQXFontInfoCacheItem;

// Where a position on a hidden item (one without drawing items) goes: nowhere, to the nearest
// visible item before it (after that item) or after it (before that item).
enum TQXDrawItemPosition : uint8_t { qxdpStrict, qxdpBetterAbove, qxdpBetterBelow };

// Maps points of a formatted document to drawing items and caret offsets in them, and positions
// between items and drawing items. Offsets in text count from 1 (before the first character) to
// Length + 1; a non-text item has 0 (before it) and 1 (after it).
class TQXHitTester {
public:
  explicit TQXHitTester(TCustomQXFormattedData& Doc) : FDoc(Doc) {}

  // The drawing item under the client point X, Y and the caret offset in it nearest to X; No is
  // -1 when there is none. Strict: only a drawing item whose box holds the point. Floats are
  // found first unless IgnoreFloating.
  void FindDrawItemForSel(int32_t X, int32_t Y, int& No, int& Offs, bool Strict,
                          bool IgnoreFloating) const;
  // The first drawing item whose line starts at or below TopLine, moved back to the start of
  // the line before its line (0 for an empty document).
  int GetFirstVisible(int32_t TopLine) const;

  void DrawItem2Item(int DrawItemNo, int DrawItemOffs, int& ItemNo, int& ItemOffs) const;
  void Item2DrawItem(int ItemNo, int ItemOffs, int& DrawItemNo, int& DrawItemOffs,
                     TQXDrawItemPosition PosIfHidden) const;
  int Item2LastDrawItem(int ItemNo) const;
  // The document x of each caret boundary of a text drawing item, after 0 … Length of its
  // characters, as its text measures on the formatting canvas. A boundary inside a character
  // repeats the one before it. In text with right-to-left characters, the boundary before a
  // character is its leading edge where it is shown (its right edge when it runs right to left),
  // the last one the last character's trailing edge.
  std::vector<int32_t> Boundaries(int DrawItemNo) const;
  int GetOffsBeforeDrawItem(int DrawItemNo) const;
  int GetOffsAfterDrawItem(int DrawItemNo) const;

private:
  struct TQXCharacterEdges {
    int32_t Leading = 0, Trailing = 0;
  };
  // The edges of each character of Text where it is shown, from document x Start on, in the
  // order the platform places them; empty when it cannot.
  std::vector<TQXCharacterEdges> PlacedEdges(const std::u16string& Text,
                                             const TQXFontInfoCacheItem& Font, TQXCanvas* Canvas,
                                             int32_t Start) const;
  // The first drawing item of the line holding document y.
  int LineAt(int32_t Y) const;
  int FloatAt(int32_t X, int32_t Y, int LineFirst) const;
  // The caret offset in drawing item d nearest to document x.
  int OffsetAt(int d, int32_t X) const;

  TCustomQXFormattedData& FDoc;
};

} // namespace quire
