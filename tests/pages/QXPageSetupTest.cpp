// The page editor's page setup: the property tables' defaults, lengths in UnitsProgram and their
// 100 % pixels, formats and orientation, margins and their event, the page width that follows
// the window, the document's copy of the settings and the changes that repaginate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/QXPageEditorFixture.h"

namespace quire {
namespace {

// Drives the page editor through its setters and reads the result back from the places that must
// agree: the lengths in the program's unit, their pixels at 100 %, the document's own parameters
// and the page count. An assigned length is turned into pixels, a margin's pixels pass the margins
// handler, and the outcome is written to the document in the document's unit. Tests that need
// pages load a small paper first and then format it, since formatting is what takes over the
// paper's settings. googletest builds a new editor for each test, so the tests of defaults see one
// that nothing has touched.
class QXPageSetupTest : public QXPageEditorTest {
protected:
  // The 100 % pixels: page width and height, left, top, right and bottom margins, header and
  // footer distances.
  std::vector<int32_t> Pixels() const {
    return {Pages.PageWidth100Pix(), Pages.PageHeight100Pix(),  Pages.LeftMargin100Pix(),
            Pages.TopMargin100Pix(), Pages.RightMargin100Pix(), Pages.BottomMargin100Pix(),
            Pages.HeaderY100Pix(),   Pages.FooterY100Pix()};
  }
  // The order is that of Pixels(), so an entry here and the entry at the same place there describe
  // the same length.
  std::vector<double> Lengths() const {
    const TPQXPageProperty& P = Pages.PageProperty();
    return {P.PageWidth(),   P.PageHeight(),   P.LeftMargin(), P.TopMargin(),
            P.RightMargin(), P.BottomMargin(), P.HeaderY(),    P.FooterY()};
  }
  // Hands out a reference to the live parameters, so a test may take it once and still see what
  // later setters write.
  const TQXDocParameters& Document() { return Pages.QuireEdit().Document().DocParameters; }

  // The paper document of Lines lines (8 a page), formatted.
  void LoadAndFormat(int Lines, const std::string& Header = "") {
    // A failed ASSERT in a helper leaves only the helper: Format() is skipped, but the calling
    // test goes on with whatever the editor holds.
    ASSERT_EQ(Pages.LoadRTF(PaperDocument(Lines, Header), ""), rtf_ec_OK);
    Pages.Format();
  }
};

// Nothing is loaded or assigned here, so the lengths and the pixels may still disagree: 210 mm is
// 793.7 pixels at 96 per inch, which would round to 794, while the editor starts with 797. The
// margins agree already, for instance 35 mm is 132.3 and so 132.
TEST_F(QXPageSetupTest, ThePagePropertyStartsAsA4InMillimetres) {
  const TPQXPageProperty& P = Pages.PageProperty();
  EXPECT_EQ(Pages.UnitsProgram(), qxuMillimeters);
  EXPECT_EQ(Lengths(), (std::vector<double>{210, 297, 35, 25, 15, 25, 10, 10}));
  // Before any assignment the pixels are the editor's own, not yet those of the lengths.
  EXPECT_EQ(Pixels(), (std::vector<int32_t>{797, 1130, 132, 94, 57, 94, 38, 38}));
  EXPECT_EQ(P.PageFormat(), pqxfmA4);
  EXPECT_EQ(P.Orientation(), qxpoPortrait);
  EXPECT_EQ((std::vector<bool>{P.AutoWidth(), P.PageViewMode(), P.ShowPageBreaks, P.PageNoVisible,
                               P.UsePageOrders, P.MirrorMargins(), P.FacingPages(),
                               P.HeaderVisible(), P.FooterVisible()}),
            (std::vector<bool>{false, true, false, true, false, false, false, true, true}));
  EXPECT_EQ(
      (std::vector<int32_t>{P.PageBreakHeight(), P.MinPageBreakHeight(), P.MaxPageBreakHeight(),
                            P.BoundLeftRight(), P.PageNoFirst, P.PageNoFromNumber}),
      (std::vector<int32_t>{20, 5, 25, 20, 1, 1}));
  EXPECT_EQ(P.PageNoHAlign, pqxhaCenter);
  EXPECT_EQ(P.PageNoVAlign, pqxvaDown);
  EXPECT_EQ(P.PageNoFont, (TPQXFont{u"Arial", 8, {}, clWindowText}));
  struct TPenCase {
    const char* Name;
    TQXPen Pen;
    TColor Color;
    int32_t Width;
    TQXPenStyle Style;
  } Pens[] = {
      {"printable area", P.PrintableAreaPen, clRed, 1, qxpsClear},
      {"caret", P.CaretPen, clBlack, 2, qxpsSolid},
      {"border", P.BorderPen, RGBColor(62, 62, 62), 1, qxpsSolid},
      {"soft page break", P.SoftPageBreak.Pen, clBtnShadow, 1, qxpsDash},
      {"page break", P.PageBreak.Pen, clBtnShadow, 1, qxpsDash},
  };
  // The pens differ in colour, width and style, so each is checked field by field, and the trace
  // names the pen that failed.
  for (const TPenCase& c : Pens) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Pen.Color, c.Color);
    EXPECT_EQ(c.Pen.Width, c.Width);
    EXPECT_EQ(c.Pen.Style, c.Style);
  }
  EXPECT_EQ(P.SoftPageBreak.Text, u"");
  EXPECT_EQ(P.PageBreak.Text, u"Page break");
  EXPECT_EQ(P.PageBreak.Alignment, dtaRight);
  EXPECT_EQ(P.SoftPageBreak.Alignment, dtaRight);
}

