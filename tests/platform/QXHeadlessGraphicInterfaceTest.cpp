/*
 * Drives the headless graphic interface through measuring, drawing, mapping and state calls and
 * compares what it returns, or the text log it keeps for a canvas, with hand-computed values.
 * Tests share a fixture that holds one interface and one canvas; font, spacing, mapping and clip
 * stay on a canvas between calls, so a test sets them first and draws afterwards. Drawing appends
 * lines in device coordinates to the canvas's log, and taking the log empties it, which lets a
 * test check one stage at a time. Tests whose mapping must not carry over between cases create a
 * canvas for each case.
 */
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessPictures.h"
#include "platform/QXIconvTextEncoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quire;
using TLog = std::vector<std::string>;

// The sign of Height decides its meaning: -16 asks for an em of 16 pixels, 20 for a cell of 20,
// which the metrics cases below expect to act like em 16, and 0 falls back to em 16 as well.
// CharSet 1 is the default character set.
TQXLogFont Font(std::u16string Face, int32_t Height, int32_t Weight = 400, uint8_t CharSet = 1) {
  TQXLogFont F;
  F.FaceName = std::move(Face);
  F.Height = Height;
  F.Weight = Weight;
  F.CharSet = CharSet;
  return F;
}

// GoogleTest builds a fresh fixture object for each test, so neither log lines nor canvas state
// leak from one test into the next.
class THeadlessGraphicInterfaceTest : public ::testing::Test {
protected:
  void SetFont(const TQXLogFont& F) { GI.SetLogFont(Canvas.get(), F); }
  // Taking the log also clears it, so a second call returns just what was drawn in between. Tests
  // also call it with the result unused, to drop lines they do not want to check.
  TLog Log() { return GI.TakeDrawLog(Canvas.get()); }

  std::vector<int32_t> Advances(std::u16string_view Str) {
    TQXCharacterPlacement Placement;
    GI.GetCharacterPlacement_W(Canvas.get(), Str, Placement, false);
    return Placement.Dx;
  }

  // Must stay declared before Canvas: members are initialised in declaration order and Canvas is
  // created through GI. Destruction runs in reverse, so the canvas goes before the interface that
  // made it.
  TQXHeadlessGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Canvas = GI.CreateCanvas();
};

// --- Metrics -----------------------------------------------------------------------------------

struct TMetricsCase {
  const char* Name;
  TQXLogFont LogFont;
  int32_t Ascent, Descent, ExternalLeading, AveCharWidth, MaxCharWidth;
  // Advances of "aim 中", a combining acute, "W1".
  std::vector<int32_t> Advances;
};

// Eight UTF-16 units covering the width classes: ordinary, narrow, wide, space, ideograph,
// combining mark, capital and digit. The acute comes after the ideograph and has to advance by 0
// in each font, bold and monospace included.
const std::u16string_view Sample = u"aim \u4E2D\u0301W1";

TEST_F(THeadlessGraphicInterfaceTest, MetricsDependOnEmSizeCharacterClassBoldAndMonospace) {
  // The numbers follow from the em E. Ordinary characters take 55% of it, narrow 25%, wide 90%,
  // space 30%, ideographs 100% and monospace 60%, rounded to the nearest with halves up; bold adds
  // a twentieth. At E 10 an "a" is 5.5, so 6, and bold adds 0.5, rounded to 1, giving 7. At E 100
  // a bold monospace character is 60 + 5 = 65.
  const TMetricsCase Cases[] = {
      {"E 10", Font(u"Arial", -10), 8, 2, 1, 5, 10, {6, 3, 9, 3, 10, 0, 9, 6}},
      {"E 10 bold", Font(u"Arial", -10, 700), 8, 2, 1, 5, 11, {7, 4, 10, 4, 11, 0, 10, 7}},
      {"E 10 Courier", Font(u"Courier New", -10), 8, 2, 1, 5, 10, {6, 6, 6, 6, 6, 0, 6, 6}},
      {"E 16", Font(u"Times", -16), 13, 3, 2, 8, 16, {9, 4, 14, 5, 16, 0, 14, 9}},
      {"cell 20 is E 16", Font(u"Times", 20), 13, 3, 2, 8, 16, {9, 4, 14, 5, 16, 0, 14, 9}},
      {"height 0 is E 16", Font(u"", 0), 13, 3, 2, 8, 16, {9, 4, 14, 5, 16, 0, 14, 9}},
      {"E 100", Font(u"Arial", -100), 80, 20, 10, 50, 100, {55, 25, 90, 30, 100, 0, 90, 55}},
      {"bold Mono", Font(u"Mono", -100, 700), 80, 20, 10, 50, 105, {65, 65, 65, 65, 65, 0, 65, 65}},
  };
  for (const TMetricsCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The font is replaced on the same canvas, so a width remembered from the previous case would
    // show up as a mismatch here.
    SetFont(Case.LogFont);
    TQXTextMetric TM;
    ASSERT_TRUE(GI.GetTextMetrics(Canvas.get(), TM));
    EXPECT_EQ(TM.Ascent, Case.Ascent);
    EXPECT_EQ(TM.Descent, Case.Descent);
    EXPECT_EQ(TM.Height, Case.Ascent + Case.Descent);
    EXPECT_EQ(TM.InternalLeading, 0); // ascent and descent add up to the em
    EXPECT_EQ(TM.ExternalLeading, Case.ExternalLeading);
    EXPECT_EQ(TM.AveCharWidth, Case.AveCharWidth);
    EXPECT_EQ(TM.MaxCharWidth, Case.MaxCharWidth);
    EXPECT_EQ(Advances(Sample), Case.Advances);
  }
}

