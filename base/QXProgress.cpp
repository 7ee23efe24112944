/*
 * Turns byte counts into percentage callbacks, repeated only when the figure changes; a null
 * FEvent, settled at construction, silences every stage.
 */
#include "base/QXProgress.h"

namespace quire {

namespace {
constexpr size_t ReportedSize = 1000000;
} // namespace

// Keeps the address of Event, not a copy, so the caller's function must outlive this object.
TQXProgress::TQXProgress(TCustomQXData& Sender, const TQXProgressEvent& Event, size_t Total)
    : FSender(Sender), FEvent(Event && Total > ReportedSize ? &Event : nullptr), FTotal(Total) {
  if (FEvent)
    (*FEvent)(FSender, qxpgStarting, 0);
}

TQXProgress::~TQXProgress() {
  if (FEvent)
    (*FEvent)(FSender, qxpgEnding, 100);
}

void TQXProgress::Update(size_t Done) {
  if (!FEvent)
    return;
  int Percent = static_cast<int>(Done >= FTotal ? 100 : Done * 100 / FTotal);
  if (Percent != FPercent) {
    FPercent = Percent;
    (*FEvent)(FSender, qxpgRunning, Percent);
  }
}

} // namespace quire
