// Partial reformatting after an edit, and changing one drawing item's width in place.
#include <algorithm>
#include <string>
#include <vector>

#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

void TCustomQXFormattedData::AdjustDrawItemsForFormatParas(int& StartDrawItemNo,
                                                           int& EndDrawItemNo) const {
  const int Last = DrawItems.Count() - 1;
  StartDrawItemNo = std::clamp(StartDrawItemNo, 0, Last);
  EndDrawItemNo = std::clamp(EndDrawItemNo, StartDrawItemNo, Last);
  while (StartDrawItemNo > 0 && !DrawItems[StartDrawItemNo].FromNewPara)
    --StartDrawItemNo;
  while (EndDrawItemNo < Last && !DrawItems[EndDrawItemNo + 1].FromNewPara)
    ++EndDrawItemNo;
}

void TCustomQXFormattedData::FormatParas(int StartDrawItemNo, int EndDrawItemNo,
                                         int ItemsInserted) {
  if (DrawItems.Count() == 0) {
    Format();
    return;
  }
  AdjustDrawItemsForFormatParas(StartDrawItemNo, EndDrawItemNo);
  FormatParasExact(StartDrawItemNo, EndDrawItemNo, ItemsInserted, false);
}

int32_t TCustomQXFormattedData::LineBottom(int DrawItemNo) const {
  int First = DrawItemNo;
  while (First > 0 && !DrawItems[First].FromNewLine)
    --First;
  int32_t Bottom = 0;
  for (int i = First; i < DrawItems.Count() && (i == First || !DrawItems[i].FromNewLine); ++i)
    Bottom = std::max(Bottom,
                      Saturated(int64_t{DrawItems[i].Bottom()} + DrawItems[i].GetExtraSpaceBelow()));
  return Bottom;
}

int32_t TCustomQXFormattedData::LineTop(int FirstDrawItemNo) const {
  const auto TopOf = [this](int i) {
    return Saturated(int64_t{DrawItems[i].Top} - DrawItems[i].GetExtraSpaceAbove());
  };
  int32_t Top = TopOf(FirstDrawItemNo);
  for (int i = FirstDrawItemNo + 1; i < DrawItems.Count() && !DrawItems[i].FromNewLine; ++i)
    Top = std::min(Top, TopOf(i));
  return Top;
}

void TCustomQXFormattedData::ShiftFollowing(int From, int32_t Dy, int ItemsInserted) {
  for (int i = From; i < DrawItems.Count(); ++i) {
    TQXDrawLineInfo& D = DrawItems[i];
    D.Top = Saturated(int64_t{D.Top} + Dy);
    D.ItemNo += ItemsInserted;
    if (i == 0 || DrawItems[i - 1].ItemNo != D.ItemNo)
      GetItem(D.ItemNo).DrawItemNo = i;
  }
}

void TCustomQXFormattedData::UpdateDocumentHeight(const TQXScreenAndDevice& sad) {
  const int Last = DrawItems.Count() - 1;
  const int32_t Lowest = Last < 0 ? GetTopMargin() : LineBottom(Last);
  const int32_t LastParaSpace =
      Last < 0 ? 0 : ParaSpaceAfter(GetItemPara(DrawItems[Last].ItemNo), sad);
  const int32_t Height = Saturated(int64_t{GetBottomMargin()} + Lowest + LastParaSpace);
  if (Height == DocumentHeight)
    return;
  DocumentHeight = Height;
  AdjustVScrollUnits();
  ReportAreaSize();
}

