#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QXPaginationFixture.h"
#include "base/QXTextEncoding.h"

namespace quire {
namespace {

TEST_F(QXPaginationTest, TheEmptyDocumentIsOnePageThatEndsBeforeItsFirstItem) {
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 1);
}

// Boxes in paragraphs of their own: the text room is 60 pixels, and a page shows its content
// from one pixel above it.
TEST_F(QXPaginationTest, ContentFillingThePageStaysOneMorePixelMoves) {
  struct TCase {
    const char* Name;
    int32_t Second;
    int Pages;
  } Cases[] = {{"fits", 29, 1}, {"moves", 30, 2}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Doc.Clear();
    AddBox(20, 30, 0);
    AddBox(20, c.Second, 0);
    ExpectPagesFile(Paginate(), c.Name);
    EXPECT_EQ(Pagination.PageCount(), c.Pages);
  }
}

TEST_F(QXPaginationTest, AParagraphIsCutBetweenLines) {
  AddParagraph(10, 0);
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 3);
}

// Three lines, then a paragraph of two lines whose second one does not fit: it moves whole with
// widow/orphan control or keep-lines-together, else its first line stays.
TEST_F(QXPaginationTest, KeepRulesMoveTheParagraphWhoseEndDoesNotFit) {
  struct TCase {
    const char* Name;
    TQXParagraphOptions Options;
    int LastLines; // lines of the paragraph
  } Cases[] = {{"plain", {}, 2},
               {"widow", {qxpaoWidowOrphanControl}, 2},
               {"widow-long", {qxpaoWidowOrphanControl}, 3},
               {"together", {qxpaoKeepLinesTogether}, 3}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Doc.Clear();
    AddParagraph(3 - (c.LastLines - 2), 0);
    AddParagraph(c.LastLines, ParaStyle(c.Options));
    ExpectPagesFile(Paginate(), c.Name);
  }
}

// A keep-with-next heading ending page 1 moves with the paragraph after it; as the first line
// of a page it cannot, and the break falls where the page is full.
TEST_F(QXPaginationTest, AKeepWithNextChainMovesWithTheNextParagraphsStart) {
  struct TCase {
    const char* Name;
    int Before; // lines of text before the headings
    int Headings;
  } Cases[] = {{"one", 3, 1}, {"two", 2, 2}, {"first-on-page", 0, 1}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Doc.Clear();
    if (c.Before > 0)
      AddParagraph(c.Before, 0);
    const int Heading = ParaStyle({qxpaoKeepWithNext});
    for (int h = 0; h < c.Headings; ++h)
      Doc.AddNL(u"head", 1, Heading);
    AddParagraph(6, 0);
    ExpectPagesFile(Paginate(), c.Name);
  }
}

TEST_F(QXPaginationTest, APageBreakBeforeAParagraphStartsAPage) {
  AddParagraph(1, 0);
  AddParagraph(1, 0);
  Doc.SetPageBreaksBeforeItems(1, true);
  AddParagraph(1, 0);
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 2);
}

TEST_F(QXPaginationTest, ABoxHigherThanThePageStaysAloneOnItsPage) {
  AddParagraph(1, 0);
  AddBox(20, 200, 0);
  AddParagraph(1, 0);
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 3);
}

// A float 30 wide and 40 high after a line, with its paragraph's text beside it: the float
// fits, but the text's line beside its bottom does not, and goes to page 2 with the float and
// the lines laid out around it; a float that does not fit itself goes there with its line.
TEST_F(QXPaginationTest, AFloatMovesWithTheLinesAroundIt) {
  struct TCase {
    const char* Name;
    int32_t Height;
  } Cases[] = {{"text-beside", 40}, {"float", 70}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Doc.Clear();
    AddParagraph(1, 0);
    AddFloat(30, c.Height);
    Doc.AddNL(u"bbbb bbbb bbbb bbbb bbbb bbbb bbbb bbbb", 0, -1);
    ExpectPagesFile(Paginate(), c.Name);
  }
}

// A note's height is kept for the width it was measured at: a change to its text counts once
// the note is forgotten, another width measures it again.
TEST_F(QXPaginationTest, NoteHeightsAreKeptUntilTheNoteIsForgotten) {
  TQXFootnoteItemInfo Note(qxseqDecimal, 0, 1, false);
  Note.FDocument->AddNL(u"note", 0, 0);
  TQXFormattedNoteHeights Heights(Sheet, Canvas.get());
  const int32_t One = Heights.PQXHeight(Note, 100);
  EXPECT_GT(One, 0);
  Note.FDocument->AddNL(u"more", 0, 0);
  EXPECT_EQ(Heights.PQXHeight(Note, 100), One);
  Heights.Forget(Note);
  EXPECT_EQ(Heights.PQXHeight(Note, 100), 2 * One);
  Note.FDocument->AddNL(u"again", 0, 0);
  EXPECT_EQ(Heights.PQXHeight(Note, 90), 3 * One);
  Heights.Clear();
  EXPECT_EQ(Heights.PQXHeight(Note, 90), 3 * One);
}

