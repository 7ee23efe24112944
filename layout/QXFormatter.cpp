// A formatting pass: its set-up from the document, placing the items in order, and the whole
// format with its resizing and scrolling around it.
#include "layout/QXFormatter.h"

#include <algorithm>

#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Holds the full-formatting state flags for the duration of a pass, whatever happens.
class TQXFormattingGuard {
public:
  // With Active false, as in a nested Format call, neither constructor nor destructor touches the
  // flags, so the inner call can't end the outer one's protection.
  TQXFormattingGuard(TQXDocState& State, bool Active) : FState(State), FActive(Active) {
    if (FActive) {
      FState.Include(qxstSkipFormatting);
      FState.Include(qxstFormatting);
    }
  }
  ~TQXFormattingGuard() {
    if (FActive) {
      FState.Exclude(qxstSkipFormatting);
      FState.Exclude(qxstFormatting);
    }
  }
  TQXFormattingGuard(const TQXFormattingGuard&) = delete;
  TQXFormattingGuard& operator=(const TQXFormattingGuard&) = delete;

private:
  TQXDocState& FState;
  bool FActive;
};

} // namespace

TQXFormatter::TQXFormatter(TCustomQXFormattedData& Doc) : FDoc(Doc), FDrawItems(Doc.FDrawItems) {}

int32_t TQXFormatter::LineAreaWidth() const {
  return IsVerticalRotation(FDoc.FRotation) ? FDoc.GetHeight() : FDoc.GetWidth();
}

// DocumentWidth is the largest of the content width, the items' minimum and the minimum text
// width; TextWidth is what lines may use. With content 800, items needing 1000, minimum text 300
// and maximum text 600, they are 1000 and 600. A maximum below 1 sets no limit and gives 1000;
// following the client width gives 800.
void TQXFormatter::ComputeWidths(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                                 TQXItemNo FirstItemNo) {
  const int32_t Content =
      (TQXDevicePixels(LineAreaWidth()) - sad.LeftMargin - sad.RightMargin).Value();
  const int32_t MinText = sad.ScreenToDeviceX(TQXScreenPixels(FDoc.GetMinTextWidth())).Value();
  FDoc.DocumentWidth = std::max(Content, FDoc.CalculateMinDocWidthPlus(FirstItemNo, &sad, Canvas));
  FDoc.DocumentWidth = std::max(FDoc.DocumentWidth, MinText);
  const int32_t MaxText = sad.ScreenToDeviceX(TQXScreenPixels(FDoc.GetMaxTextWidth())).Value();
  if (FDoc.GetClientTextWidth())
    FDoc.TextWidth = std::max(Content, MinText);
  else
    FDoc.TextWidth = MaxText < 1 ? FDoc.DocumentWidth : std::min(MaxText, FDoc.DocumentWidth);
}

void TQXFormatter::BeginPass(TQXCanvas* Canvas, int32_t Baseline) {
  FDoc.FillScreenAndDevice(FCur.sad, Canvas);
  FCur.HighResolution = FDoc.IsHighResolution(Canvas);
  FCur.Baseline = Baseline;
  FCur.InsertIndex = TQXDrawItemNo(FDrawItems.Count());
  FCur.MaxLineLength = FDoc.GetMaxLength();
  FCur.Printing = FDoc.Flags.Contains(qxflPrinting);
  FCur.FontCache = FDoc.CreateFontInfoCache(Canvas, FDoc.GetDrawCanvas());
  // The cache's own rotation is remembered so that EndPass, or RunPass on an exception, can put it
  // back.
  FCur.OuterCacheRotation = FCur.FontCache->Rotation;
  FCur.FontCache->Rotation = FDoc.FRotation;
}

void TQXFormatter::PlaceItems(TQXItemNo First, TQXItemNo Last) {
  FCur.ParaFirst = TQXItemNo(FDoc.ParaFirstItem(First));
  for (TQXItemNo i = First; i <= Last; ++i) {
    TCustomQXItemInfo& Item = FDoc.GetItem(i);
    // Tested before hiding, so a hidden item that starts a paragraph still moves ParaFirst.
    if (Item.IsParaStart())
      FCur.ParaFirst = i;
    if (FDoc.IsItemHidden(Item)) {
      Item.Hiding();
      continue;
    }
    if (Item.IsText())
      PlaceText(i);
    else
      PlaceNonText(i);
    // Set after placing, so that while an item is placed this still names the visible one before
    // it. Hidden items don't count, and spacing is taken from the last item shown.
    FCur.LastVisibleItem = i;
    FCur.LastWasFullWidth = Item.IsFullWidth();
  }
}

void TQXFormatter::EndPass(bool AtDocumentEnd) {
  const bool LastOfPara = !AtDocumentEnd || !FDoc.State.Contains(qxstLastParaAborted);
  FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FinishLine(LastOfPara));
  // The rotation goes back while the pointer is still good; the next call gives the cache up.
  FCur.FontCache->Rotation = FCur.OuterCacheRotation;
  FDoc.DestroyFontInfoCache();
}

