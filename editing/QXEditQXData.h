#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "editing/QXQuireQXData.h"
#include "layout/QXTextWalk.h"

namespace quire {

// Caret geometry, process-wide: the caret's width, what it grows by above and below, and the
// bounds of its height.
inline int32_t EditCaretWidth = 1;
inline int32_t EditCaretHeightExtra = 0;
inline int32_t EditMaxCaretHeight = 1000;
inline int32_t EditMinCaretHeight = 0;

// One place the caret can stand on its line: the document x, the drawing item and the offset in
// it, and how far right of x the caret is drawn (MoveRightTo - 1).
struct TQXCharPos {
  int32_t X = 0;
  int DrawItemNo = -1;
  int Offset = 0;
  int MoveRightTo = 1;
  bool operator==(const TQXCharPos&) const = default;
};
using TQXCharPosCollection = std::vector<TQXCharPos>;

// A document the user edits (the document of an editor, or one on its own): the caret, which stands
// on one of the caret stops of its line (CharEnds, rebuilt whenever the caret changes line), moves
// by the keyboard's movement operations and carries the current text and paragraph styles; the
// selection's moving end follows it. The movement operations return true when the caret tried to
// leave the document.
class TQXEditQXData : public TQuireQXData {
public:
  using TQuireQXData::TQuireQXData;

  int CaretDrawItemNo = -1; // -1: no caret
  int CaretOffs = -1;       // the caret's stop in CharEnds
  TQXCharPosCollection CharEnds;
  int32_t CaretHeight = 0; // as last shown; 0: not shown
  int FCurTextStyleNo = 0, FCurParaStyleNo = 0;
  int FPrevTextStyleNo = 0; // the last text style switched to by moving the caret
  // Set by the editor: whether its text is read-only, and whether a hyperlink under the caret
  // is highlighted as if the pointer were over it (not in a read-only editor).
  bool ReadOnly = false;
  bool HighlightJumpsAtCaret = true;
  // The caret moved (after ChangeCaret).
  std::function<void(TQXEditQXData& Sender)> OnCaretMove;

  // Rebuilds CharEnds for the line of CaretDrawItemNo and makes CaretOffs the stop of the
  // drawing-item offset DLOffs + 2 there (-1: the start of the line's first drawing item).
  void OnChangeCaretLine(int DLOffs);
  // Makes the caret, the selection's moving end and the current styles agree with CaretOffs,
  // shows the caret on the host, and scrolls it into view with ScrollToCaret. Throws
  // EQuireError, after putting the caret at the document's start, when CaretOffs is no stop.
  void ChangeCaret(bool ForceCreate, bool ScrollToCaret, bool DontChangeStyle, bool RefreshBefore);
  // The caret's line changed under it without a format (a drawing item's width did): its
  // stops are rebuilt and the caret shows again at the same place in the text.
  void RefreshCaret();
  // The selection's moving end goes to the caret's stop.
  void UpdateSelectionEnd();
  // Before a movement with Shift: without a selection, both ends start at the caret.
  void StartShiftMoving();
  // After it: the moving end follows the caret (whole paragraphs in the paragraph mode).
  void EndShiftMoving();

  bool OnLeftPress(bool Shift, bool Ctrl);
  bool OnRightPress(bool Shift, bool Ctrl);
  bool OnUpPress(bool Shift, bool Ctrl);
  bool OnDownPress(bool Shift, bool Ctrl);
  bool OnHomePress(bool Shift, bool Ctrl);
  bool OnEndPress(bool Shift, bool Ctrl);
  void OnPgUpPress(bool Shift);
  void OnPgDownPress(bool Shift);
  // The caret goes Distance document pixels down (negative: up) at the column vertical movement
  // keeps, tried again 10 pixels further each time no line is there, until the document's top
  // or bottom is passed; Shift extends the selection.
  void MoveCaretBy(int32_t Distance, bool Shift);
  void MoveCaretToTheBeginningOfThePrevParagraph(bool Select);
  void MoveCaretToTheEndOfTheNextParagraph(bool Select);

  // The x the caret keeps through vertical movement, in the root document's coordinates
  // (MaxInt: none); it lives in the absolute root, so that nested documents share one column.
  int32_t GetUpDownMovingX();
  void SetUpDownMovingX(int32_t X);
  void ResetUpDownMovingX();

  // The caret's item and offset in it; -1 without a caret.
  int GetCurItemNo() const;
  int GetOffsetInCurItem() const;
  // Whether stop Offs is the line's last and at its item's end, or the line's first and at its
  // item's start.
  bool IsCharOffsAtTheLineEndAndItemEnd(int Offs) const;
  bool IsCharOffsAtTheLineStartAndItemStart(int Offs) const;

  // The caret goes to the selection's moving end (off a list marker) and shows.
  void DoOnSelection(bool AllowScrolling) override;
  // An editable document is never empty: one empty text item in the current styles is added to
  // a document without items, which is formatted with the caret at its start.
  void PrepareForEdit();
  // The caret goes with the drawing items.
  void ClearTemporal() override;
  // After formatting the caret shows: where it was in item terms after a reformat for a size
  // change, at the document's start after a full format.
  bool Format_(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth, TQXCanvas* Canvas,
               bool OnlyTail, bool NoCaching, bool Reformatting, bool CallOnFormat,
               bool AbsRotation) override;

protected:
  // A reformat after a size change keeps the caret's item position.
  void StoreSelBounds() override;
  void RestoreSelBounds() override;

private:
  // Puts the caret at drawing-item position (DrawItemNo, Offs) and rebuilds its line.
  void SetCaretAt(int DrawItemNo, int Offs);
  // The caret stops of drawing item d on the caret line, appended; Wanted is the caret's stop
  // there when it has one.
  void AddStops(int d, bool FirstOfLine, int Wanted);
  // The current styles from the item the caret types into.
  void UpdateCurrentStyles();
  // The hyperlink under the caret highlighted, with the hyperlinks of the same tag beside it.
  void HighlightJumpAtCaret();
  void ShowCaretOnHost(const TQXDrawLineInfo& D, int32_t X, int32_t Y, int32_t Height);

  // Movement (QXCaretMovement.cpp). Each step returns true when it would leave the document.
  bool IsMarkerDrawItem(int DrawItemNo) const;
  // The end of every movement: the selection's moving end with Shift, the caret shown.
  void FinishMove(bool Shift);
  // One stop; an object the caret passes may take it inside (MayEnter).
  bool StepLeft(bool MayEnter);
  bool StepRight(bool MayEnter);
  bool WordLeft();
  bool WordRight();
  // The caret to an item position: a stop of its line when one is there.
  void MoveToItemPosition(TQXItemPosition At);
  // The x vertical movement aims at: the caret's with Ctrl, else the remembered one.
  int32_t VerticalX(bool Ctrl);
  bool MoveVertically(bool Up, bool Shift, bool Ctrl);
  // To the start of the paragraph (or the one before, from its start), or of the next one.
  void MoveByParagraph(bool Up);

  int32_t FUpDownMovingX = MaxInt;
  std::pair<int, int> FStoredCaret{-1, -1}; // item and offset, while a reformat runs
};

} // namespace quire
