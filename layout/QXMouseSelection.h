#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/QXMouseInput.h"
#include "layout/QXTextWalk.h"

namespace quire {

class TCustomQXFormattedData;

// How a word-mode drag treats the word it started in (S) and the word under its moving end
// (E): snapping to whole words, past the start word, at character precision, or in paragraphs.
enum TQXSelectingWordState : uint8_t {
  qxsesInWord,
  qxsesOutsideWord,
  qxsesFreeMode,
  qxsesParaMode
};

// A word- or paragraph-mode drag in progress, in item positions: where it started and the word
// there, the anchor it selects from, the word under the moving end and the end's last place in
// it. A word may run over several formatting runs.
struct TQXSelectingInfo {
  TQXItemPosition Start, Anchor, LastEnd;
  std::optional<TQXWordBounds> StartWord, EndWord;
  TQXSelectingWordState SWordState = qxsesFreeMode, EWordState = qxsesFreeMode;
};

// A word under the mouse: its bounds, its text and the text style of its start (an object: no
// text, style -1).
struct TQXClickedWord {
  TQXWordBounds Bounds;
  std::u16string Text;
  int StyleNo = -1;
};

// The mouse's selecting in a formatted document: a press starts a selection (or extends it with
// Shift, or selects lines in the left margin), dragging extends it by character, word, line or
// paragraph, a release ends it; a double click selects a word, a triple click a paragraph.
// Points are client coordinates.
class TQXMouseSelection {
public:
  explicit TQXMouseSelection(TCustomQXFormattedData& Doc) : FDoc(Doc) {}

  void Down(TQXShiftState Shift, int32_t X, int32_t Y);
  // A move with the left button held while a selection is being made.
  void Drag(int32_t X, int32_t Y);
  void Up(TQXMouseButton Button, int32_t X, int32_t Y);
  void DoubleClick(int32_t X, int32_t Y);
  // The word under a right click's release, to the document's handler.
  void ReportRightClick(int32_t X, int32_t Y) const;
  void TripleClick();

private:
  // The position under a client point (kept inside the client area when Clamp), in drawing-item
  // and item terms; false when the document has none.
  bool PositionAt(int32_t X, int32_t Y, bool Clamp, int& No, int& Offs) const;
  TQXItemPosition ItemPosition(int No, int Offs) const;
  bool InsideSelection(int No, int Offs) const;
  std::optional<TQXClickedWord> WordUnder(int32_t X, int32_t Y) const;
  // Whether the client x lies left of the left margin, where the pointer selects lines.
  bool InLineMargin(int32_t X) const;
  void SelectLines(int AnchorNo, int EndNo);
  void ExtendInWords(TQXSelectingInfo& Info, TQXItemPosition P);
  // The selection from one item position to another, in whole paragraphs when it spans more
  // than one in the paragraph mode.
  void Select(TQXItemPosition From, TQXItemPosition To);
  // Announces the selection and repaints.
  void Announce(bool AllowScrolling);

  TCustomQXFormattedData& FDoc;
};

} // namespace quire