TEST_F(THeadlessGraphicInterfaceTest, OutlineMetricsGiveScriptSizesUnlessTheFaceHasNoOutlines) {
  struct TCase {
    int32_t Em, Size, SubscriptY, SuperscriptY;
  };
  // Script size is 65% of the em, the subscript offset 15% and the superscript offset 45%, rounded
  // with halves up: for em 10 that is 6.5 to 7, 1.5 to 2 and 4.5 to 5. Em 100 shows the same
  // shares without rounding.
  for (const TCase Case : {TCase{10, 7, 2, 5}, TCase{100, 65, 15, 45}}) {
    SCOPED_TRACE(Case.Em);
    SetFont(Font(u"Arial", -Case.Em));
    TQXOutlineTextMetric OTM;
    // Success returns the size of the structure, and 0 reports a face without outlines, as checked
    // at the end with a null pointer for the structure.
    EXPECT_EQ(GI.GetOutlineTextMetrics(Canvas.get(), &OTM), int32_t{sizeof OTM});
    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // inside TPoint{...} would otherwise split the macro's arguments.
    EXPECT_EQ(OTM.SubscriptSize, (TPoint{Case.Size, Case.Size}));
    EXPECT_EQ(OTM.SuperscriptSize, (TPoint{Case.Size, Case.Size}));
    EXPECT_EQ(OTM.SubscriptOffset, (TPoint{0, Case.SubscriptY}));
    EXPECT_EQ(OTM.SuperscriptOffset, (TPoint{0, Case.SuperscriptY}));
    EXPECT_EQ(OTM.TextMetrics.Ascent, Case.Em * 8 / 10);
  }
  SetFont(Font(u"NoOutline", -10));
  EXPECT_EQ(GI.GetOutlineTextMetrics(Canvas.get(), nullptr), 0);
}

// --- Measurement -------------------------------------------------------------------------------

struct TExtentCase {
  const char* Name;
  int32_t CharExtra, MaxExtent, Fit;
  std::vector<int32_t> Dx; // prefix extents of "Hello"
};

TEST_F(THeadlessGraphicInterfaceTest, ExtentsFitAndPrefixesIncludeExtraSpacing) {
  // "Hello" at em 10 advances 6, 6, 3, 3, 6, hence the prefixes 6, 12, 15, 18, 24. Fit counts the
  // prefixes not wider than MaxExtent: 15 admits three characters, 14 two. With 2 extra pixels
  // after each character the third prefix becomes 15 + 3 * 2 = 21, which still fits in 21.
  const TExtentCase Cases[] = {
      {"all fit", 0, 100, 5, {6, 12, 15, 18, 24}},
      {"up to an exact prefix", 0, 15, 3, {6, 12, 15, 18, 24}},
      {"just short of a prefix", 0, 14, 2, {6, 12, 15, 18, 24}},
      {"none", 0, 5, 0, {6, 12, 15, 18, 24}},
      {"extra spacing after each character", 2, 21, 3, {8, 16, 21, 26, 34}},
  };
  SetFont(Font(u"Arial", -10));
  for (const TExtentCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    GI.SetTextCharacterExtra(Canvas.get(), Case.CharExtra);
    // Starts at -1 so that the "none" case proves a 0 was written, not left over.
    int32_t Fit = -1;
    std::vector<int32_t> Dx(5);
    TSize Size;
    GI.GetTextExtentExPoint_W(Canvas.get(), u"Hello", Case.MaxExtent, &Fit, Dx.data(), Size);
    EXPECT_EQ(Fit, Case.Fit);
    // The prefixes are filled in for the whole string even when fewer characters fit, so the Dx
    // buffer needs room for the full text, not for Fit entries.
    EXPECT_EQ(Dx, Case.Dx);
    // The size also ignores MaxExtent: its width is the last prefix, trailing extra spacing
    // included, and its height is the em of 10.
    EXPECT_EQ(Size, (TSize{Case.Dx.back(), 10}));
    GI.GetTextExtentPoint32_W(Canvas.get(), u"Hello", Size);
    EXPECT_EQ(Size, (TSize{Case.Dx.back(), 10}));
  }
}

