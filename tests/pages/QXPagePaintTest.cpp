// Pages painted through the deterministic graphic interface, as the draw log of what is drawn
// where: the paper, the header, the page's part of the text, its footnote below the separator,
// the page number and the footer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXPageEditorFixture.h"
#include "platform/QXHeadlessPictures.h"
#include "tests/QXExpectedFile.h"

namespace quire {
namespace {

class QXPagePaintTest : public QXPageEditorTest {
protected:
  // Page PageNo painted at Scale with its top-left corner at Origin: its draw log.
  std::string Painted(int PageNo, float Scale = 1, TPoint Origin = {}) {
    std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
    TPQXPagePaint Page;
    Page.PageNo = PageNo;
    Page.Canvas = Paint.get();
    Page.Origin = Origin;
    Page.ScaleX = Page.ScaleY = Scale;
    Pages.PaintPage(Page);
    std::string Log;
    for (const std::string& Line : GI->TakeDrawLog(Paint.get()))
      Log += Line + "\n";
    return Log;
  }

  // The part R of the view painted: its draw log.
  std::string PaintedView(const TRect& R) {
    std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
    Pages.PaintView(Canvas.get(), R);
    std::string Log;
    for (const std::string& Line : GI->TakeDrawLog(Canvas.get()))
      Log += Line + "\n";
    return Log;
  }

  static void ExpectPaintFile(const std::string& Log, const std::string& Case) {
    quiretest::ExpectMatchesFile(Log, "tests/fixtures/pages/PaintPage-" + Case + ".log");
  }

