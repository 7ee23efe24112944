/*
 * Scrolls a page editor sideways so that its current page and the next stay side by side. Attach
 * hooks the editor's events to this object; wheel, buttons and key or mouse releases end in
 * DoScrolling, which works out the target position and either jumps there or starts a timer, whose
 * ticks Timer1Timer turns into steps. OldCurrentPage suppresses repeated turns and is reset to -1
 * when the same page must be scrolled to afresh. A resize freezes the editor until the posted
 * WMAfterResize releases it.
 */
#include "pages/QXPageRow.h"

#include <cmath>
#include <cstdlib>

#include "pages/QXPQuireEdit.h"

namespace quire {

// The destructor may still call the host to kill the timer, so the host must outlive the row.
TPQXPageRow::~TPQXPageRow() {
  StopGlide();
}

// The handlers set here capture this row, so it must live as long as the editor can raise events.
void TPQXPageRow::Attach(TPQuireEdit& Pages) {
  FPages = &Pages;
  Pages.Color = clWhite;
  Pages.VScrollBar = false;
  Pages.PageProperty().BorderPen.Color = clSilver;
  Pages.SetMaxPageColCount(1);
  TPQXViewProperty& View = Pages.ViewProperty();
  View.ZoomPercent = 82;
  TQuireQXData& Doc = Pages.QuireEdit().Document();
  Doc.Color = clWhite;
  Doc.Options.Include(qxoAutoCopyText);
  Pages.Arrangement().OnGetPagePos = [this](TPQuireEdit& Sender, int PageNo, int, int, int, int,
                                            int, TPoint& Position, float& Zoom, int&) {
    pqxeGetPagePos(Sender, PageNo, Position, Zoom);
  };
  Pages.SetFreePosPage(true);
  Pages.OnMouseDown = [this](TPQuireEdit&, TQXMouseButton, TQXShiftState, int32_t, int32_t) {
    pqxeMouseDown();
  };
  Pages.OnMouseUp = [this](TPQuireEdit&, TQXMouseButton, TQXShiftState, int32_t, int32_t) {
    pqxeMouseUp();
  };
  Pages.OnKeyDown = [this](TPQuireEdit&, int, TQXShiftState) { pqxeKeyDown(); };
  Pages.OnKeyUp = [this](TPQuireEdit&, int, TQXShiftState) { pqxeKeyUp(); };
  Pages.OnMouseWheel = [this](TPQuireEdit&, TQXShiftState, int32_t WheelDelta, TPoint,
                              bool& Handled) { pqxeMouseWheel(WheelDelta, Handled); };
  Pages.OnResizing = [this](TPQuireEdit&) { pqxeResizing(); };
  Pages.OnResize = [this](TPQuireEdit&) { pqxeResize(); };
  FHost.SetCaretBlinkTime(CaretBlinkTime);
}

void TPQXPageRow::Loaded() {
  StopGlide();
  // Without this, DoScrolling would return early when the new document's current page has the
  // number last turned to.
  OldCurrentPage = -1;
  DoScrolling();
}

void TPQXPageRow::pqxeGetPagePos(const TPQuireEdit& Sender, int PageNo, TPoint& Position,
                                 float& ZoomPercent) {
  // Division truncates toward zero, as the window's geometry is defined.
  const int32_t a = (Sender.ClientWidth - 3 * PageGap) / 2;
  // With a client width of 1045, a is 500: page 1 spans 15 to 515 and page 2 530 to 1030, leaving
  // the third gap at the right. The divisor is at least 1, so a page width of 0 does no harm.
  ZoomPercent =
      static_cast<float>(a * 100.0 / static_cast<double>(std::max(Sender.PageWidth100Pix(), 1)));
  const TPQXViewProperty& View = Sender.ViewProperty();
  if (static_cast<float>(View.ZoomMin) >= ZoomPercent)
    ZoomPercent = static_cast<float>(View.ZoomMin);
  if (static_cast<float>(View.ZoomMax) <= ZoomPercent)
    ZoomPercent = static_cast<float>(View.ZoomMax);
  Position = {(PageNo - 1) * (a + PageGap) + PageGap, TopGap};
}

void TPQXPageRow::DoScrolling() {
  if (!FPages)
    return;
  int p = FPages->CurrentPage();
  if (p == OldCurrentPage || p < 1)
    return;
  if (p > 1 && p == FPages->PageCount())
    --p;
  const TRect R = FPages->GetPageClientRect(p);
  TargetHPos = static_cast<int32_t>(
      std::lround(static_cast<float>(R.Left - PageGap) + FPages->Arrangement().OffsetDocX));
  OldCurrentPage = p;
  const int32_t Distance = TargetHPos - FPages->HScrollPos();
  if (!Resizing && std::abs(Distance) >= GlideMin) {
    // The division truncates: a distance of 515 gives steps of 103 and lands on the fifth tick,
    // while 517 needs a sixth for the last 2. GlideMin keeps the step from being 0.
    HStep = Distance / GlideSteps;
    FGliding = true;
    FHost.SetTimer(GlideTimer, GlideInterval);
    return;
  }
  StopGlide();
  FPages->SetHScrollPos(TargetHPos);
  FPages->UpdateBuffer();
}

void TPQXPageRow::Timer1Timer() {
  if (!FPages || !FGliding)
    return;
  const int32_t Before = FPages->HScrollPos();
  if (std::abs(TargetHPos - Before) > std::abs(HStep)) {
    FPages->SetHScrollPos(Before + HStep);
    // A target beyond the scroll range ends the glide where the range does.
    if (FPages->HScrollPos() == Before)
      StopGlide();
  } else {
    FPages->SetHScrollPos(TargetHPos);
    StopGlide();
  }
  FPages->UpdateBuffer();
}

void TPQXPageRow::StopGlide() {
  if (FGliding)
    FHost.KillTimer(GlideTimer);
  FGliding = false;
}

void TPQXPageRow::Turn(bool Next) {
  if (!FPages)
    return;
  FPages->CanUpdatePosition = false;
  Next ? FPages->NextCurPage() : FPages->PriorCurPage();
  DoScrolling();
  FPages->CanUpdatePosition = true;
}

void TPQXPageRow::PriorPage() {
  Turn(false);
}

void TPQXPageRow::NextPage() {
  Turn(true);
}

void TPQXPageRow::pqxeMouseWheel(int32_t WheelDelta, bool& Handled) {
  // Each wheel event turns one page, whatever the size of its delta.
  Turn(WheelDelta < 0);
  Handled = true;
}

void TPQXPageRow::pqxeMouseDown() {
  if (FPages)
    FPages->CanUpdatePosition = false;
}

void TPQXPageRow::pqxeMouseUp() {
  if (!FPages)
    return;
  DoScrolling();
  FPages->CanUpdatePosition = true;
}

void TPQXPageRow::pqxeResizing() {
  Resizing = true;
  FPages->SetCanUpdate(false);
  FPages->CanScroll = false;
  FPages->CanUpdatePosition = false;
}

void TPQXPageRow::pqxeResize() {
  FHost.PostWhileAlive(FAlive, [this] { WMAfterResize(); });
}

void TPQXPageRow::WMAfterResize() {
  if (FPages) {
    FPages->CanScroll = true;
    FPages->SetCanUpdate(true);
    FPages->CanUpdatePosition = true;
    // Page positions depend on the client width, so the same page now has another target. Resizing
    // is still true during this call, which makes DoScrolling jump.
    OldCurrentPage = -1;
    DoScrolling();
  }
  Resizing = false;
}

} // namespace quire
