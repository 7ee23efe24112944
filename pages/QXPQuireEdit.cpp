/*
 * Runs a page editor on top of three ordinary editors: the main text is laid out as one long
 * column, the header and footer as bands, and the pagination cuts the column into pages. Loading
 * leaves everything unformatted; Format then takes the document's page settings, formats the
 * editors and paginates. Reformat and Repaginate serve later changes and do nothing before that.
 * The editors ask for pagination through FInterface, and flags hold those requests back while the
 * layouts are incomplete. DrawPage and DrawMetafile both end in PaintPage.
 */
#include "pages/QXPQuireEdit.h"

#include <algorithm>

#include "base/QXTextEncoding.h"
#include "editing/QXEditQXData.h"
#include "rtf/QXRTFReaderProperties.h"

namespace quire {

namespace {

// The options of the editors a page editor makes: a view's, without the marks of page breaks
// (the pages show them), with table grid lines.
const TQXOptions InternalEditorOptions{
    qxoAllowSelection,      qxoScrollToEnd,     qxoTagsArePChars, qxoAutoCopyUnicodeText,
    qxoAutoCopyQXF,         qxoAutoCopyImage,   qxoAutoCopyRTF,   qxoFormatInvalidate,
    qxoDblClickSelectsWord, qxoRClickDeselects, qxoShowGridLines, qxoFastFormatting};

// Window heights of the inner editor and of the header and footer editors.
constexpr int32_t MainWindowHeight = 32767, BandWindowHeight = 10000;

} // namespace

// Members are initialized in the order they are declared, so FEditorHost has to stay declared
// ahead of the three editors that take its pointer. The callbacks set here capture this, which
// ties them to the page editor's address.
TPQuireEdit::TPQuireEdit(TQXHost* Host)
    : FHost(Host),
      FEditorHost(Host ? std::make_unique<TPQXEditorHost>(*Host, [this] { UpdateBuffer(); })
                       : nullptr),
      FQuireEdit(FEditorHost.get()), FHeader(FEditorHost.get()), FFooter(FEditorHost.get()) {
  FQuireEdit.SetStyle(&FStyle);
  FHeader.SetStyle(&FHeaderStyle);
  FFooter.SetStyle(&FFooterStyle);
  for (TQuireEdit* Editor : {&FQuireEdit, &FHeader, &FFooter}) {
    TQuireQXData& Doc = Editor->Document();
    Doc.LeftMargin = Doc.RightMargin = Doc.TopMargin = Doc.BottomMargin = 0;
    Doc.Options = InternalEditorOptions;
    Editor->WheelStep = FViewProperty.WheelStep();
  }
  FQuireEdit.Document().RegisterSubDocument(u"header", &FHeader.Document());
  FQuireEdit.Document().RegisterSubDocument(u"footer", &FFooter.Document());
  for (TQuireEdit* Editor : {&FQuireEdit, &FHeader, &FFooter})
    Editor->PageQuireInterface = &FInterface;
  FQuireEdit.EditData().OnCaretMove = [this](TQXEditQXData&) { CaretMoved(); };
  // Pages placed one by one follow the pages pagination changed.
  FPagination.OnInternalPageChange = [this](TQXPagination&, int From, int To, int Count) {
    FArrangement.PagesChanged(From, To, Count);
  };
}

TQXCanvas* TPQuireEdit::TPQXInterface::GetFormatCanvas() {
  return FEdit.FQuireEdit.Document().FormatCanvas;
}

void TPQuireEdit::TPQXInterface::Paginate() {
  // A request during FormatEditors can be dropped because its callers paginate themselves
  // afterwards.
  if (!FEdit.FFormattingEditors && FEdit.FCanRefreshData && FEdit.FFormatted)
    FEdit.Paginate();
}

void TPQuireEdit::SetGraphicInterface(const std::shared_ptr<TQXGraphicInterface>& GI) {
  for (TQXStyle* Sheet : {&FStyle, &FHeaderStyle, &FFooterStyle})
    Sheet->GraphicInterface = GI;
}

void TPQuireEdit::SetFormatCanvas(TQXCanvas* Canvas) {
  for (TQuireEdit* Editor : {&FQuireEdit, &FHeader, &FFooter})
    Editor->SetFormatCanvas(Canvas);
  // Notes are formatted apart from the three editors, so they need the canvas too; heights
  // measured on the former one are dropped with it.
  FNoteHeights.SetCanvas(Canvas);
}

void TPQuireEdit::Clear() {
  FQuireEdit.ClearAll(); // the header and footer with it
  // No pages until the next format: none that would show drawing items gone with the text.
  FPagination.SetColumn(nullptr);
  FPagination.CalculatePageCount();
  // The heights are keyed by note address, which a note of the next document may happen to reuse.
  FNoteHeights.Clear();
  // Until Format sets this again, Reformat, Repaginate and the editors' own requests to paginate
  // do nothing.
  FFormatted = false;
}

TQXRTFErrorCode TPQuireEdit::LoadRTF(std::string_view Bytes, const std::string& BasePath) {
  Clear();
  TPQXRTFReaderProperties Import;
  Import.BasePath = BasePath;
  Import.SetHeader(&FHeader.Document(), qxhftNormal);
  Import.SetFooter(&FFooter.Document(), qxhftNormal);
  return Import.ReadFromBytes(Bytes, FQuireEdit.Document(), false);
}

bool TPQuireEdit::LoadQXF(std::string_view Bytes) {
  Clear();
  return FQuireEdit.LoadQXF(Bytes);
}

void TPQuireEdit::Place(TQuireEdit& Editor, const TQXPageGeometry& Page, int32_t WindowHeight) {
  TQuireQXData& Doc = Editor.Document();
  Doc.LeftMargin = Page.LeftMargin;
  Doc.RightMargin = Page.RightMargin;
  // Equal limits pin the lines to the paper's text width whatever the window's size; the width
  // stays at least 1 when the margins take up the whole page.
  Doc.MinTextWidth = Doc.MaxTextWidth = std::max(Page.TextWidth(), 1);
  Editor.Resize(Page.PageWidth, WindowHeight);
}

TQXBandHeight TPQuireEdit::BandHeight(const TQuireEdit& Editor, bool Visible) {
  const TQuireQXData& Doc = Editor.Document();
  // A single text item of length 0 counts as empty too, so a blank header or footer gives no band
  // rather than a band one line high.
  const bool Empty = Doc.ItemCount() == 0 ||
                     (Doc.ItemCount() == 1 && Doc.GetItem(0).IsText() && Doc.GetItemLength(0) == 0);
  if (Empty || !Visible)
    return std::nullopt;
  return Doc.DocumentHeight - Doc.TopMargin - Doc.BottomMargin;
}

void TPQuireEdit::PaintPage(const TPQXPagePaint& Paint) {
  TPQXPagePainter(*this, Paint).Paint();
}

void TPQuireEdit::DrawPage(int PageNo, int32_t PageWd, bool UseWordPainters, bool Printing,
                           bool PageNoVisible, TQXCanvas* CanvasPage, int32_t OffY, int32_t OffX,
                           int32_t PageHt) {
  // Without pages the clamp below would have an upper bound under its lower one, which std::clamp
  // does not allow.
  if (PageCount() == 0)
    return;
  TPQXPagePaint Paint;
  Paint.PageNo = std::clamp(PageNo, 1, PageCount());
  Paint.Canvas = CanvasPage;
  // Canvas pixels per 100 % pixel, separately across and down: a page 800 wide drawn at PageWd
  // 1600 gets ScaleX 2, and an OffX of 10 then shifts it by 20 canvas pixels.
  Paint.ScaleX = static_cast<float>(PageWd) / static_cast<float>(std::max(Page().PageWidth, 1));
  Paint.ScaleY = static_cast<float>(PageHt) / static_cast<float>(std::max(Page().PageHeight, 1));
  Paint.Origin = {RoundHalfEven(OffX * double{Paint.ScaleX}),
                  RoundHalfEven(OffY * double{Paint.ScaleY})};
  Paint.Printing = Printing;
  Paint.UseWordPainters = UseWordPainters;
  Paint.PageNoVisible = PageNoVisible;
  PaintPage(Paint);
}

void TPQuireEdit::DrawMetafile(int PageNo, TQXBitmap& Picture, bool Printing, bool PageNoVisible) {
  // The main style sheet must have its graphic interface by now.
  TQXGraphicInterface& GI = *FStyle.GraphicInterface;
  TQXCanvas* Canvas = GI.CreateBitmapCanvas(FQuireEdit.Document().FormatCanvas, Picture);
  // The canvas is a raw pointer that the graphic interface has to destroy, so the failing path
  // gives it back as well before passing the exception on.
  try {
    DrawPage(PageNo, Picture.Width(), false, Printing, PageNoVisible, Canvas, 0, 0,
             Picture.Height());
  } catch (...) {
    GI.DestroyCompatibleCanvas(Canvas);
    throw;
  }
  GI.DestroyCompatibleCanvas(Canvas);
}

std::u16string TPQuireEdit::PageNumberText(int PageNo) const {
  // Starting from 5, page 1 shows 5 and page 3 shows 7. The sum is made in 64 bits so that a very
  // large start number does not overflow.
  return Utf8ToUtf16(std::to_string(int64_t{FPageProperty.PageNoFromNumber} + PageNo - 1));
}

TQXBandHeight TPQuireEdit::HeaderBand() const {
  return BandHeight(FHeader, FPageProperty.HeaderVisible());
}

TQXBandHeight TPQuireEdit::FooterBand() const {
  return BandHeight(FFooter, FPageProperty.FooterVisible());
}

TQXPageGeometry TPQuireEdit::Geometry() const {
  TQXPageGeometry Page;
  Page.PageWidth = FPageWidth100Pix;
  Page.PageHeight = FPageHeight100Pix;
  Page.LeftMargin = FLeftMargin100Pix;
  Page.RightMargin = FRightMargin100Pix;
  Page.TopMargin = FTopMargin100Pix;
  Page.BottomMargin = FBottomMargin100Pix;
  Page.HeaderY = FHeaderY100Pix;
  Page.FooterY = FFooterY100Pix;
  Page.PageViewMode = FPageProperty.PageViewMode();
  return Page;
}

void TPQuireEdit::FormatEditors() {
  // The editors' own calls to paginate wait until all three are formatted.
  struct TFormatting {
    bool& Flag;
    explicit TFormatting(bool& On) : Flag(On) { Flag = true; }
    // Runs even when formatting throws; a flag left on would block the editors' requests to
    // paginate from then on.
    ~TFormatting() { Flag = false; }
  } Formatting(FFormattingEditors);
  const TQXPageGeometry Page = Geometry();
  for (TQuireEdit* Band : {&FHeader, &FFooter}) {
    Place(*Band, Page, BandWindowHeight);
    Band->Format();
  }
  Place(FQuireEdit, Page, MainWindowHeight);
  FQuireEdit.Format();
}

// The bands and the page height follow the editors just formatted.
void TPQuireEdit::Paginate() {
  FPagination.SetBands(HeaderBand(), FooterBand());
  // Has to come before Geometry() is read below, which passes on the page height in pixels.
  ApplyPageHeight();
  FPagination.SetGeometry(Geometry());
  FPagination.CalculatePageCount();
  // A reference showing another number may change its width and shift the rest of its line, and
  // the caret with it.
  if (FPagination.FootnotesRenumbered())
    FQuireEdit.EditData().RefreshCaret();
}

void TPQuireEdit::Reformat() {
  if (!FCanRefreshData || !FFormatted)
    return;
  FormatEditors();
  PaginateAnew();
}

void TPQuireEdit::Repaginate() {
  if (FCanRefreshData && FFormatted)
    PaginateAnew();
}

void TPQuireEdit::PaginateAnew() {
  // A changed page setup can move every page break, whereas Paginate alone goes on from the page
  // an edit changed.
  FPagination.Invalidate();
  FPagination.OldPageCount = 0;
  Paginate();
}

void TPQuireEdit::Format() {
  FPagination.SetCanCalculatePage(false);
  FNoteHeights.Clear();
  // Comes before the editors are formatted, since they are laid out at the page width and margins
  // taken over here.
  AdoptDocParameters();
  FormatEditors();
  FFormatted = true;
  // Clear detached the column, so it is attached again here, once its layout exists and before the
  // pages are cut.
  FPagination.SetColumn(&FQuireEdit.Document());
  Paginate();
  FPagination.SetCanCalculatePage(true);
}

} // namespace quire