TEST_F(THeadlessGraphicInterfaceTest, CharacterPlacementKeepsOrderAndGivesCaretPositions) {
  SetFont(Font(u"Arial", -10));
  GI.SetTextCharacterExtra(Canvas.get(), 1);
  TQXCharacterPlacement P;
  // One extra pixel widens the advances 6, 3, 9 to 7, 4, 10, and the result is their sum, 21.
  // Caret positions are the left edges of the characters, so they start at 0 and leave out the
  // final 21.
  EXPECT_EQ(GI.GetCharacterPlacement_W(Canvas.get(), u"aim", P, true), 7 + 4 + 10);
  EXPECT_EQ(P.OutString, u"aim");
  EXPECT_EQ(P.Order, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(P.Dx, (std::vector<int32_t>{7, 4, 10}));
  EXPECT_EQ(P.CaretPos, (std::vector<int32_t>{0, 7, 11}));
  // Glyph indexes are simply the character codes here, as the headless interface has no font file
  // to look them up in.
  EXPECT_EQ(P.Glyphs, (std::vector<uint32_t>{u'a', u'i', u'm'}));
  EXPECT_FALSE(GI.FontHasLigationGlyphs(Canvas.get()));
}

// Installs the iconv code pages for one test.
class TIconvEncoding {
public:
  TIconvEncoding() { SetTextEncoding(std::make_shared<TQXIconvTextEncoding>()); }
  // Runs also when a failing ASSERT leaves the test early, so the iconv encoding does not stay
  // installed for the tests that follow.
  ~TIconvEncoding() { SetTextEncoding(nullptr); }
};

struct TAnsiCase {
  const char* Name;
  uint8_t CharSet;
  std::string_view Bytes;
  std::u16string_view Text; // what the bytes stand for in the character set
};

TEST_F(THeadlessGraphicInterfaceTest, EightBitFormsDecodeWithTheFontsCharacterSet) {
  // Has to be a named object: an unnamed temporary would be destroyed at the end of this
  // statement, before a single string is decoded.
  const TIconvEncoding Encoding;
  // Symbol bytes are not looked up in a code page but moved to the private use area by adding
  // 0xF000, so 0xB7 becomes U+F0B7.
  const TAnsiCase Cases[] = {
      {"default character set, system code page 1252", 1, "caf\xE9 \x80", u"café €"},
      {"ANSI character set", 0, "\x93ok\x94", u"\u201Cok\u201D"},
      {"symbol character set", 2, "\xB7\x41", u"\uF0B7\uF041"},
  };
  for (const TAnsiCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    SetFont(Font(u"Arial", -10, 400, Case.CharSet));
    TSize Ansi, Wide;
    GI.GetTextExtentPoint32_A(Canvas.get(), Case.Bytes, Ansi);
    GI.GetTextExtentPoint32_W(Canvas.get(), Case.Text, Wide);
    EXPECT_EQ(Ansi, Wide);

    // In these cases a byte decodes to exactly one UTF-16 unit, so both vectors have the same
    // length and can be compared entry by entry.
    std::vector<int32_t> AnsiDx(Case.Bytes.size()), WideDx(Case.Text.size());
    int32_t AnsiFit = 0, WideFit = 0;
    GI.GetTextExtentExPoint_A(Canvas.get(), Case.Bytes, 12, &AnsiFit, AnsiDx.data(), Ansi);
    GI.GetTextExtentExPoint_W(Canvas.get(), Case.Text, 12, &WideFit, WideDx.data(), Wide);
    EXPECT_EQ(AnsiFit, WideFit);
    EXPECT_EQ(AnsiDx, WideDx);

    TQXCharacterPlacement Placement;
    GI.GetCharacterPlacement_A(Canvas.get(), Case.Bytes, Placement, false);
    EXPECT_EQ(Placement.OutString, Case.Text);

    GI.TextOut_A(Canvas.get(), 0, 0, Case.Bytes);
    GI.TextOut_W(Canvas.get(), 0, 0, Case.Text);
    const TLog Lines = Log();
    // Stops the test before the indexing below if a line is missing. The count is 2 in each case
    // because Log() emptied the previous case's lines.
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], Lines[1]);
  }
}

TEST_F(THeadlessGraphicInterfaceTest, SymbolTextIsLoggedWithEscapes) {
  SetFont(Font(u"Symbol", -10, 400, 2));
  GI.TextOut_A(Canvas.get(), 1, 2, "\xB7");
  EXPECT_EQ(Log(), TLog{R"(text 1,2 "\u{F0B7}" font=Symbol/-10 color=#000000 align=0)"});
  // The private use character is as wide as an ideograph, a full em of 10.
  EXPECT_EQ(GI.TextWidth(Canvas.get(), u"\uF0B7"), 10);
}

// --- The draw log ------------------------------------------------------------------------------

struct TLogCase {
  const char* Name;
  std::function<void(TQXGraphicInterface&, TQXCanvas*)> Setup;
  TLog Expected;
};

