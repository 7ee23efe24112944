#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/QXQuireEdit.h"
#include "pages/QXBackgroundProperty.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPEditorHost.h"
#include "pages/QXPageArrangement.h"
#include "pages/QXPagePainter.h"
#include "pages/QXPageProperty.h"
#include "pages/QXPagination.h"
#include "pages/QXViewProperty.h"
#include "rtf/QXRTFTypes.h"
#include "styles/QXStyle.h"

namespace quire {

// Where GetScrollPosAtPageNo puts the page in the view.
enum TPQXPagePos : uint8_t { pqxppTop, pqxppMiddle, pqxppBottom };

// A client point translated into the inner editor's document: the page it falls on (the
// nearest one off the pages), the document point held inside that page's part of the column,
// and whether the point lay on the page, left of its text, and in its text.
struct TPQXEditorPoint {
  TPoint Point;
  int PageNo = 0;
  bool OnPage = false, LeftOfText = false, InText = false;
};

// A hyperlink of the main text on a page: where a drawing item of it lies in the page's 100 %
// pixels, and its target.
struct TPQXPageLink {
  TRect R;
  std::u16string Target;
};

// Where printing is: before the first page, after a page, at the end.
enum TQXPrintingStep : uint8_t { qxpsStarting, qxpsProceeding, qxpsFinished };

// Whether printing may pull the margins inside the printer's printable area.
enum TPQXFixMarginsMode : uint8_t { pqxfmmAutoCorrect, pqxfmmIgnore };

// The page editor, before its view of pages exists: the inner editor, formatted as one long
// column at the page's text width after the page's left margin, the header and footer editors
// (each over a style sheet of its own, top and bottom margins 0), the pagination that cuts the
// column into pages, and the page setup: the paper and how pages are shown, which formatting
// takes from the document's page settings and every change of the page setup writes back.
class TPQuireEdit {
public:
  // Host: the window that shows the pages, which draws the caret there; none for pages that
  // are only formatted, painted or exported.
  explicit TPQuireEdit(TQXHost* Host = nullptr);
  TQXHost* Host() const { return FHost; }

  TQuireEdit& QuireEdit() { return FQuireEdit; }
  TQuireEdit& QXHeader() { return FHeader; }
  TQuireEdit& QXFooter() { return FFooter; }
  TQXStyle& Style() { return FStyle; }
  TQXStyle& HeaderStyle() { return FHeaderStyle; }
  TQXStyle& FooterStyle() { return FFooterStyle; }

  // What the three editors draw and measure with.
  void SetGraphicInterface(const std::shared_ptr<TQXGraphicInterface>& GI);
  void SetFormatCanvas(TQXCanvas* Canvas);

  // Reads a document into the inner editor, an RTF document's header and footer into their
  // editors, as the page editor reads RTF (styles found or added, the page settings read),
  // linked pictures found from BasePath; the editors are cleared first and not formatted. The
  // RTF read's code, or for QXF whether it was a valid document.
  TQXRTFErrorCode LoadRTF(std::string_view Bytes, const std::string& BasePath);
  bool LoadQXF(std::string_view Bytes);

  // Takes the document's page settings, formats the header, the footer and the main text on
  // that paper, then paginates.
  void Format();

  TPQXPageProperty& PageProperty() { return FPageProperty; }
  const TPQXPageProperty& PageProperty() const { return FPageProperty; }
  TPQXViewProperty& ViewProperty() { return FViewProperty; }
  const TPQXViewProperty& ViewProperty() const { return FViewProperty; }
  TPQXBackgroundProperty& BackgroundProperty() { return FBackgroundProperty; }

  // The unit of the page setup's lengths; changing it converts them all.
  TQXUnits UnitsProgram() const { return FUnitsProgram; }
  void SetUnitsProgram(TQXUnits Units);

  // The page setup at 100 % zoom, in pixels at 96 per inch.
  int32_t PageWidth100Pix() const { return FPageWidth100Pix; }
  int32_t PageHeight100Pix() const { return FPageHeight100Pix; }
  int32_t LeftMargin100Pix() const { return FLeftMargin100Pix; }
  int32_t RightMargin100Pix() const { return FRightMargin100Pix; }
  int32_t TopMargin100Pix() const { return FTopMargin100Pix; }
  int32_t BottomMargin100Pix() const { return FBottomMargin100Pix; }
  int32_t HeaderY100Pix() const { return FHeaderY100Pix; }
  int32_t FooterY100Pix() const { return FFooterY100Pix; }

