// Lines: starting a new line, the indents of a line, raising a line for a taller drawing item
// and inserting drawing items into the current line.
#include <algorithm>

#include "core/QXMarkerItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXFormatter.h"
#include "layout/QXTextRun.h"
#include "styles/QXListInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Character i (0-based) of a text item's storage text.
char16_t StoredChar(const TCustomQXItemInfo& Item, int i) {
  if (!Item.ItemOptions.Contains(qxioUnicode))
    return static_cast<unsigned char>(Item.ItemText[i]);
  // Unicode text is stored as two bytes per character, low byte first: bytes 0x41 0x04 give
  // 0x0441. The unsigned casts keep bytes of 0x80 and up from sign-extending over the other half.
  return static_cast<char16_t>(static_cast<unsigned char>(Item.ItemText[2 * i]) |
                               (static_cast<unsigned char>(Item.ItemText[2 * i + 1]) << 8));
}

} // namespace

// Gives the caller an owned drawing item that knows only its item number; position and size are
// still to be set. An item may supply its own kind when the document allows it, and returning null
// falls back to the standard class.
std::unique_ptr<TQXDrawLineInfo> TQXFormatter::NewDrawItem(TQXItemNo ItemNo) const {
  const TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  std::unique_ptr<TQXDrawLineInfo> D;
  if (FDoc.Flags.Contains(qxflAllowCustomDrawItems))
    D = Item.CreatePrintingDrawItem(*FDoc.GetQXStyle(), FCur.sad);
  if (!D)
    D = GetStandardDrawLineInfoClass(Item, FDoc.GetQXStyle()->ParaStyles[Item.ParaNo])();
  D->ItemNo = ItemNo;
  return D;
}

// Takes ownership and keeps InsertIndex just past the inserted item, so InsertIndex - 1 is the
// line's last drawing item. The first insertion after StartLine fixes LineStart; until then the
// line counts as empty.
void TQXFormatter::InsertDrawItem(std::unique_ptr<TQXDrawLineInfo> D) {
  if (FCur.OnNewLine) {
    FCur.LineStart = FCur.InsertIndex;
    FCur.OnNewLine = false;
  }
  D->FloatingAboveUsed = FCur.LineAroundFloats;
  FDrawItems.Insert(FCur.InsertIndex, std::move(D));
  ++FCur.InsertIndex;
}