TEST_F(THeadlessGraphicInterfaceTest, DrawLogMapsEveryOperation) {
  // The same drawing calls run under three mappings. In the anisotropic case the text at 10,20
  // lands at (10 - 5) * 2 + 1 = 11 and 20 * 3 + 2 = 62. Font heights are logged as they were set,
  // not scaled.
  const TLogCase Cases[] = {
      {"identity",
       [](TQXGraphicInterface&, TQXCanvas*) {},
       {R"(text 10,20 "Hi" font=Arial/-13/b color=#FF0000 align=24)", "fill 0,0,100,20 #FFFFFF",
        "polyline pen=#0000FF/1/solid 0,5 10,5",
        "polygon pen=#0000FF/1/solid brush=#0078D7/solid 0,0 9,0 9,9 0,9",
        "polyline pen=#000000/1/dot/not 0,0 3,0 3,2 0,2 0,0 0,1",
        "polyline pen=#000000/1/dot/not 0,0 3,0 3,2 0,2 0,0 0,1"}},
      {"translation",
       [](TQXGraphicInterface& GI, TQXCanvas* C) {
         // Advanced mode has to come first, since SetWorldTransform is refused without it.
         GI.SetGraphicsMode(C, true);
         GI.SetWorldTransform(C, TQXXForm::Translation(100, 50));
       },
       {R"(text 110,70 "Hi" font=Arial/-13/b color=#FF0000 align=24)", "fill 100,50,200,70 #FFFFFF",
        "polyline pen=#0000FF/1/solid 100,55 110,55",
        "polygon pen=#0000FF/1/solid brush=#0078D7/solid 100,50 109,50 109,59 100,59",
        "polyline pen=#000000/1/dot/not 100,50 103,50 103,52 100,52 100,50 100,51",
        "polyline pen=#000000/1/dot/not 100,50 103,50 103,52 100,52 100,50 100,51"}},
      {"anisotropic: x' = (x - 5) * 2 + 1, y' = y * 3 + 2",
       [](TQXGraphicInterface& GI, TQXCanvas* C) {
         GI.SetMapMode(C, MM_ANISOTROPIC);
         // Extents work as a ratio, viewport over window: 20/10 doubles x and 30/10 triples y.
         GI.SetWindowExtEx(C, 10, 10, nullptr);
         GI.SetViewportExtEx(C, 20, 30, nullptr);
         GI.SetWindowOrgEx(C, 5, 0, nullptr);
         GI.SetViewportOrgEx(C, 1, 2, nullptr);
       },
       {R"(text 11,62 "Hi" font=Arial/-13/b color=#FF0000 align=24)", "fill -9,2,191,62 #FFFFFF",
        "polyline pen=#0000FF/1/solid -9,17 11,17",
        "polygon pen=#0000FF/1/solid brush=#0078D7/solid -9,2 9,2 9,29 -9,29",
        "polyline pen=#000000/1/dot/not -9,2 -3,2 -3,8 -9,8 -9,2 -9,5",
        "polyline pen=#000000/1/dot/not -9,2 -3,2 -3,8 -9,8 -9,2 -9,5"}},
  };
  for (const TLogCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::unique_ptr<TQXCanvas> C = GI.CreateCanvas();
    Case.Setup(GI, C.get());
    GI.SetLogFont(C.get(), Font(u"Arial", -13, 700));
    GI.SetTextAlign(C.get(), TA_BASELINE);
    C->TextColor = clRed;
    // Colours are stored with blue in the high byte, so 0xFF0000 is blue and the log, which prints
    // red first, shows #0000FF.
    C->Pen.Color = 0xFF0000;
    C->Brush.Color = clHighlight;
    GI.TextOut_(C.get(), 10, 20, u"Hi");
    GI.FillColorRect(C.get(), {0, 0, 100, 20}, clWhite);
    const TPoint Line[] = {{0, 5}, {10, 5}};
    GI.Polyline(C.get(), Line, 2);
    // The right and bottom edges are excluded, so the polygon's corners stop at 9. The pixel is
    // taken off before mapping: under the anisotropic case 9 becomes (9 - 5) * 2 + 1 = 9 and 9 * 3
    // + 2 = 29.
    GI.Rectangle(C.get(), 0, 0, 10, 10);
    // The focus rectangle uses a pen that inverts the pixels under it, so a second identical call
    // takes it off the screen. The log records both calls alike.
    GI.DrawFocusRect(C.get(), {0, 0, 4, 3});
    GI.DrawFocusRect(C.get(), {0, 0, 4, 3});
    EXPECT_EQ(GI.TakeDrawLog(C.get()), Case.Expected);
  }
  // Logs are kept per canvas: drawing on the canvases above left the fixture's own log empty.
  EXPECT_EQ(Log(), TLog{});
}

TEST_F(THeadlessGraphicInterfaceTest, TextOptionsBackgroundAndQuoting) {
  SetFont(Font(u"Arial", -10, 400));
  const TRect Rect{0, 0, 50, 16};
  const int32_t Dx[] = {7, 7};
  // The opaque option alone puts the background colour in the log, though the canvas is still
  // transparent here. The next call has neither option, rectangle nor spacing to show for it
  // except "cliptorect", and logs no background.
  GI.ExtTextOut_(Canvas.get(), 10, 20, ETO_OPAQUE, &Rect, u"Hi", Dx);
  GI.ExtTextOut_(Canvas.get(), 0, 0, ETO_CLIPPED, nullptr, u"a\"b\\c\t\u00E9\U0001F600", nullptr);
  Canvas->TransparentBack = false;
  TQXLogFont Styled = Font(u"Times", -12, 400);
  Styled.Italic = Styled.Underline = Styled.StrikeOut = true;
  SetFont(Styled);
  TRect Box{5, 5, 60, 20};
  GI.DrawText(Canvas.get(), u"Mid", Box, dtaCenter);
  // Adjacent raw strings without a comma between them join into one log line, so these six
  // literals make three entries. A stray comma would change the number of entries expected.
  EXPECT_EQ(Log(), (TLog{
                       R"(exttext 10,20 opaque rect=0,0,50,16 "Hi" dx=7,7 font=Arial/-10 )"
                       R"(color=#000000 back=#FFFFFF align=0)",
                       R"(exttext 0,0 cliptorect "a\"b\\c\u{0009}é😀" font=Arial/-10 )"
                       R"(color=#000000 align=0)",
                       R"(drawtext 5,5,60,20 center "Mid" font=Times/-12/ius color=#000000 )"
                       R"(back=#FFFFFF)",
                   }));
}

TEST_F(THeadlessGraphicInterfaceTest, UpdateCurrentPositionStartsAtAndAdvancesThePen) {
  SetFont(Font(u"Arial", -10));
  GI.MoveTo(Canvas.get(), 5, 1);
  // With this flag the position passed to a text call is ignored and the pen position used, which
  // is why 100,100 does not appear in the log.
  GI.SetTextAlign(Canvas.get(), TA_UPDATECP);
  GI.TextOut_W(Canvas.get(), 100, 100, u"ab");
  const int32_t Dx[] = {4, 4, 4};
  GI.ExtTextOut_W(Canvas.get(), 100, 100, 0, nullptr, u"cde", Dx);
  // "ab" advances the pen by its measured 6 + 6, from 5 to 17, and "cde" by the sum of its Dx, 4 *
  // 3, to 29. The vertical position stays at 1.
  EXPECT_EQ(Canvas->PenPos, (TPoint{5 + 12 + 12, 1}));
  EXPECT_EQ(Log(), (TLog{R"(text 5,1 "ab" font=Arial/-10 color=#000000 align=1)",
                         R"(exttext 17,1 "cde" dx=4,4,4 font=Arial/-10 color=#000000 align=1)"}));
}

// A stand-in for host bitmaps and image lists.
class TFakeImage final : public TQXBitmap, public TQXImageList {
public:
  int32_t Width() const override { return 16; }
  int32_t Height() const override { return 8; }
  int Count() const override { return 4; }
};

