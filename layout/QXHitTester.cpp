#include "layout/QXHitTester.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "core/QXItemKinds.h"
#include "layout/QXFloatingDrawItems.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXFormattedData.h"
#include "layout/QXLineReorder.h"
#include "layout/QXStyleFont.h"
#include "layout/QXTextRun.h"
#include "styles/QXDisplayText.h"
#include "styles/QXStyle.h"

namespace quire {

int TQXHitTester::LineAt(int32_t Y) const {
  const TQXDrawLines& Items = FDoc.DrawItems;
  if (Y < Items[0].Bottom())
    return 0;
  // The last drawing item whose top is at or above y, by a binary search on the tops.
  int Lo = 0, Hi = Items.Count() - 1;
  while (Lo < Hi) {
    const int Mid = Lo + (Hi - Lo + 1) / 2;
    if (Items[Mid].BoxTop() <= Y)
      Lo = Mid;
    else
      Hi = Mid - 1;
  }
  int Line = Items.LineStart(Lo);
  // A later line is taken as soon as one of its drawing items reaches up to y.
  for (int Next = Items.LineEnd(Line); Next < Items.Count(); Next = Items.LineEnd(Line)) {
    bool Reaches = false;
    for (int d = Next, End = Items.LineEnd(Next); d < End && !Reaches; ++d)
      Reaches = Items[d].BoxTop() <= Y;
    if (!Reaches)
      break;
    Line = Next;
  }
  return Line;
}

int TQXHitTester::GetFirstVisible(int32_t TopLine) const {
  if (FDoc.DrawItems.Count() == 0)
    return 0;
  const TQXDrawLines& Items = FDoc.DrawItems;
  const int Line = Items.LineStart(FDoc.GetDrawItemNo(TopLine));
  return Line > 0 ? Items.LineStart(Line - 1) : 0;
}

int TQXHitTester::FloatAt(int32_t X, int32_t Y, int LineFirst) const {
  TQXFloatingDrawItems Floats;
  Floats.FillFloatingCrossingY(Y, FDoc.DrawItems.LineEnd(LineFirst) - 1, FDoc.DrawItems);
  // The latest placed lies on top; a float's item has that one drawing item.
  for (int i = Floats.Count() - 1; i >= 0; --i) {
    const TQXFloatingDrawLineInfo& F = Floats[i];
    if (X >= F.FloatLeft && X < F.FloatRight() && Y >= F.FloatTop && Y < F.FloatBottom())
      return FDoc.Item2FirstDrawItem(F.ItemNo);
  }
  return -1;
}

void TQXHitTester::FindDrawItemForSel(int32_t X, int32_t Y, int& No, int& Offs, bool Strict,
                                      bool IgnoreFloating) const {
  No = Offs = -1;
  const TQXDrawLines& Items = FDoc.DrawItems;
  if (Items.Count() == 0)
    return;
  X = Saturated(int64_t{X} + FDoc.GetHOffs());
  Y = Saturated(int64_t{Y} + FDoc.GetVOffs());
  const int First = LineAt(Y), End = Items.LineEnd(First);
  if (!IgnoreFloating) {
    if (const int Float = FloatAt(X, Y, First); Float >= 0) {
      No = Float;
      Offs = 1;
      return;
    }
  }
  // The line's drawing items in the order they stand, left to right.
  std::vector<int> Shown;
  for (int d = First; d < End; ++d)
    if (!Items[d].IsFloating())
      Shown.push_back(d);
  if (Shown.empty())
    return;
  const TParaInfo& Para = FDoc.GetQXStyle()->ParaStyles[FDoc.GetItemPara(Items[First].ItemNo)];
  if (Para.BiDiMode != qxbdUnspecified)
    std::stable_sort(Shown.begin(), Shown.end(),
                     [&](int a, int b) { return Items[a].Left < Items[b].Left; });
  for (size_t k = 0; k < Shown.size() && No < 0; ++k) {
    const TQXDrawLineInfo& D = Items[Shown[k]];
    if (Strict) {
      if (X >= D.Left && X < D.Right() && Y >= D.BoxTop() && Y < D.Bottom())
        No = Shown[k];
    } else if ((k == 0 || X >= D.Left) && (k + 1 == Shown.size() || X < D.Right())) {
      No = Shown[k];
    }
  }
  if (No < 0)
    return;
  Offs = OffsetAt(No, X);
  // The caret never stands in a list marker: the text after it takes the position.
  if (!Strict && FDoc.GetItem(Items[No].ItemNo).StyleNo == qxsListMarker && No + 1 < End) {
    ++No;
    Offs = GetOffsBeforeDrawItem(No);
  }
}

int TQXHitTester::OffsetAt(int d, int32_t X) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[d];
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  const TParaInfo& Para = FDoc.GetQXStyle()->ParaStyles[Item.ParaNo];
  const bool RightToLeft = Para.BiDiMode == qxbdRightToLeft;
  if (!Item.IsText()) {
    const bool RightHalf = int64_t{X} * 2 > int64_t{D.Left} * 2 + D.Width;
    return RightHalf != RightToLeft ? 1 : 0;
  }
  if (D.Length == 0)
    return 1;
  const std::vector<int32_t> At = Boundaries(d);
  if (At.size() < 2)
    return 1;
  // The nearest boundary wins, ties going to the one at or before x in the reading direction.
  // Boundaries inside a character are not positions (Boundaries repeats the one before them).
  int Best = 0;
  int64_t BestDistance = -1;
  for (int k = 0; k < static_cast<int>(At.size()); ++k) {
    if (k > 0 && At[k] == At[k - 1] && k < static_cast<int>(At.size()) - 1)
      continue;
    const int64_t Distance = std::llabs(int64_t{At[k]} - X);
    if (BestDistance < 0 || Distance < BestDistance || (Distance == BestDistance && RightToLeft)) {
      Best = k;
      BestDistance = Distance;
    }
  }
  return std::clamp(Best + 1, 1, D.Length + 1);
}

