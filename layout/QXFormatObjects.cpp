// Placing non-text items: full-line items (breaks, tables) on lines of their own, inline
// objects (pictures, tabs, markers, ...) inside lines.
#include <algorithm>

#include "core/QXMarkerItemInfo.h"
#include "core/QXNonTextItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXFormatter.h"
#include "layout/QXTextRun.h"
#include "styles/QXStyle.h"

namespace quire {

void TQXFormatter::PlaceNonText(TQXItemNo ItemNo) {
  if (FDoc.GetItem(ItemNo).IsFullWidth())
    PlaceFullLine(ItemNo);
  else
    PlaceInline(ItemNo);
}

// Leaves the cursor untouched, so WalkGlue can also use it to weigh objects that are not placed
// yet.
TSize TQXFormatter::ObjectSize(const TCustomQXItemInfo& Item) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  // Printing asks the item for its device size; on screen its pixels are converted here.
  const TQXDevicePixels Width = FCur.Printing ? Item.GetWidthEx(Style, &FCur.sad)
                                              : FCur.sad.ScreenToDeviceX(Item.GetWidth(Style));
  const int TextStyle = Item.GetAssociatedTextStyleNo();
  if (TextStyle >= 0) // tied to a text style: as high as its font
    return {Width.Value(), FCur.FontCache->GetItems(TextStyle).TextMetric.Height};
  const TQXDevicePixels Height = FCur.Printing ? Item.GetHeightEx(Style, &FCur.sad)
                                               : FCur.sad.ScreenToDeviceY(Item.GetHeight(Style));
  return {Width.Value(), Height.Value()};
}

// Closes the line before as the last of its paragraph, places the item as a single drawing item
// and leaves no open line, with the baseline at the item's bottom edge.
void TQXFormatter::PlaceFullLine(TQXItemNo ItemNo) {
  TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  const TQXStyle& Style = *FDoc.GetQXStyle();
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FinishLine(true));
  FCur.ClearIgnore.clear();
  const bool IgnorePara = Item.GetBoolValue(qxbpIgnorePara);
  // An item that ignores its paragraph takes paragraph style 0 for the space above, has no indents
  // and is centred.
  const TParaInfo& Para = Style.ParaStyles[IgnorePara ? 0 : Item.ParaNo];
  FCur.PendingSpace =
      Saturated(int64_t{FCur.PendingSpace} + SpaceAbovePara(IgnorePara ? 0 : Item.ParaNo));
  FCur.LeftIndent = IgnorePara ? 0 : Style.GetAsDevicePixelsX(Para.LeftIndent, &FCur.sad).Value();
  FCur.RightIndent = IgnorePara ? 0 : Style.GetAsDevicePixelsX(Para.RightIndent, &FCur.sad).Value();
  FCur.FirstLineExtra = 0;
  FCur.LineTop = Saturated(int64_t{FCur.Baseline} + FCur.PendingSpace);
  FCur.LineLeftBound = Saturated(int64_t{FCur.sad.LeftMargin.Value()} + FCur.LeftIndent);
  // With a margin of 10, indents of 20 and 30 and a text width of 400, the bounds are 30 and 380.
  FCur.LineRightBound =
      Saturated(int64_t{FCur.LineLeftBound} + FDoc.TextWidth - FCur.LeftIndent - FCur.RightIndent);
  const bool PageBreak = Item.ItemOptions.Contains(qxioPageBreakBefore);
  FCur.ClearLeft = PageBreak || Item.ItemOptions.Contains(qxioClearLeft);
  FCur.ClearRight = PageBreak || Item.ItemOptions.Contains(qxioClearRight);
  // The item's minimum width is asked for only when there are floats to fit it beside.
  ShrinkAroundFloats(
      FCur.Floats.Empty() ? 0 : Item.GetMinWidth(FCur.sad, FDoc.GetFormatCanvasEx(), FDoc).Value());
  // Read after ShrinkAroundFloats, which may have moved LineTop down.
  const int32_t Top = FCur.LineTop;

  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(ItemNo);
  Item.Unhiding();
  TQXDevicePixels HShift;
  // The item is offered the width left beside the floats, so the line must have been shrunk before
  // this call.
  Item.OnDocWidthChange(TQXDevicePixels(FCur.LineWidth), *D, Style, FCur.sad, HShift);
  if (Item.GetBoolValue(qxbpDrawingChangesFont))
    SelectTextStyle(FCur.TextStyleNo);
  if (!Item.GetBoolValueEx(qxbpActualPrintSize, *FDoc.GetQXStyle())) {
    const TSize Size = ObjectSize(Item);
    D->SetSize(Size.cx, Size.cy);
  }
  // Clamped for centring only: an item of 340 on a line of 300 starts at the line's left when
  // centred, but right-aligned it starts 40 to the left of it, keeping its right edge on the
  // line's.
  const int64_t Free = std::max<int64_t>(0, int64_t{FCur.LineWidth} - D->Width);
  int64_t X = FCur.LineLeft;
  if (IgnorePara || Para.Alignment == qxaCenter)
    X += Free / 2;
  else if (Para.Alignment == qxaRight)
    X += int64_t{FCur.LineWidth} - D->Width;
  D->SetData(Saturated(X + HShift.Value()), Top, ItemNo, true);
  D->FromNewPara = Item.IsParaStart();
  // Kept now because D is given away to InsertDrawItem below.
  const int32_t Height = D->Height;
  FCur.OnNewLine = false;
  FCur.LineStart = FCur.InsertIndex;
  FCur.LineHasAbsolute = FCur.LineHasFloats = false;
  InsertDrawItem(std::move(D));
  NumberInnerJumps(Item);
  FCur.LineStart = TQXDrawItemNo(-1); // a line of its own: nothing to finish
  // PendingSpace already contains any move below floats, so this is the item's bottom edge:
  // baseline 100, pending 12 and height 50 give 162, with the top at 112.
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FCur.PendingSpace + Height);
  FCur.LineAscent = Height;
  FCur.PendingSpace = 0;
}

