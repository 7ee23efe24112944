#pragma once

#include <memory>

#include "core/QXData.h"
#include "layout/QXDrawLines.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXFormatCursor.h"
#include "layout/QXLineFinisher.h"

namespace quire {

class TQXTextRun;
class TQXListLevel;

enum TQXDocStateFlag : uint8_t { qxstFormatting, qxstSkipFormatting, qxstFormattingPart };
using TQXDocState = TQXSet<TQXDocStateFlag, 3>;

// Document flags read by the formatter.
enum TQXDocFlag : uint8_t {
  qxflTrim,                 // spaces at wrapped line ends belong to no drawing item
  qxflUseJumps,             // hyperlinks are numbered while formatting
  qxflAllowCustomDrawItems, // items may supply their own drawing items
  qxflPrinting,             // formatting for a printer: object sizes are the device's
  qxflCanUseCustomPPI       // fonts take the style sheet's font quality
};
using TQXDocFlags = TQXSet<TQXDocFlag, 5>;

// The flags a view control gives its document.
inline const TQXDocFlags ViewDocFlags{qxflTrim, qxflUseJumps, qxflCanUseCustomPPI};

// Engine-wide switch: fit text with one extent call (GetTextExtentExPoint) instead of
// interpolated measurements.
inline bool AlwaysFitWithExtents = false;

// A document laid out into lines: the formatter turns its items into drawing items (DrawItems)
// in one forward pass. The concrete document supplies the geometry and canvases.
//
// Invariants after formatting: every visible item has at least one drawing item and its
// DrawItemNo is the first of them (-1 for hidden items); drawing items of one item are
// consecutive and cover its text in order, except spaces dropped at wrapped line ends; the
// first drawing item of each line has FromNewLine, of each paragraph FromNewPara.
class TCustomQXFormattedData : public TCustomQXData {
public:
  explicit TCustomQXFormattedData(TQXStyle* Style = nullptr);
  ~TCustomQXFormattedData() override;

  TQXDrawLines DrawItems;
  int32_t DocumentWidth = 0;  // width available for content
  int32_t TextWidth = 0;      // width used for wrapping
  int32_t DocumentHeight = 0; // top of content plus all lines plus the bottom margin
  int LastItemFormatted = -1;
  int32_t nJmps = 0;
  bool AlreadyFormatted = false; // set while the document resizes itself after formatting
  TQXDocState State;
  TQXDocFlags Flags;
  std::unique_ptr<TQXLineFinisher> LineFinisher = std::make_unique<TQXLineFinisher>();

  // Full formatting on the formatting canvas.
  void Format(bool NoCaching = false, bool AbsRotation = false);
  // The general entry; true when lines were rebuilt.
  virtual bool Format_(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth,
                       TQXCanvas* Canvas, bool OnlyTail, bool NoCaching, bool Reformatting,
                       bool CallOnFormat, bool AbsRotation);
  // Reformats the paragraphs touching the drawing items after an edit that inserted
  // ItemsInserted items there (negative: removed).
  void FormatParas(int StartDrawItemNo, int EndDrawItemNo, int ItemsInserted);
  // Reformats exactly the items of those drawing items.
  void FormatParasExact(int StartDrawItemNo, int EndDrawItemNo, int ItemsInserted, bool NoCaching);
  // Changes one drawing item's width in place; the rest of its line moves by its alignment.
  void ChangeDItemWidth(int DItemNo, int32_t NewWidth);
  // Drops every drawing item.
  void ClearTemporal();
  // The last drawing item whose top is at or above Y (0 when none is).
  int GetDrawItemNo(int32_t Y) const;
  // Throws EQuireError naming the first broken invariant of the container or of the drawing
  // items after formatting.
  void CheckInvariants() const override;

