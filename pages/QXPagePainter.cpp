#include "pages/QXPagePainter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/QXScaledCanvas.h"
#include "core/QXItemKinds.h"
#include "editing/QXEditQXData.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

namespace {

// The distance of a footnote area's separator, and of its first note, below the area's top.
constexpr int32_t SeparatorBelow = 5, NotesBelow = 10;

} // namespace

TPQXPagePainter::TPQXPagePainter(TPQuireEdit& Edit, const TPQXPagePaint& Paint)
    : FEdit(Edit), FPaint(Paint), FGI(*Edit.Style().GraphicInterface), FCanvas(Paint.Canvas),
      FIndex(Paint.PageNo - 1) {}

void TPQXPagePainter::Paint() {
  const TQXPagination& Pagination = FEdit.Pagination();
  if (FPaint.PageNo < 1 || FPaint.PageNo > Pagination.PageCount())
    return;
  const TQXScaledCanvas Page(FGI, FCanvas, FPaint.ScaleX, FPaint.ScaleY,
                             static_cast<float>(FPaint.Origin.X),
                             static_cast<float>(FPaint.Origin.Y));
  PaintPaper();
  const TRect Whole{0, 0, FEdit.Page().PageWidth, FEdit.Page().PageHeight};
  if (FEdit.OnPaintPage)
    FEdit.OnPaintPage(FEdit, FPaint.PageNo, Whole, FCanvas, true, FPaint.Printing);
  const int EndnotePages = Pagination.PageCountEndNote();
  const int TextPages = Pagination.TextPageCount();
  if (Pagination.Pages().PageStartDrawItemNo[FIndex] >= 0) {
    PaintContent();
    PaintFootnotes();
  }
  if (EndnotePages > 0 && FPaint.PageNo >= TextPages)
    PaintEndnotes(TextPages);
  PaintPageNumber();
  PaintBands();
  if (FEdit.OnPaintPage)
    FEdit.OnPaintPage(FEdit, FPaint.PageNo, Whole, FCanvas, false, FPaint.Printing);
}

int32_t TPQXPagePainter::ContentLeft() const {
  return FEdit.PageContentLeft(FPaint.PageNo);
}

int32_t TPQXPagePainter::TextWidth() const {
  return FEdit.Page().TextWidth();
}

// The global page colour, else the document's; none paints white. Then the document's
// background picture over the page, its scrolled tiles going on from page to page.
void TPQXPagePainter::PaintPaper() {
  const TQXEditQXData& Doc = FEdit.QuireEdit().EditData();
  TColor Paper = FEdit.BackgroundProperty().GlobalPageBackgroundColor;
  if (Paper == clNone)
    Paper = Doc.GetColor();
  if (Paper == clNone)
    Paper = clWhite;
  const TQXPageGeometry& Page = FEdit.Page();
  const TRect Sheet{0, 0, Page.PageWidth, Page.PageHeight};
  FGI.FillColorRect(FCanvas, Sheet, Paper);
  // Scrolled tiles lie where the column meets the paper's top.
  Doc.DrawBackgroundPicture(FCanvas, Sheet, {0, FEdit.PageToColumn(FPaint.PageNo, {}).Y}, Sheet);
}

// The page's rectangle of the column is drawn from the header offset down, its items only; when
// its first line fits, lines reaching below it are left to the next page.
void TPQXPagePainter::PaintContent() {
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  TCustomQXFormattedData& Column = FEdit.QuireEdit().Document();
  const TRect R = P.FQXPageRectArray[FIndex];
  const int32_t Top = FEdit.Pagination().Reserves().Top + P.PageTableHeaderHeights[FIndex];
  const TQXDrawLines& Lines = Column.DrawItems;
  const int First = P.PageStartDrawItemNo[FIndex];
  const bool FirstLineFits = Lines.LineBottom(First) - Lines.LineTop(First) <= R.Height();
  TQXPaintRequest Request;
  Request.ClipRect = {R.Left - Column.GetHOffs(), R.Top - Column.GetVOffs(),
                      R.Right - Column.GetHOffs(), R.Bottom - Column.GetVOffs()};
  Request.StrictTop = true;
  Request.StrictBottom = FirstLineFits;
  Request.PrintMode = FPaint.Printing;
  Request.UseWordPainters = FPaint.UseWordPainters;
  Request.ExtraXOffs = -ContentLeft();
  Request.ExtraYOffs = -Top;
  Request.MinItemNo = P.PageStartItemNo[FIndex];
  Request.MaxItemNo = P.PageEndItemNo[FIndex];
  PaintDocument(Column, Request, Top, Top + R.Height() + (FirstLineFits ? 2 : 0));
}