// Two lines, then a line with a footnote reference: its note (13) and the separator (10) no
// longer leave room for it, and it moves to page 2 with its note.
TEST_F(QXPaginationTest, AFootnoteMovesWithItsReference) {
  AddParagraph(2, 0);
  Doc.AddNL(u"aaaa", 0, 0);
  AddNote<TQXFootnoteItemInfo>(1);
  AddParagraph(1, 0);
  AddNote<TQXFootnoteItemInfo>(1);
  ExpectPagesFile(Paginate());
}

// Twelve lines with a footnote each (a line and its note take 26 pixels), on pages with room
// for six: numbered by page, page 2 shows 1 to 6 again, and its references 10 to 12 become
// one digit narrower, the text after them moving left; otherwise the numbers go on.
TEST_F(QXPaginationTest, FootnotesAreNumberedFromOneOnEachPage) {
  Page.PageHeight = 200;
  for (const bool ByPage : {true, false}) {
    SCOPED_TRACE(ByPage);
    Sheet.FootnotePageReset = ByPage;
    Doc.Clear();
    Notes.Clear();
    for (int Line = 0; Line < 12; ++Line) {
      Doc.AddNL(u"aaaa", 0, 0);
      AddNote<TQXFootnoteItemInfo>(1);
      Doc.AddNL(u"bb", 0, -1);
    }
    std::string Listing = Paginate();
    const TQXPageArrays& P = Pagination.Pages();
    for (int i = 0; i < Pagination.PageCount(); ++i) {
      Listing += "page " + std::to_string(i + 1) + " shows";
      for (int k = P.PageFootnoteStart[i]; k >= 0 && k <= P.PageFootnoteEnd[i]; ++k)
        if (const TCustomQXNoteItemInfo* Note = NoteOf(Doc, k, qxsFootnote))
          Listing += " " + Utf16ToUtf8(Note->FText);
      Listing += "\n";
    }
    ExpectPagesFile(Listing, ByPage ? "by-page" : "in-document-order");
  }
}

// Endnotes of 3 lines (39 high) follow the text on its last page while they fit, then fill
// pages of their own.
TEST_F(QXPaginationTest, EndnotesFillTheLastPageThenPagesOfTheirOwn) {
  AddParagraph(5, 0);
  for (int n = 0; n < 3; ++n)
    AddNote<TQXEndnoteItemInfo>(n == 0 ? 1 : 3);
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCountEndNote(), 3);
}

TEST_F(QXPaginationTest, OutsidePageViewModeOnePageHoldsEverything) {
  Page.PageViewMode = false;
  AddParagraph(9, 0);
  AddNote<TQXFootnoteItemInfo>(2);
  AddNote<TQXEndnoteItemInfo>(9);
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 1);
}

// Margins larger than the page: each line is alone on a page, which has room to show it.
TEST_F(QXPaginationTest, MarginsLeavingNoRoomPutALineOnEachPage) {
  Page.TopMargin = Page.BottomMargin = 50;
  AddParagraph(3, ParaStyle({qxpaoKeepLinesTogether}));
  AddParagraph(2, ParaStyle({qxpaoWidowOrphanControl, qxpaoKeepWithNext}));
  ExpectPagesFile(Paginate());
  EXPECT_EQ(Pagination.PageCount(), 5);
}

// Four lines fit between the margins; a header band or the page number leaves room for fewer.
TEST_F(QXPaginationTest, HeaderFooterAndPageNumberTakeTheirRoom) {
  struct TCase {
    const char* Name;
    TQXBandHeight Header, Footer;
    int32_t PageNoHeight;
    int LinesPerPage;
  } Cases[] = {{"margins", std::nullopt, std::nullopt, 0, 4},
               {"band within the margin", 5, 5, 0, 4},
               {"header", 20, std::nullopt, 0, 3},
               {"footer", std::nullopt, 20, 0, 3},
               {"page number", std::nullopt, std::nullopt, 24, 3}};
  AddParagraph(12, 0);
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Page.PageNoHeight = c.PageNoHeight;
    Pagination.SetBands(c.Header, c.Footer);
    Paginate();
    EXPECT_EQ(Pagination.PageCount(), 12 / c.LinesPerPage);
  }
}

