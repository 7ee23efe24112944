// Lines: starting a new line, the indents of a line, raising a line for a taller drawing item
// and inserting drawing items into the current line.
#include <algorithm>

#include "core/QXMarkerItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXTextRun.h"
#include "styles/QXListInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Character i (0-based) of a text item's storage text.
char16_t StoredChar(const TCustomQXItemInfo& Item, int i) {
  if (!Item.ItemOptions.Contains(qxioUnicode))
    return static_cast<unsigned char>(Item.ItemText[i]);
  return static_cast<char16_t>(static_cast<unsigned char>(Item.ItemText[2 * i]) |
                               (static_cast<unsigned char>(Item.ItemText[2 * i + 1]) << 8));
}

} // namespace

std::unique_ptr<TQXDrawLineInfo> TCustomQXFormattedData::NewDrawItem(const TQXFormatCursor& Cur,
                                                                    int ItemNo) const {
  const TCustomQXItemInfo& Item = GetItem(ItemNo);
  std::unique_ptr<TQXDrawLineInfo> D;
  if (Flags.Contains(qxflAllowCustomDrawItems))
    D = Item.CreatePrintingDrawItem(*GetQXStyle(), Cur.sad);
  if (!D)
    D = GetStandardDrawLineInfoClass(Item, GetQXStyle()->ParaStyles[Item.ParaNo])();
  D->ItemNo = ItemNo;
  return D;
}

void TCustomQXFormattedData::InsertDrawItem(TQXFormatCursor& Cur,
                                            std::unique_ptr<TQXDrawLineInfo> D, int ItemNo,
                                            bool FirstOfItem) {
  if (Cur.OnNewLine) {
    Cur.LineStart = Cur.InsertIndex;
    Cur.OnNewLine = false;
  }
  DrawItems.Insert(Cur.InsertIndex, std::move(D));
  if (FirstOfItem)
    GetItem(ItemNo).DrawItemNo = Cur.InsertIndex;
  ++Cur.InsertIndex;
}

void TCustomQXFormattedData::StartLine(TQXFormatCursor& Cur, int ItemNo, bool Wrap,
                                       const TQXTextRun* Run) {
  if (Wrap && Cur.LineStart >= 0 && !Cur.OnNewLine) {
    // A soft hyphen shows when the line breaks at it, not at spaces after it.
    const bool AtSpaces = Cur.Break.Spaces;
    DropTrailingSpaces(Cur, ItemNo, Run);
    if (!AtSpaces)
      ShowLineEndHyphen(Cur);
  }
  Cur.Baseline = Saturated(int64_t{Cur.Baseline} + FinishLine(Cur));
  Cur.Break = {};
  Cur.EndHyphen = 0;

  const TQXStyle& Style = *GetQXStyle();
  const TCustomQXItemInfo& Item = GetItem(ItemNo);
  const TParaInfo& Para = Style.ParaStyles[Item.ParaNo];
  const bool ParaStart = !Wrap && Item.IsParaStart();
  LineIndents(Cur, ItemNo, ParaStart);
  if (ParaStart)
    Cur.PendingSpace = Saturated(int64_t{Cur.PendingSpace} + LastVisibleParaSpaceAfter(Cur) +
                                 Style.GetAsDevicePixelsY(Para.SpaceBefore(), &Cur.sad));
  const int32_t Wrapping = Wraps(Cur, Item.ParaNo) ? TextWidth : DocumentWidth;
  Cur.LineLeftBound = Saturated(int64_t{Cur.sad.LeftMargin} + Cur.LeftIndent);
  Cur.LineRightBound = Saturated(int64_t{Cur.sad.LeftMargin} + Wrapping - Cur.RightIndent);
  Cur.LineWidth =
      Saturated(int64_t{Wrapping} - Cur.LeftIndent - Cur.RightIndent - Cur.FirstLineExtra);
  Cur.LineLeft = Saturated(int64_t{Cur.LineLeftBound} + Cur.FirstLineExtra);
  Cur.CharsOnLine = 0;
  Cur.X = 0;
  Cur.OnNewLine = true;
  Cur.SpacingType = Para.LineSpacingType;
  if (Cur.SpacingType == qxlsLineHeightAtLeast || Cur.SpacingType == qxlsLineHeightExact) {
    const int32_t H = std::max(4, Style.GetAsDevicePixelsY(Para.LineSpacing, &Cur.sad));
    Cur.ExactAscent = RoundHalfEven(H * 0.8);
    Cur.ExactDescent = H - Cur.ExactAscent;
  }
}