std::vector<int32_t> TQXHitTester::Boundaries(int DrawItemNo) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  const int32_t Start = Saturated(int64_t{D.Left} + D.GetSpaceAtLeft());
  TQXCanvas* Canvas = FDoc.GetFormatCanvasEx() ? FDoc.GetFormatCanvasEx() : FDoc.GetDrawCanvas();
  if (!Item.IsText() || !Canvas)
    return {Start};
  const int StyleNo = FDoc.GetActualStyle(Item);
  TQXStyle& Sheet = *FDoc.GetQXStyle();
  const TFontInfo& Style = Sheet.TextStyles[StyleNo];
  TQXFontInfoCacheFast Fonts(&FDoc, Sheet, Canvas, FDoc.GetDrawCanvas(),
                             FDoc.Flags.Contains(qxflCanUseCustomPPI));
  // Measured with the character spacing the text was formatted with.
  TQXScreenAndDevice sad;
  sad.Fill(*Sheet.GraphicInterface, Canvas);
  const TQXFontInfoCacheItem& Font = Fonts.GetItems(StyleNo);
  Sheet.GraphicInterface->SetTextCharacterExtra(Font.Canvas,
                                                MeasuredCharSpacing(Sheet, Style, sad));
  const std::u16string Text = DisplayTextW(FDoc.DrawItemChars(D, 0, D.Length), Style, {});
  const TQXTextRun Run(*Sheet.GraphicInterface, Font, FDoc.MeasureScale(Canvas), Text);
  const int n = std::min(D.Length, Run.Length());
  std::vector<int32_t> At(static_cast<size_t>(n) + 1, Start);
  const std::vector<TQXCharacterEdges> Edges = HasRightToLeftText(Text)
                                                   ? PlacedEdges(Text, Font, Canvas, Start)
                                                   : std::vector<TQXCharacterEdges>{};
  for (int k = 1; k <= n; ++k) {
    if (Run.InsideCharacter(k) && k < n)
      At[k] = At[k - 1];
    else if (Edges.size() == Text.size())
      At[k] = k < n ? Edges[k].Leading : Edges[n - 1].Trailing;
    else
      At[k] = Saturated(int64_t{Start} + Run.Measure(0, k).cx);
  }
  if (Edges.size() == Text.size() && n > 0)
    At[0] = Edges[0].Leading;
  return At;
}

std::vector<TQXHitTester::TQXCharacterEdges>
TQXHitTester::PlacedEdges(const std::u16string& Text, const TQXFontInfoCacheItem& Font,
                          TQXCanvas* Canvas, int32_t Start) const {
  TQXGraphicInterface& GI = *FDoc.GetQXStyle()->GraphicInterface;
  TQXCharacterPlacement Placed;
  if (GI.GetCharacterPlacement_W(Font.Canvas, Text, Placed, false) <= 0 ||
      Placed.OutString.size() != Text.size() || Placed.Order.size() != Text.size() ||
      Placed.Dx.size() != Text.size() || Placed.CaretPos.size() != Text.size())
    return {};
  // Where each shown character stands, at the advances the text is drawn with.
  const TQXTextRun Shown(GI, Font, FDoc.MeasureScale(Canvas), Placed.OutString);
  std::vector<int32_t> PlacedX(Text.size() + 1, 0);
  for (size_t j = 0; j < Text.size(); ++j)
    PlacedX[j + 1] = PlacedX[j] + Placed.Dx[j];
  std::vector<TQXCharacterEdges> Edges(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const size_t j = std::min<size_t>(Placed.Order[i], Text.size() - 1);
    // A character runs right to left when its caret position is its placed box's right end.
    const bool RightToLeft =
        std::abs(Placed.CaretPos[i] - PlacedX[j + 1]) < std::abs(Placed.CaretPos[i] - PlacedX[j]);
    const int32_t Left = Saturated(int64_t{Start} + Shown.Measure(0, static_cast<int>(j)).cx);
    const int32_t Right = Saturated(int64_t{Start} + Shown.Measure(0, static_cast<int>(j) + 1).cx);
    Edges[i] = RightToLeft ? TQXCharacterEdges{Right, Left} : TQXCharacterEdges{Left, Right};
  }
  return Edges;
}

