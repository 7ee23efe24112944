#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/QXSet.h"

namespace quire {

class TQXStyle;

// The three collections of a style sheet.
enum TQXStyleKind : uint8_t { qxskText, qxskPara, qxskList };
using TQXStyleKinds = TQXSet<TQXStyleKind, 3>;

// Which text, paragraph and list styles of a sheet are in use. Marking a style marks the styles
// it refers to as well (the next and base styles, a paragraph's default text style), so that
// the marked styles refer only to marked ones. A new record has style 0 of each collection,
// every standard style and the sheet's default Unicode text style marked: those stay whatever
// documents use.
class TQXStylesInUse {
public:
  explicit TQXStylesInUse(const TQXStyle& Sheet);

  const TQXStyle& Sheet() const { return FSheet; }

  // Numbers outside the collection (none, the paragraph's default style) mark nothing.
  void MarkTextStyle(int32_t StyleNo) { Mark(qxskText, StyleNo); }
  void MarkParaStyle(int32_t ParaNo) { Mark(qxskPara, ParaNo); }
  void MarkListStyle(int32_t ListNo) { Mark(qxskList, ListNo); }
  // Every style of the kinds: nothing of them is to go.
  void MarkAll(TQXStyleKinds Kinds);

  bool IsMarked(TQXStyleKind Kind, int32_t No) const;
  // The number of styles of Kind the record was made for, and the marks themselves.
  int Count(TQXStyleKind Kind) const { return static_cast<int>(FMarks[Kind].size()); }
  const std::vector<bool>& Marks(TQXStyleKind Kind) const { return FMarks[Kind]; }
  // Whether the sheet still has the collections' sizes the record was made for.
  bool MatchesSheet() const;

private:
  using TStyleRef = std::pair<TQXStyleKind, int32_t>;

  void Mark(TQXStyleKind Kind, int32_t No);
  // The styles style No of Kind refers to.
  void AddReferences(TQXStyleKind Kind, int32_t No, std::vector<TStyleRef>& Pending) const;
  void MarkKeptStyles();

  const TQXStyle& FSheet;
  std::vector<bool> FMarks[3];
};

} // namespace quire
