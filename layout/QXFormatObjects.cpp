// Placing non-text items: full-line items (breaks, tables) on lines of their own, inline
// objects (pictures, tabs, markers, ...) inside lines.
#include <algorithm>

#include "core/QXNonTextItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXTextRun.h"
#include "styles/QXStyle.h"

namespace quire {

void TCustomQXFormattedData::PlaceNonText(TQXFormatCursor& Cur, int ItemNo) {
  if (GetItem(ItemNo).IsFullWidth())
    PlaceFullLine(Cur, ItemNo);
  else
    PlaceInline(Cur, ItemNo);
}

TSize TCustomQXFormattedData::ObjectSize(const TQXFormatCursor& Cur,
                                         const TCustomQXItemInfo& Item) const {
  const TQXStyle& Style = *GetQXStyle();
  // Printing asks the item for its device size; on screen its pixels are converted here.
  const int32_t Width = Cur.Printing ? Item.GetWidthEx(Style, &Cur.sad)
                                     : Cur.sad.ScreenToDeviceX(Item.GetWidth(Style));
  const int TextStyle = Item.GetAssociatedTextStyleNo();
  if (TextStyle >= 0) // tied to a text style: as high as its font
    return {Width, Cur.FontCache->GetItems(TextStyle).TextMetric.Height};
  return {Width, Cur.Printing ? Item.GetHeightEx(Style, &Cur.sad)
                              : Cur.sad.ScreenToDeviceY(Item.GetHeight(Style))};
}

void TCustomQXFormattedData::PlaceFullLine(TQXFormatCursor& Cur, int ItemNo) {
  TCustomQXItemInfo& Item = GetItem(ItemNo);
  const TQXStyle& Style = *GetQXStyle();
  Cur.Baseline = Saturated(int64_t{Cur.Baseline} + FinishLine(Cur));
  Cur.PendingSpace = Saturated(int64_t{Cur.PendingSpace} + LastVisibleParaSpaceAfter(Cur));
  const bool IgnorePara = Item.GetBoolValue(qxbpIgnorePara);
  const TParaInfo& Para = Style.ParaStyles[IgnorePara ? 0 : Item.ParaNo];
  Cur.PendingSpace =
      Saturated(int64_t{Cur.PendingSpace} + Style.GetAsDevicePixelsY(Para.SpaceBefore(), &Cur.sad));
  Cur.LeftIndent = IgnorePara ? 0 : Style.GetAsDevicePixelsX(Para.LeftIndent, &Cur.sad);
  Cur.RightIndent = IgnorePara ? 0 : Style.GetAsDevicePixelsX(Para.RightIndent, &Cur.sad);
  Cur.FirstLineExtra = 0;
  const int32_t Top = Saturated(int64_t{Cur.Baseline} + Cur.PendingSpace);
  Cur.LineWidth = Saturated(int64_t{TextWidth} - Cur.LeftIndent - Cur.RightIndent);
  Cur.LineLeft = Cur.LineLeftBound = Saturated(int64_t{Cur.sad.LeftMargin} + Cur.LeftIndent);
  Cur.LineRightBound = Saturated(int64_t{Cur.LineLeft} + Cur.LineWidth);

  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(Cur, ItemNo);
  Item.Unhiding();
  int32_t HShift = 0;
  Item.OnDocWidthChange(Cur.LineWidth, *D, Style, Cur.sad, HShift);
  if (Item.GetBoolValue(qxbpDrawingChangesFont))
    SelectTextStyle(Cur, Cur.TextStyleNo);
  if (!Item.GetBoolValueEx(qxbpActualPrintSize, *GetQXStyle())) {
    const TSize Size = ObjectSize(Cur, Item);
    D->SetSize(Size.cx, Size.cy);
  }
  const int64_t Free = std::max<int64_t>(0, int64_t{Cur.LineWidth} - D->Width);
  int64_t X = Cur.LineLeft;
  if (IgnorePara || Para.Alignment == qxaCenter)
    X += Free / 2;
  else if (Para.Alignment == qxaRight)
    X += int64_t{Cur.LineWidth} - D->Width;
  D->SetData(Saturated(X + HShift), Top, ItemNo, true);
  D->FromNewPara = Item.IsParaStart();
  const int32_t Height = D->Height;
  Cur.OnNewLine = false;
  Cur.LineStart = Cur.InsertIndex;
  InsertDrawItem(Cur, std::move(D), ItemNo, true);
  NumberInnerJumps(Item);
  Cur.LineStart = -1; // a line of its own: nothing to finish
  Cur.Baseline = Saturated(int64_t{Cur.Baseline} + Cur.PendingSpace + Height);
  Cur.LineAscent = Height;
  Cur.PendingSpace = 0;
}

int32_t TCustomQXFormattedData::ObjectShift(const TQXFormatCursor& Cur,
                                            const TCustomQXItemInfo& Item, int32_t h) const {
  if (Item.GetAssociatedTextStyleNo() >= 0)
    return Cur.FontCache->GetItems(Item.GetAssociatedTextStyleNo()).VerticalOffset;
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&Item);
  if (!Rect)
    return 0;
  return Rect->VShiftAbs ? GetQXStyle()->GetAsDevicePixelsY(Rect->VShift, &Cur.sad)
                         : Saturated(int64_t{h} * Rect->VShift / 100);
}

