// The selection of a formatted document, held in drawing-item positions.
#include <algorithm>

#include "core/QXItemKinds.h"
#include "layout/QXFormattedData.h"

namespace quire {

// The stored ends may run backwards, and Normalize swaps only the copies handed out. Ends (7, 3)
// and (4, 1) come out as (4, 1) and (7, 3); within one drawing item the offsets decide.
void TCustomQXFormattedData::GetSelBounds(int& StartNo, int& EndNo, int& StartOffs, int& EndOffs,
                                          bool Normalize) const {
  StartNo = FSelStartNo;
  StartOffs = FSelStartOffs;
  EndNo = FSelEndNo;
  EndOffs = FSelEndOffs;
  if (Normalize && (EndNo < StartNo || (EndNo == StartNo && EndOffs < StartOffs))) {
    std::swap(StartNo, EndNo);
    std::swap(StartOffs, EndOffs);
  }
}

void TCustomQXFormattedData::GetSelectionBounds(int& StartItemNo, int& StartItemOffs,
                                                int& EndItemNo, int& EndItemOffs, bool Normalize) {
  int StartNo = 0, EndNo = 0, StartOffs = 0, EndOffs = 0;
  GetSelBounds(StartNo, EndNo, StartOffs, EndOffs, Normalize);
  StartItemOffs = EndItemOffs = 0;
  DrawItem2Item(StartNo, StartOffs, StartItemNo, StartItemOffs);
  DrawItem2Item(EndNo, EndOffs, EndItemNo, EndItemOffs);
}

void TCustomQXFormattedData::SetSelectionBounds(int StartItemNo, int StartItemOffs, int EndItemNo,
                                                int EndItemOffs) {
  // A list marker holds no position: the item after it takes it.
  const auto OffMarker = [this](int& ItemNo, int& ItemOffs) {
    // A marker that is the last item is left alone, having no item after it. Offsets start at 1 in
    // text and at 0 in other items.
    if (ItemNo >= 0 && ItemNo + 1 < ItemCount() && GetItemStyle(ItemNo) == qxsListMarker) {
      ++ItemNo;
      ItemOffs = GetItem(ItemNo).IsText() ? 1 : 0;
    }
  };
  OffMarker(StartItemNo, StartItemOffs);
  OffMarker(EndItemNo, EndItemOffs);
  Item2DrawItem(StartItemNo, StartItemOffs, FSelStartNo, FSelStartOffs, qxdpBetterBelow);
  Item2DrawItem(EndItemNo, EndItemOffs, FSelEndNo, FSelEndOffs, qxdpBetterBelow);
  // One end without a drawing item drops the whole selection, so that no half-set pair is left.
  if (FSelStartNo < 0 || FSelEndNo < 0) {
    Deselect();
    return;
  }
  // Keeps each offset within its own drawing item: a text piece of Length 5 takes 1 to 6, so 9
  // would become 6.
  FSelStartOffs = std::clamp(FSelStartOffs, GetOffsBeforeDrawItem(FSelStartNo),
                             GetOffsAfterDrawItem(FSelStartNo));
  FSelEndOffs =
      std::clamp(FSelEndOffs, GetOffsBeforeDrawItem(FSelEndNo), GetOffsAfterDrawItem(FSelEndNo));
}

// A number of -1 is what the other methods test for as no selection.
void TCustomQXFormattedData::Deselect() {
  FSelStartNo = FSelEndNo = -1;
  FSelStartOffs = FSelEndOffs = 0;
}

bool TCustomQXFormattedData::SelectionExists() const {
  int StartNo = 0, EndNo = 0, StartOffs = 0, EndOffs = 0;
  GetSelBounds(StartNo, EndNo, StartOffs, EndOffs, true);
  if (StartNo < 0 || EndNo < 0 || (StartNo == EndNo && StartOffs == EndOffs))
    return false;
  // The end of one drawing item and the start of the next on its line are one place.
  if (EndNo != StartNo + 1 || EndNo >= DrawItems.Count())
    return true;
  const TQXDrawLineInfo& Start = DrawItems[StartNo];
  const TQXDrawLineInfo& End = DrawItems[EndNo];
  // After a text piece of Length 5 the offset is 6. That end together with offset 1 of the next
  // piece selects nothing on one line, but does select something when the next piece starts a new
  // line.
  const bool AtStartEnd = StartOffs == (GetItem(Start.ItemNo).IsText() ? Start.Length + 1 : 1);
  const bool AtEndStart = EndOffs == (GetItem(End.ItemNo).IsText() ? 1 : 0);
  // An item right after a list marker counts as starting a line though it may stand beside the
  // marker.
  const bool EndStartsLine = End.FromNewLine || (GetItemStyle(Start.ItemNo) == qxsListMarker &&
                                                 Start.ItemNo != End.ItemNo);
  return !(AtStartEnd && AtEndStart && !EndStartsLine);
}

void TCustomQXFormattedData::SelectAll() {
  if (DrawItems.Count() == 0)
    return;
  FSelStartNo = 0;
  FSelStartOffs = GetOffsBeforeDrawItem(0);
  FSelEndNo = DrawItems.Count() - 1;
  FSelEndOffs = GetOffsAfterDrawItem(FSelEndNo);
}

namespace {

// The first and last drawing items of the paragraph holding drawing item d.
std::pair<int, int> ParagraphDrawItems(const TQXDrawLines& Items, int d) {
  // Both ends are inclusive: with paragraphs starting at 0, 3 and 7, d = 4 gives {3, 6}. d has to
  // be a valid index.
  int First = d, Last = d;
  while (First > 0 && !Items[First].FromNewPara)
    --First;
  while (Last + 1 < Items.Count() && !Items[Last + 1].FromNewPara)
    ++Last;
  return {First, Last};
}

} // namespace

bool TCustomQXFormattedData::IsMultiParagraphSelection() const {
  if (FSelStartNo < 0 || FSelEndNo < 0 || FSelStartNo >= DrawItems.Count() ||
      FSelEndNo >= DrawItems.Count())
    return false;
  // Two ends in one paragraph give the same pair, whichever end comes first.
  return ParagraphDrawItems(DrawItems, FSelStartNo) != ParagraphDrawItems(DrawItems, FSelEndNo);
}

bool TCustomQXFormattedData::ExpandSelectionToParagraph(bool OnlyIfMultiple) {
  if (FSelStartNo < 0 || FSelEndNo < 0 || FSelStartNo >= DrawItems.Count() ||
      FSelEndNo >= DrawItems.Count() || (OnlyIfMultiple && !IsMultiParagraphSelection()))
    return false;
  // The direction is kept. With paragraphs {3, 6} and {7, 9}, a selection running back from 8 to 4
  // then starts after 9 and ends before 3.
  const bool Forward =
      FSelEndNo > FSelStartNo || (FSelEndNo == FSelStartNo && FSelEndOffs >= FSelStartOffs);
  const auto [StartFirst, StartLast] = ParagraphDrawItems(DrawItems, FSelStartNo);
  const auto [EndFirst, EndLast] = ParagraphDrawItems(DrawItems, FSelEndNo);
  const int Was[] = {FSelStartNo, FSelStartOffs, FSelEndNo, FSelEndOffs};
  FSelStartNo = Forward ? StartFirst : StartLast;
  FSelStartOffs = Forward ? GetOffsBeforeDrawItem(StartFirst) : GetOffsAfterDrawItem(StartLast);
  FSelEndNo = Forward ? EndLast : EndFirst;
  FSelEndOffs = Forward ? GetOffsAfterDrawItem(EndLast) : GetOffsBeforeDrawItem(EndFirst);
  // False when the selection already covered whole paragraphs, since no bound moved.
  return Was[0] != FSelStartNo || Was[1] != FSelStartOffs || Was[2] != FSelEndNo ||
         Was[3] != FSelEndOffs;
}

// Stored as item positions, because a format replaces the drawing items the selection counts in.
// They are not normalized, so a backward selection comes back backward.
void TCustomQXFormattedData::StoreSelBounds() {
  TStoredSelection& S = FStoredSelection;
  S.Stored = FSelStartNo >= 0 && FSelEndNo >= 0;
  if (S.Stored)
    GetSelectionBounds(S.StartItemNo, S.StartItemOffs, S.EndItemNo, S.EndItemOffs, false);
}

void TCustomQXFormattedData::RestoreSelBounds() {
  TStoredSelection& S = FStoredSelection;
  if (!S.Stored || DrawItems.Count() == 0) {
    Deselect();
    return;
  }
  // Cleared before use: a second restore without a new store deselects.
  S.Stored = false;
  SetSelectionBounds(S.StartItemNo, S.StartItemOffs, S.EndItemNo, S.EndItemOffs);
}

} // namespace quire