// The view property keeps a page size of its own beside the page property's, here the same 210 ×
// 297, and separate zoom values and modes for editing, zooming in and zooming out.
TEST_F(QXPageSetupTest, TheViewAndBackgroundPropertiesStartAtTheirDefaults) {
  const TPQXViewProperty& V = Pages.ViewProperty();
  EXPECT_EQ((std::vector<bool>{V.AutoVScrollBarPosition, V.MouseWheelZoom, V.MarginsRectVisible,
                               V.ShowScrollHint, V.UseTableIcons, V.FreePosPage(),
                               V.ZoomPanelVisible, V.MainDocumentShade, V.HeaderFooterShade}),
            (std::vector<bool>{true, true, false, true, true, false, false, true, false}));
  EXPECT_EQ(V.WorkArea, pqxwaPageRect);
  EXPECT_EQ(V.AlignPageH, pqxaphCenter);
  EXPECT_EQ(V.AlignPageV, pqxapvCenter);
  EXPECT_EQ(V.MarginBounds, (TPQXMarginBounds{pqxmbLeft, pqxmbRight, pqxmbTop, pqxmbBottom}));
  EXPECT_EQ((std::vector<double>{V.PageWidth(), V.PageHeight()}), (std::vector<double>{210, 297}));
  EXPECT_EQ((std::vector<int32_t>{V.WheelStep(), V.MaxPageColCount(), V.ZoomMin, V.ZoomMax,
                                  static_cast<int32_t>(V.TableIconDelay)}),
            (std::vector<int32_t>{3, 0, 20, 500, 3000}));
  EXPECT_EQ(
      (std::vector<float>{V.ZoomPercent, V.ZoomPercentEdit, V.ZoomPercentIN, V.ZoomPercentOUT}),
      (std::vector<float>{100, 100, 100, 100}));
  EXPECT_EQ((std::vector<TQXZoomMode>{V.ZoomMode, V.ZoomModeEdit, V.ZoomModeIN, V.ZoomModeOUT}),
            (std::vector<TQXZoomMode>{qxzmPageWidth, qxzmPageWidth, qxzmFullPage, qxzmCustom}));
  EXPECT_EQ(V.ViewMode, pqxvmEditMode);
  EXPECT_EQ(V.IconStyle, pqxisNormal);
  EXPECT_EQ(V.HintPrefixText, u"Page ");
  EXPECT_EQ(V.HintFont, (TPQXFont{u"Arial", 10, {}, clInfoText}));
  EXPECT_EQ(V.ZoomPanelFont, (TPQXFont{u"Arial", 8, {}, clWindowText}));
  EXPECT_EQ((std::vector<std::u16string>{V.MainTitle, V.HeaderTitle, V.FooterTitle}),
            (std::vector<std::u16string>{u"", u"Header", u"Footer"}));
  const TColor Title = RGBColor(11, 72, 154), Line = RGBColor(75, 120, 202);
  for (const TPQXFont* Font : {&V.MainTitleFont, &V.HeaderTitleFont, &V.FooterTitleFont})
    EXPECT_EQ(*Font, (TPQXFont{u"", 0, {}, Title}));
  for (const TColor Tab : {V.MainTitleColor, V.HeaderTitleColor, V.FooterTitleColor})
    EXPECT_EQ(Tab, RGBColor(213, 226, 243));
  EXPECT_EQ((std::vector<TColor>{V.MainPen.Color, V.HeaderPen.Color, V.FooterPen.Color,
                                 V.MarginsPen.Color}),
            (std::vector<TColor>{Line, Line, Line, clSilver}));
  EXPECT_EQ((std::vector<TQXPenStyle>{V.MainPen.Style, V.HeaderPen.Style, V.FooterPen.Style,
                                      V.MarginsPen.Style}),
            (std::vector<TQXPenStyle>{qxpsClear, qxpsDot, qxpsDot, qxpsDot}));

  TPQXBackgroundProperty& B = Pages.BackgroundProperty();
  EXPECT_EQ((std::vector<TColor>{B.GlobalPageBackgroundColor, B.ColorBegin, B.ColorMiddle,
                                 B.ColorEnd, B.TransparentColor}),
            (std::vector<TColor>{clNone, RGBColor(159, 190, 231), RGBColor(93, 134, 189),
                                 RGBColor(101, 145, 205), clNone}));
  EXPECT_EQ(B.PercentMiddle, 50);
  EXPECT_EQ(B.FillType, pqxtfFlat);
  EXPECT_EQ(B.PicturePosition, pqxtpNone);
  EXPECT_FALSE(B.Visible);
  EXPECT_EQ(Pages.FixMarginsMode, pqxfmmAutoCorrect);
  EXPECT_EQ(Pages.Color, RGBColor(172, 168, 153));
}

