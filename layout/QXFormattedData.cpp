/*
 * Connects the document with the helpers that format, measure, hit-test and paint it: such a call
 * builds a temporary helper around the document, runs one method and drops it. What must outlast
 * the call therefore lives in the document, such as the drawing items, the record of the last
 * layout change and the font cache. The remaining methods answer what layout code asks back, for
 * instance whether a paragraph wraps, which resolution applies or which list level a paragraph
 * has. A nested document borrows its root's font cache while the root has one.
 */
#include "layout/QXFormattedData.h"

#include <algorithm>

#include "base/QXTextEncoding.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNonTextItemInfo.h"
#include "layout/QXFormatter.h"
#include "layout/QXMinWidth.h"
#include "styles/QXListInfo.h"
#include "styles/QXStyle.h"

namespace quire {

TCustomQXFormattedData::TCustomQXFormattedData(TQXStyle* Style) : TCustomQXData(Style) {}

TCustomQXFormattedData::~TCustomQXFormattedData() = default;

// Forces a full format at depth 0 with no canvas given, and with the format notification on.
void TCustomQXFormattedData::Format(bool NoCaching, bool AbsRotation) {
  Format_(false, true, false, 0, nullptr, false, NoCaching, false, true, AbsRotation);
}

bool TCustomQXFormattedData::Format_(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth,
                                     TQXCanvas* Canvas, bool OnlyTail, bool NoCaching,
                                     bool Reformatting, bool CallOnFormat, bool AbsRotation) {
  return TQXFormatter(*this).Format(OnlyResized, ForceFormat, NoScroll, depth, Canvas, OnlyTail,
                                    NoCaching, Reformatting, CallOnFormat, AbsRotation);
}

void TCustomQXFormattedData::FormatParas(int StartDrawItemNo, int EndDrawItemNo,
                                         int ItemsInserted) {
  TQXFormatter(*this).FormatParas(TQXDrawItemNo(StartDrawItemNo), TQXDrawItemNo(EndDrawItemNo),
                                  ItemsInserted);
}

// The unnamed last parameter is ignored. Unlike FormatParas, this does nothing when there are no
// drawing items yet.
void TCustomQXFormattedData::FormatParasExact(int StartDrawItemNo, int EndDrawItemNo,
                                              int ItemsInserted, bool) {
  TQXFormatter(*this).FormatParasExact(TQXDrawItemNo(StartDrawItemNo), TQXDrawItemNo(EndDrawItemNo),
                                       ItemsInserted);
}

void TCustomQXFormattedData::ChangeDItemWidth(int DItemNo, int32_t NewWidth) {
  TQXFormatter(*this).ChangeDItemWidth(TQXDrawItemNo(DItemNo), NewWidth);
}

void TCustomQXFormattedData::RemeasureObject(int DItemNo) {
  TQXFormatter(*this).RemeasureObject(TQXDrawItemNo(DItemNo));
}

int32_t TCustomQXFormattedData::CalculateMinDocWidthPlus(int FirstItemNo,
                                                         const TQXScreenAndDevice* sad,
                                                         TQXCanvas* Canvas) {
  return TQXMinWidth(*this).DocWidthPlus(FirstItemNo, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateParaSectionsMinWidth(int First, int Last,
                                                              const TQXScreenAndDevice* sad,
                                                              TQXCanvas* Canvas) {
  return TQXMinWidth(*this).SectionsWidth(First, Last, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateParaSectionMinWidth(int First, int Last,
                                                             const TQXScreenAndDevice* sad,
                                                             TQXCanvas* Canvas) {
  return TQXMinWidth(*this).SectionWidth(First, Last, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateMinItemsWidthPlusWrap(int First, int Last,
                                                               const TQXScreenAndDevice* sad,
                                                               TQXCanvas* Canvas) {
  return TQXMinWidth(*this).ItemsWidthPlusWrap(First, Last, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateMinItemWidthWrap(int ItemNo, const TQXScreenAndDevice* sad,
                                                          TQXCanvas* Canvas) {
  return TQXMinWidth(*this).ItemWidthWrap(ItemNo, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateMinItemsWidthNoWrap(int First, int Last,
                                                             const TQXScreenAndDevice* sad,
                                                             TQXCanvas* Canvas) {
  return TQXMinWidth(*this).ItemsWidthNoWrap(First, Last, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateMinLineWidth(int FirstItemNo,
                                                      const TQXScreenAndDevice* sad,
                                                      TQXCanvas* Canvas) {
  return TQXMinWidth(*this).LineWidth(FirstItemNo, sad, Canvas);
}

int32_t TCustomQXFormattedData::CalculateEmptyParaSectionWidth(int First,
                                                               const TQXScreenAndDevice* sad) {
  return TQXMinWidth(*this).EmptySectionWidth(First, sad);
}

int32_t TCustomQXFormattedData::CalculateMinWidthAfterInsert(const TCustomQXItemInfo& Item,
                                                             int InsertItemNo) {
  return TQXMinWidth(*this).WidthAfterInsert(Item, InsertItemNo);
}

// Both the document and the paragraph style must allow wrapping. Without it, PlaceText puts a
// whole run on one line.
bool TCustomQXFormattedData::Wraps(int ParaNo) const {
  return GetWordWrap() && !GetQXStyle()->ParaStyles[ParaNo].Options.Contains(qxpaoNoWrap);
}

// Drops what refers to the old drawing items. The remembered indexes go back to -1, since after
// Clear they would point at nothing or, once refilled, at unrelated drawing items.
void TCustomQXFormattedData::ClearTemporal() {
  FDrawItems.Clear();
  FLayoutChange = TQXLayoutChange::Whole();
  Deselect();
  // Reformatted, the document has no hyperlink under the pointer.
  State.Exclude(qxstDrawHover);
  LastDIMovedAbove = LastJumpDIMovedAboveFirst = LastJumpDIMovedAboveLast = -1;
  LastJumpDIDowned = -1;
}

void TCustomQXFormattedData::FindDrawItemForSel(int32_t X, int32_t Y, int& No, int& Offs,
                                                bool Strict, bool IgnoreFloating) {
  TQXHitTester(*this).FindDrawItemForSel(X, Y, No, Offs, Strict, IgnoreFloating);
}

int TCustomQXFormattedData::GetFirstVisible(int32_t TopLine) {
  return TQXHitTester(*this).GetFirstVisible(TopLine);
}

void TCustomQXFormattedData::DrawItem2Item(int DrawItemNo, int DrawItemOffs, int& ItemNo,
                                           int& ItemOffs) {
  TQXHitTester(*this).DrawItem2Item(DrawItemNo, DrawItemOffs, ItemNo, ItemOffs);
}

void TCustomQXFormattedData::Item2DrawItem(int ItemNo, int ItemOffs, int& DrawItemNo,
                                           int& DrawItemOffs, TQXDrawItemPosition PosIfHidden) {
  TQXHitTester(*this).Item2DrawItem(ItemNo, ItemOffs, DrawItemNo, DrawItemOffs, PosIfHidden);
}

int TCustomQXFormattedData::Item2LastDrawItem(int ItemNo) {
  return TQXHitTester(*this).Item2LastDrawItem(ItemNo);
}

int TCustomQXFormattedData::GetOffsBeforeDrawItem(int DrawItemNo) {
  return TQXHitTester(*this).GetOffsBeforeDrawItem(DrawItemNo);
}

int TCustomQXFormattedData::GetOffsAfterDrawItem(int DrawItemNo) {
  return TQXHitTester(*this).GetOffsAfterDrawItem(DrawItemNo);
}

// Offs counts from 1 and From from 0, both in characters of the stored text, which take 2 bytes in
// a Unicode item and 1 otherwise. With Offs 5 and From 2, a Unicode item is read from byte 12, and
// a Count of 3 takes 6 bytes.
std::u16string TCustomQXFormattedData::DrawItemChars(const TQXDrawLineInfo& D, int From,
                                                     int Count) const {
  const TCustomQXItemInfo& Item = GetItem(D.ItemNo);
  const bool Unicode = Item.ItemOptions.Contains(qxioUnicode);
  const size_t Unit = Unicode ? 2 : 1;
  const std::string_view Stored(Item.ItemText);
  // Clamped to the text's size because substr throws for a start beyond the end; a Count that is
  // too long is cut by substr itself.
  const size_t Start =
      std::min(Stored.size(), Unit * static_cast<size_t>(std::max(0, D.Offs - 1 + From)));
  const std::string_view Bytes =
      Stored.substr(Start, Unit * static_cast<size_t>(std::max(0, Count)));
  return Unicode ? LEBytesToUtf16(Bytes) : AnsiToUnicode(Bytes, GetItemCodePage(D.ItemNo));
}

void TCustomQXFormattedData::PaintTo(TQXCanvas* Canvas, const TQXPaintRequest& Request) {
  TQXPainter(*this, Canvas, Request).Paint();
}

int TCustomQXFormattedData::Item2FirstDrawItem(int ItemNo) const {
  return DrawItems.FirstOfItem(ItemNo);
}

// Finds the last drawing item whose top is at or above Y, given tops that do not decrease along
// the list. With tops 0, 20, 40 and 60, Y 45 tries 2, then 3, and returns 2. It returns 0 for a Y
// above them all and also for an empty list, so callers check the count first.
int TCustomQXFormattedData::GetDrawItemNo(int32_t Y) const {
  int Lo = 0, Hi = DrawItems.Count() - 1;
  while (Lo < Hi) {
    // Rounded up, because Lo = Mid must make progress: with Lo 3 and Hi 4, rounding down would try
    // 3 forever.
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
  // Fill comes first, since the margins are converted through the sad it has just filled.
  sad.Fill(*GetQXStyle()->GraphicInterface, Canvas);
  sad.LeftMargin = sad.ScreenToDeviceX(TQXScreenPixels(GetLeftMargin()));
  sad.RightMargin = sad.ScreenToDeviceX(TQXScreenPixels(GetRightMargin()));
}

// The document owns a cache made here, and the pointer is good until DestroyFontInfoCache or the
// next creation. A root's cache is returned as it is and stays the root's.
TQXFontInfoCache* TCustomQXFormattedData::CreateFontInfoCache(TQXCanvas* Canvas,
                                                              TQXCanvas* DrawCanvas) {
  if (TQXFontInfoCache* Shared = RootFontInfoCache())
    return Shared;
  const bool CustomPPI = Flags.Contains(qxflCanUseCustomPPI);
  if (GetFastFormatting())
    FFontInfoCache =
        std::make_unique<TQXFontInfoCacheFast>(this, *GetQXStyle(), Canvas, DrawCanvas, CustomPPI);
  else
    FFontInfoCache = std::make_unique<TQXFontInfoCacheLowResource>(this, *GetQXStyle(), Canvas,
                                                                   DrawCanvas, CustomPPI);
  return FFontInfoCache.get();
}

TQXFontInfoCache* TCustomQXFormattedData::GetFontInfoCache() const {
  return FFontInfoCache ? FFontInfoCache.get() : RootFontInfoCache();
}

TQXFontInfoCache* TCustomQXFormattedData::RootFontInfoCache() const {
  // The root may be this document itself. Without the check against this, GetFontInfoCache and
  // this method would call each other without end when no cache exists.
  const auto* Root = dynamic_cast<const TCustomQXFormattedData*>(GetRootData());
  return Root && Root != this ? Root->GetFontInfoCache() : nullptr;
}

// Resets only this document's own cache; one borrowed from the root stays alive.
void TCustomQXFormattedData::DestroyFontInfoCache() {
  FFontInfoCache.reset();
}

bool TCustomQXFormattedData::IsHighResolution(TQXCanvas* Canvas) const {
  return Canvas != GetDrawCanvas();
}

// Text is hidden through its style and non-text items through their own flag. An item that is
// neither is never hidden.
bool TCustomQXFormattedData::IsItemHidden(const TCustomQXItemInfo& Item) const {
  if (GetShowHiddenText())
    return false;
  if (Item.IsText())
    return GetQXStyle()->TextStyles[GetActualStyle(Item)].Options.Contains(qxteoHidden);
  const auto* NonText = dynamic_cast<const TQXNonTextItemInfo*>(&Item);
  return NonText && NonText->Hidden;
}

// Stops at item 0 even if that does not start a paragraph, as when the text continues one from a
// preceding part.
int TCustomQXFormattedData::ParaFirstItem(int ItemNo) const {
  while (ItemNo > 0 && !GetItem(ItemNo).IsParaStart())
    --ItemNo;
  return ItemNo;
}

// Looks for a marker only at ParaFirst, so that must be the paragraph's first item. Without a
// marker, only item 0 can have a level, taken from FFirstParaListNo and FFirstParaLevel; for other
// paragraphs ListNo stays -1 and the result is null. The pointer leads into the style's own
// Levels, so changing that list can leave it dangling.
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

} // namespace quire
