#pragma once

#include <functional>

#include "editing/QXEditQXData.h"
#include "editing/QXMovementKeys.h"
#include "editing/QXQuire.h"

namespace quire {

// The editor control: a view whose document is an editing document with a caret. Until
// editing is built it is read-only: the movement keys move the caret (Shift extends the
// selection), the mouse selects, and the view's keys copy and select everything. The keyboard
// does not scroll the window; the caret does.
class TCustomQuireEdit : public TCustomQuire {
public:
  explicit TCustomQuireEdit(TQXHost* Host = nullptr);

  TQXEditQXData& EditData() { return static_cast<TQXEditQXData&>(Document()); }
  const TQXEditQXData& EditData() const { return static_cast<const TQXEditQXData&>(Document()); }
  bool ReadOnly() const { return EditData().ReadOnly; }

  // The movement keys first, then the view's: after a movement the window repaints, and the
  // caret trying to leave the document raises OnCaretGetOut.
  bool KeyDown(int Key, TQXShiftState Shift) override;
  std::function<void(TCustomQuireEdit& Sender, TQXCaretDirection Direction)> OnCaretGetOut;
};

// The editor as a program places it in a window.
class TQuireEdit final : public TCustomQuireEdit {
public:
  using TCustomQuireEdit::TCustomQuireEdit;
};

} // namespace quire
