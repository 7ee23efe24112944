// Pages painted through the deterministic graphic interface, as the draw log of what is drawn
// where: the paper, the header, the page's part of the text, its footnote below the separator,
// the page number and the footer.

#include <gtest/gtest.h>

#include <string>

#include "QXPageEditorFixture.h"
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

  static void ExpectPaintFile(const std::string& Log, const std::string& Case) {
    quiretest::ExpectMatchesFile(Log, "tests/fixtures/pages/PaintPage-" + Case + ".log");
  }

  // Ten lines with a footnote after the second, a header and a footer, on the small paper.
  void LoadNotedDocument() {
    std::string Rtf = PaperDocument(0, "head");
    Rtf.pop_back();
    Rtf += "{\\footer foot}";
    for (int i = 0; i < 10; ++i)
      Rtf += "line " + std::to_string(i) + (i == 1 ? "{\\chftn{\\footnote note}}" : "") + "\\par ";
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

TEST_F(QXPagePaintTest, PagesOutsideTheDocumentPaintNothing) {
  LoadNotedDocument();
  EXPECT_EQ(Painted(0), "");
  EXPECT_EQ(Painted(4), "");
}

} // namespace
} // namespace quire