// The negative limit is not stored as given: it reads back as 0, the value the limit also has by
// default, while a positive one is kept.
TEST_F(QXPageSetupTest, ANegativeColumnLimitIsTakenAsNone) {
  const TPQXViewProperty& V = Pages.ViewProperty();
  Pages.SetMaxPageColCount(-3);
  EXPECT_EQ(V.MaxPageColCount(), 0);
  Pages.SetMaxPageColCount(2);
  EXPECT_EQ(V.MaxPageColCount(), 2);
}

// Every length assigned is stored in UnitsProgram, becomes 100 % pixels and is written to the
// document in the document's own unit (inches).
TEST_F(QXPageSetupTest, AssignedLengthsBecomePixelsAndReachTheDocument) {
  Pages.SetPageWidth(210);
  Pages.SetPageHeight(297);
  Pages.SetMarginUnit(35, 25, 15, 25);
  Pages.SetHeaderY(12.7);
  Pages.SetFooterY(25.4);
  // Each length is divided by 25.4 and multiplied by 96, then rounded to the nearest pixel: 297 mm
  // gives 1122.5 and so 1123, 15 mm gives 56.7 and so 57, and 12.7 mm is exactly 48.
  EXPECT_EQ(Pixels(), (std::vector<int32_t>{794, 1123, 132, 94, 57, 94, 48, 96}));
  const TQXDocParameters& D = Document();
  EXPECT_EQ(D.Units, qxuInches);
  const double Inch = 25.4;
  const std::vector<double> Expected{210 / Inch, 297 / Inch, 35 / Inch, 25 / Inch,
                                     15 / Inch,  25 / Inch,  0.5,       1};
  const std::vector<double> Written{D.PageWidth,   D.PageHeight,   D.LeftMargin, D.TopMargin,
                                    D.RightMargin, D.BottomMargin, D.HeaderY,    D.FooterY};
  // The quotients are compared one at a time with a tolerance of a few last digits, because
  // converting units in floating point need not give bit-identical results; the index tells which
  // length is off.
  for (size_t i = 0; i < Expected.size(); ++i)
    EXPECT_DOUBLE_EQ(Written[i], Expected[i]) << i;
  EXPECT_DOUBLE_EQ(Pages.ViewProperty().PageWidth(), 210);

  Pages.SetMirrorMargins(true);
  Pages.SetFacingPages(true);
  // Turning the page swaps its sides before they reach the document, so the width written is the
  // former height, 297 mm in inches.
  Pages.SetOrientation(qxpoLandscape);
  EXPECT_TRUE(D.MirrorMargins);
  EXPECT_TRUE(D.FacingPages);
  EXPECT_EQ(D.Orientation, qxpoLandscape);
  EXPECT_DOUBLE_EQ(D.PageWidth, 297 / Inch);
}

