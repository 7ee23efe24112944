#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QXPaginationFixture.h"
#include "core/QXTextItemInfo.h"

namespace quire {
namespace {

// Counts the notes measured through it.
class TCountingHeights : public IQXNoteHeights {
public:
  explicit TCountingHeights(IQXNoteHeights& Inner) : FInner(Inner) {}
  int32_t PQXHeight(const TCustomQXNoteItemInfo& Note, int32_t TextWidth) override {
    ++Calls;
    return FInner.PQXHeight(Note, TextWidth);
  }
  void Forget(const TCustomQXNoteItemInfo& Note) override { FInner.Forget(Note); }
  int Calls = 0;

private:
  IQXNoteHeights& FInner;
};

// What a pagination reports: its page changes and page count changes, in order.
std::function<void(TQXPagination&, int, int, int)> Recorder(std::vector<std::string>& Log) {
  return [&Log](TQXPagination&, int From, int To, int Count) {
    Log.push_back(std::to_string(From) + ".." + std::to_string(To) + " of " +
                  std::to_string(Count));
  };
}

// Edits over multi-page documents, each followed by the partial reformat and a pagination
// that starts again where the edit was; after each, the pages equal those of a pagination over
// the whole column with the same previous run, and so do its events.
class QXRepaginationTest : public QXPaginationTest {
protected:
  QXRepaginationTest() {
    for (TQXPagination* P : {&Resuming, &Full}) {
      P->SetColumn(&Doc);
      std::vector<std::string>& Log = P == &Resuming ? ResumedLog : FullLog;
      P->OnPageChange = Recorder(Log);
      P->OnPageCountChanged = [&Log](TQXPagination& Sender) {
        Log.push_back("count " + std::to_string(Sender.PageCount()));
      };
    }
  }

  void Build(std::mt19937& Random) {
    Doc.Clear();
    Notes.Clear();
    for (int p = 0, n = 30 + static_cast<int>(Random() % 20); p < n; ++p) {
      const int Style = Styles[Random() % Styles.size()];
      if (Random() % 9 == 0)
        AddBox(20, 5 + static_cast<int32_t>(Random() % 50), Style);
      else if (Random() % 12 == 0)
        AddFloat(30, 10 + static_cast<int32_t>(Random() % 60));
      else
        AddParagraph(1 + static_cast<int>(Random() % 5), Style);
      if (Random() % 4 == 0)
        AddNote<TQXFootnoteItemInfo>(1 + static_cast<int>(Random() % 2));
      if (Random() % 15 == 0)
        AddNote<TQXEndnoteItemInfo>(1 + static_cast<int>(Random() % 3));
      if (Random() % 10 == 0)
        Doc.SetPageBreaksBeforeItems(Doc.ItemCount() - 1, true);
    }
    Doc.LeftMargin = Page.LeftMargin;
    Doc.AreaWidth = Page.LeftMargin + Page.TextWidth();
    Doc.Format();
    Resuming.SetGeometry(Page);
    Full.SetGeometry(Page);
    ExpectSamePages();
  }

  // A random text item that starts a paragraph (Start) or any (not Start); -1 when none came.
  int TextItem(std::mt19937& Random, bool Start) const {
    for (int Try = 0; Try < 20; ++Try) {
      const int k = static_cast<int>(Random() % Doc.ItemCount());
      if (Doc.GetItem(k).IsText() && (!Start || (k > 0 && Doc.IsParaStart(k))))
        return k;
    }
    return -1;
  }

  int ParaEnd(int ItemNo) const {
    while (ItemNo + 1 < Doc.ItemCount() && !Doc.IsParaStart(ItemNo + 1))
      ++ItemNo;
    return ItemNo;
  }

  // Reformats the paragraphs of items First..Last (numbered as before the edit).
  struct TRange {
    int First, Last;
  };
  TRange Range(int First, int Last) const {
    return {Doc.Item2FirstDrawItem(First), LastDrawItem(Doc, ParaEnd(Last))};
  }

