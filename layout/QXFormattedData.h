#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/QXHost.h"
#include "base/QXScreenAndDevice.h"
#include "core/QXBackground.h"
#include "core/QXData.h"
#include "layout/QXDrawLines.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXHitTester.h"
#include "layout/QXLayoutChange.h"
#include "layout/QXMouseSelection.h"
#include "layout/QXPainter.h"
#include "layout/QXViewOptions.h"

namespace quire {

class TQXListLevel;

// qxstLastParaAborted: the document's last paragraph goes on in another document (a page's part
// of a longer one), so the document's end is no paragraph end.
enum TQXDocStateFlag : uint8_t {
  qxstFormatting,
  qxstSkipFormatting,
  qxstFormattingPart,
  qxstLastParaAborted,
  qxstDrawHover,       // a hyperlink under the pointer is highlighted
  qxstMakingSelection, // the left button is selecting
  qxstLineSelection,   // it selects whole lines
  qxstStartingDragDrop // it went down inside the selection, which may be dragged
};
using TQXDocState = TQXSet<TQXDocStateFlag, 8>;

// Document flags read by the formatter.
enum TQXDocFlag : uint8_t {
  qxflTrim,                 // spaces at wrapped line ends belong to no drawing item
  qxflUseJumps,             // hyperlinks are numbered while formatting
  qxflAllowCustomDrawItems, // items may supply their own drawing items
  qxflPrinting,             // formatting for a printer: object sizes are the device's
  qxflCanUseCustomPPI       // fonts take the style sheet's font quality
};
using TQXDocFlags = TQXSet<TQXDocFlag, 5>;

// The word delimiters of a view (a tab always is one).
inline const std::u16string DefaultDelimiters =
    u" .;,:(){}\"/\\<>!?[]\u2018\u2019\u201C\u201D-+*=\u00A0\u201E\u00AB\u00BB\u2026";

// The flags a view control gives its document.
inline const TQXDocFlags ViewDocFlags{qxflTrim, qxflUseJumps, qxflCanUseCustomPPI};

// Engine-wide switch: fit text with one extent call (GetTextExtentExPoint) instead of
// interpolated measurements.
inline bool AlwaysFitWithExtents = false;

// A document laid out into lines: its formatter (TQXFormatter) turns its items into drawing
// items (DrawItems) in one forward pass, and its minimal widths come from TQXMinWidth. The
// concrete document supplies the geometry and canvases.
//
// Invariants after formatting: every visible item has at least one drawing item, and
// Item2FirstDrawItem finds the first of them (-1 for hidden items); drawing items of one item are
// consecutive and cover its text in order, except spaces dropped at wrapped line ends; the
// first drawing item of each line has FromNewLine, of each paragraph FromNewPara.
class TCustomQXFormattedData : public TCustomQXData {
public:
  explicit TCustomQXFormattedData(TQXStyle* Style = nullptr);
  ~TCustomQXFormattedData() override;

  // The drawing items, which only formatting changes.
  const TQXDrawLines& DrawItems = FDrawItems;
  int32_t DocumentWidth = 0;  // width available for content
  int32_t TextWidth = 0;      // width used for wrapping
  int32_t DocumentHeight = 0; // top of content plus all lines plus the bottom margin
  int LastItemFormatted = -1;