// The program's unit and the document's are separate until the unit is changed; from then on both
// are the new one. The pixels are the fixed point: 35 mm and 3.5 cm both give 132.
TEST_F(QXPageSetupTest, ChangingTheUnitConvertsEveryLengthAndKeepsThePixels) {
  Pages.SetLeftMargin(35);
  Pages.SetUnitsProgram(qxuCentimeters);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().LeftMargin(), 3.5);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().PageWidth(), 21);
  EXPECT_DOUBLE_EQ(Pages.ViewProperty().PageHeight(), 29.7);
  EXPECT_EQ(Pages.LeftMargin100Pix(), 132);
  EXPECT_EQ(Pages.PageWidth100Pix(), 794);
  // The document now holds its lengths in the new unit.
  EXPECT_EQ(Document().Units, qxuCentimeters);
  EXPECT_DOUBLE_EQ(Document().LeftMargin, 3.5);
  // Only the left margin was assigned, so only it was copied to the document. The top margin there
  // is still the document's own inch, converted to 2.54 cm, and not the 2.5 cm that the page
  // property holds.
  EXPECT_DOUBLE_EQ(Document().TopMargin, 2.54);
  Pages.SetUnitsProgram(qxuInches);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().FooterY(), 10 / 25.4);
  EXPECT_EQ(Pages.FooterY100Pix(), 38);
}

TEST_F(QXPageSetupTest, FormatsAndOrientationSetThePaper) {
  int Reported = 0;
  Pages.OnPageFormatChanged = [&Reported](TPQuireEdit&) { ++Reported; };
  const struct {
    TPQXPageFormat Format;
    TQXPageOrientation Orientation;
    double Width, Height;
  } Cases[] = {
      {pqxfmA4, qxpoLandscape, 297, 210},
      {pqxfmA4, qxpoPortrait, 210, 297},
      {pqxfmLetter, qxpoPortrait, 216, 279},
      {pqxfmJISB5, qxpoLandscape, 257, 182},
  };
  // The format's sides are laid out by the orientation already set: JIS B5 is 182 × 257 mm upright
  // and comes out as 257 × 182 here. Letter is held in whole millimetres, 216 × 279.
  for (const auto& c : Cases) {
    Pages.SetOrientation(c.Orientation);
    Pages.SetPageFormat(c.Format);
    EXPECT_DOUBLE_EQ(Pages.PageProperty().PageWidth(), c.Width);
    EXPECT_DOUBLE_EQ(Pages.PageProperty().PageHeight(), c.Height);
    EXPECT_EQ(Pages.PageWidth100Pix(), PageLengthToPixels(c.Width, qxuMillimeters));
    EXPECT_EQ(Pages.PageHeight100Pix(), PageLengthToPixels(c.Height, qxuMillimeters));
  }
  // Eight setter calls give four reports, so a case that both turns the page and names a format
  // does not report twice each time.
  EXPECT_EQ(Reported, 4);
  // Turning the page turns a paper of no named format too.
  Pages.SetPageFormat(pqxfmCustom);
  // The last case left the page in landscape, so asking for portrait is a real change. It swaps
  // the sides as they stand and does not sort them: 100 × 150 becomes 150 × 100, wider than tall
  // although the orientation is portrait.
  Pages.SetPageWidth(100);
  Pages.SetPageHeight(150);
  Pages.SetOrientation(qxpoPortrait);
  EXPECT_EQ(
      (std::vector<double>{Pages.PageProperty().PageWidth(), Pages.PageProperty().PageHeight()}),
      (std::vector<double>{150, 100}));
}