TEST_F(THeadlessGraphicInterfaceTest, PicturesEllipsesAndCopiesAreLogged) {
  const TFakeImage Image;
  const TQXPicture Picture("TPngImage", "", TQXPictureSize{32, 16});
  const std::unique_ptr<TQXCanvas> Source = GI.CreateCanvas();
  // Shifts the source canvas so that its rectangle 1,1,6,6 is logged as 0,0,5,5: CopyRect maps
  // each rectangle with its own canvas.
  GI.SetWindowOrgEx(Source.get(), 1, 1, nullptr);
  Canvas->Brush.Style = qxbsClear;
  Canvas->Pen.Mode = qxpmXor;
  GI.Ellipse(Canvas.get(), 0, 0, 10, 5);
  GI.SetDiagonalBrush(Canvas.get(), clWhite, 0x000080, 0, 0);
  // A clear pen is logged as "pen=clear" alone, so the xor mode set above no longer shows in the
  // second ellipse.
  Canvas->Pen.Style = qxpsClear;
  GI.Ellipse(Canvas.get(), 0, 0, 10, 5);
  // Drawing at a point uses the image's own size: 3 + 16 and 4 + 8 give 19,12. The picture below
  // likewise ends at 1 + 32 and 2 + 16.
  GI.DrawBitmap(Canvas.get(), 3, 4, Image);
  GI.StretchDrawBitmap(Canvas.get(), {0, 0, 32, 32}, Image);
  GI.PrintBitmap(Canvas.get(), {0, 0, 8, 8}, Image);
  GI.DrawGraphic(Canvas.get(), 1, 2, Picture);
  GI.StretchDrawGraphic(Canvas.get(), {0, 0, 64, 32}, Picture);
  GI.CopyRect(Canvas.get(), {0, 0, 5, 5}, Source.get(), {1, 1, 6, 6});
  GI.DrawImageList(Canvas.get(), Image, 2, 7, 8, clNone);
  GI.DrawImageList(Canvas.get(), Image, 3, 7, 8, clHighlight);
  EXPECT_EQ(
      Log(),
      (TLog{"ellipse pen=#000000/1/solid/xor brush=clear 0,0,10,5",
            "ellipse pen=clear brush=#800000/fdiagonal/#FFFFFF 0,0,10,5", "bitmap 3,4,19,12 16x8",
            "bitmap 0,0,32,32 16x8", "printbitmap 0,0,8,8 16x8", "graphic TPngImage 1,2,33,18",
            "graphic TPngImage 0,0,64,32", "copy 0,0,5,5 from 0,0,5,5",
            "imagelist index=2 at 7,8 blend=none", "imagelist index=3 at 7,8 blend=#0078D7"}));
}

// A rounded rectangle is a polygon inside the rectangle, its corners quarter circles; a
// radius too large for the rectangle (here 4 pixels high: 1) is taken as the largest that
// fits, 0 gives the plain corners.
TEST_F(THeadlessGraphicInterfaceTest, RoundedRectanglesArePolygonsInsideTheRectangle) {
  const auto Points = [&](const TRect& R, int32_t Corner) {
    GI.RoundRect(Canvas.get(), R, Corner);
    const std::string Line = Log().back();
    // The pen part of the line contains "solid " too, so the search starts at "brush"; 6 is the
    // length of "solid ", leaving just the points.
    return Line.substr(Line.find("solid ", Line.find("brush")) + 6);
  };
  // Each corner contributes five points whatever the radius, so 20 are expected in both calls, and
  // points repeat where a small arc rounds to the same pixel.
  EXPECT_EQ(Points({0, 0, 10, 4}, 9), "8,0 8,0 9,0 9,1 9,1 9,2 9,2 9,3 8,3 8,3 1,3 1,3 0,3 0,2 "
                                      "0,2 0,1 0,1 0,0 1,0 1,0");
  EXPECT_EQ(Points({0, 0, 10, 4}, 0), "9,0 9,0 9,0 9,0 9,0 9,3 9,3 9,3 9,3 9,3 0,3 0,3 0,3 0,3 "
                                      "0,3 0,0 0,0 0,0 0,0 0,0");
}

TEST_F(THeadlessGraphicInterfaceTest, InvalidatedRectsAreCollected) {
  const TRect R{1, 2, 3, 4};
  GI.InvalidateRect(nullptr, &R);
  GI.InvalidateRect(nullptr, nullptr);
  // A null rectangle, meaning the whole window, is kept as an empty optional, and the order of the
  // calls is preserved.
  EXPECT_EQ(GI.TakeInvalidatedRects(), (std::vector<std::optional<TRect>>{R, std::nullopt}));
  EXPECT_TRUE(GI.TakeInvalidatedRects().empty());
}

// --- The base class's helpers ------------------------------------------------------------------

TEST_F(THeadlessGraphicInterfaceTest, DragDropCaretAndTableResizeLinesAreDotted) {
  GI.LineDragDropCaret(Canvas.get(), 5, 3, 8);
  // Dashes two pixels wide on alternate rows: between 3 and 8 they fall on 4, 6 and 8.
  EXPECT_EQ(Log(),
            (TLog{"polyline pen=#000000/1/solid 5,4 7,4", "polyline pen=#000000/1/solid 5,6 7,6",
                  "polyline pen=#000000/1/solid 5,8 7,8"}));
  GI.DrawTableResizeVLine(Canvas.get(), 5, 0, 10);
  TLog Expected;
  // Dots come in groups of three, two rows apart, with row 6 left out between the groups. The
  // group begun at 8 is completed, so it runs past the end at 10 to 12.
  for (int Y : {0, 2, 4, 8, 10, 12})
    Expected.push_back("polyline pen=#000000/1/solid 5," + std::to_string(Y) + " 6," +
                       std::to_string(Y));
  EXPECT_EQ(Log(), Expected);
}

