// The page editor before its page view: a document read with its header and footer, formatted
// on its own paper (the column at the page's text width) and cut into pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/pages/QXPageEditorFixture.h"

namespace quire {
namespace {

using QXPQuireEditTest = QXPageEditorTest;

TEST_F(QXPQuireEditTest, TheColumnIsFormattedOnTheDocumentsPaper) {
  ASSERT_EQ(Pages.LoadRTF(PaperDocument(20), ""), rtf_ec_OK);
  Pages.Format();
  const TQXPageGeometry& Page = Pages.Page();
  EXPECT_EQ((std::vector<int32_t>{Page.PageWidth, Page.PageHeight, Page.LeftMargin, Page.TopMargin,
                                  Page.HeaderY}),
            (std::vector<int32_t>{384, 192, 32, 32, 16}));
  const TQuireQXData& Column = Pages.QuireEdit().Document();
  EXPECT_EQ(Column.DrawItems[0].Left, 32); // the page's left margin
  EXPECT_EQ(Column.MaxTextWidth, 320);
  // 128 pixels of text a page, 16 a line (12 points): 8 lines a page.
  EXPECT_EQ(Pages.Pagination().Reserves().Top, 32);
  EXPECT_EQ(Pages.PageCount(), 3);
}

// A header with content pushes the text down as far as it reaches (at most a third of the
// page); an empty one leaves the margin.
TEST_F(QXPQuireEditTest, AHeaderTakesItsRoom) {
  const struct {
    std::string Header;
    int32_t Top;
  } Cases[] = {
      {"", 32},
      {"one line\\par", 32},               // 16 + 16 reaches the margin
      {"one\\par two\\par", 48},           // 32 + 16
      {"1\\par 2\\par 3\\par 4\\par", 64}, // at most a third of 192
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Header);
    ASSERT_EQ(Pages.LoadRTF(PaperDocument(3, c.Header), ""), rtf_ec_OK);
    Pages.Format();
    EXPECT_EQ(Pages.Pagination().Reserves().Top, c.Top);
  }
}

// Formatting the inner editor on its own paginates again.
TEST_F(QXPQuireEditTest, TheEditorsFormatsPaginate) {
  ASSERT_EQ(Pages.LoadRTF(PaperDocument(20), ""), rtf_ec_OK);
  Pages.Format();
  EXPECT_EQ(Pages.PageCount(), 3);
  for (int i = 0; i < 20; ++i)
    Pages.QuireEdit().Document().AddNL(u"more", 0, 0);
  Pages.QuireEdit().Format();
  EXPECT_EQ(Pages.PageCount(), 5); // 40 lines, 8 a page
}

// Reading another document replaces the header, the footer and the pages.
TEST_F(QXPQuireEditTest, ReadingAgainStartsAfresh) {
  ASSERT_EQ(Pages.LoadRTF(PaperDocument(30, "head\\par"), ""), rtf_ec_OK);
  Pages.Format();
  EXPECT_GT(Pages.PageCount(), 1);
  EXPECT_FALSE(Pages.LoadQXF("not a document"));
  EXPECT_EQ(Pages.QXHeader().Document().ItemCount(), 0);
  Pages.Format();
  EXPECT_EQ(Pages.PageCount(), 1);
  EXPECT_EQ(Pages.Pagination().Pages().PageEndItemNo[0], -1);
}

// Reading another document drops the pages of the last one: until it is formatted there are
// none, and placing or painting pages reads nothing of the text that went.
TEST_F(QXPQuireEditTest, ReadingAnotherDocumentDropsThePages) {
  ASSERT_EQ(Pages.LoadRTF(PaperDocument(20), ""), rtf_ec_OK);
  Pages.Format();
  ASSERT_EQ(Pages.PageCount(), 3);
  Pages.SetFreePosPage(true);
  Pages.Arrangement().OnGetPagePos = [](TPQuireEdit&, int, int, int, int, int, int, TPoint&, float&,
                                        int&) {};
  ASSERT_EQ(Pages.LoadRTF(PaperDocument(2), ""), rtf_ec_OK);
  EXPECT_EQ(Pages.PageCount(), 0);
  Pages.Resize(600, 400);
  std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
  Pages.PaintView(Paint.get(), {0, 0, 600, 400});
  Pages.Format();
  EXPECT_EQ(Pages.PageCount(), 1);
}

// A section that brings its own header before its first paragraph still starts a new page;
// the header holds no break of its own.
TEST_F(QXPQuireEditTest, ASectionWithItsOwnHeaderStartsANewPage) {
  for (const char* Before : {"", "{\\header H0\\par}"}) {
    SCOPED_TRACE(Before);
    const std::string Rtf = std::string("{\\rtf1\\ansi") + Before +
                            "\\pard A\\par\\sect\\sectd{\\headerr H\\par}\\pard B\\par}";
    ASSERT_EQ(Pages.LoadRTF(Rtf, ""), rtf_ec_OK);
    Pages.Format();
    EXPECT_EQ(Pages.PageCount(), 2);
    const TQuireQXData& Header = Pages.QXHeader().Document();
    for (int i = 0; i < Header.ItemCount(); ++i)
      EXPECT_FALSE(Header.GetItem(i).ItemOptions.Contains(qxioPageBreakBefore)) << i;
  }
}

// Twelve lines with a footnote each, three to a page. Read with \ftnrstpg, each page shows its
// footnotes' numbers from 1: the tenth footnote, on page 4, shows "1". Numbered in document
// order again, it shows "10", wider; the caret after it on its line moves with the text.
TEST_F(QXPQuireEditTest, FootnotesShowTheirNumberOnThePageAndTheCaretFollows) {
  std::string Rtf = "{\\rtf1\\ansi\\ftnrstpg\\paperw5760\\paperh2880\\margl480\\margr480"
                    "\\margt480\\margb480";
  for (int i = 0; i < 12; ++i)
    Rtf += "line{\\chftn{\\footnote {\\chftn} n}} end\\par ";
  ASSERT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
  Pages.Format();
  ASSERT_EQ(Pages.PageCount(), 4);
  const TQXEditQXData& Doc = Pages.QuireEdit().EditData();
  const auto Tenth = [&Doc] {
    int Notes = 0;
    for (int i = 0; i < Doc.ItemCount(); ++i)
      if (const TCustomQXNoteItemInfo* Note = NoteOf(Doc, i, qxsFootnote); Note && ++Notes == 10)
        return Note;
    return static_cast<const TCustomQXNoteItemInfo*>(nullptr);
  };
  ASSERT_NE(Tenth(), nullptr);
  EXPECT_EQ(Tenth()->FText, u"1");
  EXPECT_EQ(Tenth()->Counter, 10);
  Pages.Resize(600, 400);
  Pages.SetFocused(true);
  Pages.KeyDown(qxkHome, TQXShiftState{ssCtrl});
  for (int Line = 0; Line < 9; ++Line)
    Pages.KeyDown(qxkDown, {});
  Pages.KeyDown(qxkEnd, {});
  const TRect Before = Pages.GetQXCaretRect();
  const TQXDrawLineInfo& End = Doc.DrawItems[Doc.CaretDrawItemNo];
  ASSERT_EQ(Doc.CharEnds[Doc.CaretOffs].X, End.Left + End.Width);

  Pages.Style().FootnotePageReset = false;
  Pages.SetMirrorMargins(true); // paginates again
  EXPECT_EQ(Tenth()->FText, u"10");
  EXPECT_EQ(Doc.CharEnds[Doc.CaretOffs].X, End.Left + End.Width);
  EXPECT_GT(Pages.GetQXCaretRect().Left, Before.Left);
  EXPECT_EQ(Pages.GetQXCaretRect().Top, Before.Top);
}

} // namespace
} // namespace quire