// How far the object is raised above its normal place; negative lowers it. A relative shift is a
// percentage of the height: 25 with a height of 40 gives 10.
int32_t TQXFormatter::ObjectShift(const TCustomQXItemInfo& Item, int32_t h) const {
  if (Item.GetAssociatedTextStyleNo() >= 0)
    return FCur.FontCache->GetItems(Item.GetAssociatedTextStyleNo()).VerticalOffset;
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&Item);
  if (!Rect)
    return 0;
  return Rect->VShiftAbs ? FDoc.GetQXStyle()->GetAsDevicePixelsY(Rect->VShift, &FCur.sad).Value()
                         : Saturated(int64_t{h} * Rect->VShift / 100);
}

TQXTabStop TQXFormatter::NextTabStop(const TCustomQXItemInfo& Item, int32_t X) const {
  TQXTabStop Stop = FDoc.GetQXStyle()->GetNextTab(Item.ParaNo, X, FCur.RightIndent, FCur.LeftIndent,
                                                  FDoc.GetBiDiMode(), &FCur.sad);
  const int64_t LineRight = int64_t{FCur.LineLeft} + FCur.LineWidth;
  // A right or centre stop past the line's end becomes a right stop at that end: on a line ending
  // at 300, a right stop at 350 moves to 300. A left stop is kept where it is, so the tab comes
  // out too wide and InlineStays can send it to the next line.
  if (Stop.Align != qxtaLeft && Stop.Position > LineRight) {
    Stop.Align = qxtaRight;
    Stop.Position = Saturated(LineRight);
  }
  return Stop;
}