TEST_F(THeadlessGraphicInterfaceTest, LeavingAdvancedModeResetsTheTransform) {
  EXPECT_FALSE(GI.SetWorldTransform(Canvas.get(), TQXXForm::Translation(1, 1)));
  // Returns the previous mode, not success: false here because the canvas was not advanced yet,
  // and true further down when the mode is switched off.
  EXPECT_FALSE(GI.SetGraphicsMode(Canvas.get(), true));
  EXPECT_TRUE(GI.SetWorldTransform(Canvas.get(), {2, 0, 0, 2, 0, 0}));
  // The current transform applies after the modification: x' = 2 × (x + 5).
  EXPECT_TRUE(GI.ModifyWorldTransform(Canvas.get(), TQXXForm::Translation(5, 0)));
  // Mapped when drawn, to 2 * (1 + 5) = 12 and 2 * 1 = 2, so the logged position is unaffected by
  // the later reset of the transform.
  GI.TextOut_W(Canvas.get(), 1, 1, u"");
  EXPECT_TRUE(GI.SetGraphicsMode(Canvas.get(), false));
  // Filled with twos so that the comparison with the identity fails unless GetWorldTransform
  // really writes it.
  TQXXForm XForm{2, 2, 2, 2, 2, 2};
  EXPECT_TRUE(GI.GetWorldTransform(Canvas.get(), XForm));
  EXPECT_EQ(XForm, TQXXForm{});
  EXPECT_FALSE(GI.IsAdvancedGraphicsMode(Canvas.get()));
  EXPECT_FALSE(GI.ModifyWorldTransform(Canvas.get(), TQXXForm::Translation(5, 0)));
  EXPECT_EQ(Log(), TLog{R"(text 12,2 "" font=/0 color=#000000 align=0)"});
}

TEST_F(THeadlessGraphicInterfaceTest, MoveWindowOrgAdvancedShiftsDrawingInBothModes) {
  for (const bool Advanced : {false, true}) {
    SCOPED_TRACE(Advanced);
    const std::unique_ptr<TQXCanvas> C = GI.CreateCanvas();
    GI.SetGraphicsMode(C.get(), Advanced);
    GI.MoveWindowOrgAdvanced(C.get(), 7, 3);
    GI.MoveWindowOrgAdvanced(C.get(), 1, 1);
    GI.FillColorRect(C.get(), {0, 0, 2, 2}, 0);
    // The two moves add up, 7 + 1 and 3 + 1, and the drawing is the same in both modes.
    EXPECT_EQ(GI.TakeDrawLog(C.get()), TLog{"fill 8,4,10,6 #000000"});
    TPoint Origin;
    GI.GetWindowOrgEx(C.get(), Origin);
    // The modes differ in where the shift is kept. Without advanced mode it is the window origin,
    // negated because a smaller origin moves drawing right and down; in advanced mode that origin
    // stays at zero.
    EXPECT_EQ(Origin, (Advanced ? TPoint{} : TPoint{-8, -4}));
  }
}

// --- Canvases, fonts and state -----------------------------------------------------------------

TEST_F(THeadlessGraphicInterfaceTest, CanvasesKeepTheirResolution) {
  const std::unique_ptr<TQXCanvas> Format = GI.CreateCanvas(9600);
  EXPECT_EQ(Format->FontPixelsPerInch, 9600);
  EXPECT_EQ(GI.GetDeviceCaps(Format.get(), LOGPIXELSX), 9600);
  EXPECT_EQ(GI.GetDeviceCaps(Format.get(), LOGPIXELSY), 9600);
  EXPECT_EQ(GI.GetDeviceCaps(Format.get(), RASTERCAPS), 0);

  TQXCanvas* Screen = GI.CreateScreenCanvas();
  EXPECT_EQ(GI.GetDeviceCaps(Screen, LOGPIXELSY), 96);
  // Screen and compatible canvases are plain pointers that must be handed back to the matching
  // destroy call, unlike the unique_ptr from CreateCanvas.
  GI.DestroyScreenCanvas(Screen);
  EXPECT_EQ(GI.CreatePrinterCanvas(), nullptr);

  GI.SetGraphicsMode(Format.get(), true);
  GI.SetWorldTransform(Format.get(), TQXXForm::Translation(3, 4));
  // Set apart from the device's 9600 to show that a compatible canvas takes over both values
  // separately, along with graphics mode and transform.
  Format->FontPixelsPerInch = 960;
  TQXCanvas* Compatible = GI.CreateCompatibleCanvas(Format.get());
  EXPECT_EQ(GI.GetDeviceCaps(Compatible, LOGPIXELSX), 9600);
  EXPECT_EQ(Compatible->FontPixelsPerInch, 960);
  EXPECT_TRUE(GI.IsAdvancedGraphicsMode(Compatible));
  TQXXForm XForm;
  GI.GetWorldTransform(Compatible, XForm);
  EXPECT_EQ(XForm, TQXXForm::Translation(3, 4));
  GI.DestroyCompatibleCanvas(Compatible);
}

