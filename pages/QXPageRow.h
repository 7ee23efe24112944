#pragma once

#include <cstdint>
#include <memory>

#include "base/QXGeometry.h"
#include "base/QXHost.h"
#include "base/QXMouseInput.h"

namespace quire {

class TPQuireEdit;

// The side-by-side window's row of pages: the page editor's pages placed in one row, 15 pixels
// apart, two of them filling the client width, and the row turned with a short glide so that
// the current page and the one after it are in view (the last two pages show together). The
// window's buttons, the wheel, and keys or clicks that move the caret to another page turn it;
// a resize jumps to the current pair once the whole resize is over. The row takes the page
// editor's events; its host runs the glide's timer and the message posted after a resize.
class TPQXPageRow {
public:
  static constexpr int GlideTimer = 2;
  static constexpr int GlideInterval = 50; // milliseconds
  static constexpr int32_t PageGap = 15, TopGap = 10;
  // Steps of a glide, and the shortest distance that glides rather than jumps.
  static constexpr int32_t GlideSteps = 5, GlideMin = 5;
  static constexpr int CaretBlinkTime = 530; // milliseconds

  explicit TPQXPageRow(TQXHost& Host) : FHost(Host) {}
  ~TPQXPageRow();

  // Gives a page editor the window's settings and takes its events; the row turns its pages
  // from then on. Call it before the page editor formats.
  void Attach(TPQuireEdit& Pages);
  // A new document was formatted in the attached editor: no glide runs, and the row shows the
  // document's first pair.
  void Loaded();

  // The page the row was last turned to (-1 forces the next turn), where the glide is heading,
  // what each tick adds to the scroll position, and whether a resize is under way.
  int OldCurrentPage = 0;
  int32_t TargetHPos = 0;
  int32_t HStep = 0;
  bool Resizing = false;
  bool Gliding() const { return FGliding; }

  // A page's place and zoom: page PageNo a pixels wide at x = (PageNo - 1) × (a + 15) + 15,
  // 10 below the top, where two pages with their gaps fill the client width; the zoom kept
  // within the view's limits.
  void pqxeGetPagePos(const TPQuireEdit& Sender, int PageNo, TPoint& Position, float& ZoomPercent);
  // Turns the row to the current page's pair: a glide of five ticks, or at once for a short
  // distance or during a resize.
  void DoScrolling();
  // A tick of the glide.
  void Timer1Timer();
  // The prior and next page buttons.
  void PriorPage();
  void NextPage();
  // The wheel turns pages: towards the user the next one, away the prior one.
  void pqxeMouseWheel(int32_t WheelDelta, bool& Handled);
  // While a key or button is held the page editor does not scroll to the caret; releasing it
  // turns the row.
  void pqxeMouseDown();
  void pqxeMouseUp();
  void pqxeKeyDown() { pqxeMouseDown(); }
  void pqxeKeyUp() { pqxeMouseUp(); }
  // A resize begins (possibly more than once), the page editor placed its pages again, and the
  // posted after-resize work.
  void pqxeResizing();
  void pqxeResize();
  void WMAfterResize();

private:
  void Turn(bool Next);
  void StopGlide();

  TQXHost& FHost;
  TPQuireEdit* FPages = nullptr;
  bool FGliding = false;
  // Gone with the row: the after-resize message it posted is dropped then.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>();
};

} // namespace quire