  // What formatting changed in the drawing items since the last call (all of them at first),
  // for whoever follows their positions, such as the pages cut from them; taking it starts
  // collecting anew.
  TQXLayoutChange TakeLayoutChange() { return std::exchange(FLayoutChange, {}); }
  int32_t nJmps = 0;
  bool AlreadyFormatted = false; // set while the document resizes itself after formatting
  TQXDocState State;
  TQXDocFlags Flags;
  // The selection in drawing-item positions: the anchor (start) and the moving end; -1 when
  // there is none (QXFormattedSelection.cpp).
  int FSelStartNo = -1, FSelStartOffs = 0, FSelEndNo = -1, FSelEndOffs = 0;
  // The pointer over the document (QXFormattedMouse.cpp): the drawing item under it, the
  // drawing items of the highlighted hyperlink, the hyperlink drawing item the left button went
  // down on (-1: none), and the number events add to a hyperlink's JumpID.
  int LastDIMovedAbove = -1, LastJumpDIMovedAboveFirst = -1, LastJumpDIMovedAboveLast = -1;
  int LastJumpDIDowned = -1;
  int32_t FirstJumpNo = 0;
  // The hyperlink under the pointer changed (-1: none), a hyperlink was clicked, and the pointer
  // over an item that is no hyperlink may take the host's shape.
  std::function<void(TCustomQXFormattedData& Sender, int Id)> OnQXMouseMove;
  std::function<void(TCustomQXFormattedData& Sender, int Id)> OnJump;
  std::function<void(TCustomQXFormattedData& Sender, int ItemNo, int& Cursor)> OnGetItemCursor;
  // A hyperlink object was drawn in R (canvas coordinates).
  std::function<void(TCustomQXFormattedData& Sender, int ItemNo, const TRect& R)> OnDrawHyperlink;
  // A word was double-clicked (or clicked, with qxoSingleClick), in the text style of its start
  // (-1 for an object).
  std::function<void(TCustomQXFormattedData& Sender, const std::u16string& Word, int StyleNo)>
      OnQXDblClick;
  // The mouse made a selection.
  std::function<void(TCustomQXFormattedData& Sender)> OnSelect;
  // A button went down or up over item ItemNo (-1: none), at a client point.
  std::function<void(TCustomQXFormattedData&Sender, TQXMouseButton Button, TQXShiftState Shift,
                     int ItemNo, int32_t X, int32_t Y)>
      OnQXMouseDown, OnQXMouseUp;
  // The right button was released over a word, at a client point.
  std::function<void(TCustomQXFormattedData& Sender, const std::u16string& Word, int StyleNo,
                     int32_t X, int32_t Y)>
      OnQXRightClick;
  // A drag of the mouse in the word or paragraph mode (QXMouseSelection.cpp), the drawing item
  // whose line a line selection started on, and the drawing item a press went down on.
  std::unique_ptr<TQXSelectingInfo> FSelectingInfo;
  int FLineAnchorNo = -1, FClickedDrawItemNo = -1;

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
  // Measures the object of drawing item DItemNo again, a label whose text changed, and gives
  // the drawing item its new width as ChangeDItemWidth does: no line breaks anew.
  void RemeasureObject(int DItemNo);
  // Drops every drawing item, and with them the selection and the hyperlink under the pointer.
  virtual void ClearTemporal();
  // The first drawing item of item ItemNo; -1 for a hidden item, or one not formatted yet.
  int Item2FirstDrawItem(int ItemNo) const;
  // Whether formatting skips the item while hidden text is not shown: text of a hidden style,
  // or an object marked hidden.
  bool IsItemHidden(const TCustomQXItemInfo& Item) const;
  // The first item of the paragraph that holds item ItemNo.
  int ParaFirstItem(int ItemNo) const;
  // Draws the drawing items the request asks for onto Canvas (TQXPainter).
  void PaintTo(TQXCanvas* Canvas, const TQXPaintRequest& Request);
  // Called after PaintTo drew drawing items First..Last-1 with the document point (0, 0) at
  // Origin on Canvas; nothing here, for documents that draw more over their text.
  virtual void AfterPaint(TQXCanvas* /*Canvas*/, TPoint /*Origin*/, bool /*StrictTop*/,
                          bool /*StrictBottom*/, int /*First*/, int /*Last*/) {}
  // Draws the document's background (its colour, or the style sheet's, and its picture) in
  // the client rectangle R of Canvas, whose origin is the client area's, at the current scroll
  // position: a tiled and scrolled picture moves with the text, the others stay in the window.
  void DrawBackground(TQXCanvas* Canvas, const TRect& R);
  // The document's background picture alone, placed over Area as its style says (scrolled tiles
  // shifted by Scroll), in the part R of Canvas; nothing when no picture shows.
  void DrawBackgroundPicture(TQXCanvas* Canvas, const TRect& Area, TPoint Scroll,
                             const TRect& R) const;
  // What shows behind item ItemNo in the client rectangle R, for items and cells that draw
  // nothing of their own there: its paragraph's background colour when it has one; otherwise
  // the document's colour, and, when pictures are allowed and the document has one, UseBitmap
  // with Bitmap holding the background as it shows in R, made for the drawing canvas. With
  // MakeImageRect, R becomes the bitmap's own rectangle (0, 0, width, height).
  void GetItemBackground(int ItemNo, TRect& R, bool MakeImageRect, TColor& Color,
                         std::unique_ptr<TQXBitmap>& Bitmap, bool& UseBitmap, bool AllowPictures);
  // Pointer input in client coordinates: hover over hyperlinks and their clicks, the pointer's
  // shape, and selecting (TQXMouseSelection).
  void MouseMove(TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void DblClick(int32_t X, int32_t Y);
  void TripleClick();
  void MouseLeave();
  // The item and the offset in it under a client point; false when there is none.
  bool GetItemAt(int32_t X, int32_t Y, int& ItemNo, int& OffsetInItem);
  // The same, descending into the documents of items that hold their own (table cells):
  // QXData is the innermost document under the point, ItemNo and OffsetInItem are in it.
  // InSubQXDataOwnerItem: the point is over such an item but in none of its documents (or in an
  // empty one), which is then the item reported. The point is in client coordinates, or in
  // document coordinates unless CoordRelativeToControl; Strict and IgnoreFloating are those of
  // FindDrawItemForSel, ClosestSubQXData picks the nearest inner document.
  bool GetItemAtEx(int32_t X, int32_t Y, TCustomQXFormattedData*& QXData, int& ItemNo,
                   int& OffsetInItem, bool Strict, bool ClosestSubQXData,
                   bool& InSubQXDataOwnerItem, bool IgnoreFloating, bool CoordRelativeToControl);
  // Asks the host to repaint a rectangle of the document, a drawing item grown by Spacing on
  // every side, or every drawing item of the highlighted hyperlink.
  void InvalidateRect(const TRect& DocRect);
  void InvalidateDrawItem(int DrawItemNo, int32_t Spacing);
  void InvalidateHighlightedJump();
  // The whole view.
  void Invalidate();
  // Whether drawing item d shows a hyperlink the document numbers.
  bool IsJumpDrawItem(int DrawItemNo) const;

  // The selection in drawing-item positions; Normalize puts the earlier end first.
  void GetSelBounds(int& StartNo, int& EndNo, int& StartOffs, int& EndOffs, bool Normalize) const;
  // The same in item positions.
  void GetSelectionBounds(int& StartItemNo, int& StartItemOffs, int& EndItemNo, int& EndItemOffs,
                          bool Normalize);
  // Selects from one item position to another: an end on a list marker goes to the start of
  // the item after it, and each offset is kept inside its drawing item.
  void SetSelectionBounds(int StartItemNo, int StartItemOffs, int EndItemNo, int EndItemOffs);
  void Deselect();
  // Whether the bounds select anything: not two positions at one place, such as the end of one
  // drawing item and the start of the next one on its line.
  bool SelectionExists() const;
  // From the start of the first drawing item to the end of the last; nothing when empty.
  void SelectAll();
  // Whether the selection's ends lie in different paragraphs.
  bool IsMultiParagraphSelection() const;
  // Widens the selection to whole paragraphs in its direction (the anchor's paragraph from its
  // far end), only when it spans more than one with OnlyIfMultiple; true when it changed.
  bool ExpandSelectionToParagraph(bool OnlyIfMultiple);
  // After a selection made with the pointer or by a call: the editing document puts the caret at
  // its moving end. Nothing here.
  virtual void DoOnSelection(bool /*AllowScrolling*/) {}
  // Scrolls so that the document rectangle R shows, as far as it fits; nothing here.
  virtual void ShowRectangle(const TRect& /*R*/) {}
  // The characters that end words besides the tab.
  virtual const std::u16string& GetDelimiters() const { return DefaultDelimiters; }
  bool IsWordDelimiter(char16_t c) const {
    return c == u'\t' || GetDelimiters().find(c) != std::u16string::npos;
  }
  // Hit-testing and conversions between positions in items and in drawing items
  // (TQXHitTester).
  void FindDrawItemForSel(int32_t X, int32_t Y, int& No, int& Offs, bool Strict,
                          bool IgnoreFloating);
  int GetFirstVisible(int32_t TopLine);
  void DrawItem2Item(int DrawItemNo, int DrawItemOffs, int& ItemNo, int& ItemOffs);
  void Item2DrawItem(int ItemNo, int ItemOffs, int& DrawItemNo, int& DrawItemOffs,
                     TQXDrawItemPosition PosIfHidden);
  int Item2LastDrawItem(int ItemNo);
  int GetOffsBeforeDrawItem(int DrawItemNo);
  int GetOffsAfterDrawItem(int DrawItemNo);
  // Count characters of a text drawing item's item from the drawing item's From-th (0-based;
  // they may reach past its end), decoded from the item's storage (code units of UTF-16 text,
  // bytes of 8-bit text in its code page); only those are read, and none past the item's text.
  std::u16string DrawItemChars(const TQXDrawLineInfo& D, int From, int Count) const;
  // The last drawing item whose top is at or above Y (0 when none is).
  int GetDrawItemNo(int32_t Y) const;
  // --- Where things are (QXFormattedCoords.cpp), in document coordinates; the client
  // coordinates of a point are these less the scroll offsets (GetHOffs, GetVOffs).
  // The top left corner of item ItemNo's first drawing item; false for an item not laid out.
  bool GetItemCoords(int ItemNo, int32_t& Left, int32_t& Top) const;
  // The top of a checkpoint's item, or the document's end for the end-of-document checkpoint;
  // nothing for a checkpoint of an item not laid out.
  std::optional<TPoint> GetCheckpointXY(TQXCPInfo& Checkpoint) const;
  // The first item of hyperlink Id (FirstJumpNo and up), -1 when no item has it.
  int GetJumpItemNo(int Id) const;
  // The line (1 for the first) that the position Offs of item ItemNo lies in; 0 when the item
  // is not laid out.
  int GetLineNo(int ItemNo, int Offs);
  // The items of the first and the last drawing item the window shows (-1: none).
  int GetFirstItemVisible() const;
  int GetLastItemVisible() const;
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
  int32_t CalculateEmptyParaSectionWidth(int First, const TQXScreenAndDevice* sad);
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
  virtual int32_t GetHOffs() const { return 0; }
  virtual void ScrollTo(int32_t, bool) {}
  // The canvas text is measured on, and the one it is drawn on.
  virtual TQXCanvas* GetFormatCanvasEx() const = 0;
  virtual TQXCanvas* GetDrawCanvas() const { return GetFormatCanvasEx(); }
  virtual bool GetWordWrap() const { return true; }
  // The document's reading direction, which tab stops follow.
  virtual TQXBiDiMode GetBiDiMode() const { return qxbdUnspecified; }
  virtual int GetMaxLength() const { return 0; }
  // The options of the view showing the document; a document outside a view selects, and
  // formats with the fast font cache.
  virtual TQXOptions GetOptions() const {
    return {qxoAllowSelection, qxoDblClickSelectsWord, qxoRClickDeselects, qxoFastFormatting};
  }
  bool GetFastFormatting() const { return GetOptions().Contains(qxoFastFormatting); }
  bool GetClientTextWidth() const { return GetOptions().Contains(qxoClientTextWidth); }
  bool GetShowHiddenText() const { return GetOptions().Contains(qxoShowHiddenText); }
  bool GetShowSpecialCharacters() const { return GetOptions().Contains(qxoShowSpecialCharacters); }
  // Marks of checkpoints and of page breaks before paragraphs are drawn.
  bool GetShowCheckpoints() const { return GetOptions().Contains(qxoShowCheckpoints); }
  bool GetShowPageBreaks() const { return GetOptions().Contains(qxoShowPageBreaks); }
  bool GetScrollToEnd() const { return GetOptions().Contains(qxoScrollToEnd); }
  // Whether the control showing the document has the focus: the selection is then drawn in the
  // style sheet's active colours.
  virtual bool IsControlFocused() const { return false; }
  // The document's own background colour (none: the style sheet's) and picture (none).
  virtual TColor GetColor() const { return clNone; }
  virtual const TQXBackground* GetBackground() const { return nullptr; }
  // The window showing the document, for repainting and the pointer's shape; none by default.
  virtual TQXHost* GetHost() const { return nullptr; }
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
  // Only formatting, and the concrete documents built on this one, change the drawing items;
  // what changes them adds to FLayoutChange.
  TQXDrawLines FDrawItems;
  TQXLayoutChange FLayoutChange = TQXLayoutChange::Whole();

  // Hooks after formatting; empty here.
  virtual void DoItemsFormatted(int, int, bool) {}
  virtual void DoAfterFormat() {}
  // Around a reformat after a size change: the selection is kept in item terms while its
  // drawing items are rebuilt. A document without a selection has nothing to keep.
  // The selection kept in item positions across a reformat, and put back.
  virtual void StoreSelBounds();
  virtual void RestoreSelBounds();

private:
  // The selection in item positions while a reformat runs.
  struct TStoredSelection {
    bool Stored = false;
    int StartItemNo = -1, StartItemOffs = 0, EndItemNo = -1, EndItemOffs = 0;
  } FStoredSelection;
  friend class TQXFormatter;
  friend class TQXMinWidth;
  friend class TQXHitTester;

  // --- Queries of the formatter and the minimal widths.
  void FillScreenAndDevice(TQXScreenAndDevice& sad, TQXCanvas* Canvas) const;
  // Measuring on a canvas distinct from the drawing canvas: fonts are realized there
  // FormatScaleFactor times larger and every measured length is scaled back.
  bool IsHighResolution(TQXCanvas* Canvas) const;
  TQXMeasureScale MeasureScale(TQXCanvas* Canvas) const {
    return MeasureScaleOf(IsHighResolution(Canvas));
  }
  // Whether the lines of paragraph style ParaNo wrap.
  bool Wraps(int ParaNo) const;
  // The list level of a paragraph whose first item is ParaFirst; null when it is no list.
  const TQXListLevel* ListLevelOf(int ParaFirst) const;

  // The font cache of the root document when this one lies in another, else null.
  TQXFontInfoCache* RootFontInfoCache() const;

  std::unique_ptr<TQXFontInfoCache> FFontInfoCache;
  // The rotation of the last full pass, which partial passes keep.
  TQXDocRotation FRotation = qxrotNone;
};

} // namespace quire