// The least width the tab needs, used to decide whether it stays on the line. PlaceTab works the
// width out again for the line it really lands on.
int32_t TQXFormatter::TabWidth(const TCustomQXItemInfo& Item) const {
  const int32_t X = Saturated(int64_t{FCur.LineLeft} + FCur.X);
  const TQXTabStop Stop = NextTabStop(Item, X);
  const int64_t LineRight = int64_t{FCur.LineLeft} + FCur.LineWidth;
  const int64_t ToStop = int64_t{Stop.Position} - X;
  if (Stop.Position > LineRight)
    return Saturated(std::max<int64_t>(0, ToStop));
  switch (Stop.Align) {
  case qxtaRight:
    // The text after a right tab is what fills the space before the stop, so the tab itself may
    // shrink to nothing.
    return 0;
  case qxtaCenter:
    // Text centred on the stop can reach no further right than the line's end, so as much is left
    // free before the stop. From 50 to a stop at 200 on a line ending at 300, the tab keeps 150 -
    // 100 = 50.
    return Saturated(std::max<int64_t>(0, ToStop - (LineRight - Stop.Position)));
  default:
    return Saturated(std::max<int64_t>(0, ToStop));
  }
}

// Returns the tab's width for now; for right and centre stops it also records the tab as pending,
// and FinishPendingTab settles it later. TabDrawItemNo is the index the tab is about to get, so
// this must be called before it is inserted.
int32_t TQXFormatter::PlaceTab(TCustomQXItemInfo& Item, int32_t Left, TQXDrawItemNo TabDrawItemNo) {
  const TQXTabStop Stop = NextTabStop(Item, Left);
  if (auto* Tab = dynamic_cast<TQXTabItemInfo*>(&Item))
    Tab->Leader = Stop.Leader;
  switch (Stop.Align) {
  case qxtaRight:
    FCur.PendingTab = {TabDrawItemNo, false, Stop.Position};
    return 0;
  case qxtaCenter:
    FCur.PendingTab = {TabDrawItemNo, true, Stop.Position};
    return Saturated(
        std::max<int64_t>(0, (int64_t{Stop.Position} - Left) +
                                 (int64_t{Stop.Position} - FCur.LineLeft - FCur.LineWidth)));
  default:
    return Saturated(std::max<int64_t>(0, int64_t{Stop.Position} - Left));
  }
}

// Decides whether the item joins the current line. The order of the tests matters: what must start
// a line is settled first, then what stays however wide it is, and only then is room measured.
bool TQXFormatter::InlineStays(TQXItemNo ItemNo, int32_t w, bool PageSplit) {
  const TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  if (StartsLine(Item) || FCur.OnNewLine || PageSplit)
    return false;
  // What follows a list marker stays beside it even when too wide, so that the marker is not left
  // alone on its line.
  if (FCur.LastVisibleItem >= 0 && FDoc.GetItemStyle(FCur.LastVisibleItem) == qxsListMarker)
    return true;
  if (!FDoc.Wraps(Item.ParaNo))
    return true;
  const int32_t Free = Saturated(int64_t{FCur.LineWidth} - FCur.X - w);
  // The object counts as one character: with a limit of 80 it still fits after 79 characters, but
  // not after 80.
  const bool ObjectFits =
      Free >= 0 && (FCur.MaxLineLength < 1 || FCur.CharsOnLine < FCur.MaxLineLength);
  if (FDoc.GetQXStyle()->LineWrapMode != qxWrapNormal)
    return ObjectFits;
  // Under the normal wrap mode, the text glued after the object up to the next break
  // opportunity must fit too; the object counts as one character.
  return ObjectFits &&
         GluedTextFits(ItemNo, TQXGlue{{ObjectReplacement, false}, Free, FCur.CharsOnLine + 1}) ==
             qxgfFits;
}