TEST_F(QXPaginationTest, OffCalculatesNothingAndOnAtOnce) {
  AddParagraph(5, 0);
  Paginate();
  Pagination.SetCanCalculatePage(false);
  Doc.Clear();
  Doc.Format();
  EXPECT_EQ(Pagination.CalculatePageCount(), -1);
  EXPECT_EQ(Pagination.PageCount(), 2);
  Pagination.SetCanCalculatePage(true);
  EXPECT_EQ(Pagination.PageCount(), 1);
  Pagination.SetColumn(nullptr);
  EXPECT_EQ(Pagination.CalculatePageCount(), 0);
}

struct TPageChange {
  int From, To, Count;
  bool operator==(const TPageChange&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TPageChange& c) {
  return Out << c.From << ".." << c.To << " of " << c.Count;
}

// Five pages of four lines; lowering the last line of page 3 changes only its rectangle.
TEST_F(QXPaginationTest, PageChangesReportTheChangedPages) {
  std::vector<TPageChange> Changes, Internal;
  int CountChanges = 0;
  Pagination.OnPageChange = [&](TQXPagination&, int From, int To, int Count) {
    Changes.push_back({From, To, Count});
  };
  Pagination.OnInternalPageChange = [&](TQXPagination&, int From, int To, int Count) {
    Internal.push_back({From, To, Count});
  };
  Pagination.OnPageCountChanged = [&](TQXPagination&) { ++CountChanges; };
  AddParagraph(20, 0);
  Paginate();
  ASSERT_EQ(Pagination.PageCount(), 5);
  EXPECT_EQ(Changes, (std::vector<TPageChange>{{1, 5, 5}}));
  EXPECT_EQ(CountChanges, 1);

  Pagination.CalculatePageCount();
  EXPECT_EQ(Changes.size(), 1u) << "nothing changed";

  const int LastOfPage3 = Pagination.Pages().PageStartDrawItemNo[3] - 1;
  Doc.EditableDrawItems()[LastOfPage3].Height -= 2;
  Pagination.CalculatePageCount();
  EXPECT_EQ(Changes.back(), (TPageChange{3, 3, 5}));
  EXPECT_EQ(Internal, Changes);

  AddParagraph(4, 0);
  Page.HeaderY = 6;
  Paginate();
  EXPECT_EQ(Changes.back(), (TPageChange{1, 6, 6})) << "other paper reports every page";
  EXPECT_EQ(CountChanges, 2);
  Pagination.CalculatePageCount();
  Doc.AddNL(u"aaaa", 0, 0);
  Doc.Format();
  Pagination.CalculatePageCount();
  EXPECT_EQ(Changes.back(), (TPageChange{6, 7, 7})) << "a page added";
}

// Whatever the document, every page starts further down the column than the one before, and
// the pages cover every drawing item.
TEST_F(QXPaginationTest, AnyDocumentPaginatesForward) {
  std::mt19937 Random(7);
  const int Styles[] = {0, ParaStyle({qxpaoKeepWithNext}), ParaStyle({qxpaoKeepLinesTogether}),
                        ParaStyle({qxpaoWidowOrphanControl}),
                        ParaStyle({qxpaoKeepWithNext, qxpaoKeepLinesTogether})};
  for (int Run = 0; Run < 40; ++Run) {
    SCOPED_TRACE(Run);
    Doc.Clear();
    Page.TopMargin = Page.BottomMargin = 5 + 10 * static_cast<int32_t>(Random() % 5);
    for (int p = 0, n = 5 + static_cast<int>(Random() % 20); p < n; ++p) {
      const int Style = Styles[Random() % 5];
      switch (Random() % 5) {
      case 0:
        AddBox(20, 5 + static_cast<int32_t>(Random() % 90), Style);
        break;
      case 1:
        AddParagraph(1, Style);
        AddNote<TQXFootnoteItemInfo>(1 + static_cast<int>(Random() % 4));
        break;
      default:
        AddParagraph(1 + static_cast<int>(Random() % 6), Style);
      }
      if (Random() % 6 == 0)
        Doc.SetPageBreaksBeforeItems(Doc.ItemCount() - 1, true);
    }
    Paginate();
    const TQXPageArrays& P = Pagination.Pages();
    ASSERT_GE(Pagination.PageCount(), 1);
    EXPECT_EQ(P.PageStartDrawItemNo[0], 0);
    for (int i = 1; i < Pagination.PageCount(); ++i)
      EXPECT_GT(P.PageStartDrawItemNo[i], P.PageStartDrawItemNo[i - 1]) << i;
    EXPECT_EQ(P.PageEndItemNo[Pagination.PageCount() - 1], Doc.ItemCount() - 1);
  }
}

} // namespace
} // namespace quire