// Closes the line before and prepares an empty one, without inserting anything. On return Baseline
// is still above the new line: the caller adds PendingSpace and the ascent once it knows the
// height of what it places. Wrap is false when the item itself starts the line.
void TQXFormatter::StartLine(TQXItemNo ItemNo, bool Wrap, const TQXTextRun* Run, int From,
                             int32_t ObjectWidth) {
  if (Wrap && FCur.LineStart >= 0 && !FCur.OnNewLine) {
    // A soft hyphen shows when the line breaks at it, not at spaces after it.
    const bool AtSpaces = FCur.Break.Spaces;
    // Trimming and the hyphen come before FinishLine, so that the finisher works with the final
    // widths of the drawing items.
    DropTrailingSpaces(ItemNo, Run);
    if (!AtSpaces)
      ShowLineEndHyphen();
  }
  const TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  const bool ParaStart = !Wrap && Item.IsParaStart();
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FinishLine(ParaStart));
  FCur.Break = {};
  FCur.EndHyphen = 0;

  const TQXStyle& Style = *FDoc.GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  LineIndents(ItemNo, ParaStart);
  if (ParaStart)
    FCur.PendingSpace = Saturated(int64_t{FCur.PendingSpace} + SpaceAbovePara(Item.ParaNo));
  const int32_t Wrapping = FDoc.Wraps(Item.ParaNo) ? FDoc.TextWidth : FDoc.DocumentWidth;
  FCur.LineLeftBound = Saturated(int64_t{FCur.sad.LeftMargin.Value()} + FCur.LeftIndent);
  FCur.LineRightBound =
      Saturated(int64_t{FCur.sad.LeftMargin.Value()} + Wrapping - FCur.RightIndent);
  // With the baseline at 100 and 12 pending, the line's top is 112. ShrinkAroundFloats starts from
  // this value and may move it down.
  FCur.LineTop = Saturated(int64_t{FCur.Baseline} + FCur.PendingSpace);
  if (ParaStart)
    FCur.ClearIgnore.clear();
  // A line an item starts clears the floats the item asks it to; a page break clears all.
  const bool PageBreak = !Wrap && Item.ItemOptions.Contains(qxioPageBreakBefore);
  FCur.ClearLeft = PageBreak || (!Wrap && Item.ItemOptions.Contains(qxioClearLeft));
  FCur.ClearRight = PageBreak || (!Wrap && Item.ItemOptions.Contains(qxioClearRight));
  // The floats the finished line placed count too.
  const int32_t MinWidth = FCur.Floats.Empty()           ? 0
                           : Run && From < Run->Length() ? FirstWordWidth(*Run, From)
                                                         : ObjectWidth;
  // The width is shrunk before the first-line indent is applied, so a positive indent is asked for
  // on top of the word: a word of 40 with an indent of 20 needs 60. A negative indent only adds
  // room and counts as 0. The two lines below then apply it: width 200 and left 10 become 180 and
  // 30.
  ShrinkAroundFloats(Saturated(int64_t{MinWidth} + std::max(0, FCur.FirstLineExtra)));
  FCur.LineWidth = Saturated(int64_t{FCur.LineWidth} - FCur.FirstLineExtra);
  FCur.LineLeft = Saturated(int64_t{FCur.LineLeft} + FCur.FirstLineExtra);
  FCur.LineHasAbsolute = FCur.LineHasFloats = false;
  FCur.CharsOnLine = 0;
  FCur.X = 0;
  FCur.OnNewLine = true;
  FCur.SpacingType = Para.LineSpacingType;
  if (FCur.SpacingType == qxlsLineHeightAtLeast || FCur.SpacingType == qxlsLineHeightExact) {
    const int32_t H = std::max(4, Style.GetAsDevicePixelsY(Para.LineSpacing, &FCur.sad).Value());
    // Descent is the remainder, so both parts add up to H whatever the rounding: 21 gives 17 and
    // 4, and the minimum of 4 gives 3 and 1.
    FCur.ExactAscent = RoundHalfEven(H * 0.8);
    FCur.ExactDescent = H - FCur.ExactAscent;
  }
}

// Walks back from the line's last drawing item, shortening text pieces and taking their lost width
// off FCur.X. It stops at the first object or the first character that is no space, so a run of
// spaces cut into several items is dropped as a whole.
void TQXFormatter::DropTrailingSpaces(TQXItemNo ItemNo, const TQXTextRun* Run) {
  if (FDoc.GetItemStyle(FDrawItems[FCur.LineStart].ItemNo) == qxsListMarker)
    return;
  for (int Last = FCur.InsertIndex - 1; Last >= FCur.LineStart; --Last) {
    TQXDrawLineInfo& D = FDrawItems[Last];
    const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
    if (!Item.IsText())
      return;
    int Length = D.Length;
    // Offs counts from 1 and StoredChar from 0, hence the - 2: a piece with Offs 5 and Length 3
    // ends at index 6.
    while (Length > 0 && StoredChar(Item, D.Offs + Length - 2) == u' ')
      --Length;
    // A piece that ends in something visible stops the walk; one that was already empty lets it go
    // on to the piece before.
    if (Length == D.Length && Length > 0)
      return;
    // Spaces alone after a piece of the same item at the line's end: a word of a justified
    // line. Before other drawing items they are emptied instead, so that none moves.
    if (Length == 0 && Last == FCur.InsertIndex - 1 && Last > FCur.LineStart &&
        FDrawItems[Last - 1].ItemNo == D.ItemNo) {
      // Deleting the last drawing item moves InsertIndex back with it, so the next piece visited
      // is again the last one and can be deleted too.
      FCur.X -= D.Width;
      FDrawItems.Delete(Last);
      --FCur.InsertIndex;
      continue;
    }
    if (Length < D.Length) {
      // A long item's text is decoded once, not at each of its lines.
      std::unique_ptr<TQXTextRun> Own;
      if (D.ItemNo != ItemNo || !Run)
        Own = MakeRun(Item, FDoc.GetActualStyle(Item));
      // The shortened piece is measured anew, and X shrinks by the difference: from 60 to 52 takes
      // 8 off.
      const int32_t Width = (Own ? *Own : *Run).Measure(D.Offs - 1, Length).cx;
      FCur.X -= D.Width - Width;
      D.Width = Width;
      D.Length = Length;
      SelectTextStyle(FCur.TextStyleNo);
    }
    if (Length > 0)
      return;
  }
}

