#pragma once

#include "base/QXHost.h"

class QWidget;

namespace quire {

// The engine's requests to the Qt widget that shows a document: repainting part of it, and
// the pointer's shape over it. The widget must outlive the host.
class TQXQtHost final : public TQXHost {
public:
  explicit TQXQtHost(QWidget& Widget) : FWidget(Widget) {}

  void InvalidateRect(const TRect* Rect) override;
  void SetCursor(int Cursor) override;

private:
  QWidget& FWidget;
};

} // namespace quire