// Measures the item, works out its height above and below the baseline, then either joins the
// current line or starts a new one, and only after that fixes its position, since both ways can
// move the baseline.
void TQXFormatter::PlaceInline(TQXItemNo ItemNo) {
  TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  const TQXStyle& Style = *FDoc.GetQXStyle();
  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(ItemNo);
  Item.Unhiding();
  if (auto* Marker = dynamic_cast<TQXMarkerItemInfo*>(&Item))
    Marker->Measure(*FCur.FontCache, Style, FCur.sad);
  TQXDevicePixels HShift;
  // The paragraph's full width without regard to floats, because it is not yet known which line
  // the item will stand on.
  const TQXDevicePixels Available(Saturated(int64_t{FDoc.TextWidth} - FCur.LeftIndent -
                                            FCur.RightIndent - FCur.FirstLineExtra));
  const int32_t d =
      FCur.sad.ScreenToDeviceY(Item.OnDocWidthChange(Available, *D, Style, FCur.sad, HShift))
          .Value();
  if (Item.GetBoolValue(qxbpDrawingChangesFont))
    SelectTextStyle(FCur.TextStyleNo);
  // An item that sets its drawing item's size itself keeps it.
  TSize Size = Item.GetBoolValueEx(qxbpActualPrintSize, *FDoc.GetQXStyle())
                   ? TSize{D->Width, D->Height}
                   : ObjectSize(Item);
  const int32_t Descent =
      Item.GetAssociatedTextStyleNo() >= 0
          ? FCur.FontCache->GetItems(Item.GetAssociatedTextStyleNo()).TextMetric.Descent
          : d;
  const bool Floating = Item.GetBoolValue(qxbpFloating);
  if (auto* Float = dynamic_cast<TQXFloatingDrawLineInfo*>(D.get())) {
    Float->FloatWidth = Size.cx;
    Float->FloatHeight = Size.cy;
  }
  // On the line a float is only an anchor of no width and height 1; its real size was saved in the
  // drawing item just above.
  if (Floating)
    Size = {0, 1};
  if (Item.StyleNo == qxsTab) {
    // An earlier pending tab must be settled first, because it can change FCur.X, from which this
    // tab's width is measured.
    FinishPendingTab();
    Size.cx = TabWidth(Item);
  }
  const int32_t h = Size.cy;
  const int32_t s = ObjectShift(Item, h);
  const auto* Rect = dynamic_cast<const TQXRectItemInfo*>(&Item);
  const TQXVAlign VAlign = Rect ? Rect->VAlign : qxvaBaseline;
  const bool Absolute = VAlign == qxvaAbsTop || VAlign == qxvaAbsBottom || VAlign == qxvaAbsMiddle;
  // The part above the baseline before shifting. With height 40 and descent 8 it is 32, and a
  // shift of 5 makes Raised 37 and leaves 3 below; middle alignment starts from 20 instead.
  // Absolutely aligned objects claim no height here.
  const int32_t a = Absolute ? 0 : VAlign == qxvaMiddle ? h / 2 : Saturated(int64_t{h} - Descent);
  const int32_t Raised = Saturated(int64_t{a} + s); // the height above the baseline
  const bool Starts = StartsLine(Item);
  if (InlineStays(ItemNo, Size.cx, dynamic_cast<TQXMultiDrawItemInfo*>(D.get()) != nullptr)) {
    RaiseLine(Raised);
    if (!Absolute)
      FCur.PendingSpace = std::max(FCur.PendingSpace, Saturated(int64_t{h} - Raised));
    FCur.CharsOnLine += 1;
  } else {
    // A tab fits any room beside floats: its width here is of the line before.
    StartLine(ItemNo, !Starts, nullptr, 0, Item.StyleNo == qxsTab ? 0 : Size.cx);
    D->FromNewLine = true;
    D->FromNewPara = Item.IsParaStart() && Starts;
    FCur.LineAscent = BeginLineAscent(Raised);
    // StartLine left the baseline above the line. With baseline 100, 12 pending and an ascent of
    // 37 it comes to 149, which puts the object's top at 112.
    FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FCur.PendingSpace + FCur.LineAscent);
    // This can be negative when an at-least height made the ascent larger than the object: height
    // 10 with ascent 16 gives -6, which ApplyExactDescent then lifts to ExactDescent.
    FCur.PendingSpace = Absolute ? 0 : Saturated(int64_t{h} - FCur.LineAscent);
    FCur.CharsOnLine = 1;
  }
  ApplyExactDescent();
  FCur.LineHasAbsolute = FCur.LineHasAbsolute || Absolute;
  FCur.LineHasFloats = FCur.LineHasFloats || Floating;
  D->SetData(Saturated(int64_t{FCur.LineLeft} + FCur.X + HShift.Value()),
             Saturated(int64_t{FCur.Baseline} - Raised), ItemNo, D->FromNewLine);
  // The tab's width is computed again from its final left edge, as it may have wrapped to another
  // line since TabWidth was called.
  if (Item.StyleNo == qxsTab)
    Size.cx = PlaceTab(Item, D->Left, FCur.InsertIndex);
  D->SetSize(Size.cx, Size.cy);
  D->Offs = D->Length = 0;
  FCur.X = Saturated(int64_t{FCur.X} + Size.cx);
  // Saved because InsertDrawItem moves InsertIndex on, and the float is looked up by this number.
  const TQXDrawItemNo DrawItemNo = FCur.InsertIndex;
  InsertDrawItem(std::move(D));
  if (Floating)
    PlaceLineStartFloat(DrawItemNo);
  NumberInnerJumps(Item);
  if (Item.GetBoolValueEx(qxbpJump,
                          *FDoc.GetQXStyle())) // hot pictures and hotspots: links like text
    Item.JumpID = FDoc.nJmps++;
  // Text after a list marker starts the line afresh; a float stands beside the line.
  if (Item.StyleNo == qxsListMarker)
    FCur.Break = {};
  else if (!Item.GetBoolValue(qxbpFloating))
    FCur.Break.Add(Item.StyleNo == qxsTab ? u'\t' : ObjectReplacement);
  FCur.EndHyphen = 0;
}