TEST_F(THeadlessGraphicInterfaceTest, FontHandlesAreSharedAndSelectableWithoutOwnership) {
  const TQXFontHandle Default = GI.GetFontHandle(Canvas.get());
  SetFont(Font(u"Arial", -10));
  const TQXFontHandle Arial = GI.GetFontHandle(Canvas.get());
  SetFont(Font(u"Arial", -10, 700));
  const TQXFontHandle Bold = GI.GetFontHandle(Canvas.get());
  EXPECT_NE(Arial, Bold);
  SetFont(Font(u"Arial", -10));
  // Selecting an equal font again yields the same handle, so handles can be compared to tell
  // whether two fonts are the same.
  EXPECT_EQ(GI.GetFontHandle(Canvas.get()), Arial);

  const std::unique_ptr<TQXCanvas> Other = GI.CreateCanvas();
  // Returns the handle selected before. It equals the first canvas's default, so the default font
  // is shared between canvases too.
  EXPECT_EQ(GI.SetFontHandle(Other.get(), Bold), Default);
  EXPECT_EQ(GI.TextWidth(Other.get(), u"a"), 7);
  // Null selects the default font again instead of leaving the canvas without one.
  EXPECT_EQ(GI.SetFontHandle(Other.get(), nullptr), Bold);
  EXPECT_EQ(GI.GetFontHandle(Other.get()), Default);
}

TEST_F(THeadlessGraphicInterfaceTest, MappingRejectsUnknownModesAndZeroExtents) {
  // An unknown mode is refused with 0 and the current mode stays; an accepted change returns the
  // mode it replaced.
  EXPECT_EQ(GI.SetMapMode(Canvas.get(), 2), 0);
  EXPECT_EQ(GI.GetMapMode(Canvas.get()), MM_TEXT);
  EXPECT_EQ(GI.SetMapMode(Canvas.get(), MM_ANISOTROPIC), MM_TEXT);
  TSize Previous;
  GI.SetWindowExtEx(Canvas.get(), 4, 5, &Previous);
  EXPECT_EQ(Previous, (TSize{1, 1}));
  // A zero in either direction rejects the whole call, since extents are used as divisors and
  // ratios. The old extent is still reported through Previous.
  GI.SetWindowExtEx(Canvas.get(), 0, 5, &Previous);
  EXPECT_EQ(Previous, (TSize{4, 5}));
  GI.GetWindowExtEx(Canvas.get(), Previous);
  EXPECT_EQ(Previous, (TSize{4, 5}));
  GI.SetViewportExtEx(Canvas.get(), 8, 0, &Previous);
  GI.GetViewportExtEx(Canvas.get(), Previous);
  EXPECT_EQ(Previous, (TSize{1, 1}));
  // Quarters round to the nearest, halves away from zero: 1/4 is 0, 2/4 is 1, -2/4 and -3/4
  // are -1.
  GI.SetViewportExtEx(Canvas.get(), 1, 1, nullptr);
  GI.SetWindowExtEx(Canvas.get(), 4, 4, nullptr);
  const TPoint Points[] = {{1, 2}, {-2, -3}};
  GI.Polyline(Canvas.get(), Points, 2);
  EXPECT_EQ(Log(), TLog{"polyline pen=#000000/1/solid 0,1 -1,-1"});
}

// Everything SaveCanvasState keeps, as seen through the interface and the canvas.
struct TObserved {
  TColor PenColor;
  int32_t PenWidth;
  int PenStyle, PenMode;
  TColor BrushColor;
  int BrushStyle;
  TColor TextColor, BackColor;
  bool TransparentBack;
  TPoint PenPos;
  TQXFontHandle Font;
  uint32_t Align;
  int32_t CharExtra;
  int MapMode;
  bool Advanced;
  // Read through the interface's out parameters.
  TPoint WindowOrg = {}, ViewportOrg = {};
  TSize WindowExt = {}, ViewportExt = {};
  TQXXForm World = {};
  // The defaulted comparison takes in each member, so a field added to the struct is compared at
  // once, but it has to be read in Observe as well to mean anything.
  bool operator==(const TObserved&) const = default;
};

TObserved Observe(TQXGraphicInterface& GI, TQXCanvas* C) {
  TObserved O{.PenColor = C->Pen.Color,
              .PenWidth = C->Pen.Width,
              .PenStyle = C->Pen.Style,
              .PenMode = C->Pen.Mode,
              .BrushColor = C->Brush.Color,
              .BrushStyle = C->Brush.Style,
              .TextColor = C->TextColor,
              .BackColor = C->BackColor,
              .TransparentBack = C->TransparentBack,
              .PenPos = C->PenPos,
              .Font = GI.GetFontHandle(C),
              .Align = GI.GetTextAlign(C),
              .CharExtra = GI.GetTextCharacterExtra(C),
              .MapMode = GI.GetMapMode(C),
              .Advanced = GI.IsAdvancedGraphicsMode(C)};
  GI.GetWindowOrgEx(C, O.WindowOrg);
  GI.GetViewportOrgEx(C, O.ViewportOrg);
  GI.GetWindowExtEx(C, O.WindowExt);
  GI.GetViewportExtEx(C, O.ViewportExt);
  GI.GetWorldTransform(C, O.World);
  return O;
}

// Changes every part of the state, differently for each Step.
void ChangeEverything(TQXGraphicInterface& GI, TQXCanvas* C, int Step) {
  // Step must be 1 or more because of this division. The clip is set before the mapping changes
  // below, so its coordinates still go through the mapping of the previous step.
  GI.IntersectClipRect(C, 0, 0, 100 / Step, 100);
  C->Pen = {TColor(Step), Step + 1, qxpsDash, qxpmNot};
  C->Brush = {TColor(Step * 2), qxbsDense50, {Step, Step}};
  C->TextColor = TColor(Step * 3);
  C->BackColor = TColor(Step * 4);
  C->TransparentBack = Step % 2 == 0;
  C->PenPos = {Step, -Step};
  GI.SetLogFont(C, Font(u"Arial", -10 * Step));
  GI.SetTextAlign(C, Step % 2 == 0 ? TA_BASELINE : TA_RIGHT);
  GI.SetTextCharacterExtra(C, Step);
  GI.SetMapMode(C, Step % 2 == 0 ? MM_TEXT : MM_ANISOTROPIC);
  GI.SetWindowOrgEx(C, Step, 0, nullptr);
  GI.SetViewportOrgEx(C, 0, Step, nullptr);
  GI.SetWindowExtEx(C, Step, Step, nullptr);
  GI.SetViewportExtEx(C, 2 * Step, Step, nullptr);
  // Comes before the transform because leaving advanced mode resets it. On even steps the mode is
  // off and the SetWorldTransform below is refused, leaving the identity.
  GI.SetGraphicsMode(C, Step % 2 != 0);
  GI.SetWorldTransform(C, TQXXForm::Translation(float(Step), 0));
}

