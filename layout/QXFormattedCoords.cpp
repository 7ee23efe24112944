#include "core/QXCheckpoint.h"
#include "layout/QXFormattedData.h"

namespace quire {

bool TCustomQXFormattedData::GetItemCoords(int ItemNo, int32_t& Left, int32_t& Top) const {
  const int DrawItemNo = Item2FirstDrawItem(ItemNo);
  if (DrawItemNo < 0)
    return false;
  Left = DrawItems[DrawItemNo].Left;
  Top = DrawItems[DrawItemNo].Top;
  return true;
}

std::optional<TPoint> TCustomQXFormattedData::GetCheckpointXY(TQXCPInfo& Checkpoint) const {
  if (!Checkpoint.ItemInfo) // the end of the document
    return DrawItems.Count() == 0
               ? std::nullopt
               : std::optional<TPoint>({0, DrawItems[DrawItems.Count() - 1].Bottom()});
  TPoint At;
  if (!GetItemCoords(GetCheckpointItemNo(&Checkpoint), At.X, At.Y))
    return std::nullopt;
  return At;
}

int TCustomQXFormattedData::GetJumpItemNo(int Id) const {
  // Hyperlinks are numbered while formatting, so only laid out items have numbers.
  for (int d = 0; d < DrawItems.Count(); ++d)
    if (IsJumpDrawItem(d) && FirstJumpNo + GetItem(DrawItems[d].ItemNo).JumpID == Id)
      return DrawItems[d].ItemNo;
  return -1;
}

// Lines count from 1, as the first drawing item of each line adds one; 0 means the item is out of
// range or has no drawing item.
int TCustomQXFormattedData::GetLineNo(int ItemNo, int Offs) {
  if (ItemNo < 0 || ItemNo >= ItemCount())
    return 0;
  int DrawItemNo = -1, DrawItemOffs = 0;
  Item2DrawItem(ItemNo, Offs, DrawItemNo, DrawItemOffs, qxdpBetterBelow);
  if (DrawItemNo < 0)
    return 0;
  int Line = 0;
  for (int d = 0; d <= DrawItemNo; ++d)
    Line += DrawItems[d].FromNewLine ? 1 : 0;
  return Line;
}

// The view is half-open: a drawing item ending exactly at Top, or starting exactly at Bottom, is
// not visible.
int TCustomQXFormattedData::GetFirstItemVisible() const {
  const int32_t Top = GetVOffs(), Bottom = Saturated(int64_t{Top} + GetHeight());
  if (DrawItems.Count() == 0)
    return -1;
  for (int d = GetDrawItemNo(Top); d < DrawItems.Count() && DrawItems[d].Top < Bottom; ++d)
    if (DrawItems[d].Bottom() > Top)
      return DrawItems[d].ItemNo;
  return -1;
}

int TCustomQXFormattedData::GetLastItemVisible() const {
  const int32_t Top = GetVOffs(), Bottom = Saturated(int64_t{Top} + GetHeight());
  if (DrawItems.Count() == 0 || Bottom <= Top)
    return -1;
  // With Top 100 and a height of 50, Bottom is 150 and the last visible row is 149, hence the
  // lookup at Bottom - 1.
  const TQXDrawLineInfo& Last = DrawItems[GetDrawItemNo(Bottom - 1)];
  return Last.Top < Bottom && Last.Bottom() > Top ? Last.ItemNo : -1;
}

} // namespace quire
