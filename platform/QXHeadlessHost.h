#pragma once

#include <optional>
#include <vector>

#include "base/QXHost.h"

namespace quire {

// A host that records what the engine asks of it, for tests: every rectangle marked for
// repainting (none for the whole window) and every pointer shape, in order.
class TQXHeadlessHost final : public TQXHost {
public:
  void InvalidateRect(const TRect* Rect) override;
  void SetCursor(int Cursor) override;

  std::vector<std::optional<TRect>> Invalidated;
  std::vector<int> Cursors;
};

} // namespace quire