  // One random edit and its partial reformat; false when it found nothing to edit.
  bool Edit(std::mt19937& Random) {
    const int Kind = static_cast<int>(Random() % 7);
    const int k = TextItem(Random, Kind == 3 || Kind == 4);
    if (k < 0)
      return false;
    const TRange R = Range(Kind == 3 ? k - 1 : k, k);
    std::u16string Text = Doc.GetItemTextW(k);
    const size_t At = Random() % (Text.size() + 1);
    int Inserted = 0;
    switch (Kind) {
    case 0: // typing
      Text.insert(At, Random() % 3 == 0 ? u"aaaa aaaa aaaa " : u"a");
      Doc.SetItemTextW(k, Text);
      break;
    case 1: // deleting
      Text.erase(std::min(At, Text.size()), 1 + Random() % 12);
      Doc.SetItemTextW(k, Text);
      break;
    case 2: { // splitting the paragraph
      auto Item = std::make_unique<TQXTextItemInfo>();
      Item->ItemOptions.Include(qxioUnicode);
      Item->ParaNo = Doc.GetItemPara(k);
      Doc.SetItemTextW(k, Text.substr(0, At));
      Doc.InsertItemAsIsR(k + 1, "", std::move(Item));
      Doc.SetItemTextW(k + 1, Text.substr(At));
      Inserted = 1;
      break;
    }
    case 3: // joining it to the paragraph before
      Doc.GetItem(k).SetSameAsPrev(true);
      Doc.GetItem(k).ParaNo = Doc.GetItemPara(k - 1);
      break;
    case 4: // a page break before it, or none
      Doc.SetPageBreaksBeforeItems(k, !Doc.GetPageBreaksBeforeItems(k));
      break;
    default: { // a footnote after the item
      auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false);
      Note->FDocument->AddNL(u"note", 0, 0);
      Note->ParaNo = Doc.GetItemPara(k);
      Note->SetSameAsPrev(true);
      Doc.InsertItemAsIsR(k + 1, "", std::move(Note));
      Inserted = 1;
    }
    }
    Doc.FormatParas(R.First, R.Last, Inserted);
    return true;
  }

  // The resumed pagination's pages and events equal the full one's.
  void ExpectSamePages() {
    ResumedLog.clear();
    FullLog.clear();
    Resuming.CalculatePageCount();
    Full.Invalidate();
    Full.CalculatePageCount();
    ASSERT_EQ(DumpPages(Resuming), DumpPages(Full));
    // Numbering the footnotes by page changes what they show: the second run finds it done.
    if (!Sheet.FootnotePageReset) {
      ASSERT_EQ(ResumedLog, FullLog);
    }
    const TQXPageArrays &A = Resuming.Pages(), &B = Full.Pages();
    for (int i = 0; i < Resuming.PageCount(); ++i) {
      ASSERT_EQ(A.PageResume[i].MaxBottom, B.PageResume[i].MaxBottom) << i;
      ASSERT_EQ(A.PageResume[i].ReadTo, B.PageResume[i].ReadTo) << i;
    }
    ExpectFootnoteNumbers();
  }

  // The footnotes printed on each page show 1, 2, ... there when numbered by page, their
  // counters otherwise.
  void ExpectFootnoteNumbers() const {
    const TQXPageArrays& P = Resuming.Pages();
    for (int Page = 0; Page < Resuming.TextPageCount(); ++Page) {
      const int First = P.PageFootnoteStart[Page];
      int32_t Number = 0;
      for (int k = std::max(First, 0); First >= 0 && k <= P.PageFootnoteEnd[Page]; ++k) {
        const TCustomQXNoteItemInfo* Note = NoteOf(Doc, k, qxsFootnote);
        if (!Note || Doc.Item2FirstDrawItem(k) < 0)
          continue;
        ++Number;
        ASSERT_EQ(Note->FText,
                  SeqNumberText(Sheet.FootnotePageReset ? Number : Note->Counter, qxseqDecimal))
            << "page " << Page + 1 << ", item " << k;
      }
    }
  }

  // Seeded random documents, each edited at random; after each edit the pages equal a full
  // pagination's.
  void EditDocuments(uint32_t Seed, int Documents) {
    std::mt19937 Random(Seed);
    for (int Document = 0; Document < Documents; ++Document) {
      Build(Random);
      ASSERT_GT(Resuming.PageCount(), 10);
      for (int Step = 0; Step < 60; ++Step) {
        SCOPED_TRACE(std::to_string(Document) + "/" + std::to_string(Step));
        if (Edit(Random))
          ExpectSamePages();
      }
    }
  }

  const std::vector<int> Styles = {0,
                                   ParaStyle({qxpaoKeepWithNext}),
                                   ParaStyle({qxpaoKeepLinesTogether}),
                                   ParaStyle({qxpaoWidowOrphanControl}),
                                   ParaStyle({qxpaoWidowOrphanControl}),
                                   ParaStyle({qxpaoKeepWithNext, qxpaoKeepLinesTogether})};
  TCountingHeights Resumed{Notes}, Whole{Notes};
  TQXPagination Resuming{Resumed}, Full{Whole};
  std::vector<std::string> ResumedLog, FullLog;
};

TEST_F(QXRepaginationTest, AfterEachEditThePagesEqualAFullPagination) {
  Sheet.FootnotePageReset = false;
  EditDocuments(20, 12);
  // Resuming measured far fewer notes than paginating the whole column each time.
  EXPECT_LT(5 * Resumed.Calls, Whole.Calls);
}

// Footnotes numbered by page: an edit that moves a footnote to another page, or adds one,
// renumbers the pages it reaches, however far after the edit they are.
TEST_F(QXRepaginationTest, FootnotesNumberedByPageFollowEachEdit) {
  ASSERT_TRUE(Sheet.FootnotePageReset);
  EditDocuments(21, 6);
}

} // namespace
} // namespace quire
