/*
 * Measures a document's objects in pixels, converts the document to twips and back, and expects
 * each size to stay within one pixel. The main document holds a text run, a picture, a break and a
 * footnote whose own small document holds a second picture, so the conversion has to reach into
 * nested documents. Sizes are read through the style sheet, whose Units must change together with
 * the stored lengths for the results to agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/QXBreakItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// Sizes at 96 pixels per inch, where a pixel is 15 twips.
class QXDocUnitsTest : public ::testing::Test {
protected:
  void SetUp() override { StylePixelsPerInch = 96; }

  // Main keeps using the sheet it is given here, so Sheet is declared first and outlives it.
  TQXStyle Sheet;
  TCustomQXData Main{&Sheet};
};

TEST_F(QXDocUnitsTest, ConvertingToTwipsAndBackKeepsItemSizes) {
  Main.AddNL(u"a", 0, 0);
  Main.AddPictureEx("", nullptr, -1, qxvaBaseline);
  Main.AddBreakEx(3, qxbsLine, clNone);
  auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 0, 1, false);
  Note->FDocument->AddPictureEx("", nullptr, 0, qxvaBaseline);
  // Taken before Note is moved from: the move empties the pointer but leaves the footnote object
  // where it is.
  TCustomQXData& NoteDoc = *Note->FDocument;
  Main.AddItem(u"", std::move(Note));
  auto& Picture = dynamic_cast<TQXGraphicItemInfo&>(Main.GetItem(1));
  auto& NotePicture = dynamic_cast<TQXGraphicItemInfo&>(NoteDoc.GetItem(0));
  auto& Break = dynamic_cast<TQXBreakItemInfo&>(Main.GetItem(2));
  Picture.ImageWidth = 100;
  Picture.ImageHeight = 37;
  NotePicture.ImageWidth = 21;
  NotePicture.ImageHeight = 250;
  NotePicture.Spacing = 5;

  struct TSize {
    const char* Name;
    std::function<int32_t()> Pixels; // the size as laid out, pixels
  };
  // The lambdas capture by reference, so every call measures the current state, not the one at
  // this point.
  const TSize Sizes[] = {
      {"picture width", [&] { return Picture.GetWidth(Sheet).Value(); }},
      {"picture height", [&] { return Picture.GetHeight(Sheet).Value(); }},
      {"note's picture width", [&] { return NotePicture.GetWidth(Sheet).Value(); }},
      {"note's picture height", [&] { return NotePicture.GetHeight(Sheet).Value(); }},
      {"break width", [&] { return Sheet.GetAsPixels(Break.LineWidth).Value(); }},
      {"tab width", [&] { return Sheet.GetAsPixels(Sheet.DefTabWidth).Value(); }},
  };
  std::vector<int32_t> Before;
  for (const TSize& s : Sizes)
    Before.push_back(s.Pixels());

  auto ExpectSizesKept = [&](const char* Step) {
    for (size_t i = 0; i < Before.size(); ++i)
      EXPECT_NEAR(Sizes[i].Pixels(), Before[i], 1) << Step << ": " << Sizes[i].Name;
  };
  Main.ConvertDocToTwips();
  EXPECT_EQ(Sheet.Units, qxstuTwips);
  // 100 pixels × 15 twips.
  EXPECT_EQ(Picture.ImageWidth, 1500);
  ExpectSizesKept("in twips");
  Main.ConvertDocToTwips(); // already in twips: nothing changes
  EXPECT_EQ(Picture.ImageWidth, 1500);
  ExpectSizesKept("in twips again");
  Main.ConvertDocToPixels();
  EXPECT_EQ(Sheet.Units, qxstuPixels);
  EXPECT_EQ(Picture.ImageWidth, 100);
  ExpectSizesKept("back in pixels");
}

} // namespace