// The number in the page number font, in the bottom or top margin, at the text's left, centred
// on the page or at the text's right (the margins swapped on even pages with mirrored margins),
// kept on the page.
void TPQXPagePainter::PaintPageNumber() {
  const TPQXPageProperty& Property = FEdit.PageProperty();
  if (!Property.PageViewMode() || Property.ShowPageBreaks || !Property.PageNoVisible ||
      !FPaint.PageNoVisible || FPaint.PageNo < Property.PageNoFirst)
    return;
  const std::u16string Text = FEdit.PageNumberText(FPaint.PageNo);
  const TSize Size = ApplyPageFont(FGI, FCanvas, Property.PageNoFont, Text);
  const TQXPageGeometry& Page = FEdit.Page();
  const TPQXHAlign Align = Property.PageNoHAlign;
  const int32_t X = Align == pqxhaLeft     ? ContentLeft()
                    : Align == pqxhaCenter ? (Page.PageWidth - Size.cx) / 2
                                           : ContentLeft() + TextWidth() - Size.cx;
  const int32_t Y = Property.PageNoVAlign == pqxvaDown
                        ? Page.PageHeight - (Page.BottomMargin + Size.cy) / 2
                        : (Page.TopMargin + Size.cy) / 2;
  FGI.TextOut_W(FCanvas, std::clamp(X, 0, std::max(Page.PageWidth - Size.cx, 0)),
                std::clamp(Y, 0, std::max(Page.PageHeight - Size.cy, 0)), Text);
}

// Above the footer offset, the room the page reserved: the separator, then its notes.
void TPQXPagePainter::PaintFootnotes() {
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  if (P.PageFootnoteStart[FIndex] < 0)
    return;
  const int32_t Top =
      FEdit.Page().PageHeight - FEdit.Pagination().Reserves().Bottom - P.PageFootnoteHeight[FIndex];
  PaintSeparator(ContentLeft(), Top + SeparatorBelow, TextWidth() / 3);
  PaintNotes(P.PageFootnoteStart[FIndex], P.PageFootnoteEnd[FIndex], qxsFootnote, Top + NotesBelow);
}

// On the last text page below its content, with a short separator; on a page of their own from
// the header offset, with one across the text.
void TPQXPagePainter::PaintEndnotes(int TextPages) {
  const TQXPageArrays& P = FEdit.Pagination().Pages();
  const int Endnote = FPaint.PageNo - TextPages;
  if (P.PageEndnoteStart[Endnote] < 0)
    return;
  const bool OwnPage = Endnote > 0;
  int32_t Top = FEdit.Pagination().Reserves().Top;
  if (!OwnPage)
    Top += P.FQXPageRectArray[FIndex].Height() + P.PageTableHeaderHeights[FIndex];
  if (!FEdit.PageProperty().PageViewMode())
    Top -= P.PageFootnoteHeight[FIndex];
  PaintSeparator(ContentLeft(), Top + SeparatorBelow, OwnPage ? TextWidth() : TextWidth() / 3);
  PaintNotes(P.PageEndnoteStart[Endnote], P.PageEndnoteEnd[Endnote], qxsEndnote, Top + NotesBelow);
}

