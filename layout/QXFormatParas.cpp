// Partial reformatting after an edit, and changing one drawing item's width in place.
#include <algorithm>
#include <vector>

#include "layout/QXFloatingDrawItems.h"
#include "layout/QXFormattedData.h"
#include "layout/QXFormatter.h"
#include "styles/QXStyle.h"

namespace quire {

// Widens the range to whole paragraphs. With paragraphs starting at drawing items 0, 3 and 5, the
// range 4 to 4 becomes 3 to 4. The list must not be empty: Last would be -1, and std::clamp needs
// a low bound no higher than the high one.
void TQXFormatter::AdjustDrawItemsForFormatParas(TQXDrawItemNo& StartDrawItemNo,
                                                 TQXDrawItemNo& EndDrawItemNo) const {
  const int Last = FDrawItems.Count() - 1;
  StartDrawItemNo = TQXDrawItemNo(std::clamp<int>(StartDrawItemNo, 0, Last));
  EndDrawItemNo = TQXDrawItemNo(std::clamp<int>(EndDrawItemNo, StartDrawItemNo, Last));
  while (StartDrawItemNo > 0 && !FDrawItems[StartDrawItemNo].FromNewPara)
    --StartDrawItemNo;
  while (EndDrawItemNo < Last && !FDrawItems[EndDrawItemNo + 1].FromNewPara)
    ++EndDrawItemNo;
}

void TQXFormatter::FormatParas(TQXDrawItemNo StartDrawItemNo, TQXDrawItemNo EndDrawItemNo,
                               int ItemsInserted) {
  if (FDrawItems.Count() == 0) {
    FDoc.Format();
    return;
  }
  AdjustDrawItemsForFormatParas(StartDrawItemNo, EndDrawItemNo);
  FormatParasExact(StartDrawItemNo, EndDrawItemNo, ItemsInserted);
}

int32_t TQXFormatter::LineBottom(TQXDrawItemNo DrawItemNo) const {
  return std::max(0, FDrawItems.LineBottom(FDrawItems.LineStart(DrawItemNo)));
}

int32_t TQXFormatter::LineTop(TQXDrawItemNo FirstDrawItemNo) const {
  return FDrawItems.LineTop(FirstDrawItemNo);
}

// Reads final positions, so FormatParasExact calls it only after shifting the lines below.
void TQXFormatter::UpdateDocumentHeight(const TQXScreenAndDevice& sad) {
  const TQXDrawItemNo Last(FDrawItems.Count() - 1);
  const int32_t Lowest = Last < 0 ? FDoc.GetTopMargin() : LineBottom(Last);
  const int32_t LastParaSpace =
      Last < 0 ? 0 : ParaSpaceAfter(FDoc.GetItemPara(FDrawItems[Last].ItemNo), sad);
  TQXFloatingDrawItems Floats;
  FDrawItems.AssignFloatingCrossingY(Lowest, Last, Floats);
  const int32_t Height =
      DocumentHeightFor(int64_t{Lowest} + LastParaSpace, Floats.GetFloatBottom());
  if (Height == FDoc.DocumentHeight)
    return;
  FDoc.DocumentHeight = Height;
  FDoc.AdjustVScrollUnits();
  ReportAreaSize();
}

// Grows the gap of old drawing items by the next paragraph when floats may reach into it. Last
// then becomes the current number of the last item taken in; on false it is untouched.
bool TQXFormatter::TakeNextParaIntoGap(TQXItemNo& Last) {
  const int Next = FDrawItems.StartDeletedIndex() + FDrawItems.DeletedCount();
  if (Next >= FDrawItems.Count())
    return false;
  // The next line starts below the top of the current one, however its spacing goes.
  if (!FCur.LineHasFloats && FCur.Floats.GetFloatBottom() < FCur.LineTop)
    return false;
  // Later paragraphs laid out around floats come along, as those floats may move. With Next at 7
  // and End at 9, three drawing items join the gap.
  int End = Next;
  while (End + 1 < FDrawItems.Count() &&
         (!FDrawItems[End + 1].FromNewPara || FDrawItems[End + 1].FloatingAboveUsed))
    ++End;
  // The drawing items after the gap still hold the item numbers from before the edit.
  Last = TQXItemNo(FDrawItems[End].ItemNo + FItemsInserted);
  FDrawItems.ExtendMarked(End - Next + 1);
  return true;
}

// Marks the old drawing items, lets the pass insert new ones, deletes the marked ones and then
// shifts what follows. Until ShiftFrom runs, the drawing items after the range hold item numbers
// from before the edit, so ItemsInserted is added wherever one is read.
void TQXFormatter::FormatParasExact(TQXDrawItemNo StartDrawItemNo, TQXDrawItemNo EndDrawItemNo,
                                    int ItemsInserted) {
  if (!FDoc.GetQXStyle() || FDoc.State.Contains(qxstSkipFormatting) || FDrawItems.Count() == 0)
    return;
  const int OldCount = FDrawItems.Count();
  // Lines laid out around floats follow the floats, which the pass may move.
  AdjustDrawItemsForFormatParas(StartDrawItemNo, EndDrawItemNo);
  while (EndDrawItemNo + 1 < OldCount && FDrawItems[EndDrawItemNo + 1].FloatingAboveUsed) {
    ++EndDrawItemNo;
    AdjustDrawItemsForFormatParas(StartDrawItemNo, EndDrawItemNo);
  }
  const bool EndsDocument = EndDrawItemNo + 1 >= OldCount;
  // Counted from the drawing item before the range, not the first one in it, so that items
  // inserted ahead of the old first item are formatted too.
  const TQXItemNo FirstItem(StartDrawItemNo == 0 ? 0 : FDrawItems[StartDrawItemNo - 1].ItemNo + 1);
  // If the next paragraph began at item 8 before the edit and 2 items came in, the last one to
  // format is 8 - 1 + 2 = 9. The low bound FirstItem - 1 allows an empty range.
  const TQXItemNo LastItem(
      std::clamp(EndsDocument ? FDoc.ItemCount() - 1
                              : FDrawItems[EndDrawItemNo + 1].ItemNo - 1 + ItemsInserted,
                 FirstItem - 1, FDoc.ItemCount() - 1));
  const int32_t NewStart =
      StartDrawItemNo == 0
          ? FDoc.GetTopMargin()
          : std::max(FDoc.GetTopMargin(), LineBottom(TQXDrawItemNo(StartDrawItemNo - 1)));
  // Kept before UpdateDocumentHeight replaces it, so that a document that shrank also repaints
  // where it used to reach.
  const int32_t OldDocumentEnd = FDoc.DocumentHeight;

  FDoc.State.Include(qxstFormattingPart);
  TQXCanvas* Canvas = FDoc.GetFormatCanvasEx();
  FDrawItems.MarkForDelete(StartDrawItemNo, EndDrawItemNo);
  BeginPass(Canvas, NewStart);
  FCur.InsertIndex = StartDrawItemNo;
  FItemsInserted = ItemsInserted;
  // A pass starting mid-document inherits what stands above it: the last visible item, whether
  // that was full width (StartsLine then begins a new line), and the floats crossing NewStart.
  if (StartDrawItemNo > 0) {
    FCur.LastVisibleItem = TQXItemNo(FDrawItems[StartDrawItemNo - 1].ItemNo);
    FCur.LastWasFullWidth = FDoc.GetItem(FCur.LastVisibleItem).IsFullWidth();
    FCur.Floats.FillFloatingCrossingY(NewStart, StartDrawItemNo - 1, FDrawItems);
  }
  const TQXItemNo LastPlaced = RunPass(FirstItem, LastItem);
  // The insertion index has moved past the new drawing items, so once the marked ones are gone it
  // points at the first one left in place.
  const TQXDrawItemNo Following = FCur.InsertIndex;
  FDrawItems.DeleteMarked();
  FDoc.State.Exclude(qxstFormattingPart);
  const bool AtEnd = Following >= FDrawItems.Count();
  const int32_t OldTop = AtEnd ? 0 : LineTop(Following);

  int64_t Bottom = int64_t{FCur.Baseline} + FCur.PendingSpace;
  if (!AtEnd && FDrawItems[Following].FromNewPara)
    Bottom += SpaceAbovePara(FDoc.GetItemPara(FDrawItems[Following].ItemNo + ItemsInserted));
  const int32_t NewBottom = Saturated(Bottom);
  const int32_t Dy = AtEnd ? 0 : Saturated(int64_t{NewBottom} - OldTop);
  if (!AtEnd && (ItemsInserted != 0 || FDrawItems.Count() != OldCount || Dy != 0))
    FDrawItems.ShiftFrom(Following, Dy, ItemsInserted);
  // Following indexes the new list; taking off the growth gives the old index. With 20 drawing
  // items before, 22 now and Following at 9, it was 7.
  const int OldFollowing = Following - (FDrawItems.Count() - OldCount);
  // Both triples are a start, the old end and the new end, ends exclusive. With LastPlaced at 9
  // and 2 items inserted, the items end at 8 before and 10 now.
  FDoc.FLayoutChange.Add({TQXLayoutChange::lcPart,
                          {StartDrawItemNo, OldFollowing, Following},
                          {FirstItem, LastPlaced + 1 - ItemsInserted, LastPlaced + 1},
                          Dy});
  UpdateDocumentHeight(FCur.sad);
  FDoc.LastItemFormatted = FDoc.ItemCount() - 1;
  const int32_t VOffs = FDoc.GetVOffs();
  const int64_t BandBottom = std::max(NewBottom, OldDocumentEnd) + int64_t{10};
  FDoc.InvalidateBand(Saturated(std::max<int64_t>(0, int64_t{NewStart} - 10 - VOffs)),
                      Saturated(std::min<int64_t>(FDoc.GetHeight(), BandBottom - VOffs)));
  FDoc.DoItemsFormatted(FirstItem, LastPlaced, true);
}

// Changes the width without breaking lines anew, so the line keeps its drawing items and height,
// and the recorded change has equal old and new ends and no vertical shift.
void TQXFormatter::ChangeDItemWidth(TQXDrawItemNo DItemNo, int32_t NewWidth) {
  TQXDrawLineInfo& D = FDrawItems[DItemNo];
  const int First = FDrawItems.LineStart(DItemNo), End = FDrawItems.LineEnd(First);
  const int FirstItem = FDrawItems[First].ItemNo, EndItem = FDrawItems[End - 1].ItemNo + 1;
  FDoc.FLayoutChange.Add(
      {TQXLayoutChange::lcPart, {First, End, End}, {FirstItem, EndItem, EndItem}, 0});
  const int32_t d = Saturated(int64_t{NewWidth} - D.Width);
  D.Width = NewWidth;
  const TParaInfo& Para = FDoc.GetQXStyle()->ParaStyles[FDoc.GetItemPara(D.ItemNo)];
  const bool Justified = Para.Alignment == qxaJustify;
  if (Justified && Para.BiDiMode == qxbdUnspecified) {
    AbsorbInJustification(DItemNo, d);
    return;
  }
  // The drawing items standing left of it (right-aligned) or right of it move; a right-to-left
  // line shows its drawing items in another order than the list's.
  const bool Right = Para.Alignment == qxaRight || (Justified && Para.BiDiMode == qxbdRightToLeft);
  // Kept because D.Left may change before the comparisons below. In a right-aligned line, growing
  // from 40 to 50 at left 100 moves D to 90 and those left of 100 by 10 the same way, so D still
  // ends at 140.
  const int32_t Left = D.Left;
  if (Right)
    D.Left -= d;
  for (int i = FDrawItems.LineStart(DItemNo), End = FDrawItems.LineEnd(i); i < End; ++i) {
    TQXDrawLineInfo& Other = FDrawItems[i];
    if (i != DItemNo && (Right ? Other.Left < Left : Other.Left > Left))
      Other.Left -= Right ? d : -d;
  }
}

void TQXFormatter::RemeasureObject(TQXDrawItemNo DItemNo) {
  TQXDrawLineInfo& D = FDrawItems[DItemNo];
  TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  TQXCanvas* Canvas = FDoc.GetFormatCanvasEx();
  FDoc.FillScreenAndDevice(FCur.sad, Canvas);
  FCur.Printing = FDoc.Flags.Contains(qxflPrinting);
  // Inside a pass the pass's font cache measures; outside one a cache of its own.
  const bool OwnCache = !FDoc.GetFontInfoCache();
  FCur.FontCache = FDoc.CreateFontInfoCache(Canvas, FDoc.GetDrawCanvas());
  TSize Size;
  // A cache made here must also go when measuring throws; left behind, it would make the next call
  // take it for a running pass's cache.
  try {
    TQXDevicePixels HShift;
    Item.OnDocWidthChange(TQXDevicePixels(FDoc.TextWidth), D, *FDoc.GetQXStyle(), FCur.sad, HShift);
    Size = ObjectSize(Item);
  } catch (...) {
    if (OwnCache)
      FDoc.DestroyFontInfoCache();
    throw;
  }
  if (OwnCache)
    FDoc.DestroyFontInfoCache();
  ChangeDItemWidth(DItemNo, Size.cx);
}

void TQXFormatter::AbsorbInJustification(TQXDrawItemNo DItemNo, int32_t d) {
  const int First = FDrawItems.LineStart(DItemNo), Last = FDrawItems.LineEnd(First) - 1;
  // The word drawing items of the line: text beginning with a space.
  std::vector<int> Words;
  for (int i = First; i <= Last; ++i)
    if (i != DItemNo && FFinisher.BeginsWithSpace(FDrawItems[i]))
      Words.push_back(i);
  // Growing takes equal shares of the words' justification space, at most what each has;
  // shrinking gives the freed width to them alike.
  int32_t Remaining = d;
  // Growth of 10 over words with 2, 6 and 6 to spare: shares of 3 take 2, 3 and 3, then shares of
  // 1 take the last 2, leaving 0, 2 and 2.
  while (Remaining != 0) {
    std::vector<int> Able;
    for (int i : Words)
      if (Remaining < 0 || FDrawItems[i].GetSpaceAtLeft() > 0)
        Able.push_back(i);
    if (Able.empty())
      break;
    int32_t Share = Remaining / static_cast<int32_t>(Able.size());
    // Fewer pixels than words divide to 0, which would loop forever; single pixels go to the first
    // words instead.
    if (Share == 0)
      Share = Remaining > 0 ? 1 : -1;
    for (int i : Able) {
      TQXDrawLineInfo& W = FDrawItems[i];
      const int32_t Step = Remaining > 0 ? std::min({Share, W.GetSpaceAtLeft(), Remaining})
                                         : std::max(Share, Remaining);
      W.SetSpaceAtLeft(W.GetSpaceAtLeft() - Step);
      W.Width -= Step;
      Remaining -= Step;
      // Needed inside the round: at 0 a growing round would fall into the shrinking branch and
      // take a full Share again.
      if (Remaining == 0)
        break;
    }
  }
  // The line stays contiguous from its first drawing item: what was not absorbed moves the
  // rest of the line.
  for (int i = First + 1; i <= Last; ++i)
    FDrawItems[i].Left = FDrawItems[i - 1].Left + FDrawItems[i - 1].Width;
}

} // namespace quire