int32_t TCustomQXFormattedData::TabWidth(const TQXFormatCursor& Cur,
                                         const TCustomQXItemInfo& Item) const {
  const int32_t X = Saturated(int64_t{Cur.LineLeft} + Cur.X);
  const TQXTabStop Stop = GetQXStyle()->GetNextTab(Item.ParaNo, X, Cur.RightIndent, Cur.LeftIndent,
                                                   GetBiDiMode(), &Cur.sad);
  const int64_t LineRight = int64_t{Cur.LineLeft} + Cur.LineWidth;
  const int64_t ToStop = int64_t{Stop.Position} - X;
  if (Stop.Position > LineRight)
    return Saturated(std::max<int64_t>(0, ToStop));
  switch (Stop.Align) {
  case qxtaRight:
    return 0;
  case qxtaCenter:
    return Saturated(std::max<int64_t>(0, ToStop - (LineRight - Stop.Position)));
  default:
    return Saturated(std::max<int64_t>(0, ToStop));
  }
}

int32_t TCustomQXFormattedData::PlaceTab(TQXFormatCursor& Cur, TCustomQXItemInfo& Item,
                                         int32_t Left, int TabDrawItemNo) {
  const TQXTabStop Stop = GetQXStyle()->GetNextTab(Item.ParaNo, Left, Cur.RightIndent,
                                                   Cur.LeftIndent, GetBiDiMode(), &Cur.sad);
  if (auto* Tab = dynamic_cast<TQXTabItemInfo*>(&Item))
    Tab->Leader = Stop.Leader;
  switch (Stop.Align) {
  case qxtaRight:
    Cur.PendingTab = {TabDrawItemNo, false, Stop.Position};
    return 0;
  case qxtaCenter:
    Cur.PendingTab = {TabDrawItemNo, true, Stop.Position};
    return Saturated(std::max<int64_t>(
        0, (int64_t{Stop.Position} - Left) + (int64_t{Stop.Position} - Cur.LineLeft - Cur.LineWidth)));
  default:
    return Saturated(std::max<int64_t>(0, int64_t{Stop.Position} - Left));
  }
}

bool TCustomQXFormattedData::InlineStays(TQXFormatCursor& Cur, int ItemNo, int32_t w,
                                         bool PageSplit) {
  const TCustomQXItemInfo& Item = GetItem(ItemNo);
  if (StartsLine(Cur, Item) || Cur.OnNewLine || PageSplit)
    return false;
  if (Cur.LastVisibleItem >= 0 && GetItemStyle(Cur.LastVisibleItem) == qxsListMarker)
    return true;
  if (!Wraps(Cur, Item.ParaNo))
    return true;
  const int32_t Free = Saturated(int64_t{Cur.LineWidth} - Cur.X - w);
  const bool ObjectFits =
      Free >= 0 && (Cur.MaxLineLength < 1 || Cur.CharsOnLine < Cur.MaxLineLength);
  if (GetQXStyle()->LineWrapMode != qxWrapNormal)
    return ObjectFits;
  // Under the normal wrap mode, the text glued after the object up to the next break
  // opportunity must fit too; the object counts as one character.
  return ObjectFits &&
         GluedTextFits(Cur, ItemNo, TQXGlue{{ObjectReplacement, false}, Free, Cur.CharsOnLine + 1}) ==
             qxgfFits;
}

