/*
 * Completes a line whose drawing items are already chosen and sized. FinishLine sets the items
 * side by side, settles vertical alignment and spacing, then aligns or justifies the line, puts it
 * in visual order, places its floats and records its extent. The formatter's cursor is shared
 * state: the steps read the line's baseline and bounds from it, RegisterFloat adds floats to it
 * and FinishPendingTab clears its pending tab. A pending tab must be widened before FinishLine,
 * which computes every position anew from the widths. Sums are made in 64 bits and saturated when
 * stored.
 */
#include "layout/QXLineFinisher.h"

#include <algorithm>

#include "core/QXNonTextItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXLineReorder.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// The height a line holding floats has at least.
constexpr int32_t MinFloatLineHeight = 5;

// A justified paragraph with an explicit direction is aligned to the side its reading starts from
// instead. Justify therefore never runs on a line that ReorderLine rearranges.
TQXAlignment EffectiveAlignment(const TParaInfo& Para) {
  if (Para.Alignment != qxaJustify || Para.BiDiMode == qxbdUnspecified)
    return Para.Alignment;
  return Para.BiDiMode == qxbdRightToLeft ? qxaRight : qxaLeft;
}

} // namespace

int32_t TQXLineFinisher::FinishLine(const TQXFinishedLine& Line) {
  // An empty line, or one ending in a full-width item, is left untouched and needs no extra space.
  if (Line.Last < Line.First || FDoc.GetItem(FDrawItems[Line.Last].ItemNo).IsFullWidth())
    return 0;
  const TParaInfo& Para =
      FDoc.GetQXStyle()->ParaStyles[FDoc.GetItemPara(FDrawItems[Line.First].ItemNo)];
  LayOutFromLeft(Line);
  const TQXAlignment Alignment = EffectiveAlignment(Para);
  // Taken before reordering, after which the last drawing item need not be the rightmost. With
  // LineLeft 20, LineWidth 300 and a right end of 260, Free is 60: right alignment moves the line
  // by 60, centring by 30. It is negative when the line is too wide.
  const int64_t Free = int64_t{Line.LineLeft} + Line.LineWidth - FDrawItems[Line.Last].Right();
  // This can move the text down, but only as a whole, so the text height that SpacingExtra
  // measures next stays the same.
  int32_t Below = FCur.LineHasAbsolute ? AlignAbsolutely(Line) : 0;
  Below = Saturated(int64_t{Below} + SpacingExtra(Line, Para));
  if (Alignment == qxaJustify) {
    // A paragraph's last line keeps its natural spacing, and a single drawing item has no boundary
    // to widen.
    if (!Line.LastOfPara && Line.Last > Line.First && Free > 0)
      Justify(Line, Saturated(Free));
  } else if (Alignment == qxaRight) {
    // A negative Free moves an overfull line left, so that its right end still meets the edge;
    // centring stops at 0 instead.
    Shift(Line, Saturated(Free));
  } else if (Alignment == qxaCenter) {
    Shift(Line, Saturated(std::max<int64_t>(0, Free / 2)));
  }
  if (Para.BiDiMode != qxbdUnspecified) {
    // The first-line indent of a right-to-left paragraph applies on the right.
    if (Para.BiDiMode == qxbdRightToLeft)
      Shift(Line, -FCur.FirstLineExtra);
    // Needs the final logical positions, since it takes the gaps between neighbours and the line's
    // left end from them.
    ReorderLine(FDoc, FDrawItems, Line.First, Line.Last, Para.BiDiMode);
  }
  // At-least and exact line heights reach beyond the line's drawing items or within them, and
  // spacing adds space below: partial reformatting finds the line's top and bottom from what its
  // drawing items keep of them.
  const int32_t Bottom = Saturated(int64_t{FCur.Baseline} + Below + FCur.PendingSpace);
  if (FCur.LineHasFloats)
    PlaceLineFloats(Line, Bottom);
  // With a baseline of 100, a line ascent of 12, Below 6 and pending space 4, the extent is 88 to
  // 110.
  FDrawItems.SetLineExtent(Line.First, Line.Last,
                           Saturated(int64_t{FCur.Baseline} - FCur.LineAscent), Bottom);
  return Below;
}

// Earlier Left values are discarded, so any space wanted between items must already be part of a
// Width.
void TQXLineFinisher::LayOutFromLeft(const TQXFinishedLine& Line) {
  int32_t X = Line.LineLeft;
  for (int i = Line.First; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = FDrawItems[i];
    D.Left = X;
    X = Saturated(int64_t{X} + D.Width);
  }
}

void TQXLineFinisher::Shift(const TQXFinishedLine& Line, int32_t Dx) {
  if (Dx == 0)
    return;
  for (int i = Line.First; i <= Line.Last; ++i)
    FDrawItems[i].Left = Saturated(int64_t{FDrawItems[i].Left} + Dx);
}