TEST_F(THeadlessGraphicInterfaceTest, SavedStatesRestoreEverything) {
  TQXCanvas* C = Canvas.get();
  const TObserved Initial = Observe(GI, C);
  // The result is the number of saves now held, and it can be passed to RestoreCanvasState later
  // to return to this state.
  EXPECT_EQ(GI.SaveCanvasState(C), 1);
  ChangeEverything(GI, C, 1);
  const TObserved First = Observe(GI, C);
  // Shows that the changes are visible to Observe at all; otherwise the equalities after restoring
  // would prove nothing.
  EXPECT_NE(First, Initial);
  EXPECT_EQ(GI.SaveCanvasState(C), 2);
  ChangeEverything(GI, C, 2);
  EXPECT_NE(Observe(GI, C), First);
  EXPECT_EQ(GI.SaveCanvasState(C), 3);
  ChangeEverything(GI, C, 3);
  // Drops the clip lines logged by the changes, leaving the log to show what the restores do.
  Log();

  // A negative number counts back from the latest save: of three, -2 is the second, and restoring
  // it discards the second and third.
  GI.RestoreCanvasState(C, -2); // back to the second save
  EXPECT_EQ(Observe(GI, C), First);
  GI.RestoreCanvasState(C, 2); // no longer saved
  EXPECT_EQ(Observe(GI, C), First);
  // The clip is not part of TObserved, so it is checked through the log. One line for two calls
  // also shows that the refused restore did nothing.
  EXPECT_EQ(Log(), TLog{"clip 0,0,100,100"});
  GI.RestoreCanvasState(C, 1);
  EXPECT_EQ(Observe(GI, C), Initial);
  EXPECT_EQ(Log(), TLog{"clip none"});
  GI.RestoreCanvasState(C, -1); // nothing saved
  EXPECT_EQ(Observe(GI, C), Initial);
  // Restoring the first save emptied the stack, so numbering starts at 1 again.
  EXPECT_EQ(GI.SaveCanvasState(C), 1);
}

TEST_F(THeadlessGraphicInterfaceTest, ClipRegionsAreSavedAndRestored) {
  TQXCanvas* C = Canvas.get();
  SetFont(Font(u"Arial", -10));
  std::unique_ptr<TQXRegion> None, Outer, Inner;
  // Each flag starts at the opposite of the value expected from its first call, so a flag left
  // unwritten fails the check.
  bool NoneValid = true, OuterValid = false, InnerValid = false;
  // Saves the clip in force before the call, then intersects. There was none, so the region stays
  // null and the flag false, which later tells RestoreClipRgn to remove the clip.
  GI.IntersectClipRectEx(C, 0, 0, 50, 50, None, NoneValid);
  EXPECT_FALSE(NoneValid);
  EXPECT_EQ(None, nullptr);
  GI.IntersectClipRectEx(C, 10, 10, 100, 100, Outer, OuterValid);
  EXPECT_TRUE(OuterValid);
  GI.TextOut_W(C, 20, 20, u"in");
  // The clip 10,10,50,50 excludes its right edge, so text starting at 50 is wholly outside and
  // marked "clipped", yet still logged. Text at 45,45 sticks out but is partly inside, so it gets
  // no mark.
  GI.TextOut_W(C, 50, 20, u"out");
  GI.TextOut_W(C, 45, 45, u"partly");
  GI.FillColorRect(C, {0, 0, 10, 10}, 0);
  GI.RestoreClipRgn(C, Outer, OuterValid);
  GI.RemoveClipRgn(C, Inner, InnerValid);
  EXPECT_TRUE(InnerValid);
  // No clip is left at this point, so the flag comes back false and the log gets no second "clip
  // none".
  GI.RemoveClipRgn(C, Outer, OuterValid);
  EXPECT_FALSE(OuterValid);
  GI.RestoreClipRgn(C, Inner, InnerValid);
  GI.RestoreClipRgn(C, None, NoneValid);
  GI.SetMapMode(C, MM_ANISOTROPIC);
  GI.SetViewportExtEx(C, 2, 2, nullptr);
  GI.IntersectClipRect(C, 1, 2, 3, 4);
  // Doubled by the mapping, 5,5,6,6 becomes 10,10,12,12, which misses the current clip 2,4,6,8.
  // The empty result is logged as 10,10,10,10 rather than with its right edge left of its left
  // one.
  GI.IntersectClipRect(C, 5, 5, 6, 6);
  EXPECT_EQ(Log(), (TLog{"clip 0,0,50,50", "clip 10,10,50,50",
                         R"(text 20,20 "in" font=Arial/-10 color=#000000 align=0)",
                         R"(text 50,20 "out" font=Arial/-10 color=#000000 align=0 clipped)",
                         R"(text 45,45 "partly" font=Arial/-10 color=#000000 align=0)",
                         "fill 0,0,10,10 #000000 clipped", "clip 0,0,50,50", "clip none",
                         "clip 0,0,50,50", "clip none", "clip 2,4,6,8", "clip 10,10,10,10"}));
}

} // namespace
