#include "layout/QXFormattedData.h"

#include <algorithm>

#include "core/QXNonTextItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Holds the full-formatting state flags for the duration of a pass, whatever happens.
class TQXFormattingGuard {
public:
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

TCustomQXFormattedData::TCustomQXFormattedData(TQXStyle* Style) : TCustomQXData(Style) {}

TCustomQXFormattedData::~TCustomQXFormattedData() = default;

void TCustomQXFormattedData::Format(bool NoCaching, bool AbsRotation) {
  Format_(false, true, false, 0, nullptr, false, NoCaching, false, true, AbsRotation);
}

void TCustomQXFormattedData::ClearTemporal() {
  DrawItems.Clear();
  for (const auto& Item : FItems)
    Item->DrawItemNo = -1;
}

int TCustomQXFormattedData::GetDrawItemNo(int32_t Y) const {
  int Lo = 0, Hi = DrawItems.Count() - 1;
  while (Lo < Hi) {
    const int Mid = (Lo + Hi + 1) / 2;
    if (DrawItems[Mid].Top <= Y)
      Lo = Mid;
    else
      Hi = Mid - 1;
  }
  return Lo;
}

void TCustomQXFormattedData::FillScreenAndDevice(TQXScreenAndDevice& sad, TQXCanvas* Canvas) const {
  if (IsHighResolution(Canvas)) // lengths are of the drawing canvas, measured larger
    Canvas = GetDrawCanvas();
  sad.Fill(*GetQXStyle()->GraphicInterface, Canvas);
  sad.LeftMargin = sad.ScreenToDeviceX(GetLeftMargin());
  sad.RightMargin = sad.ScreenToDeviceX(GetRightMargin());
}

void TCustomQXFormattedData::ComputeWidths(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                                           int FirstItemNo) {
  const int32_t Content = Saturated(int64_t{LineAreaWidth()} - sad.LeftMargin - sad.RightMargin);
  const int32_t MinText = sad.ScreenToDeviceX(GetMinTextWidth());
  DocumentWidth = std::max(Content, CalculateMinDocWidthPlus(FirstItemNo, &sad, Canvas));
  DocumentWidth = std::max(DocumentWidth, MinText);
  const int32_t MaxText = sad.ScreenToDeviceX(GetMaxTextWidth());
  if (GetClientTextWidth())
    TextWidth = std::max(Content, MinText);
  else
    TextWidth = MaxText < 1 ? DocumentWidth : std::min(MaxText, DocumentWidth);
}

TQXFontInfoCache* TCustomQXFormattedData::CreateFontInfoCache(TQXCanvas* Canvas,
                                                              TQXCanvas* DrawCanvas) {
  if (TQXFontInfoCache* Shared = RootFontInfoCache())
    return Shared;
  const bool CustomPPI = Flags.Contains(qxflCanUseCustomPPI);
  if (GetFastFormatting())
    FFontInfoCache = std::make_unique<TQXFontInfoCacheFast>(this, *GetQXStyle(), Canvas,
                                                            DrawCanvas, CustomPPI);
  else
    FFontInfoCache = std::make_unique<TQXFontInfoCacheLowResource>(this, *GetQXStyle(), Canvas,
                                                                   DrawCanvas, CustomPPI);
  return FFontInfoCache.get();
}

TQXFontInfoCache* TCustomQXFormattedData::GetFontInfoCache() const {
  return FFontInfoCache ? FFontInfoCache.get() : RootFontInfoCache();
}

TQXFontInfoCache* TCustomQXFormattedData::RootFontInfoCache() const {
  const auto* Root = dynamic_cast<const TCustomQXFormattedData*>(GetRootData());
  return Root && Root != this ? Root->GetFontInfoCache() : nullptr;
}

void TCustomQXFormattedData::DestroyFontInfoCache() {
  FFontInfoCache.reset();
}

void TCustomQXFormattedData::BeginPass(TQXFormatCursor& Cur, TQXCanvas* Canvas, int32_t Baseline) {
  FillScreenAndDevice(Cur.sad, Canvas);
  Cur.HighResolution = IsHighResolution(Canvas);
  Cur.Baseline = Baseline;
  Cur.InsertIndex = DrawItems.Count();
  Cur.MaxLineLength = GetMaxLength();
  Cur.WordWrap = GetWordWrap();
  Cur.Printing = Flags.Contains(qxflPrinting);
  Cur.FontCache = CreateFontInfoCache(Canvas, GetDrawCanvas());
  Cur.OuterCacheRotation = Cur.FontCache->Rotation;
  Cur.FontCache->Rotation = FRotation;
}

bool TCustomQXFormattedData::IsHighResolution(TQXCanvas* Canvas) const {
  return Canvas != GetDrawCanvas();
}

bool TCustomQXFormattedData::IsItemHidden(const TCustomQXItemInfo& Item) const {
  if (GetShowHiddenText())
    return false;
  if (Item.IsText())
    return GetQXStyle()->TextStyles[GetActualStyle(Item)].Options.Contains(qxteoHidden);
  const auto* NonText = dynamic_cast<const TQXNonTextItemInfo*>(&Item);
  return NonText && NonText->Hidden;
}

void TCustomQXFormattedData::PlaceItems(TQXFormatCursor& Cur, int First, int Last) {
  Cur.ParaFirst = ParaFirstItem(First);
  for (int i = First; i <= Last; ++i) {
    TCustomQXItemInfo& Item = GetItem(i);
    if (Item.IsParaStart())
      Cur.ParaFirst = i;
    if (IsItemHidden(Item)) {
      Item.DrawItemNo = -1;
      Item.Hiding();
      continue;
    }
    if (Item.IsText())
      PlaceText(Cur, i);
    else
      PlaceNonText(Cur, i);
    Cur.LastVisibleItem = i;
    Cur.LastWasFullWidth = Item.IsFullWidth();
  }
}

void TCustomQXFormattedData::EndPass(TQXFormatCursor& Cur) {
  Cur.Baseline = Saturated(int64_t{Cur.Baseline} + FinishLine(Cur));
  Cur.FontCache->Rotation = Cur.OuterCacheRotation;
  DestroyFontInfoCache();
}

void TCustomQXFormattedData::RunPass(TQXFormatCursor& Cur, int First, int Last) {
  try {
    PlaceItems(Cur, First, Last);
    EndPass(Cur);
  } catch (...) {
    // Leave an unformatted document behind: no font cache, no gap, no drawing items.
    if (Cur.FontCache)
      Cur.FontCache->Rotation = Cur.OuterCacheRotation;
    DestroyFontInfoCache();
    State.Exclude(qxstFormattingPart);
    if (DrawItems.GapOpen())
      DrawItems.DeleteMarked();
    ClearTemporal();
    throw;
  }
}

int32_t TCustomQXFormattedData::ParaSpaceAfter(int ParaNo, const TQXScreenAndDevice& sad) const {
  const TQXStyle& Style = *GetQXStyle();
  return Style.GetAsDevicePixelsY(Style.ParaStyles[ParaNo].SpaceAfter(), &sad);
}

int32_t TCustomQXFormattedData::LastVisibleParaSpaceAfter(const TQXFormatCursor& Cur) const {
  return Cur.LastVisibleItem < 0 ? 0 : ParaSpaceAfter(GetItemPara(Cur.LastVisibleItem), Cur.sad);
}

void TCustomQXFormattedData::RestoreScroll(int ScrollItemNo, int32_t ScrollDelta) {
  if (ScrollItemNo < 0 || ScrollItemNo >= ItemCount() || GetItem(ScrollItemNo).DrawItemNo < 0) {
    ScrollTo(0, false);
    return;
  }
  ScrollTo(Saturated(int64_t{DrawItems[GetItem(ScrollItemNo).DrawItemNo].Top} + ScrollDelta), false);
}

void TCustomQXFormattedData::ReportAreaSize() {
  const int32_t Width = Saturated(int64_t{GetLeftMargin()} + DocumentWidth + GetRightMargin());
  AlreadyFormatted = true;
  if (IsVerticalRotation(FRotation))
    SetDocumentAreaSize(DocumentHeight, Width, true);
  else
    SetDocumentAreaSize(Width, DocumentHeight, true);
  AlreadyFormatted = false;
}

bool TCustomQXFormattedData::Format_(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth,
                                     TQXCanvas* Canvas, bool OnlyTail, bool NoCaching,
                                     bool Reformatting, bool CallOnFormat, bool AbsRotation) {
  if (AlreadyFormatted) {
    AlreadyFormatted = false;
    return false;
  }
  if (depth > 1 || !GetQXStyle() || State.Contains(qxstSkipFormatting))
    return false;
  if (OnlyTail && LastItemFormatted >= ItemCount() - 1)
    return false;
  TQXFormattingGuard Guard(State, depth == 0);

  int ScrollItemNo = -1;
  int32_t ScrollDelta = 0;
  const int32_t OldScroll = GetVOffs();
  if (depth == 0 && OnlyResized && !NoScroll && DrawItems.Count() > 0) {
    ScrollItemNo = DrawItems[GetDrawItemNo(OldScroll)].ItemNo;
    ScrollDelta = OldScroll - DrawItems[GetItem(ScrollItemNo).DrawItemNo].Top;
  }
  TQXCanvas* MeasureCanvas = Canvas ? Canvas : GetFormatCanvasEx();
  TQXFormatCursor Cur;
  FillScreenAndDevice(Cur.sad, MeasureCanvas);
  FRotation = AbsRotation ? GetAbsoluteRotation() : GetRotation();
  const int First = OnlyTail ? LastItemFormatted + 1 : 0;
  const int32_t OldTextWidth = TextWidth, OldDocumentWidth = DocumentWidth;
  ComputeWidths(Cur.sad, MeasureCanvas, First);
  // A nested document also follows the width its content may take (its table sizes cells by it).
  const bool WidthsKept =
      TextWidth == OldTextWidth && (!GetParentData() || DocumentWidth == OldDocumentWidth);
  if (OnlyResized && !ForceFormat && WidthsKept)
    return false;
  if (depth == 0 && OnlyResized)
    StoreSelBounds();

  int32_t Baseline = GetTopMargin();
  if (OnlyTail)
    Baseline = Saturated(int64_t{DocumentHeight} - GetBottomMargin() -
                         ParaSpaceAfter(GetItemPara(LastItemFormatted), Cur.sad));
  else
    ClearTemporal();
  BeginPass(Cur, MeasureCanvas, Baseline);
  if (OnlyTail)
    Cur.LastVisibleItem = LastItemFormatted;
  RunPass(Cur, First, ItemCount() - 1);
  DocumentHeight = Saturated(int64_t{GetBottomMargin()} + Cur.Baseline + Cur.PendingSpace +
                             LastVisibleParaSpaceAfter(Cur));
  AdjustVScrollUnits();

  const int32_t OldWidth = GetWidth(), OldHeight = GetHeight();
  ReportAreaSize();
  if (GetWidth() != OldWidth || GetHeight() != OldHeight) {
    State.Exclude(qxstSkipFormatting);
    Format_(OnlyResized, true, NoScroll, depth + 1, Canvas, false, NoCaching, Reformatting,
            CallOnFormat, AbsRotation);
    State.Include(qxstSkipFormatting);
  }
  if (depth > 0)
    return true;
  if (OnlyResized && !NoScroll)
    RestoreScroll(ScrollItemNo, ScrollDelta);
  AdjustChildrenCoords();
  if (OnlyTail)
    ScrollTo(GetScrollToEnd() ? DocumentHeight : OldScroll, false);
  if (OnlyResized)
    RestoreSelBounds();
  LastItemFormatted = ItemCount() - 1;
  DoItemsFormatted(First, LastItemFormatted, false);
  DoAfterFormat();
  return true;
}

} // namespace quire
