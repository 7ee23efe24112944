// Printing pages onto the installed printer, here the recording headless one: the pages in
// order, each painted at its own size on the printer's paper, the events around them, the printed
// items' limits, and the printable area the view frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "QXPageEditorFixture.h"
#include "platform/QXHeadlessPrinter.h"
#include "tests/QXExpectedFile.h"

namespace quire {
namespace {

class QXPagePrintTest : public QXPageEditorTest {
protected:
  // Three pages of the small paper: lines 0-5 (items 0-6, a footnote after line 1), 6-12
  // (items 7-13) and 13-14 (items 14-15).
  QXPagePrintTest() {
    std::string Rtf = PaperDocument(0, "head");
    Rtf.pop_back();
    Rtf += "{\\info{\\title Printed}}";
    for (int i = 0; i < 15; ++i)
      Rtf += "line " + std::to_string(i) + (i == 1 ? "{\\chftn{\\footnote note}}" : "") + "\\par ";
    EXPECT_EQ(Pages.LoadRTF(Rtf + "}", ""), rtf_ec_OK);
    Pages.Format();
    Pages.OnPrinting = [this](TPQuireEdit&, int PageNo, TQXPrintingStep Step) {
      Events.emplace_back(PageNo, Step);
    };
  }
  ~QXPagePrintTest() override { SetPrinter(nullptr); }

  std::shared_ptr<TQXHeadlessPrinter> Install() {
    auto Device = std::make_shared<TQXHeadlessPrinter>(*GI);
    SetPrinter(Device);
    return Device;
  }

  std::vector<std::pair<int, TQXPrintingStep>> Events;
};

TEST_F(QXPagePrintTest, EveryPageGoesToThePrinterAtItsOwnSize) {
  ASSERT_EQ(Pages.PageCount(), 3);
  Pages.PrintAll();
  EXPECT_TRUE(Events.empty()); // no printer: nothing happens
  const auto Device = Install();
  Pages.PrintAll();
  EXPECT_EQ(Device->Calls, (std::vector<std::string>{"paper 384x192", "begin Printed", "new page",
                                                     "new page", "end"}));
  using E = std::pair<int, TQXPrintingStep>;
  EXPECT_EQ(Events, (std::vector<E>{{0, qxpsStarting},
                                    {1, qxpsProceeding},
                                    {2, qxpsProceeding},
                                    {3, qxpsProceeding},
                                    {0, qxpsFinished}}));
  ASSERT_EQ(Device->Pages.size(), 3u);
  std::string Log;
  for (const std::string& Line : Device->Pages[0])
    Log += Line + "\n";
  quiretest::ExpectMatchesFile(Log, "tests/fixtures/pages/PaintPage-printed.log");
}

TEST_F(QXPagePrintTest, OnlyTheRangeAndThePagesOfThePrintedItems) {
  const auto Device = Install();
  const struct {
    int Min, Max, Start, End;
    std::vector<int> Printed;
  } Cases[] = {
      {0, -1, 2, 3, {2, 3}}, {0, -1, 3, 9, {3}},       {0, -1, 3, 2, {}},  {7, 8, 1, 3, {2}},
      {5, 12, 1, 3, {1, 2}}, {5, 14, 1, 3, {1, 2, 3}}, {20, -1, 1, 3, {}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max));
    Events.clear();
    Pages.MinPrintedItemNo = c.Min;
    Pages.MaxPrintedItemNo = c.Max;
    Pages.PrintRange(c.Start, c.End);
    std::vector<int> Printed;
    for (const auto& [PageNo, Step] : Events)
      if (Step == qxpsProceeding)
        Printed.push_back(PageNo);
    EXPECT_EQ(Printed, c.Printed);
  }
  // A printer failing to start a page ends the job there.
  Pages.MinPrintedItemNo = 0;
  Pages.MaxPrintedItemNo = -1;
  Device->FailNewPage = true;
  Events.clear();
  Pages.PrintAll();
  EXPECT_EQ(Events.size(), 3u); // starting, page 1, finished
}

// A left margin narrower than the printer's unprintable strip is widened to it for the job
// (printed text starts at the strip), and the document keeps its margin; with
// pqxfmmIgnore the pages print as they are.
TEST_F(QXPagePrintTest, MarginsNarrowerThanThePrintersStripsAreWidenedForTheJob) {
  const auto Device = Install();
  Device->Margins.Left = 150; // 48 pixels at 96 per inch, the margin is 32
  const auto FirstTextX = [&] {
    for (const std::string& Line : Device->Pages.at(0))
      if (Line.rfind("exttext ", 0) == 0 && Line.find("\"line 0\"") != std::string::npos)
        return std::atoi(Line.c_str() + 8);
    return -1;
  };
  int Changes = 0;
  Pages.OnMarginsChanged = [&Changes](TPQuireEdit&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t,
                                      int32_t, int32_t, int32_t) { ++Changes; };
  Pages.PrintAll();
  EXPECT_EQ(FirstTextX(), 150);
  EXPECT_EQ(Changes, 2); // widened, then given back
  EXPECT_EQ(Pages.Page().LeftMargin, 32);
  EXPECT_EQ(Pages.PageCount(), 3);
  Device->Pages.clear();
  Pages.FixMarginsMode = pqxfmmIgnore;
  Pages.PrintAll();
  EXPECT_EQ(FirstTextX(), 100); // 32 pixels
}

// With a printer and a pen for it, each page shows a frame inset as the printer's unprintable
// strips are from its paper's edges.
TEST_F(QXPagePrintTest, TheViewFramesThePrintableArea) {
  Pages.SetMaxPageColCount(1);
  Pages.SetZoomPercent(100);
  Pages.Resize(500, 220);
  Pages.PageProperty().PrintableAreaPen.Style = qxpsSolid;
  const auto Frames = [this] {
    std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
    Pages.PaintView(Canvas.get(), {0, 0, 500, 220});
    int Count = 0;
    for (const std::string& Line : GI->TakeDrawLog(Canvas.get()))
      Count += Line.find("pen=#FF0000") != std::string::npos;
    return Count;
  };
  EXPECT_EQ(Frames(), 0);
  const auto Device = Install();
  Device->SetPaper({200, 100});
  EXPECT_EQ(Frames(), 2); // pages 1 and 2 show
}

} // namespace
} // namespace quire