  // Ten lines with a footnote after the second (its text starting with its number), a header
  // and a footer, on the small paper.
  void LoadNotedDocument() {
    std::string Rtf = PaperDocument(0, "head");
    Rtf.pop_back();
    Rtf += "{\\footer foot}";
    for (int i = 0; i < 10; ++i)
      Rtf += "line " + std::to_string(i) + (i == 1 ? "{\\chftn{\\footnote {\\chftn} note}}" : "") +
             "\\par ";
    ASSERT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
    Pages.Format();
    ASSERT_EQ(Pages.PageCount(), 3);
  }
};

TEST_F(QXPagePaintTest, APageShowsItsTextBetweenHeaderAndFooterWithItsNotesAndNumber) {
  LoadNotedDocument();
  ExpectPaintFile(Painted(1), "first");
  ExpectPaintFile(Painted(2), "second");
}

// At another zoom and place only the transform changes: the page is drawn in its own pixels.
TEST_F(QXPagePaintTest, ZoomAndPlaceOnlySetTheTransform) {
  LoadNotedDocument();
  const std::string At100 = Painted(1);
  std::string Zoomed = Painted(1, 0.5f, {40, 30});
  ASSERT_NE(Zoomed, At100);
  ExpectPaintFile(Zoomed, "zoomed");
}

// The document's background picture lies on each page's paper: stretched over the page, or
// tiled, the tiles that scroll with the text going on from the page before.
TEST_F(QXPagePaintTest, TheBackgroundPictureLiesOnThePaper) {
  LoadNotedDocument();
  TQXBackground& Background = Pages.QuireEdit().Background;
  Background.Picture = std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{100, 70});
  std::string Log;
  for (const TQXBackgroundStyle Style : {bsStretched, bsTiledAndScrolled, bsBottomRight}) {
    Background.Style = Style;
    const std::string Page = Painted(2);
    // The paper's fill and the picture, up to the end of the picture's clip.
    Log += Page.substr(0, Page.find("clip none\n") + 10) + "--\n";
  }
  ExpectPaintFile(Log, "background");
}

// A page drawn into a picture is what DrawPage draws at the picture's size.
TEST_F(QXPagePaintTest, APageDrawnIntoAPictureFillsIt) {
  LoadNotedDocument();
  const std::unique_ptr<TQXBitmap> Picture = GI->CreateBitmap(192, 96);
  Pages.DrawMetafile(2, *Picture, false, true);
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  Pages.DrawPage(2, 192, false, false, true, Canvas.get(), 0, 0, 96);
  const std::vector<std::string> Drawn = GI->TakeDrawLog(Canvas.get());
  ASSERT_FALSE(Drawn.empty());
  EXPECT_EQ(dynamic_cast<const TQXHeadlessBitmap&>(*Picture).Log, Drawn);
}

// A document with a title page shows no header or footer on its first page, and both on the
// others.
TEST_F(QXPagePaintTest, TheTitlePageShowsNoHeaderOrFooter) {
  std::string Rtf = PaperDocument(0, "head");
  Rtf.pop_back();
  Rtf += "\\titlepg{\\footer foot}";
  for (int i = 0; i < 10; ++i)
    Rtf += "line " + std::to_string(i) + "\\par ";
  ASSERT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
  Pages.Format();
  ASSERT_GE(Pages.PageCount(), 2);
  for (const int PageNo : {1, 2}) {
    const std::string Page = Painted(PageNo);
    EXPECT_EQ(Page.find("\"head\"") != std::string::npos, PageNo == 2) << PageNo;
    EXPECT_EQ(Page.find("\"foot\"") != std::string::npos, PageNo == 2) << PageNo;
  }
}

// A page that an explicit break starts shows no page-break mark: the page is the break.
TEST_F(QXPagePaintTest, PagesShowNoMarksOfTheirPageBreaks) {
  std::string Rtf = PaperDocument(0);
  Rtf.pop_back();
  ASSERT_EQ(Pages.LoadRTF(Rtf + "one\\par\\page two\\par}", ""), rtf_ec_OK);
  Pages.Format();
  ASSERT_EQ(Pages.PageCount(), 2);
  const std::string Second = Painted(2);
  EXPECT_NE(Second.find("\"two\""), std::string::npos);
  EXPECT_EQ(Second.find("dash"), std::string::npos) << Second;
}

TEST_F(QXPagePaintTest, PagesOutsideTheDocumentPaintNothing) {
  LoadNotedDocument();
  EXPECT_EQ(Painted(0), "");
  EXPECT_EQ(Painted(4), "");
}

// The client area of 500 × 300 at 100 %: the page editor's colour around the pages, each page
// with its border, and with MarginsRectVisible the margins' lines.
TEST_F(QXPagePaintTest, TheViewPaintsItsPagesOnTheColourAroundThem) {
  LoadNotedDocument();
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 300);
  Pages.ViewProperty().MarginsRectVisible = true;
  std::vector<int> Painted;
  Pages.OnPaintPage = [&Painted](TPQuireEdit&, int PageNo, const TRect& Page, TQXCanvas*,
                                 bool Prepaint, bool) {
    EXPECT_EQ(Page, (TRect{0, 0, 384, 192}));
    Painted.push_back(Prepaint ? PageNo : -PageNo);
  };
  const std::string Log = PaintedView({0, 0, 500, 300});
  // Two pages meet the area: at (58, 10) and (58, 212).
  EXPECT_EQ(Painted, (std::vector<int>{1, -1, 2, -2}));
  ExpectPaintFile(Log, "view");
}

// While the main text is edited, the header and footer bands are shaded with a dot pattern when
// asked for, and a main pen draws the bands' edges with the main title's tabs: below the header
// band's bottom and above the footer band's top.
TEST_F(QXPagePaintTest, TheMainTextsBandsShowTheirTitle) {
  LoadNotedDocument();
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 220);
  Pages.ViewProperty().MainPen.Style = qxpsSolid;
  Pages.ViewProperty().MainTitle = u"Main";
  Pages.ViewProperty().HeaderFooterShade = true;
  const std::string Log = PaintedView({0, 0, 500, 220});
  ExpectPaintFile(Log.substr(Log.find("\"foot\"")), "bands");
}