// The result may be negative: text from 80 to 100 gives 20 * 50 / 100 = 10 at 150 percent and -4
// at 80 percent. Percentages below 50 and lines without text add nothing.
int32_t TQXLineFinisher::SpacingExtra(const TQXFinishedLine& Line, const TParaInfo& Para) const {
  if (Para.LineSpacingType == qxlsSpaceBetween)
    return Para.LineSpacing < 0
               ? 0
               : FDoc.GetQXStyle()->GetAsDevicePixelsY(Para.LineSpacing, &FCur.sad).Value();
  if (Para.LineSpacingType != qxlsPercent || Para.LineSpacing == 100 || Para.LineSpacing < 50)
    return 0;
  int64_t Top = 0, Bottom = 0;
  bool Text = false;
  for (int i = Line.First; i <= Line.Last; ++i) {
    const TQXDrawLineInfo& D = FDrawItems[i];
    if (!FDoc.GetItem(D.ItemNo).IsText())
      continue;
    // The first text item sets both bounds; starting from 0 would stretch the height to the top of
    // the document.
    Top = Text ? std::min<int64_t>(Top, D.Top) : D.Top;
    Bottom = Text ? std::max<int64_t>(Bottom, D.Bottom()) : D.Bottom();
    Text = true;
  }
  return Text ? Saturated((Bottom - Top) * (Para.LineSpacing - 100) / 100) : 0;
}

bool TQXLineFinisher::IsAbsolute(const TQXDrawLineInfo& D) const {
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&FDoc.GetItem(D.ItemNo));
  return Rect && (Rect->VAlign == qxvaAbsTop || Rect->VAlign == qxvaAbsBottom ||
                  Rect->VAlign == qxvaAbsMiddle);
}

int32_t TQXLineFinisher::AlignAbsolutely(const TQXFinishedLine& Line) {
  const bool Exact = FCur.SpacingType == qxlsLineHeightExact;
  const bool FixedBox = Exact || FCur.SpacingType == qxlsLineHeightAtLeast;
  // The line's box [c, b].
  int64_t c = FDrawItems[Line.First].Top, b = c;
  if (FixedBox) {
    c = int64_t{FCur.Baseline} - FCur.ExactAscent;
    b = int64_t{FCur.Baseline} + FCur.ExactDescent;
  }
  if (!Exact)
    for (int i = Line.First; i <= Line.Last; ++i)
      if (!IsAbsolute(FDrawItems[i])) {
        c = std::min<int64_t>(c, FDrawItems[i].Top);
        b = std::max<int64_t>(b, FDrawItems[i].Bottom());
      }
  // Middles are taken from the box's top, so that a line moved down keeps its layout.
  int64_t t = c, d = b;
  for (int i = Line.First; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = FDrawItems[i];
    if (!IsAbsolute(D))
      continue;
    const TQXVAlign VAlign = static_cast<const TQXRectItemInfo&>(FDoc.GetItem(D.ItemNo)).VAlign;
    // For a box from 80 to 100 and an object 30 high, the top is 80, 70 or 75 for top, bottom and
    // middle alignment.
    const int64_t Top = VAlign == qxvaAbsTop      ? c
                        : VAlign == qxvaAbsBottom ? b - D.Height
                                                  : c + (b - c - D.Height) / 2;
    D.Top = Saturated(Top);
    t = std::min(t, Top);
    d = std::max(d, Top + D.Height);
  }
  // An object higher than the line moves the line down and makes room below it, unless the
  // line's height is exact: then the object reaches into the lines around.
  if (Exact)
    return 0;
  // In the middle case above, the object spans 75 to 105, so the whole line moves down by 5 and d
  // becomes 110.
  if (t < c) {
    for (int i = Line.First; i <= Line.Last; ++i)
      FDrawItems[i].Top = Saturated(FDrawItems[i].Top + (c - t));
    d += c - t;
  }
  // Measured from the old bottom b, so it covers the move as well as the overhang: 110 - 100 = 10.
  return Saturated(std::max<int64_t>(0, d - b));
}

bool TQXLineFinisher::BeginsWithSpace(const TQXDrawLineInfo& D) const {
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  if (!Item.IsText() || D.Length < 1)
    return false;
  const bool Unicode = Item.ItemOptions.Contains(qxioUnicode);
  // Offs counts characters from 1, while ItemText is indexed by bytes. At Offs 4, Unicode text is
  // read at bytes 6 and 7, low byte first; the second must be 0, or U+2020 would pass for a space.
  const size_t At = static_cast<size_t>(D.Offs - 1) * (Unicode ? 2 : 1);
  return At < Item.ItemText.size() && Item.ItemText[At] == ' ' &&
         (!Unicode || (At + 1 < Item.ItemText.size() && Item.ItemText[At + 1] == 0));
}