  // Minimal widths (device pixels): of the document from FirstItemNo, of the line sections
  // (items between forced line starts) First..Last, of one section, of one item in a wrapping
  // section, of a section that does not wrap. All but the first need the pass's font cache.
  int32_t CalculateMinDocWidthPlus(int FirstItemNo, const TQXScreenAndDevice* sad,
                                   TQXCanvas* Canvas);
  int32_t CalculateParaSectionsMinWidth(int First, int Last, const TQXScreenAndDevice* sad,
                                        TQXCanvas* Canvas);
  int32_t CalculateParaSectionMinWidth(int First, int Last, const TQXScreenAndDevice* sad,
                                       TQXCanvas* Canvas);
  int32_t CalculateMinItemsWidthPlusWrap(int First, int Last, const TQXScreenAndDevice* sad,
                                         TQXCanvas* Canvas);
  int32_t CalculateMinItemWidthWrap(int ItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  int32_t CalculateMinItemsWidthNoWrap(int First, int Last, const TQXScreenAndDevice* sad,
                                       TQXCanvas* Canvas);
  // The minimal width of the line section (the line up to the next forced line start) that
  // begins with FirstItemNo, with a font cache of its own outside a pass.
  int32_t CalculateMinLineWidth(int FirstItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  // The width the line section starting at First needs when empty: its indents (a list
  // paragraph's include its marker).
  int32_t CalculateEmptyParaSectionWidth(int First, const TQXScreenAndDevice* sad) const;
  // The minimal width the document needs once Item is inserted at InsertItemNo into the line
  // section there: that section's indents plus the item's own minimal width. An editor compares
  // it with DocumentWidth to tell whether the whole document must be formatted again.
  int32_t CalculateMinWidthAfterInsert(const TCustomQXItemInfo& Item, int InsertItemNo);

  // --- Geometry supplied by the concrete document, in device pixels.
  virtual int32_t GetAreaWidth() const = 0;
  virtual int32_t GetAreaHeight() const = 0;
  virtual int32_t GetLeftMargin() const = 0;
  virtual int32_t GetRightMargin() const = 0;
  virtual int32_t GetTopMargin() const = 0;
  virtual int32_t GetBottomMargin() const = 0;
  virtual int32_t GetMinTextWidth() const = 0;
  virtual int32_t GetMaxTextWidth() const = 0;
  // The width and height of the area lines are formatted in (the client area of a control).
  virtual int32_t GetWidth() const { return GetAreaWidth(); }
  virtual int32_t GetHeight() const { return GetAreaHeight(); }
  virtual void SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH) = 0;
  virtual void AdjustVScrollUnits() {}
  virtual int32_t GetVOffs() const { return 0; }
  virtual void ScrollTo(int32_t, bool) {}
  // The canvas text is measured on, and the one it is drawn on.
  virtual TQXCanvas* GetFormatCanvasEx() const = 0;
  virtual TQXCanvas* GetDrawCanvas() const { return GetFormatCanvasEx(); }
  virtual bool GetWordWrap() const { return true; }
  // The document's reading direction, which tab stops follow.
  virtual TQXBiDiMode GetBiDiMode() const { return qxbdUnspecified; }
  virtual int GetMaxLength() const { return 0; }
  // View options the formatter reads.
  virtual bool GetFastFormatting() const { return true; } // the fast font cache
  virtual bool GetClientTextWidth() const { return false; }
  virtual bool GetShowHiddenText() const { return false; }
  virtual bool GetScrollToEnd() const { return false; }
  // Marks a band of the document (client coordinates) for repainting.
  virtual void InvalidateBand(int32_t, int32_t) {}
  // Moves embedded controls to their drawing items after the lines changed.
  virtual void AdjustChildrenCoords() {}

  // The font cache of a pass. A nested document uses its root's while the root has one; only
  // the document that created a cache destroys it.
  virtual TQXFontInfoCache* CreateFontInfoCache(TQXCanvas* Canvas, TQXCanvas* DrawCanvas);
  virtual TQXFontInfoCache* GetFontInfoCache() const;
  virtual void DestroyFontInfoCache();

protected:
  // Hooks after formatting; empty here.
  virtual void DoItemsFormatted(int, int, bool) {}
  virtual void DoAfterFormat() {}
  // Around a reformat after a size change: the selection is kept in item terms while its
  // drawing items are rebuilt. A document without a selection has nothing to keep.
  virtual void StoreSelBounds() {}
  virtual void RestoreSelBounds() {}

private:
  // --- Pass set-up and items (QXFormattedData.cpp).
  void FillScreenAndDevice(TQXScreenAndDevice& sad, TQXCanvas* Canvas) const;
  // Measuring on a canvas distinct from the drawing canvas: fonts are realized there
  // FormatScaleFactor times larger and every measured length is scaled back.
  bool IsHighResolution(TQXCanvas* Canvas) const;
  int MeasureScale(TQXCanvas* Canvas) const {
    return IsHighResolution(Canvas) ? FormatScaleFactor : 1;
  }
  // The width lines are laid out along: the area's height for vertical text.
  int32_t LineAreaWidth() const {
    return IsVerticalRotation(FRotation) ? GetHeight() : GetWidth();
  }
  void ComputeWidths(const TQXScreenAndDevice& sad, TQXCanvas* Canvas, int FirstItemNo);
  // Tells the document its size, exchanging width and height for vertical text.
  void ReportAreaSize();
  void BeginPass(TQXFormatCursor& Cur, TQXCanvas* Canvas, int32_t Baseline);
  void PlaceItems(TQXFormatCursor& Cur, int First, int Last);
  void EndPass(TQXFormatCursor& Cur);
  // Places First..Last and ends the pass; an exception from an item propagates after the
  // font cache, the partial-formatting state and the drawing items were reset.
  void RunPass(TQXFormatCursor& Cur, int First, int Last);
  bool IsItemHidden(const TCustomQXItemInfo& Item) const;
  int32_t ParaSpaceAfter(int ParaNo, const TQXScreenAndDevice& sad) const;
  int32_t LastVisibleParaSpaceAfter(const TQXFormatCursor& Cur) const;
  void RestoreScroll(int ScrollItemNo, int32_t ScrollDelta);

  // --- Text (QXFormatText.cpp).
  void PlaceText(TQXFormatCursor& Cur, int ItemNo);
  void SelectTextStyle(TQXFormatCursor& Cur, int StyleNo);
  // Measuring for another resolution than the style's: the style's character spacing goes on
  // the measuring canvas in device pixels.
  void ApplyCharSpacing(const TQXFormatCursor& Cur, int StyleNo) const;
  std::unique_ptr<TQXTextRun> MakeRun(const TQXFormatCursor& Cur, const TCustomQXItemInfo& Item,
                                      int StyleNo) const;
  void PlaceEmptyText(TQXFormatCursor& Cur, int ItemNo, bool StartsLine);
  // Also gives the width of the characters that fit, without the hyphen a final soft hyphen
  // shows at a line end. Extents: by one extent call instead of the interpolation search.
  int FitChars(const TQXTextRun& Run, int From, int Count, int32_t Width, bool Extents,
               int32_t& FitWidth) const;
  // The ordinary fitting path: the whole run, then interpolated probes; FitWidth is the width
  // of the result.
  int FitByInterpolation(const TQXTextRun& Run, int From, int Count, int32_t Width,
                         int32_t& FitWidth) const;
  int AdjustFitToCharacter(const TQXTextRun& Run, int From, int Fit, int Count,
                           int32_t Width) const;
  bool StartsLine(const TQXFormatCursor& Cur, const TCustomQXItemInfo& Item) const;
  bool Wraps(const TQXFormatCursor& Cur, int ParaNo) const;
  // Width: the piece's measured width, or -1 when it is still to be measured.
  void AddTextPiece(TQXFormatCursor& Cur, int ItemNo, const TQXTextRun& Run, int From, int Count,
                    int32_t Width, bool FirstOfItem);
  // The line's break context and its final hyphen take in a piece placed on it.
  void TakeIn(TQXFormatCursor& Cur, const TQXTextRun& Run, int From, int Count) const;
  void AddJustifiedWords(TQXFormatCursor& Cur, int ItemNo, const TQXTextRun& Run, int From,
                         int Count, bool FirstOfItem);
  void AddTextDrawItem(TQXFormatCursor& Cur, int ItemNo, int Offs, int Count, TSize Size,
                       bool FirstOfItem);

  // --- Breaks across items (QXFormatBreaks.cpp).
  // The break in the first Fit characters from From, or the one right after them when it is a
  // space: the number of characters before it, 0 for a break right before From (the line may end
  // there), -1 when there is none (the text continues a word begun before it on the line, or
  // the line holds nothing). A break after a soft hyphen is one only where the hyphen it shows
  // fits in Width.
  int FindBreak(TQXFormatCursor& Cur, int ItemNo, const TQXTextRun& Run, int From, int Fit,
                int32_t Width);
  // The first character after item ItemNo on the line that is no space (0: none).
  char16_t FollowingChar(TQXFormatCursor& Cur, int ItemNo);
  // A cut after Count characters from From, moved before the soft hyphens ending them when the
  // hyphen the line end would show does not fit.
  int CutBeforeHyphens(const TQXFormatCursor& Cur, const TQXTextRun& Run, int From, int Count) const;
  // What the text glued after a piece of Count characters from From, Width wide, starts with.
  TQXGlue GlueAfter(const TQXFormatCursor& Cur, const TQXTextRun& Run, int From, int Count,
                    int32_t Width) const;
  // Whether the text glued after item ItemNo (up to the next break opportunity it may end a line
  // at, across items) fits in the room Glue leaves.
  TQXGlueFit GluedTextFits(TQXFormatCursor& Cur, int ItemNo, TQXGlue Glue);
  TQXGlueFit WalkGlue(TQXFormatCursor& Cur, int ItemNo, TQXGlue& Glue);

  // --- Lines (QXFormatLines.cpp).
  // Run: the display text of item ItemNo when it is text, which the line's end may need.
  void StartLine(TQXFormatCursor& Cur, int ItemNo, bool Wrap, const TQXTextRun* Run = nullptr);
  // At a wrap: the spaces ending the line stop counting in its width.
  void DropTrailingSpaces(TQXFormatCursor& Cur, int ItemNo, const TQXTextRun* Run);
  void ShowLineEndHyphen(TQXFormatCursor& Cur);
  int32_t FinishLine(TQXFormatCursor& Cur);
  void FinishPendingTab(TQXFormatCursor& Cur);
  // A tab placed at Left: its final width from the stop there; right and centre tabs wait for
  // the text after them.
  int32_t PlaceTab(TQXFormatCursor& Cur, TCustomQXItemInfo& Item, int32_t Left, int TabDrawItemNo);
  void LineIndents(TQXFormatCursor& Cur, int ItemNo, bool FirstLineOfPara) const;
  int ParaFirstItem(int ItemNo) const;
  // The list level of a paragraph whose first item is ParaFirst; null when it is no list.
  const TQXListLevel* ListLevelOf(int ParaFirst) const;
  void RaiseLine(TQXFormatCursor& Cur, int32_t Ascent);
  int32_t BeginLineAscent(const TQXFormatCursor& Cur, int32_t Ascent) const;
  void ApplyExactDescent(TQXFormatCursor& Cur) const;
  void InsertDrawItem(TQXFormatCursor& Cur, std::unique_ptr<TQXDrawLineInfo> D, int ItemNo,
                      bool FirstOfItem);
  // After a non-text item's drawing item was inserted: its inner hyperlinks are numbered.
  void NumberInnerJumps(TCustomQXItemInfo& Item);
  // The standard drawing item for the item, or the item's own when the document allows it.
  std::unique_ptr<TQXDrawLineInfo> NewDrawItem(const TQXFormatCursor& Cur, int ItemNo) const;

  // --- Non-text items (QXFormatObjects.cpp).
  void PlaceNonText(TQXFormatCursor& Cur, int ItemNo);
  void PlaceFullLine(TQXFormatCursor& Cur, int ItemNo);
  void PlaceInline(TQXFormatCursor& Cur, int ItemNo);
  TSize ObjectSize(const TQXFormatCursor& Cur, const TCustomQXItemInfo& Item) const;
  int32_t ObjectShift(const TQXFormatCursor& Cur, const TCustomQXItemInfo& Item, int32_t h) const;
  // The width a tab item needs at the cursor, for deciding whether it stays on the line.
  int32_t TabWidth(const TQXFormatCursor& Cur, const TCustomQXItemInfo& Item) const;
  // PageSplit: the drawing item is one part of an object split over pages.
  bool InlineStays(TQXFormatCursor& Cur, int ItemNo, int32_t w, bool PageSplit);

  // --- Partial reformatting (QXFormatParas.cpp).
  void AdjustDrawItemsForFormatParas(int& StartDrawItemNo, int& EndDrawItemNo) const;
  // The bottom of the line of a drawing item, and the top of the line a drawing item starts:
  // over the line's drawing items, with their extra space below and above.
  int32_t LineBottom(int DrawItemNo) const;
  int32_t LineTop(int FirstDrawItemNo) const;
  int32_t WidestWord(const TCustomQXItemInfo& Item, TQXCanvas* Canvas) const;
  // The indents of a line section of a paragraph that is no list, starting with Item.
  int32_t ParaIndentWidth(const TCustomQXItemInfo& Item, const TQXScreenAndDevice* sad) const;
  // The minimal width of one item in a wrapping section (not counting a marker before it).
  int32_t MinItemWidthWrap(const TCustomQXItemInfo& Item, const TQXScreenAndDevice* sad,
                           TQXCanvas* Canvas) const;
  // The first item of the line section holding ItemNo, and the last one.
  int SectionFirstItem(int ItemNo) const;
  int SectionLastItem(int ItemNo) const;
  // Runs Calculate with the pass's font cache, or with one of its own outside a pass.
  template <typename TCalculate>
  int32_t WithFontCache(TQXCanvas* Canvas, TCalculate Calculate);
  void ShiftFollowing(int From, int32_t Dy, int ItemsInserted);
  // Takes a justified line's growth by d from the justification space of its words, as far as
  // it goes (a shrink gives them space), keeping the line contiguous.
  void AbsorbInJustification(int DItemNo, int32_t d);
  void UpdateDocumentHeight(const TQXScreenAndDevice& sad);

  // The font cache of the root document when this one lies in another, else null.
  TQXFontInfoCache* RootFontInfoCache() const;

  std::unique_ptr<TQXFontInfoCache> FFontInfoCache;
  // The rotation of the last full pass, which partial passes keep.
  TQXDocRotation FRotation = qxrotNone;
};

} // namespace quire