// Dragging the vertical bar shows the page coming to the top in a hint beside the pointer (held
// 10 pixels from the bar's top): its number and its first text; the hint goes when its time is
// up, or when the caret moves.
TEST_F(QXPagePaintTest, TheScrollHintShowsThePageComingToTheTop) {
  LoadNotedDocument();
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 220);
  EXPECT_EQ(Pages.PageFirstText(2), u"line 4");
  Pages.ScrollByBar(qxsbVertical, Pages.GetScrollPosAtPageNo(2, pqxppTop), 3, 220);
  EXPECT_EQ(Pages.ScrollHintPage(), 2);
  EXPECT_EQ(Pages.ScrollHintTop(), 10);
  const std::string Log = PaintedView({0, 0, 500, 220});
  ExpectPaintFile(Log.substr(Log.rfind("polygon ")), "hint");
  Pages.Timer(TPQuireEdit::ScrollHintTimer);
  EXPECT_EQ(Pages.ScrollHintPage(), 0);
  Pages.ScrollByBar(qxsbVertical, 0, 100, 220);
  EXPECT_EQ(Pages.ScrollHintPage(), 1);
  EXPECT_EQ(Pages.ScrollHintTop(), 100);
  Pages.KeyDown(qxkDown, {});
  EXPECT_EQ(Pages.ScrollHintPage(), 0);
}

// A first text too wide for the hint is cut to the longest part that fits with "..." after it.
TEST_F(QXPagePaintTest, TheScrollHintCutsALongFirstText) {
  std::string Rtf = PaperDocument(0);
  Rtf.pop_back();
  for (int i = 0; i < 40; ++i)
    Rtf += "word" + std::to_string(i) + " ";
  ASSERT_EQ(Pages.LoadRTF(Rtf + "\\par}", ""), rtf_ec_OK);
  Pages.Format();
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 220);
  Pages.ScrollByBar(qxsbVertical, 0, 50, 220);
  ASSERT_EQ(Pages.ScrollHintPage(), 1);
  const std::string Log = PaintedView({0, 0, 500, 220});
  ExpectPaintFile(Log.substr(Log.rfind("polygon ")), "hint-cut");
}

// With ShowPageBreaks the document is one strip with a mark where each page after the first
// starts, and no page numbers.
TEST_F(QXPagePaintTest, ShowPageBreaksPaintsOneStripWithMarks) {
  LoadNotedDocument();
  Pages.PageProperty().ShowPageBreaks = true;
  Pages.PageProperty().SoftPageBreak.Text = u"soft";
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 400);
  std::vector<int32_t> Marks;
  const std::string Log = PaintedView({0, 0, 500, 400});
  EXPECT_EQ(Log.find("\"1\" font=Arial/-11"), std::string::npos) << "no page number";
  // The strips stand one below the other, the marks at their tops: all three are in view, and
  // a point below the first mark lies on the second.
  EXPECT_EQ(Pages.Arrangement().VisiblePages(), (std::pair{1, 3}));
  EXPECT_EQ(Pages.Arrangement().GetClosestPageAt({100, 150}, 1), 2);
  ExpectPaintFile(Log, "strip");
  Pages.OnDrawPageBreak = [&Marks](TPQuireEdit&, TQXCanvas*, int32_t, int32_t, int32_t Y,
                                   bool Soft) {
    EXPECT_TRUE(Soft);
    Marks.push_back(Y);
  };
  Pages.PaintView(Canvas.get(), {0, 0, 500, 400});
  const TQXPageArrays& P = Pages.Pagination().Pages();
  EXPECT_EQ(Marks, (std::vector<int32_t>{P.FQXPageRectArray[1].Top, P.FQXPageRectArray[2].Top}));
}

// A horizontal gradient runs from the begin colour through the middle one to the end colour.
TEST_F(QXPagePaintTest, TheBackgroundCanBeAGradient) {
  LoadNotedDocument();
  TPQXBackgroundProperty& Back = Pages.BackgroundProperty();
  Back.Visible = true;
  Back.FillType = pqxtfGradientH;
  Back.ColorBegin = 0x000000;
  Back.ColorMiddle = 0x0000C8;
  Back.ColorEnd = 0x00C800;
  Pages.Resize(201, 50);
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  Pages.PaintView(Canvas.get(), {0, 0, 201, 1});
  const std::vector<std::string> Log = GI->TakeDrawLog(Canvas.get());
  ASSERT_GE(Log.size(), 201u);
  EXPECT_EQ(Log[0], "fill 0,0,1,1 #000000");
  EXPECT_EQ(Log[101], "fill 101,0,102,1 #C60000"); // 100 × 200 / 101
  EXPECT_EQ(Log[200], "fill 200,0,201,1 #04C400"); // 98 of 100 on to the end
}

} // namespace
} // namespace quire