// Expects Free above 0, which FinishLine checks. Text before the last tab keeps its place, so tab
// positions hold.
void TQXLineFinisher::Justify(const TQXFinishedLine& Line, int32_t Free) {
  // The words after the last tab: text beginning with a space, the line's first drawing item
  // not counted.
  int From = Line.Last + 1, Count = 0;
  for (int i = Line.Last; i > Line.First; --i) {
    const TQXDrawLineInfo& D = FDrawItems[i];
    if (FDoc.GetItemStyle(D.ItemNo) == qxsTab)
      break;
    if (BeginsWithSpace(D)) {
      From = i;
      ++Count;
    }
  }
  if (Count == 0)
    return;
  for (int i = From; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = FDrawItems[i];
    if (BeginsWithSpace(D)) {
      // Dividing what is left by the words left spreads the rounding: 10 over 3 words gives 3, 3
      // and 4, with nothing lost.
      const int32_t Share = Free / Count--;
      D.SetSpaceAtLeft(Share);
      D.Width = Saturated(int64_t{D.Width} + Share);
      Free -= Share;
    }
    // From is greater than First, so a previous item exists, and its width is already final.
    D.Left = FDrawItems[i - 1].Right();
  }
}

// Uses the current Left values, so the items up to Last must already be positioned.
int32_t TQXLineFinisher::FinishPendingTab(TQXDrawItemNo Last) {
  TQXPendingTab& Tab = FCur.PendingTab;
  if (Tab.DrawItemNo < 0)
    return 0;
  TQXDrawLineInfo& T = FDrawItems[Tab.DrawItemNo];
  const int32_t Position = std::min<int64_t>(Tab.Position, int64_t{FCur.LineLeft} + FCur.LineWidth);
  const int32_t End = FDrawItems[Last].Right();
  // The text runs from the tab's right end to End. With Position 200 and text from 120 to 160, a
  // right tab grows by 40 and a centring one by 60, putting the text at 180 to 220. Text already
  // past the position gives 0.
  const int64_t Gap =
      Tab.Centred ? (2 * int64_t{Position} - T.Right() - End) / 2 : int64_t{Position} - End;
  const int32_t d = Saturated(std::max<int64_t>(0, Gap));
  T.Width = Saturated(int64_t{T.Width} + d);
  for (int i = Tab.DrawItemNo + 1; i <= Last; ++i)
    FDrawItems[i].Left = Saturated(int64_t{FDrawItems[i].Left} + d);
  // A second call then finds no pending tab and returns 0.
  Tab.DrawItemNo = TQXDrawItemNo(-1);
  return d;
}

// Below is a vertical position here, not the extra height FinishLine returns.
void TQXLineFinisher::PlaceLineFloats(const TQXFinishedLine& Line, int32_t Below) {
  int64_t Top = FDrawItems[Line.First].Top, Bottom = FDrawItems[Line.First].Bottom();
  for (int i = Line.First; i <= Line.Last; ++i) {
    Top = std::min<int64_t>(Top, FDrawItems[i].Top);
    Bottom = std::max<int64_t>(Bottom, FDrawItems[i].Bottom());
  }
  // Negative line spacing can put Below above the items' bottom; floats start under whichever is
  // lower.
  int32_t Y = Saturated(std::max<int64_t>(Below, Bottom));
  Top = std::min(Top, Bottom - MinFloatLineHeight);
  bool AtStart = true; // only floats before it on the line: placed when it was
  for (int i = Line.First; i <= Line.Last; ++i) {
    TQXDrawLineInfo& D = FDrawItems[i];
    if (!D.IsFloating()) {
      AtStart = false;
      continue;
    }
    D.Top = Saturated(Top);
    D.Height = Saturated(Bottom - Top);
    // Y carries over, so a later float of the line starts its search no higher than where the one
    // before ended up.
    if (!AtStart)
      RegisterFloat(Y, TQXDrawItemNo(i));
  }
}

void TQXLineFinisher::RegisterFloat(int32_t& Y, TQXDrawItemNo k) {
  auto* Float = dynamic_cast<TQXFloatingDrawLineInfo*>(&FDrawItems[k]);
  if (!Float)
    return; // an item's own drawing item stands in its line
  const TCustomQXItemInfo& Item = FDoc.GetItem(Float->ItemNo);
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&Item);
  Float->FloatType = Rect && Rect->VAlign == qxvaRight ? qxdifRight : qxdifLeft;
  const bool PageBreak = Item.ItemOptions.Contains(qxioPageBreakBefore);
  int32_t Left = FCur.LineLeftBound;
  int32_t Width = Saturated(int64_t{FCur.LineRightBound} - FCur.LineLeftBound);
  // Width, Left and Y go in as the full bounds and the wanted position and are read back as the
  // room found. A page break before the item counts as clearing both sides.
  FCur.Floats.AdjustLineSize(FCur.LineLeftBound, Float->FloatWidth, FCur.ClearIgnore,
                             PageBreak || Item.ItemOptions.Contains(qxioClearRight),
                             PageBreak || Item.ItemOptions.Contains(qxioClearLeft), false, Width,
                             Left, Y, FCur.LineRightBound);
  Float->FloatTop = Y;
  Float->FloatLeft =
      Float->FloatType == qxdifRight ? Saturated(int64_t{Left} + Width - Float->FloatWidth) : Left;
  // Added only after its place is set, so the search above does not meet the float itself.
  FCur.Floats.Add(Float);
  FCur.ClearIgnore.push_back(Float);
}

} // namespace quire