void TCustomQXFormattedData::FormatParasExact(int StartDrawItemNo, int EndDrawItemNo,
                                              int ItemsInserted, bool) {
  if (!GetQXStyle() || State.Contains(qxstSkipFormatting) || DrawItems.Count() == 0)
    return;
  const int OldCount = DrawItems.Count();
  while (EndDrawItemNo + 1 < OldCount && DrawItems[EndDrawItemNo + 1].FloatingAboveUsed)
    ++EndDrawItemNo;
  AdjustDrawItemsForFormatParas(StartDrawItemNo, EndDrawItemNo);
  const bool AtEnd = EndDrawItemNo + 1 >= OldCount;
  const int FirstItem = StartDrawItemNo == 0 ? 0 : DrawItems[StartDrawItemNo - 1].ItemNo + 1;
  const int LastItem =
      std::clamp(AtEnd ? ItemCount() - 1 : DrawItems[EndDrawItemNo + 1].ItemNo - 1 + ItemsInserted,
                 FirstItem - 1, ItemCount() - 1);
  const int32_t OldTop = AtEnd ? 0 : LineTop(EndDrawItemNo + 1);
  const int32_t NewStart = StartDrawItemNo == 0
                               ? GetTopMargin()
                               : std::max(GetTopMargin(), LineBottom(StartDrawItemNo - 1));
  const int32_t OldDocumentEnd = DocumentHeight;

  State.Include(qxstFormattingPart);
  TQXFormatCursor Cur;
  TQXCanvas* Canvas = GetFormatCanvasEx();
  DrawItems.MarkForDelete(StartDrawItemNo, EndDrawItemNo);
  BeginPass(Cur, Canvas, NewStart);
  Cur.InsertIndex = StartDrawItemNo;
  if (StartDrawItemNo > 0) {
    Cur.LastVisibleItem = DrawItems[StartDrawItemNo - 1].ItemNo;
    Cur.LastWasFullWidth = GetItem(Cur.LastVisibleItem).IsFullWidth();
  }
  RunPass(Cur, FirstItem, LastItem);
  const int Following = Cur.InsertIndex;
  DrawItems.DeleteMarked();
  State.Exclude(qxstFormattingPart);

  int64_t Bottom = int64_t{Cur.Baseline} + Cur.PendingSpace;
  if (!AtEnd && DrawItems[Following].FromNewPara) {
    const TQXStyle& Style = *GetQXStyle();
    Bottom += LastVisibleParaSpaceAfter(Cur) +
              Style.GetAsDevicePixelsY(
                  Style.ParaStyles[GetItemPara(DrawItems[Following].ItemNo + ItemsInserted)]
                      .SpaceBefore(),
                  &Cur.sad);
  }
  const int32_t NewBottom = Saturated(Bottom);
  if (!AtEnd && (ItemsInserted != 0 || DrawItems.Count() != OldCount || NewBottom != OldTop))
    ShiftFollowing(Following, Saturated(int64_t{NewBottom} - OldTop), ItemsInserted);
  UpdateDocumentHeight(Cur.sad);
  LastItemFormatted = ItemCount() - 1;
  const int32_t VOffs = GetVOffs();
  const int64_t BandBottom = std::max(NewBottom, OldDocumentEnd) + int64_t{10};
  InvalidateBand(Saturated(std::max<int64_t>(0, int64_t{NewStart} - 10 - VOffs)),
                 Saturated(std::min<int64_t>(GetHeight(), BandBottom - VOffs)));
  DoItemsFormatted(FirstItem, LastItem, true);
}

void TCustomQXFormattedData::ChangeDItemWidth(int DItemNo, int32_t NewWidth) {
  TQXDrawLineInfo& D = DrawItems[DItemNo];
  const int32_t d = Saturated(int64_t{NewWidth} - D.Width);
  D.Width = NewWidth;
  const TParaInfo& Para = GetQXStyle()->ParaStyles[GetItemPara(D.ItemNo)];
  const bool Justified = Para.Alignment == qxaJustify;
  if (Para.Alignment == qxaRight || (Justified && Para.BiDiMode == qxbdRightToLeft)) {
    for (int i = DItemNo; i >= 0; --i) {
      DrawItems[i].Left -= d;
      if (DrawItems[i].FromNewLine)
        break;
    }
    return;
  }
  if (Justified && Para.BiDiMode == qxbdUnspecified) {
    AbsorbInJustification(DItemNo, d);
    return;
  }
  for (int i = DItemNo + 1; i < DrawItems.Count() && !DrawItems[i].FromNewLine; ++i)
    DrawItems[i].Left += d;
}

void TCustomQXFormattedData::AbsorbInJustification(int DItemNo, int32_t d) {
  int First = DItemNo;
  while (First > 0 && !DrawItems[First].FromNewLine)
    --First;
  int Last = DItemNo;
  while (Last + 1 < DrawItems.Count() && !DrawItems[Last + 1].FromNewLine)
    ++Last;
  // The word drawing items of the line: text beginning with a space.
  std::vector<int> Words;
  for (int i = First; i <= Last; ++i) {
    const std::string Start = DrawItems.GetSubString(i, FItems, 1, 1);
    if (i != DItemNo && !Start.empty() && Start[0] == ' ')
      Words.push_back(i);
  }
  // Growing takes equal shares of the words' justification space, at most what each has;
  // shrinking gives the freed width to them alike.
  int32_t Remaining = d;
  while (Remaining != 0) {
    std::vector<int> Able;
    for (int i : Words)
      if (Remaining < 0 || DrawItems[i].GetSpaceAtLeft() > 0)
        Able.push_back(i);
    if (Able.empty())
      break;
    int32_t Share = Remaining / static_cast<int32_t>(Able.size());
    if (Share == 0)
      Share = Remaining > 0 ? 1 : -1;
    for (int i : Able) {
      TQXDrawLineInfo& W = DrawItems[i];
      const int32_t Step = Remaining > 0 ? std::min({Share, W.GetSpaceAtLeft(), Remaining})
                                         : std::max(Share, Remaining);
      W.SetSpaceAtLeft(W.GetSpaceAtLeft() - Step);
      W.Width -= Step;
      Remaining -= Step;
      if (Remaining == 0)
        break;
    }
  }
  // The line stays contiguous from its first drawing item: what was not absorbed moves the
  // rest of the line.
  for (int i = First + 1; i <= Last; ++i)
    DrawItems[i].Left = DrawItems[i - 1].Left + DrawItems[i - 1].Width;
}

} // namespace quire