void TPQXPagePainter::PaintSeparator(int32_t X, int32_t Y, int32_t Width) {
  FCanvas->Pen = TQXPen{clBlack, 1};
  FGI.MoveTo(FCanvas, X, Y);
  FGI.LineTo(FCanvas, X + Width, Y);
}

// Each note's text is formatted at the text width over the main style sheet, as its height was
// measured, and drawn below the one before.
void TPQXPagePainter::PaintNotes(int First, int Last, int32_t Kind, int32_t Y) {
  const TCustomQXFormattedData& Column = FEdit.QuireEdit().Document();
  const TQXPageGeometry& Page = FEdit.Page();
  for (int k = std::max(First, 0); k <= Last && k < Column.ItemCount(); ++k) {
    const TCustomQXNoteItemInfo* Note = NoteOf(Column, k, Kind);
    const std::unique_ptr<TQXPlainFormattedData> Text =
        Note ? FormatNote(*Note, FEdit.Style(), FEdit.QuireEdit().Document().FormatCanvas,
                          TextWidth())
             : nullptr;
    if (!Text)
      continue;
    TQXPaintRequest Request;
    Request.ClipRect = {0, 0, TextWidth(), Text->DocumentHeight};
    Request.PrintMode = FPaint.Printing;
    Request.ExtraXOffs = -ContentLeft();
    Request.ExtraYOffs = -Y;
    PaintDocument(*Text, Request, Y,
                  std::min(Saturated(int64_t{Y} + Text->DocumentHeight), Page.PageHeight));
    Y = Saturated(int64_t{Y} + Text->DocumentHeight);
  }
}

// The header from its distance below the top edge down to the header offset; the footer in the
// band above the footer offset's end, as high as it is (at most the footer offset). A document
// with a title page has headers and footers of its own there, which the page editor has no
// editors for: its first page shows none.
void TPQXPagePainter::PaintBands() {
  if (FPaint.PageNo == 1 && FEdit.QuireEdit().Document().DocParameters.TitlePage)
    return;
  const TQXPageGeometry& Page = FEdit.Page();
  const TQXPageReserves Reserves = FEdit.Pagination().Reserves();
  const int32_t Mirror = ContentLeft() - Page.LeftMargin;
  TQXPaintRequest Request;
  Request.PrintMode = FPaint.Printing;
  Request.ExtraXOffs = -Mirror;
  if (FEdit.HeaderBand()) {
    TCustomQXFormattedData& Header = FEdit.QXHeader().Document();
    const int32_t Band = Reserves.Top - Page.HeaderY;
    Request.ClipRect = {0, 0, Page.PageWidth, Band};
    Request.ExtraYOffs = -Page.HeaderY;
    PaintDocument(Header, Request, Page.HeaderY, Reserves.Top);
  }
  if (const TQXBandHeight Footer = FEdit.FooterBand()) {
    TCustomQXFormattedData& Doc = FEdit.QXFooter().Document();
    const int32_t Height = std::min(Saturated(int64_t{*Footer} + Page.FooterY), Reserves.Bottom);
    const int32_t Top = Page.PageHeight - Height;
    const int32_t Band = Reserves.Bottom - Page.FooterY;
    Request.ClipRect = {0, 0, Page.PageWidth, Band};
    Request.ExtraYOffs = -Top;
    PaintDocument(Doc, Request, Top, Top + Band);
  }
}

void TPQXPagePainter::PaintDocument(TCustomQXFormattedData& Doc, const TQXPaintRequest& Request,
                                    int32_t ClipTop, int32_t ClipBottom) {
  if (Doc.DrawItems.Count() == 0 || ClipBottom <= ClipTop)
    return;
  std::unique_ptr<TQXRegion> Saved;
  bool SavedValid = false;
  FGI.IntersectClipRectEx(FCanvas, 0, ClipTop, FEdit.Page().PageWidth, ClipBottom, Saved,
                          SavedValid);
  Doc.PaintTo(FCanvas, Request);
  FGI.RestoreClipRgn(FCanvas, Saved, SavedValid);
}

} // namespace quire
