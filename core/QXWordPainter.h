#pragma once

// Marks painted over words of an item's drawn text, such as the wavy line live spelling draws
// under a misspelled word. An item owns the list of its marks (WordPaintList).

#include <memory>
#include <vector>

#include "base/QXGraphicInterface.h"

namespace quire {

class TQXStyle;

class TQXWordPainter {
public:
  TQXWordPainter(int StartOffs, int Length) : StartOffs(StartOffs), Length(Length) {}
  virtual ~TQXWordPainter() = default;

  // The word: the 1-based offset of its first character in the item, and its length.
  int StartOffs, Length;

  // Marks the part of the word drawn in R (canvas coordinates: from the part's left to its
  // right edge, from the top to the bottom of its drawing item).
  virtual void Paint(TQXCanvas* Canvas, const TRect& R, const TQXStyle& Style) const = 0;
};

// A misspelled word: a wavy line along the bottom of its text in the style sheet's live
// spelling colour.
class TQXMisspellingPainter final : public TQXWordPainter {
public:
  using TQXWordPainter::TQXWordPainter;
  void Paint(TQXCanvas* Canvas, const TRect& R, const TQXStyle& Style) const override;
};

using TQXWordPaintList = std::vector<std::unique_ptr<TQXWordPainter>>;

} // namespace quire
