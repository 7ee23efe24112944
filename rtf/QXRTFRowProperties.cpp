/*
 * Turns a preferred width into one signed number and gathers a row's cells, storing the pending
 * cell at its right boundary before a fresh one starts.
 */
#include "rtf/QXRTFRowProperties.h"

namespace quire {

namespace {

constexpr int32_t FiftiethsOfPercent = 2, Twips = 3;

} // namespace

int32_t TQXRTFPreferredWidth::Width() const {
  switch (FUnit) {
  case FiftiethsOfPercent:
    return -FValue;
  case Twips:
    return FValue;
  default:
    return 0;
  }
}

void TQXRTFCellProperties::Merge(TQXRTFCellMerge& Merge, TQXRTFCellMerge Value) {
  if (Value == rtf_cm_First || Merge != rtf_cm_First)
    Merge = Value;
}

void TQXRTFRowProperties::AddCell(int32_t RightBoundaryTw) {
  FNextCell.FRightBoundaryTw = RightBoundaryTw;
  // A full row drops the cell, but the pending one is still reset below.
  if (FCells.size() < MaxRTFRowCells)
    FCells.push_back(FNextCell);
  FNextCell = TQXRTFCellProperties();
}

} // namespace quire
