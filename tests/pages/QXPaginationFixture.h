#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QXGraphicItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPagination.h"
#include "platform/QXHeadlessPictures.h"
#include "tests/QXExpectedFile.h"
#include "tests/layout/QXFormatFixture.h"
#include "tools/QXDumpPages.h"

namespace quire {

// Pages 120 wide with margins of 10 (the column is 100 wide) and 80 high with margins of 10:
// 60 pixels of text, room for four lines of 13.
class QXPaginationTest : public QXFormatTest {
protected:
  QXPaginationTest() {
    Page.PageWidth = 120;
    Page.PageHeight = 80;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 10;
    Page.HeaderY = Page.FooterY = 5;
    Pagination.SetColumn(&Doc);
  }

  // A paragraph style with Options.
  int ParaStyle(TQXParagraphOptions Options) {
    TParaInfo& Para = Sheet.ParaStyles.Add();
    Para.Options = Options;
    return Sheet.ParaStyles.Count() - 1;
  }

  // A paragraph of Lines lines of "aaaa aaaa ..." (each word 28 wide, three to a line).
  void AddParagraph(int Lines, int ParaNo) {
    std::u16string Text;
    for (int w = 0; w < 3 * Lines; ++w)
      Text += w ? u" aaaa" : u"aaaa";
    Doc.AddNL(Text, 0, ParaNo);
  }

  // A note continuing the paragraph, its text Lines lines of its own.
  template <typename TNote>
  void AddNote(int Lines) {
    auto Note = std::make_unique<TNote>(qxseqDecimal, 0, 1, false);
    for (int l = 0; l < Lines; ++l)
      Note->FDocument->AddNL(u"note", 0, 0);
    Note->ParaNo = -1;
    Doc.AddItem(u"", std::move(Note));
  }

  // A picture of Width by Height pixels floating at the left, starting a paragraph.
  void AddFloat(int32_t Width, int32_t Height) {
    auto Picture = std::make_unique<TQXGraphicItemInfo>(
        std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{Width, Height}), qxvaLeft);
    Picture->Spacing = 0;
    Picture->ParaNo = 0;
    Doc.AddItem(u"picture", std::move(Picture));
  }

  // Formats the column at the page's text width and paginates it: its lines, then its pages.
  std::string Paginate() {
    Doc.LeftMargin = Page.LeftMargin;
    Doc.AreaWidth = Page.LeftMargin + Page.TextWidth();
    Doc.Format();
    Doc.CheckInvariants();
    return Repaginate();
  }

  std::string Repaginate() {
    Pagination.SetGeometry(Page);
    Pagination.CalculatePageCount();
    return DumpLines(Doc) + DumpPages(Pagination);
  }

  // tests/fixtures/pages/TEST.pages or TEST-CASE.pages.
  static void ExpectPagesFile(const std::string& Listing, const std::string& Case = "") {
    const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    quiretest::ExpectMatchesFile(Listing, "tests/fixtures/pages/" + Test +
                                              (Case.empty() ? "" : "-" + Case) + ".pages");
  }

  TQXPageGeometry Page;
  TQXFormattedNoteHeights Notes{Sheet, Canvas.get()};
  TQXPagination Pagination{Notes};
};

} // namespace quire