TEST_F(QXPageSetupTest, TheMarginsHandlerSeesPixelsAndMayChangeOrCancel) {
  std::vector<int32_t> Seen;
  Pages.OnMarginsChanged = [&Seen](TPQuireEdit&, int32_t& NewLeft, int32_t& NewTop,
                                   int32_t& NewRight, int32_t& NewBottom, int32_t OldLeft,
                                   int32_t OldTop, int32_t OldRight, int32_t OldBottom) {
    Seen = {NewLeft, NewTop, NewRight, NewBottom, OldLeft, OldTop, OldRight, OldBottom};
    // A margin that the call leaves alone arrives as -1. Without this check the handler would also
    // move the top margin when just the left one is assigned.
    if (NewTop != -1)
      NewTop = 96; // an inch instead
    if (NewLeft == 200)
      NewLeft = -1; // refused
  };
  Pages.SetLeftMargin(20);
  // 20 mm is 75.6 pixels and so 76; the other three new values are -1, and the last four are the
  // margins before the change.
  EXPECT_EQ(Seen, (std::vector<int32_t>{76, -1, -1, -1, 132, 94, 57, 94}));
  EXPECT_EQ(Pages.LeftMargin100Pix(), 76);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().LeftMargin(), 20);

  Pages.SetTopMargin(10);
  // The handler's value wins over the 10 mm asked for, and the length is then worked out backwards
  // from it: 96 pixels are 25.4 mm, or 1 inch in the document.
  EXPECT_EQ(Pages.TopMargin100Pix(), 96);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().TopMargin(), 25.4);
  EXPECT_DOUBLE_EQ(Document().TopMargin, 1);

  const double Before = Document().LeftMargin;
  // SetMargin takes pixels, unlike SetMarginUnit. The 200 makes the handler answer -1, which means
  // no change, so pixels, length and document all stay as they were.
  Pages.SetMargin(200, -1, -1, -1);
  EXPECT_EQ(Pages.LeftMargin100Pix(), 76);
  EXPECT_DOUBLE_EQ(Pages.PageProperty().LeftMargin(), 20);
  EXPECT_EQ(Document().LeftMargin, Before);
}

TEST_F(QXPageSetupTest, LockedMarginsIgnoreEveryGeometryChange) {
  Pages.SetCanUpdateMargin(false);
  Pages.SetLeftMargin(50);
  Pages.SetPageWidth(100);
  Pages.SetPageFormat(pqxfmA3);
  // Locked setters drop their values completely, so the lengths do not even change in the property
  // table. After unlocking, the margin has to be assigned again to take effect: 50 mm is 189
  // pixels.
  EXPECT_EQ(Lengths(), (std::vector<double>{210, 297, 35, 25, 15, 25, 10, 10}));
  Pages.SetCanUpdateMargin(true);
  Pages.SetLeftMargin(50);
  EXPECT_EQ(Pages.LeftMargin100Pix(), 189);
}

// The page is as wide as the client at 100 % less BoundLeftRight each side, also after a
// resize, and keeps at least 4 pixels of text.
TEST_F(QXPageSetupTest, AnAutoWidthPageFollowsTheClientAndKeepsSomeText) {
  LoadAndFormat(3);
  TPQXViewProperty& V = Pages.ViewProperty();
  // Zoom settings unlike those of the automatic width, so that the end of the test can tell that
  // they were put aside and given back.
  V.ZoomPercent = 150;
  V.ZoomMode = qxzmFullPage;
  Pages.ClientWidth = 1000;
  Pages.SetAutoWidth(true);
  EXPECT_EQ(V.ZoomPercent, 100);
  EXPECT_EQ(V.ZoomMode, qxzmCustom);
  // 1000 less 20 on each side is 960; the text gets that less the two margins of 32.
  EXPECT_EQ(Pages.PageWidth100Pix(), 960);
  EXPECT_DOUBLE_EQ(V.PageWidth(), PixelsToPageLength(960, qxuInches));
  EXPECT_EQ(Pages.QuireEdit().Document().MaxTextWidth, 960 - 64);
  // A resize makes the page follow the window.
  Pages.Resize(1200, 400);
  EXPECT_EQ(Pages.PageWidth100Pix(), 1160);
  EXPECT_EQ(Pages.QuireEdit().Document().MaxTextWidth, 1160 - 64);

  // 50 less 40 leaves 10 pixels, less than the margins of 48 (half an inch) and 32 alone. The page
  // is therefore held at the margins plus 4, wider than the client.
  Pages.ClientWidth = 50;
  Pages.SetLeftMargin(0.5);
  EXPECT_EQ(Pages.PageWidth100Pix(), 48 + 32 + 4);
  EXPECT_EQ(Pages.QuireEdit().Document().MaxTextWidth, 4);

  Pages.SetAutoWidth(false);
  EXPECT_EQ(V.ZoomPercent, 150);
  EXPECT_EQ(V.ZoomMode, qxzmFullPage);
  EXPECT_EQ(Pages.PageWidth100Pix(), 384);
}