TQXItemNo TQXFormatter::RunPass(TQXItemNo First, TQXItemNo Last) {
  try {
    PlaceItems(First, Last);
    // Done keeps the old Last while the call moves Last on: after 4 to 6, a following paragraph of
    // 7 to 9 makes Last 9 and places 7 to 9. Without an open gap the loop does not run.
    for (TQXItemNo Done = Last; FDrawItems.GapOpen() && TakeNextParaIntoGap(Last); Done = Last)
      PlaceItems(TQXItemNo(Done + 1), Last);
    EndPass(Last >= FDoc.ItemCount() - 1);
    return Last;
  } catch (...) {
    // Leave an unformatted document behind: no font cache, no gap, no drawing items.
    if (FCur.FontCache)
      FCur.FontCache->Rotation = FCur.OuterCacheRotation;
    FDoc.DestroyFontInfoCache();
    FDoc.State.Exclude(qxstFormattingPart);
    if (FDrawItems.GapOpen())
      FDrawItems.DeleteMarked();
    FDoc.ClearTemporal();
    throw;
  }
}

// The lower of the two ends decides: content to 900 and floats to 1000 with a bottom margin of 20
// give 1020. The top margin is not added, as the baseline started from it.
int32_t TQXFormatter::DocumentHeightFor(int64_t ContentBottom, int32_t FloatBottom) const {
  return Saturated(int64_t{FDoc.GetBottomMargin()} + std::max(ContentBottom, int64_t{FloatBottom}));
}

int32_t TQXFormatter::ParaSpaceAfter(int ParaNo, const TQXScreenAndDevice& sad) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  return Style.GetAsDevicePixelsY(Style.ParaStyles[ParaNo].SpaceAfter(), &sad).Value();
}

int32_t TQXFormatter::LastVisibleParaSpaceAfter() const {
  return FCur.LastVisibleItem < 0
             ? 0
             : ParaSpaceAfter(FDoc.GetItemPara(FCur.LastVisibleItem), FCur.sad);
}

// The two spaces add up: 10 after the paragraph above and 6 before this one give 16.
int32_t TQXFormatter::SpaceAbovePara(int ParaNo) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  const TParaInfo& Para = Style.ParaStyles[ParaNo];
  if (Para.Options.Contains(qxpaoContextualSpacing) && FCur.LastVisibleItem >= 0 &&
      FDoc.GetItemPara(FCur.LastVisibleItem) == ParaNo)
    return 0;
  return Saturated(int64_t{LastVisibleParaSpaceAfter()} +
                   Style.GetAsDevicePixelsY(Para.SpaceBefore(), &FCur.sad).Value());
}

// Keeps the same item in view: if its top was 400 at scroll 430, the delta is 30, and a new top of
// 520 scrolls to 550. Without such an item the view goes to the top.
void TQXFormatter::RestoreScroll(TQXItemNo ScrollItemNo, int32_t ScrollDelta) {
  const int DrawItemNo = ScrollItemNo < 0 || ScrollItemNo >= FDoc.ItemCount()
                             ? -1
                             : FDoc.Item2FirstDrawItem(ScrollItemNo);
  if (DrawItemNo < 0) {
    FDoc.ScrollTo(0, false);
    return;
  }
  FDoc.ScrollTo(Saturated(int64_t{FDrawItems[DrawItemNo].Top} + ScrollDelta), false);
}

void TQXFormatter::ReportAreaSize() {
  const int32_t Width =
      Saturated(int64_t{FDoc.GetLeftMargin()} + FDoc.DocumentWidth + FDoc.GetRightMargin());
  // Setting the size may call back into Format, which sees this flag, clears it and returns. It is
  // cleared below as well, in case no call came.
  FDoc.AlreadyFormatted = true;
  if (IsVerticalRotation(FDoc.FRotation))
    FDoc.SetDocumentAreaSize(FDoc.DocumentHeight, Width, true);
  else
    FDoc.SetDocumentAreaSize(Width, FDoc.DocumentHeight, true);
  FDoc.AlreadyFormatted = false;
}

