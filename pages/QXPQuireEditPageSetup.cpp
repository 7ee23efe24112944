// The page editor's page setup: its lengths in UnitsProgram, their 100 % pixels, the document's
// copy of them, and what a change reformats or repaginates.
#include "pages/QXPQuireEdit.h"

#include <algorithm>
#include <array>

#include "core/QXItemKinds.h"

namespace quire {

namespace {

// The least width the text keeps when the page follows the window.
constexpr int32_t MinAutoTextWidth = 4;

// A margin that is not being changed.
constexpr int32_t Unchanged = -1;

} // namespace

// Converts the stored lengths rather than the pixels, then derives the pixel values from the
// converted lengths.
void TPQuireEdit::SetUnitsProgram(TQXUnits Units) {
  if (Units == FUnitsProgram)
    return;
  TPQXPageProperty& P = FPageProperty;
  for (TQXPageLength* Length : {&P.FPageWidth, &P.FPageHeight, &P.FLeftMargin, &P.FRightMargin,
                                &P.FTopMargin, &P.FBottomMargin, &P.FHeaderY, &P.FFooterY,
                                &FViewProperty.FPageWidth, &FViewProperty.FPageHeight})
    *Length = ConvertPageLength(*Length, FUnitsProgram, Units);
  TQXDocParameters& Doc = DocParameters();
  // The document's lengths are converted from its own unit, which may differ from the editor's.
  // Doc.Units must therefore keep its old value until this loop is done.
  for (double* Length : {&Doc.PageWidth, &Doc.PageHeight, &Doc.LeftMargin, &Doc.RightMargin,
                         &Doc.TopMargin, &Doc.BottomMargin, &Doc.HeaderY, &Doc.FooterY})
    *Length = ConvertPageLength(*Length, Doc.Units, Units);
  // ToPixels is given no unit, so the new one has to be in place before the calls below.
  Doc.Units = FUnitsProgram = Units;
  FLeftMargin100Pix = ToPixels(P.FLeftMargin);
  FRightMargin100Pix = ToPixels(P.FRightMargin);
  FTopMargin100Pix = ToPixels(P.FTopMargin);
  FBottomMargin100Pix = ToPixels(P.FBottomMargin);
  FHeaderY100Pix = ToPixels(P.FHeaderY);
  FFooterY100Pix = ToPixels(P.FFooterY);
  // The height goes first because ApplyPageWidth ends with the reformat, which should find both
  // sizes up to date.
  ApplyPageHeight();
  ApplyPageWidth();
}

// While this is off, ApplyPageWidth returns at once, so new widths and margins are stored but not
// laid out. Switching it on catches up with a single reformat.
void TPQuireEdit::SetCanUpdateMargin(bool On) {
  const bool SwitchedOn = On && !FCanUpdateMargin;
  FCanUpdateMargin = On;
  if (SwitchedOn)
    ApplyPageWidth();
}

void TPQuireEdit::SetAutoWidth(bool On) {
  if (On == FPageProperty.FAutoWidth)
    return;
  FPageProperty.FAutoWidth = On;
  if (On) {
    // Saved before ApplyPageWidth runs, which overwrites the mode with qxzmCustom. Switching
    // automatic width off puts both values back.
    FZoomModeBeforeAutoWidth = FViewProperty.ZoomMode;
    FZoomPercentBeforeAutoWidth = FViewProperty.ZoomPercent;
    FViewProperty.ZoomPercent = 100;
  } else {
    FViewProperty.ZoomMode = FZoomModeBeforeAutoWidth;
    FViewProperty.ZoomPercent = FZoomPercentBeforeAutoWidth;
  }
  ApplyPageWidth();
}

void TPQuireEdit::SetPageViewMode(bool On) {
  if (On == FPageProperty.FPageViewMode)
    return;
  FPageProperty.FPageViewMode = On;
  // Swaps the paper's height for that of one page holding the whole column, or back. The text
  // width stays the same, so repaginating is enough.
  ApplyPageHeight();
  Repaginate();
}

// With automatic width on, the new width is kept in the page property and the document, but the
// layout goes on following the window until that is switched off.
void TPQuireEdit::SetPageWidth(TQXPageLength Width) {
  if (!CanChangeGeometry())
    return;
  FPageProperty.FPageWidth = Width;
  DocParameters().PageWidth = ToDocument(Width);
  ApplyPageWidth();
}

void TPQuireEdit::SetPageHeight(TQXPageLength Height) {
  if (!CanChangeGeometry())
    return;
  FPageProperty.FPageHeight = Height;
  DocParameters().PageHeight = ToDocument(Height);
  ApplyPageHeight();
  Repaginate();
}

// Sets the width used for layout and reformats the text to it. The view property receives the
// width actually laid out, while the page property keeps the one that was set.
void TPQuireEdit::ApplyPageWidth() {
  if (!FCanUpdateMargin)
    return;
  if (!FPageProperty.AutoWidth()) {
    FPageWidth100Pix = ToPixels(FPageProperty.PageWidth());
    FViewProperty.FPageWidth = FPageProperty.PageWidth();
  } else {
    // AutoPageWidth derives the width from ZoomPercent, so the zoom has to be a fixed percentage
    // here and not one worked out from a mode.
    FViewProperty.ZoomMode = qxzmCustom;
    FPageWidth100Pix = AutoPageWidth();
    FViewProperty.FPageWidth = PixelsToPageLength(FPageWidth100Pix, FUnitsProgram);
  }
  Reformat();
}

int32_t TPQuireEdit::AutoPageWidth() const {
  const double Zoom = FViewProperty.ZoomPercent;
  // The factor 200 takes the bound off both sides. A window of 1000 pixels at 200 % with a bound
  // of 20 gives 500 - 20 = 480.
  const int32_t Width = RoundHalfEven(ClientWidth * 100 / Zoom) -
                        RoundHalfEven(FPageProperty.BoundLeftRight() * 200 / Zoom);
  // In a narrow window the page stays wider than its margins, so the text width cannot reach zero
  // or go negative.
  return std::max(Width, FLeftMargin100Pix + FRightMargin100Pix + MinAutoTextWidth);
}

// In page view mode the paper's height; otherwise one page holds the whole column with its
// header, footer and notes.
void TPQuireEdit::ApplyPageHeight() {
  if (FPageProperty.PageViewMode()) {
    FPageHeight100Pix = ToPixels(FPageProperty.PageHeight());
    FViewProperty.FPageHeight = FPageProperty.PageHeight();
    return;
  }
  const TQXPageGeometry Page = Geometry();
  const TQXPageReserves Bands = PageReserves(Page, HeaderBand(), FooterBand());
  const TQuireQXData& Column = FQuireEdit.Document();
  const auto Notes = [&](int32_t Kind) {
    return NotesHeight(FNoteHeights, Column, Kind, Page.TextWidth());
  };
  // The page's bands take the place of the column's own margins, which are therefore subtracted. A
  // column of 1000 with margins of 5 and 5, bands of 90 and 80, a small step of 10 and no notes
  // gives 1171. The sum runs in 64 bits, so a very long column cannot overflow before Saturated
  // narrows it.
  FPageHeight100Pix = Saturated(int64_t{Column.DocumentHeight} + Bands.Top + Bands.Bottom +
                                FQuireEdit.SmallStep() - Column.TopMargin - Column.BottomMargin +
                                1 + Notes(qxsFootnote) + Notes(qxsEndnote));
  FViewProperty.FPageHeight = PixelsToPageLength(FPageHeight100Pix, FUnitsProgram);
}

// Takes the size in portrait and swaps its sides for landscape: 210 by 297 becomes a width of 297
// and a height of 210.
void TPQuireEdit::ApplyPageSize(TQXPaperSize Portrait, TQXPageOrientation Orientation) {
  const bool Landscape = Orientation == qxpoLandscape;
  SetPageWidth(Landscape ? Portrait.Height : Portrait.Width);
  SetPageHeight(Landscape ? Portrait.Width : Portrait.Height);
}

void TPQuireEdit::SetPageFormat(TPQXPageFormat Format) {
  if (!CanChangeGeometry())
    return;
  TPQXPageProperty& P = FPageProperty;
  const bool Landscape = P.Orientation() == qxpoLandscape;
  // The conversion gets the present size and whether it lies in landscape, and returns a portrait
  // size that ApplyPageSize turns again. The orientation itself is kept.
  const TQXPaperSize Portrait = ConvertPageFormatToPageSize(
      Format, FUnitsProgram, {P.PageWidth(), P.PageHeight()}, Landscape);
  P.FPageFormat = Format;
  ApplyPageSize(Portrait, P.Orientation());
  if (OnPageFormatChanged)
    OnPageFormatChanged(*this);
}

// The size as it stood is turned back to portrait with the old orientation, then to the new
// one.
void TPQuireEdit::SetOrientation(TQXPageOrientation Orientation) {
  if (!CanChangeGeometry())
    return;
  TPQXPageProperty& P = FPageProperty;
  const TQXPaperSize Portrait =
      ConvertPageFormatToPageSize(P.PageFormat(), FUnitsProgram, {P.PageWidth(), P.PageHeight()},
                                  P.Orientation() == qxpoLandscape);
  P.FOrientation = Orientation;
  DocParameters().Orientation = Orientation;
  ApplyPageSize(Portrait, Orientation);
}

void TPQuireEdit::SetMargin(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  const auto Length = [this](int32_t Pixels) {
    // The marker passes through as it is; converted to a length it would no longer compare equal
    // to Unchanged in SetMarginUnit.
    return Pixels == Unchanged ? Unchanged : PixelsToPageLength(Pixels, FUnitsProgram);
  };
  SetMarginUnit(Length(Left), Length(Top), Length(Right), Length(Bottom));
}

// The handler sees the new margins in pixels; a margin it changed is stored as its pixels in
// UnitsProgram, one it left as given.
void TPQuireEdit::SetMarginUnit(TQXPageLength Left, TQXPageLength Top, TQXPageLength Right,
                                TQXPageLength Bottom) {
  if (!CanChangeGeometry())
    return;
  TPQXPageProperty& P = FPageProperty;
  TQXDocParameters& Doc = DocParameters();
  // Ties one requested length to the three places where that margin is kept, so that the loop
  // below updates them together.
  struct TMargin {
    TQXPageLength Length;
    int32_t& Pixels;
    TQXPageLength& Stored;
    double& Document;
  };
  // The order left, top, right, bottom must match the indexes of New in the handler's arguments.
  std::array<TMargin, 4> Margins{{
      {Left, FLeftMargin100Pix, P.FLeftMargin, Doc.LeftMargin},
      {Top, FTopMargin100Pix, P.FTopMargin, Doc.TopMargin},
      {Right, FRightMargin100Pix, P.FRightMargin, Doc.RightMargin},
      {Bottom, FBottomMargin100Pix, P.FBottomMargin, Doc.BottomMargin},
  }};
  std::array<int32_t, 4> New;
  for (size_t i = 0; i < Margins.size(); ++i)
    New[i] = Margins[i].Length == Unchanged ? Unchanged : ToPixels(Margins[i].Length);
  // Kept to find out what the handler altered. If a length comes to 76 pixels and the handler
  // leaves 76, the given length is stored without rounding; if it sets 80, the length of 80 pixels
  // is stored.
  const std::array<int32_t, 4> Proposed = New;
  FChangingGeometry = true; // the handler cannot change the page meanwhile
  if (OnMarginsChanged)
    OnMarginsChanged(*this, New[0], New[1], New[2], New[3], FLeftMargin100Pix, FTopMargin100Pix,
                     FRightMargin100Pix, FBottomMargin100Pix);
  for (size_t i = 0; i < Margins.size(); ++i) {
    TMargin& M = Margins[i];
    // Tested after the handler has run, so it can cancel one margin's change by setting the
    // marker, or set a margin that the caller left alone.
    if (New[i] == Unchanged)
      continue;
    M.Stored = New[i] == Proposed[i] ? M.Length : PixelsToPageLength(New[i], FUnitsProgram);
    M.Pixels = New[i];
    M.Document = ToDocument(M.Stored);
  }
  FChangingGeometry = false;
  // Reformats for all four margins, or leaves them stored until SetCanUpdateMargin switches
  // updates on.
  ApplyPageWidth();
}

void TPQuireEdit::SetMirrorMargins(bool On) {
  if (On == FPageProperty.FMirrorMargins)
    return;
  FPageProperty.FMirrorMargins = DocParameters().MirrorMargins = On;
  Repaginate();
}

void TPQuireEdit::SetFacingPages(bool On) {
  if (On == FPageProperty.FFacingPages)
    return;
  FPageProperty.FFacingPages = DocParameters().FacingPages = On;
  Repaginate();
}

// The position is kept three times, as a length, in pixels and in the document's unit, and the
// copies have to change together before the pages are laid out.
void TPQuireEdit::SetHeaderY(TQXPageLength Y) {
  if (Y == FPageProperty.FHeaderY)
    return;
  FPageProperty.FHeaderY = Y;
  FHeaderY100Pix = ToPixels(Y);
  DocParameters().HeaderY = ToDocument(Y);
  Repaginate();
}

void TPQuireEdit::SetFooterY(TQXPageLength Y) {
  if (Y == FPageProperty.FFooterY)
    return;
  FPageProperty.FFooterY = Y;
  FFooterY100Pix = ToPixels(Y);
  DocParameters().FooterY = ToDocument(Y);
  Repaginate();
}

void TPQuireEdit::SetHeaderVisible(bool On) {
  if (On == FPageProperty.FHeaderVisible)
    return;
  FPageProperty.FHeaderVisible = On;
  Repaginate();
}

void TPQuireEdit::SetFooterVisible(bool On) {
  if (On == FPageProperty.FFooterVisible)
    return;
  FPageProperty.FFooterVisible = On;
  Repaginate();
}

void TPQuireEdit::SetPageBreakHeight(int32_t Height) {
  FPageProperty.FPageBreakHeight = Height;
  // The zoom keeps its value; it is applied again so that what depends on the break height
  // follows. The minimum and maximum below work the same way.
  ApplyZoom(FViewProperty.ZoomPercent, false);
}

void TPQuireEdit::SetMinPageBreakHeight(int32_t Height) {
  FPageProperty.FMinPageBreakHeight = Height;
  ApplyZoom(FViewProperty.ZoomPercent, false);
}

void TPQuireEdit::SetMaxPageBreakHeight(int32_t Height) {
  FPageProperty.FMaxPageBreakHeight = Height;
  ApplyZoom(FViewProperty.ZoomPercent, false);
}

void TPQuireEdit::SetBoundLeftRight(int32_t Bound) {
  FPageProperty.FBoundLeftRight = Bound;
  // Setting the current mode again lets a zoom that depends on the bound be worked out anew.
  SetZoomMode(FViewProperty.ZoomMode);
}

void TPQuireEdit::SetWheelStep(int32_t Lines) {
  FViewProperty.FWheelStep = Lines;
  // The main editor's step is the one MouseWheel divides by; the header and footer are kept equal
  // to it.
  for (TQuireEdit* Editor : {&FQuireEdit, &FHeader, &FFooter})
    Editor->WheelStep = Lines;
}

void TPQuireEdit::SetMaxPageColCount(int32_t Count) {
  // Negative counts become 0.
  FViewProperty.FMaxPageColCount = std::max(Count, 0);
  FArrangement.CalculateAllPagePositions();
  // Rearranged pages can take up less room than before, so the scroll offsets are checked after
  // the new positions are known.
  KeepOffsetsInRange();
  UpdateBuffer();
}

void TPQuireEdit::SetFreePosPage(bool On) {
  if (On == FViewProperty.FFreePosPage)
    return;
  FViewProperty.FFreePosPage = On;
  Repaginate();
}

// Held off meanwhile: the reformat and pagination after each change.
void TPQuireEdit::AdoptDocParameters() {
  // A copy, because the setters below write into DocParameters() while the remaining values are
  // still to be read.
  const TQXDocParameters Doc = DocParameters();
  FCanRefreshData = false;
  // The unit comes first, since the setters that follow take their lengths in it.
  SetUnitsProgram(Doc.Units);
  SetMarginUnit(Doc.LeftMargin, Doc.TopMargin, Doc.RightMargin, Doc.BottomMargin);
  // Written directly: SetOrientation would swap the width and height, but the document's sizes are
  // already turned.
  FPageProperty.FOrientation = Doc.Orientation;
  SetPageWidth(Doc.PageWidth);
  SetPageHeight(Doc.PageHeight);
  const bool Landscape = Doc.Orientation == qxpoLandscape;
  // The format is looked up by its portrait size, so a landscape page of 297 by 210 is passed as
  // 210 by 297.
  FPageProperty.FPageFormat = ConvertPageSizeToPageFormat(
      Doc.Units, Landscape ? TQXPaperSize{Doc.PageHeight, Doc.PageWidth}
                           : TQXPaperSize{Doc.PageWidth, Doc.PageHeight});
  if (Doc.ZoomMode == qxzmCustom && Doc.ZoomPercent != FViewProperty.ZoomPercent)
    FViewProperty.ZoomPercent = static_cast<float>(Doc.ZoomPercent);
  else if (Doc.ZoomMode != FViewProperty.ZoomMode)
    FViewProperty.ZoomMode = Doc.ZoomMode;
  SetHeaderY(Doc.HeaderY);
  SetFooterY(Doc.FooterY);
  FCanRefreshData = true;
}

} // namespace quire