// Widens only the drawing item; FCur.X can stay as it is because StartLine sets it to 0 for the
// new line.
void TQXFormatter::ShowLineEndHyphen() {
  TQXDrawLineInfo& D = FDrawItems[FCur.InsertIndex - 1];
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  // An empty piece must be turned away here, since the index below would point before its first
  // character.
  if (!Item.IsText() || !Item.ItemOptions.Contains(qxioUnicode) || D.Length == 0)
    return;
  if (StoredChar(Item, D.Offs + D.Length - 2) == SoftHyphen)
    D.Width = Saturated(int64_t{D.Width} +
                        FCur.FontCache->GetItems(FDoc.GetActualStyle(Item)).HyphenWidth);
}

// A right or centre tab gets its final width only when the text after it is complete, that is, at
// the next tab or the end of the line. What the finisher returns is added to the width used.
void TQXFormatter::FinishPendingTab() {
  if (FCur.PendingTab.DrawItemNo < 0)
    return;
  FCur.X += FFinisher.FinishPendingTab(TQXDrawItemNo(FCur.InsertIndex - 1));
}

// Returns how far the baseline moves on, 0 when there is no line with drawing items. LineStart is
// reset after Line has copied it, so a second call finds nothing to finish.
int32_t TQXFormatter::FinishLine(bool LastOfPara) {
  FinishPendingTab();
  if (FCur.LineStart < 0 || FCur.OnNewLine)
    return 0;
  const TQXFinishedLine Line{FCur.LineStart, TQXDrawItemNo(FCur.InsertIndex - 1), FCur.LineLeft,
                             FCur.LineWidth, LastOfPara};
  FCur.LineStart = TQXDrawItemNo(-1);
  return FFinisher.FinishLine(Line);
}

// Starts from the full width between the bounds each time, so earlier narrowing and any first-line
// indent are lost and callers must apply the indent again.
void TQXFormatter::ShrinkAroundFloats(int32_t MinWidth) {
  FCur.LineLeft = FCur.LineLeftBound;
  FCur.LineWidth = Saturated(int64_t{FCur.LineRightBound} - FCur.LineLeftBound);
  FCur.LineAroundFloats = false;
  if (FCur.Floats.Empty())
    return;
  int32_t Y = FCur.LineTop;
  FCur.Floats.AdjustLineSize(FCur.LineLeftBound, MinWidth, FCur.ClearIgnore, FCur.ClearRight,
                             FCur.ClearLeft, true, FCur.LineWidth, FCur.LineLeft, Y,
                             FCur.LineRightBound);
  // Keeps Baseline + PendingSpace equal to LineTop: if the floats push the line from 112 to 130,
  // 18 is added to the pending space.
  FCur.PendingSpace = Saturated(int64_t{FCur.PendingSpace} + Y - FCur.LineTop);
  FCur.LineAroundFloats = Y != FCur.LineTop || !FCur.Floats.Empty();
  FCur.LineTop = Y;
}