void TCustomQXFormattedData::DropTrailingSpaces(TQXFormatCursor& Cur, int ItemNo,
                                                const TQXTextRun* Run) {
  if (GetItemStyle(DrawItems[Cur.LineStart].ItemNo) == qxsListMarker)
    return;
  for (int Last = Cur.InsertIndex - 1; Last >= Cur.LineStart; --Last) {
    TQXDrawLineInfo& D = DrawItems[Last];
    const TCustomQXItemInfo& Item = GetItem(D.ItemNo);
    if (!Item.IsText())
      return;
    int Length = D.Length;
    while (Length > 0 && StoredChar(Item, D.Offs + Length - 2) == u' ')
      --Length;
    if (Length == D.Length && Length > 0)
      return;
    // Spaces alone after a piece of the same item at the line's end: a word of a justified
    // line. Before other drawing items they are emptied instead, so that none moves.
    if (Length == 0 && Last == Cur.InsertIndex - 1 && Last > Cur.LineStart &&
        DrawItems[Last - 1].ItemNo == D.ItemNo) {
      Cur.X -= D.Width;
      DrawItems.Delete(Last);
      --Cur.InsertIndex;
      continue;
    }
    if (Length < D.Length) {
      // A long item's text is decoded once, not at each of its lines.
      std::unique_ptr<TQXTextRun> Own;
      if (D.ItemNo != ItemNo || !Run)
        Own = MakeRun(Cur, Item, GetActualStyle(Item));
      const int32_t Width = (Own ? *Own : *Run).Measure(D.Offs - 1, Length).cx;
      Cur.X -= D.Width - Width;
      D.Width = Width;
      D.Length = Length;
      SelectTextStyle(Cur, Cur.TextStyleNo);
    }
    if (Length > 0)
      return;
  }
}

void TCustomQXFormattedData::ShowLineEndHyphen(TQXFormatCursor& Cur) {
  TQXDrawLineInfo& D = DrawItems[Cur.InsertIndex - 1];
  const TCustomQXItemInfo& Item = GetItem(D.ItemNo);
  if (!Item.IsText() || !Item.ItemOptions.Contains(qxioUnicode) || D.Length == 0)
    return;
  if (StoredChar(Item, D.Offs + D.Length - 2) == SoftHyphen)
    D.Width = Saturated(int64_t{D.Width} + Cur.FontCache->GetItems(GetActualStyle(Item)).HyphenWidth);
}

void TCustomQXFormattedData::FinishPendingTab(TQXFormatCursor& Cur) {
  if (Cur.PendingTab.DrawItemNo < 0)
    return;
  Cur.X += LineFinisher->FinishPendingTab(DrawItems, Cur.PendingTab, Cur.InsertIndex - 1,
                                          Cur.LineLeft + Cur.LineWidth);
}

int32_t TCustomQXFormattedData::FinishLine(TQXFormatCursor& Cur) {
  FinishPendingTab(Cur);
  if (Cur.LineStart < 0 || Cur.OnNewLine)
    return 0;
  const TQXFinishedLine Line{Cur.LineStart, Cur.InsertIndex - 1, Cur.LineLeft, Cur.LineWidth};
  Cur.LineStart = -1;
  const int32_t Below = LineFinisher->FinishLine(DrawItems, Line);
  // An at-least or exact line height reaches beyond the line's drawing items or within them:
  // partial reformatting finds the line's top and bottom from what they keep of it.
  DrawItems.SetLineExtent(Line.First, Line.Last, Saturated(int64_t{Cur.Baseline} - Cur.LineAscent),
                          Saturated(int64_t{Cur.Baseline} + Below + Cur.PendingSpace));
  return Below;
}