// Formatting takes the document's paper: its unit, lengths, the format of its size and its
// zoom; the 100 % pixels are those of the document's lengths.
TEST_F(QXPageSetupTest, FormattingTakesTheDocumentsPageSettings) {
  // RTF measures in twips, 1440 to the inch and so 15 to a pixel: 15840 is 11 inches or 1056
  // pixels, and 540 is 0.375 inches or 36 pixels. All the lengths are exact in binary, which is
  // why they can be compared without a tolerance.
  const std::string Rtf = "{\\rtf1\\ansi\\paperw15840\\paperh12240\\margl1440\\margr720"
                          "\\margt1080\\margb1440\\headery360\\footery540\\viewscale80"
                          "\\landscape line\\par}";
  ASSERT_EQ(Pages.LoadRTF(Rtf, ""), rtf_ec_OK);
  Pages.Format();
  EXPECT_EQ(Pages.UnitsProgram(), qxuInches);
  EXPECT_EQ(Lengths(), (std::vector<double>{11, 8.5, 1, 0.75, 0.5, 1, 0.25, 0.375}));
  EXPECT_EQ(Pixels(), (std::vector<int32_t>{1056, 816, 96, 72, 48, 96, 24, 36}));
  EXPECT_EQ(Pages.PageProperty().Orientation(), qxpoLandscape);
  // 11 × 8.5 inches turned to portrait is Letter's 216 × 279 mm.
  EXPECT_EQ(Pages.PageProperty().PageFormat(), pqxfmLetter);
  EXPECT_EQ(Pages.ViewProperty().ZoomPercent, 80);
  const TQXPageGeometry& Page = Pages.Page();
  EXPECT_EQ((std::vector<int32_t>{Page.PageWidth, Page.PageHeight, Page.LeftMargin, Page.HeaderY}),
            (std::vector<int32_t>{1056, 816, 96, 24}));
}

// Each of these repaginates once, reporting every page as changed; assigning the value it
// already has does nothing.
TEST_F(QXPageSetupTest, ChangesThatRepaginateReportEveryPage) {
  LoadAndFormat(20, "head\\par");
  std::vector<int> From;
  Pages.Pagination().OnPageChange = [&From](TQXPagination&, int FromPageNo, int, int) {
    From.push_back(FromPageNo);
  };
  const struct {
    const char* Name;
    std::function<void(TPQuireEdit&)> Change;
  } Cases[] = {
      {"mirror margins", [](TPQuireEdit& E) { E.SetMirrorMargins(true); }},
      {"facing pages", [](TPQuireEdit& E) { E.SetFacingPages(true); }},
      {"header position", [](TPQuireEdit& E) { E.SetHeaderY(0.5); }},
      {"footer position", [](TPQuireEdit& E) { E.SetFooterY(0.75); }},
      {"header hidden", [](TPQuireEdit& E) { E.SetHeaderVisible(false); }},
      {"footer hidden", [](TPQuireEdit& E) { E.SetFooterVisible(false); }},
      {"free page positions", [](TPQuireEdit& E) { E.SetFreePosPage(true); }},
  };
  // The cases share one editor and their changes add up, so each value must differ from what the
  // earlier cases left. One entry in From means one repagination, and its value 1 means that it
  // began at the first page; the second call with the same value must add none.
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    From.clear();
    c.Change(Pages);
    EXPECT_EQ(From, (std::vector<int>{1}));
    EXPECT_EQ(Pages.Pagination().OldPageCount, Pages.PageCount());
    From.clear();
    c.Change(Pages);
    EXPECT_TRUE(From.empty());
  }
}