// Lets a float that has nothing but floats before it on its line narrow that same line at once. It
// must already be in FDrawItems.
void TQXFormatter::PlaceLineStartFloat(TQXDrawItemNo k) {
  for (int i = FCur.LineStart; i < k; ++i)
    if (!FDrawItems[i].IsFloating())
      return; // placed below its line when the line is finished
  int32_t Y = FCur.LineTop;
  // Registered before the line is shrunk, so that the shrinking takes this float into account.
  FFinisher.RegisterFloat(Y, k);
  // The line shrinks around the float: what stands on it (floats, of no width) moves to its new
  // left, and down when the line must start below the floats.
  const int32_t OldTop = FCur.LineTop;
  ShrinkAroundFloats(0); // the text after it finds its own room
  // ShrinkAroundFloats went back to the bare bounds, so the first-line indent is applied again, as
  // in StartLine.
  FCur.LineWidth = Saturated(int64_t{FCur.LineWidth} - FCur.FirstLineExtra);
  FCur.LineLeft = Saturated(int64_t{FCur.LineLeft} + FCur.FirstLineExtra);
  const int32_t Dy = Saturated(int64_t{FCur.LineTop} - OldTop);
  // The baseline already includes the space above this line. If the line moves down by 30,
  // ShrinkAroundFloats has added 30 to PendingSpace; it is taken out here and added to the
  // baseline, or it would count again below the line.
  FCur.PendingSpace = Saturated(int64_t{FCur.PendingSpace} - Dy); // taken into the baseline
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + Dy);
  for (int i = FCur.LineStart; i <= k; ++i) {
    FDrawItems[i].Left = Saturated(int64_t{FCur.LineLeft} + FCur.X);
    FDrawItems[i].Top = Saturated(int64_t{FDrawItems[i].Top} + Dy);
    FDrawItems[i].FloatingAboveUsed = FCur.LineAroundFloats;
  }
}

void TQXFormatter::NumberInnerJumps(TCustomQXItemInfo& Item) {
  if (FDoc.Flags.Contains(qxflUseJumps))
    Item.BuildJumps(FDoc.nJmps);
}

} // namespace quire