void TQXHitTester::DrawItem2Item(int DrawItemNo, int DrawItemOffs, int& ItemNo,
                                 int& ItemOffs) const {
  if (DrawItemNo < 0 || DrawItemNo >= FDoc.DrawItems.Count()) {
    ItemNo = -1;
    return;
  }
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  ItemNo = D.ItemNo;
  ItemOffs = FDoc.GetItem(D.ItemNo).IsText() ? DrawItemOffs + D.Offs - 1 : DrawItemOffs;
}

int TQXHitTester::Item2LastDrawItem(int ItemNo) const {
  int d = FDoc.Item2FirstDrawItem(ItemNo);
  if (d < 0)
    return -1;
  while (d + 1 < FDoc.DrawItems.Count() && FDoc.DrawItems[d + 1].ItemNo == ItemNo)
    ++d;
  return d;
}

int TQXHitTester::GetOffsBeforeDrawItem(int DrawItemNo) const {
  return FDoc.GetItem(FDoc.DrawItems[DrawItemNo].ItemNo).IsText() ? 1 : 0;
}

int TQXHitTester::GetOffsAfterDrawItem(int DrawItemNo) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  return FDoc.GetItem(D.ItemNo).IsText() ? D.Length + 1 : 1;
}

void TQXHitTester::Item2DrawItem(int ItemNo, int ItemOffs, int& DrawItemNo, int& DrawItemOffs,
                                 TQXDrawItemPosition PosIfHidden) const {
  DrawItemNo = DrawItemOffs = -1;
  if (ItemNo < 0 || ItemNo >= FDoc.ItemCount())
    return;
  if (FDoc.Item2FirstDrawItem(ItemNo) < 0) {
    // A hidden item: the nearest visible one in the direction asked for, then the other.
    if (PosIfHidden == qxdpStrict)
      return;
    const auto Before = [&] {
      for (int i = ItemNo - 1; i >= 0; --i)
        if (const int d = Item2LastDrawItem(i); d >= 0) {
          DrawItemNo = d;
          DrawItemOffs = GetOffsAfterDrawItem(d);
          return true;
        }
      return false;
    };
    const auto After = [&] {
      for (int i = ItemNo + 1; i < FDoc.ItemCount(); ++i)
        if (const int d = FDoc.Item2FirstDrawItem(i); d >= 0) {
          DrawItemNo = d;
          DrawItemOffs = GetOffsBeforeDrawItem(d);
          return true;
        }
      return false;
    };
    if (PosIfHidden == qxdpBetterAbove ? !Before() : !After())
      PosIfHidden == qxdpBetterAbove ? After() : Before();
    return;
  }
  const int First = FDoc.Item2FirstDrawItem(ItemNo), Last = Item2LastDrawItem(ItemNo);
  if (!FDoc.GetItem(ItemNo).IsText()) {
    DrawItemNo = First;
    DrawItemOffs = ItemOffs - FDoc.DrawItems[First].Offs;
    return;
  }
  // The first drawing item whose range holds the offset: a boundary between two belongs to the
  // upper one; past the last character, the end of the last.
  for (int d = First; d <= Last; ++d) {
    const TQXDrawLineInfo& D = FDoc.DrawItems[d];
    if (ItemOffs > D.Offs + D.Length)
      continue;
    DrawItemNo = d;
    DrawItemOffs = ItemOffs - D.Offs + 1;
    // Spaces dropped at a line's end belong to the end of that line.
    if (ItemOffs < D.Offs) {
      DrawItemNo = d > First ? d - 1 : d;
      DrawItemOffs = d > First ? GetOffsAfterDrawItem(d - 1) : 1;
    }
    return;
  }
  DrawItemNo = Last;
  DrawItemOffs = GetOffsAfterDrawItem(Last);
}

} // namespace quire