bool TQXFormatter::Format(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth,
                          TQXCanvas* Canvas, bool OnlyTail, bool NoCaching, bool Reformatting,
                          bool CallOnFormat, bool AbsRotation) {
  if (FDoc.AlreadyFormatted) {
    FDoc.AlreadyFormatted = false;
    return false;
  }
  // The depth limit allows one repeat after a size change. The skip flag turns away a call
  // arriving while a pass is running.
  if (depth > 1 || !FDoc.GetQXStyle() || FDoc.State.Contains(qxstSkipFormatting))
    return false;
  if (OnlyTail && FDoc.LastItemFormatted >= FDoc.ItemCount() - 1)
    return false;
  TQXFormattingGuard Guard(FDoc.State, depth == 0);

  TQXItemNo ScrollItemNo(-1);
  int32_t ScrollDelta = 0;
  const int32_t OldScroll = FDoc.GetVOffs();
  if (depth == 0 && OnlyResized && !NoScroll && FDrawItems.Count() > 0) {
    ScrollItemNo = TQXItemNo(FDrawItems[FDoc.GetDrawItemNo(OldScroll)].ItemNo);
    ScrollDelta = OldScroll - FDrawItems[FDoc.Item2FirstDrawItem(ScrollItemNo)].Top;
  }
  TQXCanvas* MeasureCanvas = Canvas ? Canvas : FDoc.GetFormatCanvasEx();
  FDoc.FillScreenAndDevice(FCur.sad, MeasureCanvas);
  FDoc.FRotation = AbsRotation ? FDoc.GetAbsoluteRotation() : FDoc.GetRotation();
  const TQXItemNo First(OnlyTail ? FDoc.LastItemFormatted + 1 : 0);
  // Read before ComputeWidths overwrites both.
  const int32_t OldTextWidth = FDoc.TextWidth, OldDocumentWidth = FDoc.DocumentWidth;
  ComputeWidths(FCur.sad, MeasureCanvas, First);
  // A nested document also follows the width its content may take (its table sizes cells by it).
  const bool WidthsKept = FDoc.TextWidth == OldTextWidth &&
                          (!FDoc.GetParentData() || FDoc.DocumentWidth == OldDocumentWidth);
  if (OnlyResized && !ForceFormat && WidthsKept)
    return false;
  FDoc.FLayoutChange = TQXLayoutChange::Whole();
  // Has to come before the drawing items are dropped below, and only at depth 0, since at depth 1
  // they are already new.
  if (depth == 0 && OnlyResized)
    FDoc.StoreSelBounds();

  // For a tail without drawing items the last height is taken apart again: 520 less a margin of 20
  // and a space after of 10 gives 490.
  int32_t Baseline = FDoc.GetTopMargin();
  // The tail starts below the last line, which floats may reach below.
  if (OnlyTail && FDrawItems.Count() > 0)
    Baseline = LineBottom(TQXDrawItemNo(FDrawItems.Count() - 1));
  else if (OnlyTail)
    Baseline = Saturated(int64_t{FDoc.DocumentHeight} - FDoc.GetBottomMargin() -
                         ParaSpaceAfter(FDoc.GetItemPara(FDoc.LastItemFormatted), FCur.sad));
  else
    FDoc.ClearTemporal();
  BeginPass(MeasureCanvas, Baseline);
  if (OnlyTail) {
    // SpaceAbovePara needs the item before the tail, or the first new paragraph would lose the
    // space above it. Floats still crossing the baseline must go on narrowing the new lines.
    FCur.LastVisibleItem = TQXItemNo(FDoc.LastItemFormatted);
    FCur.Floats.FillFloatingCrossingY(Baseline, FDrawItems.Count() - 1, FDrawItems);
  }
  RunPass(First, TQXItemNo(FDoc.ItemCount() - 1));
  FDoc.DocumentHeight =
      DocumentHeightFor(int64_t{FCur.Baseline} + FCur.PendingSpace + LastVisibleParaSpaceAfter(),
                        FCur.Floats.GetFloatBottom());
  FDoc.AdjustVScrollUnits();

  const int32_t OldWidth = FDoc.GetWidth(), OldHeight = FDoc.GetHeight();
  ReportAreaSize();
  if (FDoc.GetWidth() != OldWidth || FDoc.GetHeight() != OldHeight) {
    // The guard's flag would make the repeat return at once, so it is lifted for that call. The
    // repeat is forced and covers the whole document, even after a tail pass.
    FDoc.State.Exclude(qxstSkipFormatting);
    FDoc.Format_(OnlyResized, true, NoScroll, depth + 1, Canvas, false, NoCaching, Reformatting,
                 CallOnFormat, AbsRotation);
    FDoc.State.Include(qxstSkipFormatting);
  }
  // Scroll, selection and notifications are left to the outermost call, which does them once on
  // the final layout.
  if (depth > 0)
    return true;
  if (OnlyResized && !NoScroll)
    RestoreScroll(ScrollItemNo, ScrollDelta);
  FDoc.AdjustChildrenCoords();
  if (OnlyTail)
    FDoc.ScrollTo(FDoc.GetScrollToEnd() ? FDoc.DocumentHeight : OldScroll, false);
  if (OnlyResized)
    FDoc.RestoreSelBounds();
  // Moves the point where a later tail pass starts, before the notifications run.
  FDoc.LastItemFormatted = FDoc.ItemCount() - 1;
  FDoc.DoItemsFormatted(First, FDoc.LastItemFormatted, false);
  FDoc.DoAfterFormat();
  return true;
}

} // namespace quire