int TCustomQXFormattedData::ParaFirstItem(int ItemNo) const {
  while (ItemNo > 0 && !GetItem(ItemNo).IsParaStart())
    --ItemNo;
  return ItemNo;
}

const TQXListLevel* TCustomQXFormattedData::ListLevelOf(int ParaFirst) const {
  const TQXStyle& Style = *GetQXStyle();
  const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&GetItem(ParaFirst));
  const bool Continued = !Marker && ParaFirst == 0; // continues a list of a preceding part
  const int ListNo = Marker ? Marker->ListNo : Continued ? FFirstParaListNo : -1;
  const int LevelNo = Marker ? Marker->Level : FFirstParaLevel;
  if (!Style.ListStyles.IsValidIndex(ListNo) || LevelNo < 0)
    return nullptr;
  const std::vector<TQXListLevel>& Levels = Style.ListStyles[ListNo].Levels;
  return LevelNo < static_cast<int>(Levels.size()) ? &Levels[LevelNo] : nullptr;
}

void TCustomQXFormattedData::LineIndents(TQXFormatCursor& Cur, int ItemNo,
                                         bool FirstLineOfPara) const {
  const TQXStyle& Style = *GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[GetItemPara(ItemNo)];
  auto X = [&](TQXStyleLength v) { return Style.GetAsDevicePixelsX(v, &Cur.sad); };
  const int ParaFirst = Cur.ParaFirst;
  if (const TQXListLevel* Level = ListLevelOf(ParaFirst)) {
    // A continued list paragraph has no marker line: all its lines are continuation lines.
    const bool MarkerLine = FirstLineOfPara && GetItemStyle(ParaFirst) == qxsListMarker;
    const int32_t ListIndent = X(MarkerLine ? Level->MarkerIndent : Level->LeftIndent);
    const bool RightToLeft = Para.BiDiMode == qxbdRightToLeft;
    Cur.LeftIndent = RightToLeft ? X(Para.LeftIndent) : ListIndent;
    Cur.RightIndent = RightToLeft ? ListIndent : X(Para.RightIndent);
    Cur.FirstLineExtra = 0;
    return;
  }
  Cur.LeftIndent = X(Para.LeftIndent);
  Cur.RightIndent = X(Para.RightIndent);
  Cur.FirstLineExtra = FirstLineOfPara && !GetItem(ItemNo).IsFullWidth() ? X(Para.FirstIndent) : 0;
}

int32_t TCustomQXFormattedData::BeginLineAscent(const TQXFormatCursor& Cur, int32_t Ascent) const {
  switch (Cur.SpacingType) {
  case qxlsLineHeightExact:
    return Cur.ExactAscent;
  case qxlsLineHeightAtLeast:
    return std::max(Ascent, Cur.ExactAscent);
  default:
    return Ascent;
  }
}

void TCustomQXFormattedData::ApplyExactDescent(TQXFormatCursor& Cur) const {
  if (Cur.SpacingType == qxlsLineHeightAtLeast)
    Cur.PendingSpace = std::max(Cur.PendingSpace, Cur.ExactDescent);
  else if (Cur.SpacingType == qxlsLineHeightExact)
    Cur.PendingSpace = Cur.ExactDescent;
}

void TCustomQXFormattedData::RaiseLine(TQXFormatCursor& Cur, int32_t Ascent) {
  if (Cur.SpacingType == qxlsLineHeightExact || Cur.LineAscent >= Ascent)
    return;
  const int32_t Dy = Saturated(int64_t{Ascent} - Cur.LineAscent);
  for (int i = Cur.LineStart; i < Cur.InsertIndex; ++i)
    DrawItems[i].Top = Saturated(int64_t{DrawItems[i].Top} + Dy);
  Cur.Baseline = Saturated(int64_t{Cur.Baseline} + Dy);
  Cur.LineAscent = Ascent;
}

} // namespace quire