// Measures the first unbreakable stretch without the spaces around it: for "  word next" the scan
// stops at "n", steps back over the space and measures the four characters of "word". A text of
// spaces alone measures no characters.
int32_t TQXFormatter::FirstWordWidth(const TQXTextRun& Run, int From) const {
  // No longer than a line can be: a longer word is cut wherever it stands.
  const int Limit = From + std::min(Run.Length() - From, Run.CharactersFor(FDoc.TextWidth));
  TQXBreakContext Context;
  int End = From;
  while (End < Limit && Run.IsSpace(End))
    ++End;
  int Word = End;
  for (; End < Limit; ++End) {
    const char16_t c = Run.At(End);
    // A space never ends the scan; it only goes into Context, and the break is found at the
    // visible character after it. End > Word keeps the word from ending before its first
    // character.
    if (!IsBreakSpace(c) && End > Word && Context.BreaksBefore(c, Run.Unicode()))
      break;
    Context.Add(c);
  }
  while (End > Word && Run.IsSpace(End - 1))
    --End;
  return Run.Measure(Word, End - Word).cx;
}

// Sets the three indents StartLine builds the line's bounds from, so it must run before them. List
// membership is looked up from the paragraph's first item, because a wrapped line may start at an
// item in its middle.
void TQXFormatter::LineIndents(TQXItemNo ItemNo, bool FirstLineOfPara) {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[FDoc.GetItemPara(ItemNo)];
  auto X = [&](TQXStyleLength v) { return Style.GetAsDevicePixelsX(v, &FCur.sad).Value(); };
  const int ParaFirst = FCur.ParaFirst;
  if (const TQXListLevel* Level = FDoc.ListLevelOf(ParaFirst)) {
    // A continued list paragraph has no marker line: all its lines are continuation lines.
    const bool MarkerLine = FirstLineOfPara && FDoc.GetItemStyle(ParaFirst) == qxsListMarker;
    const int32_t ListIndent = X(MarkerLine ? Level->MarkerIndent : Level->LeftIndent);
    const bool RightToLeft = Para.BiDiMode == qxbdRightToLeft;
    // In a right-to-left paragraph the list's indent replaces the right one and the left comes
    // from the paragraph; otherwise it is the other way round.
    FCur.LeftIndent = RightToLeft ? X(Para.LeftIndent) : ListIndent;
    FCur.RightIndent = RightToLeft ? ListIndent : X(Para.RightIndent);
    FCur.FirstLineExtra = 0;
    return;
  }
  FCur.LeftIndent = X(Para.LeftIndent);
  FCur.RightIndent = X(Para.RightIndent);
  FCur.FirstLineExtra =
      FirstLineOfPara && !FDoc.GetItem(ItemNo).IsFullWidth() ? X(Para.FirstIndent) : 0;
}

// With ExactAscent 16, an ascent of 12 becomes 16 under either setting, while 20 stays 20 under
// at-least and is cut to 16 under exact.
int32_t TQXFormatter::BeginLineAscent(int32_t Ascent) const {
  switch (FCur.SpacingType) {
  case qxlsLineHeightExact:
    return FCur.ExactAscent;
  case qxlsLineHeightAtLeast:
    return std::max(Ascent, FCur.ExactAscent);
  default:
    return Ascent;
  }
}

// Must run after the placed item has updated PendingSpace: the exact setting overwrites that
// value, and at-least only raises it.
void TQXFormatter::ApplyExactDescent() {
  if (FCur.SpacingType == qxlsLineHeightAtLeast)
    FCur.PendingSpace = std::max(FCur.PendingSpace, FCur.ExactDescent);
  else if (FCur.SpacingType == qxlsLineHeightExact)
    FCur.PendingSpace = FCur.ExactDescent;
}

// Moves the baseline and all that already stands on the line down together, so that pieces keep
// their place relative to the baseline: raising the ascent from 15 to 20 shifts them by 5. Call it
// before computing the new item's top, which is taken from the moved baseline. Exact line height
// never grows.
void TQXFormatter::RaiseLine(int32_t Ascent) {
  if (FCur.SpacingType == qxlsLineHeightExact || FCur.LineAscent >= Ascent)
    return;
  const int32_t Dy = Saturated(int64_t{Ascent} - FCur.LineAscent);
  for (int i = FCur.LineStart; i < FCur.InsertIndex; ++i)
    FDrawItems[i].Top = Saturated(int64_t{FDrawItems[i].Top} + Dy);
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + Dy);
  FCur.LineAscent = Ascent;
}

} // namespace quire
