// Pictures floating at the left and right of the lines: the lines flow around them, clear them,
// and partial reformatting lays them out as a full format does.
#include "QXFormatFixture.h"
#include "core/QXGraphicItemInfo.h"
#include "platform/QXHeadlessPictures.h"

using namespace quire;

namespace {

class QXFloatsTest : public QXFormatTest {
protected:
  // A picture of Width by Height pixels, without spacing, floating at the left or right.
  TQXGraphicItemInfo& AddPicture(int32_t Width, int32_t Height, TQXVAlign VAlign, int ParaNo) {
    auto Picture = std::make_unique<TQXGraphicItemInfo>(
        std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{Width, Height}), VAlign);
    Picture->Spacing = 0;
    Picture->ParaNo = ParaNo;
    TQXGraphicItemInfo& Added = *Picture;
    Doc.AddItem(u"picture", std::move(Picture));
    return Added;
  }
};

// On lines of 300: a left float 100 by 40 and a right float 60 by 30 start a paragraph whose
// text runs between them, then beside the left one alone, then over the whole width.
TEST_F(QXFloatsTest, LinesFlowAroundFloatsOnBothSides) {
  AddPicture(100, 40, qxvaLeft, 0);
  AddPicture(60, 30, qxvaRight, -1);
  Doc.AddNL(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp "
            u"qqqq rrrr ssss tttt uuuu vvvv",
            0, -1);
  ExpectLinesFile(Lines(300));
}

// A left float 100 by 30 alone in its paragraph, on lines of 150: its line of 1 pixel is taken
// as 5 high for the float's mark. It leaves 50 beside it: "aa", which fits, stands there; the
// next paragraph's first word, 70 wide, starts below the float.
TEST_F(QXFloatsTest, ALineWhoseFirstWordDoesNotFitStartsBelowTheFloat) {
  AddPicture(100, 30, qxvaLeft, 0);
  Doc.AddNL(u"aa", 0, 0);
  Doc.AddNL(u"aaaaaaaaaa bb", 0, 0);
  ExpectLinesFile(Lines(150));
}

// A float after text on its line is placed below that line; the next lines flow around it.
TEST_F(QXFloatsTest, AFloatAfterTextIsPlacedBelowItsLine) {
  Doc.AddNL(u"aa", 0, 0);
  AddPicture(50, 30, qxvaLeft, -1);
  Doc.AddNL(u" bb cc dd ee ff gg", 0, -1);
  ExpectLinesFile(Lines(100));
}

// Floats left (50 by 40) and right (50 by 60) of a paragraph: the next paragraph clears the
// left one and stands beside the right one; a page break clears both; a line break clearing the
// left floats stays beside its own paragraph's.
TEST_F(QXFloatsTest, ClearingMovesALineBelowTheFloatsOfOtherParagraphs) {
  AddPicture(50, 40, qxvaLeft, 0);
  AddPicture(50, 60, qxvaRight, -1);
  Doc.AddNL(u"aa", 0, -1);
  Doc.AddNL(u"bb", 0, 0);
  Doc.GetItem(Doc.ItemCount() - 1).SetClearLeft(true);
  Doc.AddNL(u"cc", 0, 0);
  Doc.GetItem(Doc.ItemCount() - 1).SetPageBreakBefore(true);
  AddPicture(50, 40, qxvaLeft, 0);
  Doc.AddNL(u"dd", 0, -1);
  Doc.AddNL(u"ee", 0, -1);
  Doc.GetItem(Doc.ItemCount() - 1).SetBR(true);
  Doc.GetItem(Doc.ItemCount() - 1).SetClearLeft(true);
  ExpectLinesFile(Lines(200));
}

// A float that grows in an edit reaches paragraphs that were laid out without it; one that
// shrinks frees the lines that were beside it. Reformatting its paragraph alone lays them out as
// a full format does.
TEST_F(QXFloatsTest, PartialReformattingFollowsTheFloatsItMoves) {
  TQXGraphicItemInfo& Picture = AddPicture(50, 10, qxvaLeft, 0);
  Doc.AddNL(u"aa", 0, -1);
  for (int p = 0; p < 5; ++p)
    Doc.AddNL(u"bb cc dd", 0, 0);
  for (int32_t Height : {80, 5, 40}) {
    SCOPED_TRACE(Height);
    Lines(120);
    const std::string Before = DumpLines(Doc);
    Picture.ImageHeight = Height;
    Doc.FormatParas(0, 1, 0);
    Doc.CheckInvariants();
    const std::string Partial = DumpLines(Doc);
    const int32_t PartialHeight = Doc.DocumentHeight;
    EXPECT_NE(Partial, Before);
    Doc.Format();
    EXPECT_EQ(Partial, DumpLines(Doc));
    EXPECT_EQ(PartialHeight, Doc.DocumentHeight);
  }
}

// The document ends below its lowest float.
TEST_F(QXFloatsTest, TheDocumentReachesBelowItsFloats) {
  AddPicture(50, 100, qxvaRight, 0);
  Doc.AddNL(u"aa", 0, -1);
  Lines(200);
  EXPECT_EQ(Doc.DocumentHeight, 100 + Doc.GetBottomMargin() + Doc.GetTopMargin());
}

} // namespace

namespace {

// Appending after a float that reaches below the last line formats the new paragraphs around
// it, from the last line's bottom, as a full format does.
TEST_F(QXFloatsTest, AppendedParagraphsFlowAroundTheFloatsAboveThem) {
  AddPicture(50, 60, qxvaRight, 0);
  Doc.AddNL(u"aa", 0, -1);
  Lines(120);
  Doc.AddNL(u"bb cc dd ee ff gg hh", 0, 0);
  EXPECT_TRUE(Doc.Format_(false, false, false, 0, nullptr, true, false, false, true, false));
  const std::string Tail = DumpLines(Doc);
  // Right below "aa", beside the float, which reaches below the last line.
  EXPECT_EQ(ShownLines(Doc)[1].Top, 13) << Tail;
  EXPECT_LE(ShownLines(Doc)[1].Right, 70) << Tail;
  Doc.Format();
  EXPECT_EQ(Tail, DumpLines(Doc));
}

} // namespace

namespace {

// A point on a float finds the float before the text beside it, unless floats are ignored; the
// float draws itself in its own rectangle, not its mark's.
TEST_F(QXFloatsTest, FloatsAreFoundAndDrawnWhereTheyFloat) {
  AddPicture(100, 40, qxvaLeft, 0);
  Doc.AddNL(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", 0, -1);
  Lines(300);
  int No = 0, Offs = 0;
  Doc.FindDrawItemForSel(50, 30, No, Offs, false, false);
  EXPECT_EQ(No, 0);
  EXPECT_EQ(Offs, 1);
  Doc.FindDrawItemForSel(50, 30, No, Offs, false, true);
  EXPECT_GT(No, 0);
  std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
  Doc.PaintTo(Paint.get(), {});
  const std::vector<std::string> Log = GI->TakeDrawLog(Paint.get());
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log[0], "graphic TBitmap 0,0,100,40") << Log[0];
}

} // namespace
