#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "editing/QXEditQXData.h"
#include "editing/QXMovementKeys.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessHost.h"
#include "styles/QXStyle.h"

namespace quire {

// A position in item terms, and a selection of two of them (anchor first).
struct TQXItemPos {
  int ItemNo = -1, Offs = -1;
  bool operator==(const TQXItemPos&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TQXItemPos& P) {
  return Out << '(' << P.ItemNo << ',' << P.Offs << ')';
}

inline std::ostream& operator<<(std::ostream& Out, const TQXCharPos& P) {
  return Out << "{x " << P.X << ", d " << P.DrawItemNo << ", offs " << P.Offset << ", move "
             << P.MoveRightTo << '}';
}

// The movements of the editor's key table.
enum class TQXMove { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// An editing document on the deterministic interface, focused, with a recording host: style 0
// (Arial 10 pt) has em size 13, ascent 10, descent 3; letters are 7 pixels wide, "mwMW" 12,
// "iljtf.,;:'!|" 3, the space and punctuation 4; style 1 is the same font in bold, one pixel
// wider a character.
class QXEditTest : public ::testing::Test {
protected:
  QXEditTest() {
    Sheet.GraphicInterface = GI;
    Doc.FormatCanvas = Canvas.get();
    Doc.Host = &Host;
    Doc.Focused = true;
  }

  void Format(int32_t Width) {
    Doc.AreaWidth = Width;
    Doc.MaxTextWidth = Width;
    Doc.Format();
    Doc.CheckInvariants();
  }

  TQXItemPos Caret() const { return {Doc.GetCurItemNo(), Doc.GetOffsetInCurItem()}; }
  void PutCaret(TQXItemPos P) {
    Doc.SetSelectionBounds(P.ItemNo, P.Offs, P.ItemNo, P.Offs);
    Doc.DoOnSelection(false);
  }
  std::pair<TQXItemPos, TQXItemPos> Selection() {
    TQXItemPos Start, End;
    Doc.GetSelectionBounds(Start.ItemNo, Start.Offs, End.ItemNo, End.Offs, false);
    return {Start, End};
  }

  // A movement key pressed as an editor presses it; true when the caret tried to get out.
  bool Press(TQXMove Move, bool Shift = false, bool Ctrl = false) {
    static constexpr TQXKey Keys[] = {qxkLeft, qxkRight, qxkUp,     qxkDown,
                                      qxkHome, qxkEnd,   qxkPageUp, qxkPageDown};
    TQXShiftState State;
    if (Shift)
      State.Include(ssShift);
    if (Ctrl)
      State.Include(ssCtrl);
    return PressMovementKey(Doc, Keys[static_cast<int>(Move)], State).has_value();
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXHeadlessHost Host;
  TQXEditQXData Doc{&Sheet};
};

} // namespace quire