  // The page property's settings that reformat or repaginate (see TPQXPageProperty). The
  // boolean ones and HeaderY and FooterY do nothing when the value is unchanged.
  void SetAutoWidth(bool On);
  void SetPageViewMode(bool On);
  void SetPageWidth(TQXPageLength Width);
  void SetPageHeight(TQXPageLength Height);
  void SetPageFormat(TPQXPageFormat Format);
  void SetOrientation(TQXPageOrientation Orientation);
  void SetLeftMargin(TQXPageLength Margin) { SetMarginUnit(Margin, -1, -1, -1); }
  void SetTopMargin(TQXPageLength Margin) { SetMarginUnit(-1, Margin, -1, -1); }
  void SetRightMargin(TQXPageLength Margin) { SetMarginUnit(-1, -1, Margin, -1); }
  void SetBottomMargin(TQXPageLength Margin) { SetMarginUnit(-1, -1, -1, Margin); }
  // The four margins at once, in UnitsProgram or in 100 % pixels; -1 keeps a margin.
  void SetMarginUnit(TQXPageLength Left, TQXPageLength Top, TQXPageLength Right,
                     TQXPageLength Bottom);
  void SetMargin(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void SetMirrorMargins(bool On);
  void SetFacingPages(bool On);
  void SetHeaderY(TQXPageLength Y);
  void SetHeaderVisible(bool On);
  void SetFooterY(TQXPageLength Y);
  void SetFooterVisible(bool On);
  // The gap between pages and its limits: the zoom is applied again; the room beside the pages:
  // the zoom mode is.
  void SetPageBreakHeight(int32_t Height);
  void SetMinPageBreakHeight(int32_t Height);
  void SetMaxPageBreakHeight(int32_t Height);
  void SetBoundLeftRight(int32_t Bound);
  // The view property's setting that repaginates, and the wheel's step, which the inner editors
  // take.
  void SetFreePosPage(bool On);
  void SetWheelStep(int32_t Lines);
  // The most page columns (a negative count taken as 0): the pages are placed again.
  void SetMaxPageColCount(int32_t Count);

  // Margins about to change, in 100 % pixels: -1 for a margin that is not changing. The handler
  // may change the new values; -1 cancels that margin's change.
  using TMarginsChangedEvent = std::function<void(
      TPQuireEdit& Sender, int32_t& NewLeft, int32_t& NewTop, int32_t& NewRight, int32_t& NewBottom,
      int32_t OldLeft, int32_t OldTop, int32_t OldRight, int32_t OldBottom)>;
  TMarginsChangedEvent OnMarginsChanged;
  // The page format was assigned.
  std::function<void(TPQuireEdit& Sender)> OnPageFormatChanged;

  // While off, the margin and page-size setters do nothing; switching it on applies the page
  // size again.
  bool CanUpdateMargin() const { return FCanUpdateMargin; }
  void SetCanUpdateMargin(bool On);
  // The view's client area (less its scroll bars), which AutoWidth fits the page to; Resize
  // sets it.
  int32_t ClientWidth = 0, ClientHeight = 0;

  // --- The view of pages (QXPQuireEditView.cpp).
  // A new client size: the zoom mode applied again, the page width fitted with AutoWidth, the
  // pages placed again.
  void Resize(int32_t Width, int32_t Height);
  TPQXPageArrangement& Arrangement() { return FArrangement; }
  const TPQXPageArrangement& Arrangement() const { return FArrangement; }
  // The zoom, clamped to 1 and to the view property's ZoomMin and ZoomMax; setting it makes
  // the zoom mode custom. The mode's zoom is applied at once.
  void SetZoomPercent(float Zoom);
  void SetZoomMode(TQXZoomMode Mode);
  // The zoom at which ColCount pages stand side by side in the client width.
  void ZoomToFullPages(int ColCount);
  // The page's rectangle in view space (empty outside 1..PageCount), and its zoom.
  TRect GetPageClientRect(int PageNo) const { return FArrangement.GetPageClientRect(PageNo); }
  float GetZoomPercent(int PageNo) const { return FArrangement.GetZoomPercent(PageNo); }
  // The scroll positions: pixels across, the inner editor's scroll steps down; setting one
  // keeps it within its scroll bar's range.
  int32_t HScrollPos() const;
  int32_t VScrollPos() const;
  void SetHScrollPos(int32_t Pos);
  void SetVScrollPos(int32_t Pos);
  // The page of the caret (from 1; -1 before the first caret update), and moves to a page: its
  // top at the view's top, the caret at the start of its first item.
  int CurrentPage() const { return FCurrentPage; }
  void SetCurPage(int PageNo);
  void FirstCurPage() { SetCurPage(1); }
  void LastCurPage() { SetCurPage(PageCount()); }
  void PriorCurPage();
  void NextCurPage();
  // Where the text of page PageNo starts from its left edge: the left margin, or the right one
  // on even pages with mirrored margins.
  int32_t PageContentLeft(int PageNo) const;
  // The page whose part of the column holds document y, and the page of a drawing item.
  int GetQXPageNo(TPoint Point) const;
  int GetQXPageNoEx(int DrawItemNo) const;
  // The inner editor's caret in view space, NoCaret when there is none; updating it makes its
  // page the current page.
  static constexpr TRect NoCaret{-1, -1, -1, -1};
  TRect GetQXCaretRect() const;
  void UpdateCaretPosition();
  // The arrangement's page columns and rows: the current page's column and row (from 1) and
  // the rows of all pages.
  int PageColCount() const { return FArrangement.PageColCount(); }
  int PageCol() const;
  int PageRow() const;
  int PageRowCount() const;
  // The first and last page shown in the client area (0 for none), and how many from one to the
  // other.
  int GetFirstVisiblePage() const { return FArrangement.VisiblePages().first; }
  int GetLastVisiblePage() const { return FArrangement.VisiblePages().second; }
  int IsVisibleCountPage() const { return GetLastVisiblePage() - GetFirstVisiblePage() + 1; }
  // The vertical scroll position that shows page PageNo at the view's top (a break gap above
  // it), middle or bottom (a break gap below it).
  int32_t GetScrollPosAtPageNo(int PageNo, TPQXPagePos Position) const;
  // Centres the view on the caret unless it shows already inside its page and above the
  // footer; the second always centres it.
  void ScrollToCaret();
  void ScrollCaretToCenter();
  // The user drags a scroll bar to Pos, the pointer PointerY pixels down the bar of BarHeight:
  // the view scrolls there and, for the vertical bar, the scroll hint shows the page that
  // comes to the view's top for a while, beside the pointer.
  void ScrollByBar(TQXScrollBarKind Bar, int32_t Pos, int32_t PointerY, int32_t BarHeight);
  // The scroll hint's page (0 while it is hidden) and top in the client area.
  int ScrollHintPage() const { return FHintPage; }
  int32_t ScrollHintTop() const { return FHintTop; }
  void HideScrollHint();
  // The first text of page PageNo as the scroll hint shows it: from its first item that starts a
  // line with text that is not blank (the page's first item only when the page starts with
  // it), the texts of the items up to the next line or object.
  std::u16string PageFirstText(int PageNo) const;
  // A timer the page editor set went off.
  void Timer(int Id);
  static constexpr int ScrollHintTimer = 3;
  static constexpr int ScrollHintTime = 1500; // milliseconds
  // While off: no scrolling to the caret, and resizing keeps the zoom; and no scroll offsets
  // changed by a zoom.
  bool CanUpdatePosition = true;
  bool CanScroll = true;
  using TNotifyEvent = std::function<void(TPQuireEdit& Sender)>;
  TNotifyEvent OnZoomChanged, OnCurrentPageChange, OnHScrolled, OnVScrolled, OnResizing, OnResize;
  // Scrolling brought another page to the top of the view (GetFirstVisiblePage changed).
  TNotifyEvent OnPageScrolled;
  // Repainting the client area or a part of it once the input being handled is over (posted to
  // the host), requests until then making one paint; nothing without a host or while CanUpdate
  // is off. Switching CanUpdate on repaints everything.
  void UpdateBuffer();
  void UpdateBufferAt(const TRect& R);
  bool CanUpdate() const { return FCanUpdate; }
  void SetCanUpdate(bool On);
  // Paints the part R of the client area (see TPQXViewPainter), also while CanUpdate is off: the
  // host's window paints what it is asked to.
  void PaintView(TQXCanvas* Canvas, const TRect& R);
  // Raised for each painted page before its content (Prepaint) and after all of it, with the
  // canvas in the page's 100 % pixels and PageRect the whole page there.
  std::function<void(TPQuireEdit& Sender, int PageNo, const TRect& PageRect, TQXCanvas* Canvas,
                     bool Prepaint, bool Printing)>
      OnPaintPage;
  // Draws the mark of the page break at document y Y from X1 to X2 in place of the editor's.
  std::function<void(TPQuireEdit& Sender, TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y,
                     bool IsSoftPageBreak)>
      OnDrawPageBreak;

  // --- Input through the pages (QXPQuireEditInput.cpp), in client coordinates: the inner
  // editor takes it at the document point under it, then the host's event is raised.
  TPQXEditorPoint ConvertPQXtoQX(TPoint Client) const;
  void MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseMove(TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void DblClick(int32_t X, int32_t Y);
  // The wheel (WheelDelta 120 a notch, negative towards the user): offered to OnMouseWheel
  // first; unless the handler takes it, Ctrl zooms (with MouseWheelZoom) and otherwise the
  // pages scroll. True when taken.
  bool MouseWheel(TQXShiftState Shift, int32_t WheelDelta, TPoint MousePos);
  // A key went down or up: OnKeyDown or OnKeyUp first. Page Up and Page Down move the caret
  // by nine tenths of the view (with Ctrl: to the prior or next page; with Shift extending the
  // selection), posted to run after the key; the other keys go to the inner editor. True when
  // the key was taken.
  bool KeyDown(int Key, TQXShiftState Shift);
  void KeyUp(int Key, TQXShiftState Shift);
  using TMouseEvent = std::function<void(TPQuireEdit& Sender, TQXMouseButton Button,
                                         TQXShiftState Shift, int32_t X, int32_t Y)>;
  TMouseEvent OnMouseDown, OnMouseUp;
  std::function<void(TPQuireEdit& Sender, TQXShiftState Shift, int32_t X, int32_t Y)> OnMouseMove;
  std::function<void(TPQuireEdit& Sender, TQXShiftState Shift, int32_t WheelDelta, TPoint MousePos,
                     bool& Handled)>
      OnMouseWheel;
  using TKeyEvent = std::function<void(TPQuireEdit& Sender, int Key, TQXShiftState Shift)>;
  TKeyEvent OnKeyDown, OnKeyUp;
  // Whether the window has the keyboard focus: the caret shows only while it has.
  bool Focused() const { return FFocused; }
  void SetFocused(bool On);
  // The caret moved in the inner editor, after the current page followed it.
  TNotifyEvent OnCaretMove;
  // A click on a page: in edit mode the page of the press, after the release reached the inner
  // editor; in preview mode the page released on, before the zoom toggles.
  std::function<void(TPQuireEdit& Sender, TQXMouseButton Button, TQXShiftState Shift, int32_t X,
                     int32_t Y, int PageNo)>
      OnClickPage;

  // Edit or preview mode (the view property's ViewMode): previewing shows no caret and a click on
  // a page toggles between the zoom-in and the zoom-out setting; the events come before and
  // after a change.
  void SetViewMode(TPQXViewMode Mode);
  bool Previewing() const { return FViewProperty.ViewMode == pqxvmPreviewMode; }
  TNotifyEvent OnChangeViewModeBefore, OnChangeViewModeAfter;
  // The zoom of edit mode: applied at once in edit mode, and when edit mode comes back after
  // previewing (which keeps the zoom it leaves there); OnZoomViewChanged follows.
  void SetZoomPercentEdit(float Zoom);
  TNotifyEvent OnZoomViewChanged;
  // The zooms of preview mode's clicks as their modes give them for the client area now.
  float ZoomPercentIN() const;
  float ZoomPercentOUT() const;

  TPQXFixMarginsMode FixMarginsMode = pqxfmmAutoCorrect;
  bool CaretVisible = true;
  bool HScrollBar = true, VScrollBar = true;
  // The vertical scroll bar stands at the client area's left: a right-to-left document with
  // AutoVScrollBarPosition. The window lays its bars out so.
  bool VScrollBarOnLeft() const {
    return FViewProperty.AutoVScrollBarPosition && FQuireEdit.BiDiMode() == qxbdRightToLeft;
  }
  // The items whose pages are printed (-1: to the end).
  int MinPrintedItemNo = 0, MaxPrintedItemNo = -1;
  // --- Printing (QXPQuireEditPrint.cpp). Pages StartPageNo to EndPageNo that hold printed
  // items go to the installed printer on the document's paper (the printer's nearest), one
  // printer page each, painted as DrawPage paints them at their own size from the paper's
  // corner; nothing happens without pages or without a printer. OnPrinting comes before the first
  // page (0, qxpsStarting), after each page (its number, qxpsProceeding) and at the end (0,
  // qxpsFinished).
  void PrintAll() { PrintRange(1, PageCount()); }
  void PrintCurrent() { PrintRange(FCurrentPage, FCurrentPage); }
  void PrintRange(int StartPageNo, int EndPageNo);
  std::function<void(TPQuireEdit& Sender, int PageCompleted, TQXPrintingStep Step)> OnPrinting;
  // Whether page PageNo holds an item from MinPrintedItemNo to MaxPrintedItemNo (pages of
  // endnotes only: when the printed items reach the end).
  bool IsPrintedPage(int PageNo) const;
  // FixMarginsMode applied for a print job.
  class TPrintMargins;
  // The colour around the pages.
  TColor Color = RGBColor(172, 168, 153);

  // Paints a page through the canvas's transform (see TPQXPagePainter).
  void PaintPage(const TPQXPagePaint& Paint);
  // Paints page PageNo (kept within 1..PageCount) scaled to PageWd by PageHt canvas pixels,
  // shifted by OffX, OffY in 100 % pixels; page numbers only with PageNoVisible.
  void DrawPage(int PageNo, int32_t PageWd, bool UseWordPainters, bool Printing, bool PageNoVisible,
                TQXCanvas* CanvasPage, int32_t OffY, int32_t OffX, int32_t PageHt);
  // Paints page PageNo into Picture at the picture's size, as DrawPage does. The platform
  // records no vector pictures: the page becomes an image of its graphic interface.
  void DrawMetafile(int PageNo, TQXBitmap& Picture, bool Printing, bool PageNoVisible);
  // The heights of the header and footer as the pages show them: none for an empty or hidden
  // one.
  TQXBandHeight HeaderBand() const;
  TQXBandHeight FooterBand() const;

  const TQXPageGeometry& Page() const { return FPagination.Geometry(); }
  // The hyperlinks of the main text on text page PageNo that have a target.
  std::vector<TPQXPageLink> PageLinks(int PageNo);
  // A point of the column on text page PageNo, in the page's 100 % pixels, and back.
  TPoint ColumnToPage(int PageNo, TPoint Point) const;
  TPoint PageToColumn(int PageNo, TPoint Point) const;
  // The number page PageNo shows: counted from the page property's PageNoFromNumber.
  std::u16string PageNumberText(int PageNo) const;
  TQXPagination& Pagination() { return FPagination; }
  const TQXPagination& Pagination() const { return FPagination; }
  int PageCount() const { return FPagination.PageCount(); }

private:
  // An editor's area and margins for the paper: the page's width, the text between its left
  // and right margins, no top or bottom margin.
  static void Place(TQuireEdit& Editor, const TQXPageGeometry& Page, int32_t WindowHeight);
  // The height of a header or footer band: none for an empty or hidden one.
  static TQXBandHeight BandHeight(const TQuireEdit& Editor, bool Visible);
  void Clear();

  // The paper in 100 % pixels.
  TQXPageGeometry Geometry() const;
  TQXDocParameters& DocParameters() { return FQuireEdit.Document().DocParameters; }
  // A length of the page setup in the document's units.
  double ToDocument(TQXPageLength Length) {
    return ConvertPageLength(Length, FUnitsProgram, DocParameters().Units);
  }
  int32_t ToPixels(TQXPageLength Length) const { return PageLengthToPixels(Length, FUnitsProgram); }
  // Whether a margin or page-size change may run now.
  bool CanChangeGeometry() const { return FCanUpdateMargin && !FChangingGeometry; }
  // The document's page settings taken into the page setup.
  void AdoptDocParameters();
  // The page width AutoWidth gives for the client area at the zoom.
  int32_t AutoPageWidth() const;
  // The page size in pixels from the page setup, and what depends on it.
  void ApplyPageWidth();
  void ApplyPageHeight();
  // The format's size, portrait first, turned to Orientation.
  void ApplyPageSize(TQXPaperSize Portrait, TQXPageOrientation Orientation);
  // Formats the three editors on the paper.
  void FormatEditors();
  // After a change to the page setup, once the editors were formatted and while data refresh
  // is allowed: formats them again and repaginates, or only repaginates, every page reported
  // as changed.
  void Reformat();
  void Repaginate();
  void PaginateAnew();
  // Shows the pages at Zoom (already clamped), the scroll offsets kept in proportion or, when
  // it changed, at the start; Changed when it did.
  void ApplyZoom(float Zoom, bool Changed);
  // After the pages were placed again: the scroll offsets held within the ranges.
  void KeepOffsetsInRange();
  // Centres the view on the caret's point at its top or its middle.
  void CentreOnCaret(const TRect& Caret, bool Middle);
  // After a scroll position changed: the caret moves with the pages, Bar's event is raised and,
  // when the first visible page is another than FirstBefore, OnPageScrolled.
  void Scrolled(const TNotifyEvent& Bar, int FirstBefore);
  void SetCurrentPage(int PageNo);
  // Pages placed one by one each have their zoom: page PageNo's becomes the global one, the
  // view staying where it is.
  void FollowPageZoom(int PageNo);
  // The caret of the inner editor moved: the current page follows it, the view scrolls to it
  // after a key, and the host's caret goes there.
  void CaretMoved();
  // The host's caret at the inner editor's caret in view space, hidden when there is none or
  // a selection shows.
  void PlaceCaret();
  // Page Up or Page Down after its key, as KeyDown says.
  void MoveByPage(bool Down, TQXShiftState Shift);
  void ApplyEditZoom();
  // A zoom mode, or with the custom mode the zoom Percent.
  void ApplyZoomSetting(TQXZoomMode Mode, float Percent);
  // What a preview click on a page does: nothing when the zoom-in and zoom-out settings are
  // equal, else the zoom-in setting unless it is the one shown, else the zoom-out one.
  enum TPreviewClick : uint8_t { pcNone, pcZoomIn, pcZoomOut };
  TPreviewClick PreviewClick() const;
  void ToggleZoom();
  // In preview mode the pointer over a page shows what a click does there.
  void ShowPreviewCursor(const TPQXEditorPoint& Point);
  // The page of the last press on a page; 0 for none.
  int FPageNoMouseDown = 0;
  // Paginates with the bands and the page height of the editors as they are formatted: after
  // an edit, from the page it changed.
  void Paginate();

  TPQXPageProperty FPageProperty;
  TPQXViewProperty FViewProperty;
  TPQXBackgroundProperty FBackgroundProperty;
  TQXUnits FUnitsProgram = qxuMillimeters;
  int32_t FPageWidth100Pix = 797, FPageHeight100Pix = 1130;
  int32_t FLeftMargin100Pix = 132, FRightMargin100Pix = 57, FTopMargin100Pix = 94,
          FBottomMargin100Pix = 94;
  int32_t FHeaderY100Pix = 38, FFooterY100Pix = 38;
  // The zoom AutoWidth set aside, given back when it is switched off.
  TQXZoomMode FZoomModeBeforeAutoWidth = qxzmPageWidth;
  float FZoomPercentBeforeAutoWidth = 100;
  bool FCanUpdateMargin = true, FChangingGeometry = false;
  // Reformatting and pagination after a change are held off while formatting takes the
  // document's page settings, and until the editors were formatted.
  bool FCanRefreshData = true, FFormatted = false;

  // The page editor as its editors reach it: their measuring canvas, and pagination after one
  // of them was formatted on its own (not while the page editor formats them).
  class TPQXInterface final : public IQXPageQuireInterface {
  public:
    explicit TPQXInterface(TPQuireEdit& Edit) : FEdit(Edit) {}
    TQXCanvas* GetFormatCanvas() override;
    void Paginate() override;

  private:
    TPQuireEdit& FEdit;
  };
  TPQXInterface FInterface{*this};
  bool FFormattingEditors = false;

  TQXHost* FHost;
  std::unique_ptr<TPQXEditorHost> FEditorHost;
  // Gone with the page editor: what it posted to its host is dropped then.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>();
  // Whether the caret's next move may scroll the view: after a key.
  bool FCaretMayScroll = false;
  std::optional<TRect> FPendingRefresh;
  bool FCanUpdate = true;
  bool FFocused = true;
  int FHintPage = 0;
  int32_t FHintTop = 0;
  int32_t FCaretHeight = 0;
  TQXStyle FStyle, FHeaderStyle, FFooterStyle;
  TQuireEdit FQuireEdit, FHeader, FFooter;
  TQXFormattedNoteHeights FNoteHeights{FStyle, nullptr};
  TQXPagination FPagination{FNoteHeights};
  TPQXPageArrangement FArrangement{*this};
  int FCurrentPage = -1;
};

} // namespace quire