// A header of three lines pushes the text down to a third of the page, leaving room for 6
// lines; hidden it leaves the margin, and 7 lines fit a page again.
TEST_F(QXPageSetupTest, AHiddenHeaderGivesItsRoomBack) {
  LoadAndFormat(14, "1\\par 2\\par 3\\par");
  // The header pushes the text to 64, leaving 192 - 64 - 32 = 96 pixels, six lines of 16, so 14
  // lines need pages of 6, 6 and 2.
  EXPECT_EQ(Pages.Pagination().Reserves().Top, 64);
  EXPECT_EQ(Pages.PageCount(), 3);
  Pages.SetHeaderVisible(false);
  EXPECT_EQ(Pages.Pagination().Reserves().Top, 32);
  EXPECT_EQ(Pages.PageCount(), 2);
}

// Out of page view mode one page holds the whole column with its margins, one scroll step and
// a pixel more.
TEST_F(QXPageSetupTest, OutOfPageViewModeOnePageHoldsTheDocument) {
  LoadAndFormat(20);
  EXPECT_EQ(Pages.PageCount(), 3);
  Pages.SetPageViewMode(false);
  const int32_t Column = Pages.QuireEdit().Document().DocumentHeight;
  // The height follows the column and no longer the paper. The paper's 192 pixels are not lost,
  // though: they return with page view mode, and so do the three pages.
  EXPECT_EQ(Pages.PageHeight100Pix(), Column + 32 + 32 + Pages.QuireEdit().SmallStep() + 1);
  EXPECT_DOUBLE_EQ(Pages.ViewProperty().PageHeight(),
                   PixelsToPageLength(Pages.PageHeight100Pix(), qxuInches));
  EXPECT_EQ(Pages.PageCount(), 1);
  Pages.SetPageViewMode(true);
  EXPECT_EQ(Pages.PageHeight100Pix(), 192);
  EXPECT_EQ(Pages.PageCount(), 3);
}

// The footnotes are added below their separator, as tall as they are at the text width.
TEST_F(QXPageSetupTest, OutOfPageViewModeThePageHoldsTheFootnotesToo) {
  ASSERT_EQ(Pages.LoadRTF("{\\rtf1\\ansi\\paperw5760\\paperh2880\\margl480\\margr480"
                          "\\margt480\\margb480 text{\\super\\chftn}{\\footnote\\pard "
                          "{\\super\\chftn} a note\\par}\\par}",
                          ""),
            rtf_ec_OK);
  Pages.Format();
  const int32_t Column = Pages.QuireEdit().Document().DocumentHeight;
  Pages.SetPageViewMode(false);
  const int32_t Plain = Column + 32 + 32 + Pages.QuireEdit().SmallStep() + 1;
  // 10 pixels for the separator and 16 for the note's single line come on top of the height the
  // page would have without footnotes.
  EXPECT_EQ(Pages.PageHeight100Pix(), Plain + 10 + 16);
}

// A margin change formats the column again at the new text width and repaginates.
TEST_F(QXPageSetupTest, AMarginChangeReformatsTheColumn) {
  LoadAndFormat(18);
  EXPECT_EQ(Pages.PageCount(), 3); // 7 lines a page
  Pages.SetLeftMargin(1);
  const TQuireQXData& Column = Pages.QuireEdit().Document();
  // One inch is 96 pixels, so the text keeps 256 of the 384. Items are placed from the page's edge
  // and not from the text's, so the first one starts at 96.
  EXPECT_EQ(Column.MaxTextWidth, 384 - 96 - 32);
  EXPECT_EQ(Column.DrawItems[0].Left, 96);
  // Zero is a valid margin, unlike the -1 that stands for no change. It frees 32 pixels, two lines
  // of 16, so 18 lines fit on two pages of nine.
  Pages.SetTopMargin(0);
  EXPECT_EQ(Pages.Pagination().Reserves().Top, 0);
  EXPECT_EQ(Pages.PageCount(), 2); // 2 more lines a page
}

} // namespace
} // namespace quire