void TCustomQXFormattedData::PlaceInline(TQXFormatCursor& Cur, int ItemNo) {
  TCustomQXItemInfo& Item = GetItem(ItemNo);
  const TQXStyle& Style = *GetQXStyle();
  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(Cur, ItemNo);
  Item.Unhiding();
  int32_t HShift = 0;
  const int32_t Available =
      Saturated(int64_t{TextWidth} - Cur.LeftIndent - Cur.RightIndent - Cur.FirstLineExtra);
  const int32_t d =
      Cur.sad.ScreenToDeviceY(Item.OnDocWidthChange(Available, *D, Style, Cur.sad, HShift));
  if (Item.GetBoolValue(qxbpDrawingChangesFont))
    SelectTextStyle(Cur, Cur.TextStyleNo);
  // An item that sets its drawing item's size itself keeps it.
  TSize Size = Item.GetBoolValueEx(qxbpActualPrintSize, *GetQXStyle())
                   ? TSize{D->Width, D->Height}
                   : ObjectSize(Cur, Item);
  const int32_t Descent =
      Item.GetAssociatedTextStyleNo() >= 0
          ? Cur.FontCache->GetItems(Item.GetAssociatedTextStyleNo()).TextMetric.Descent
          : d;
  if (Item.GetBoolValue(qxbpFloating))
    Size = {0, 1};
  if (Item.StyleNo == qxsTab) {
    FinishPendingTab(Cur);
    Size.cx = TabWidth(Cur, Item);
  }
  const int32_t h = Size.cy;
  const int32_t s = ObjectShift(Cur, Item, h);
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&Item);
  const TQXVAlign VAlign = Rect ? Rect->VAlign : qxvaBaseline;
  const bool Absolute = VAlign == qxvaAbsTop || VAlign == qxvaAbsBottom || VAlign == qxvaAbsMiddle;
  const int32_t a = Absolute ? 0 : VAlign == qxvaMiddle ? h / 2 : Saturated(int64_t{h} - Descent);
  const int32_t Raised = Saturated(int64_t{a} + s); // the height above the baseline
  const bool Starts = StartsLine(Cur, Item);
  if (InlineStays(Cur, ItemNo, Size.cx, dynamic_cast<TQXMultiDrawItemInfo*>(D.get()) != nullptr)) {
    RaiseLine(Cur, Raised);
    if (!Absolute)
      Cur.PendingSpace = std::max(Cur.PendingSpace, Saturated(int64_t{h} - Raised));
    D->FloatingAboveUsed = DrawItems[Cur.InsertIndex - 1].FloatingAboveUsed;
    Cur.CharsOnLine += 1;
  } else {
    StartLine(Cur, ItemNo, !Starts);
    D->FromNewLine = true;
    D->FromNewPara = Item.IsParaStart() && Starts;
    Cur.LineAscent = BeginLineAscent(Cur, Raised);
    Cur.Baseline = Saturated(int64_t{Cur.Baseline} + Cur.PendingSpace + Cur.LineAscent);
    Cur.PendingSpace = Absolute ? 0 : Saturated(int64_t{h} - Cur.LineAscent);
    Cur.CharsOnLine = 1;
  }
  ApplyExactDescent(Cur);
  D->SetData(Saturated(int64_t{Cur.LineLeft} + Cur.X + HShift),
             Saturated(int64_t{Cur.Baseline} - Raised), ItemNo, D->FromNewLine);
  if (Item.StyleNo == qxsTab)
    Size.cx = PlaceTab(Cur, Item, D->Left, Cur.InsertIndex);
  D->SetSize(Size.cx, Size.cy);
  D->Offs = D->Length = 0;
  Cur.X = Saturated(int64_t{Cur.X} + Size.cx);
  InsertDrawItem(Cur, std::move(D), ItemNo, true);
  NumberInnerJumps(Item);
  if (Item.GetBoolValueEx(qxbpJump, *GetQXStyle())) // hot pictures and hotspots: links like text
    Item.JumpID = nJmps++;
  // Text after a list marker starts the line afresh; a float stands beside the line.
  if (Item.StyleNo == qxsListMarker)
    Cur.Break = {};
  else if (!Item.GetBoolValue(qxbpFloating))
    Cur.Break.Add(Item.StyleNo == qxsTab ? u'\t' : ObjectReplacement);
  Cur.EndHyphen = 0;
}

void TCustomQXFormattedData::NumberInnerJumps(TCustomQXItemInfo& Item) {
  if (Flags.Contains(qxflUseJumps))
    Item.BuildJumps(nJmps);
}

} // namespace quire
