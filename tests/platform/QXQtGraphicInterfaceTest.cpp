/*
 * Tests the Qt graphic interface by drawing on a small image and reading its pixels, and by
 * comparing measured text with the tables of the font in use. Each test starts with a white image
 * and a canvas over it; fonts, alignment, clips and mappings are set on the canvas through the
 * interface, and later calls measure or draw under that state. Many tests draw the expected result
 * a second way and compare whole images. Windows face names are expected to resolve to the
 * Liberation and DejaVu families, so these must be installed.
 */
#include "platform/QXQtGraphicInterface.h"

#include "layout/QXPlainFormattedData.h"

#include "base/QXUnits.h"
#include "platform/QXQtPictures.h"
#include "styles/QXStyle.h"

#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

#include "tests/platform/QXTestLogFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The QGuiApplication these tests need is created by the test environment of
// QXQtPicturesTest.cpp, linked into the same program.

namespace {

using namespace quire;

// Font tables are big-endian. The bytes go through uint8_t first, since a char of 0x80 or more
// could otherwise extend its sign over the high byte. Offset + 1 must lie inside the table.
uint16_t U16(const QByteArray& Table, qsizetype Offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(Table[Offset]) << 8 |
                               static_cast<uint8_t>(Table[Offset + 1]));
}

// The primary face of the canvas's font, read directly by Qt at a given pixel size.
QRawFont RawFace(TQXCanvas* Canvas, double PixelSize) {
  // Asks for the face the canvas really uses, so a font must have been selected on it before. The
  // 16 is a stopgap: QFont takes whole pixel sizes, while the QRawFont made from it takes the
  // exact, possibly fractional one.
  QFont Font(QString::fromStdU16String(RealFaceName(Canvas)));
  Font.setPixelSize(16);
  QRawFont Raw = QRawFont::fromFont(Font);
  Raw.setPixelSize(PixelSize);
  return Raw;
}

// A glyph's advance in design units from the horizontal metrics table.
int DesignAdvance(const QRawFont& Raw, quint32 Glyph) {
  // Offset 34 of hhea holds the number of full four-byte records in hmtx, each starting with an
  // advance. Later glyphs share the last record's advance, which the min provides: with 3 records,
  // glyph 10 is read at offset 8.
  const QByteArray HHea = Raw.fontTable("hhea"), HMtx = Raw.fontTable("hmtx");
  const quint32 Metrics = U16(HHea, 34);
  return U16(HMtx, 4 * std::min(Glyph, Metrics - 1));
}

// The threshold lets faint edges of smoothed glyphs pass as background. Pure colours count as ink
// too: full green, the brightest of the three, has a gray value of 127.
bool IsInk(QRgb Pixel) {
  return qGray(Pixel) < 192;
}

int CountInk(const QImage& Image) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      Count += IsInk(Image.pixel(X, Y));
  return Count;
}

// The first column of each run of columns holding ink.
std::vector<int> InkRunStarts(const QImage& Image) {
  // Ink in columns 3, 4 and 7 gives 3 and 7. Glyphs whose columns touch or overlap merge into one
  // run, so a caller that wants one start per glyph must pick letters that stay apart.
  std::vector<int> Starts;
  bool Previous = false;
  for (int X = 0; X < Image.width(); ++X) {
    bool Ink = false;
    for (int Y = 0; Y < Image.height() && !Ink; ++Y)
      Ink = IsInk(Image.pixel(X, Y));
    if (Ink && !Previous)
      Starts.push_back(X);
    Previous = Ink;
  }
  return Starts;
}

// Holds an image and a canvas drawing on it. Canvas is declared after Image and so is destroyed
// before it; a test that needs another size calls Reset, which also drops the font, clip and
// mapping set so far.
class QtGraphicInterface : public testing::Test {
protected:
  void SetUp() override { Reset(400, 80); }

  void Reset(int Width, int Height) {
    // The old canvas goes first, as it draws on the image that the next line replaces.
    Canvas.reset();
    Image = QImage(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    Canvas = CreateImageCanvas(Image);
  }

  std::vector<int32_t> Prefixes(std::u16string_view Str) {
    std::vector<int32_t> Dx(Str.size());
    TSize Size;
    GI.GetTextExtentExPoint_W(Canvas.get(), Str, 0, nullptr, Dx.data(), Size);
    return Dx;
  }

  // Drops the alpha byte and gives 0xRRGGBB. Canvas colours have the opposite order, 0xBBGGRR, so
  // text or fills set to 0x0000FF read back here as 0xFF0000, red.
  QRgb Pixel(int X, int Y) const { return Image.pixel(X, Y) & 0xFFFFFF; }

  TQXQtGraphicInterface GI;
  QImage Image;
  std::unique_ptr<TQXCanvas> Canvas;
};

// --- Faces ---------------------------------------------------------------------------------

TEST_F(QtGraphicInterface, WindowsFacesResolveToInstalledSubstitutes) {
  // An empty name falls back to the default sans face, and a family that is installed under its
  // own name stays as it is.
  const struct {
    const char16_t* Requested;
    const char16_t* Real;
  } Cases[] = {
      {u"Arial", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"},
      {u"MS Sans Serif", u"Liberation Sans"},
      {u"Tahoma", u"DejaVu Sans"},
      {u"Verdana", u"DejaVu Sans"},
      {u"Georgia", u"Liberation Serif"},
      {u"Consolas", u"Liberation Mono"},
      {u"", u"Liberation Sans"},
      {u"DejaVu Serif", u"DejaVu Serif"},
  };
  for (const auto& Case : Cases) {
    GI.SetLogFont(Canvas.get(), TestLogFont(Case.Requested, -16));
    EXPECT_EQ(RealFaceName(Canvas.get()), Case.Real);
  }
}

// Symbol-area text drawn with a face lacking it (every face the usual font sets give for these
// names: DejaVu Sans, Noto Sans, URW's Standard Symbols PS) shows the Unicode character it
// stands for in the default face, at its advance. Their baselines are aligned: the faces'
// ascents differ.
TEST_F(QtGraphicInterface, SymbolFontTextDrawsTheCharactersItStandsFor) {
  // The symbol codes are 0xF000 plus the font's byte: 0xF061 is byte 0x61, the letter a, which
  // Symbol shows as alpha, 0x03B1. The row with character set 1 expects the same alpha, so the
  // face name is enough to mark the font as symbolic.
  const struct {
    const char16_t* Face;
    uint8_t CharSet;
    char16_t Symbol, Unicode;
  } Cases[] = {
      {u"Wingdings", 2, 0xF0A7, 0x25AA}, {u"Wingdings", 2, 0xF0FC, 0x2714},
      {u"Symbol", 2, 0xF061, 0x03B1},    {u"Symbol", 2, 0xF0B3, 0x2265},
      {u"Symbol", 2, 0xF0B7, 0x2022},    {u"Symbol", 2, 0xF0E3, 0x00A9},
      {u"Symbol", 2, 0xF0B4, 0x00D7},    {u"Symbol", 2, 0xF022, 0x2200},
      {u"Symbol", 1, 0xF061, 0x03B1},    {u"Webdings", 2, 0xF061, 0x25A1},
      {u"Marlett", 2, 0xF072, 0x25A1},
  };
  GI.SetTextAlign(Canvas.get(), TA_LEFT | TA_BASELINE);
  for (const auto& Case : Cases) {
    Image.fill(Qt::white);
    GI.SetLogFont(Canvas.get(), TestLogFont(Case.Face, -24, Case.CharSet));
    TSize Symbol;
    GI.GetTextExtentPoint32_W(Canvas.get(), std::u16string(1, Case.Symbol), Symbol);
    GI.TextOut_W(Canvas.get(), 10, 40, std::u16string(1, Case.Symbol));
    // Takes a copy of the pixels now, because the same image is cleared and drawn on again for the
    // Unicode character.
    const QImage SymbolImage = Image.copy();
    EXPECT_GT(CountInk(SymbolImage), 10) << int(Case.Symbol);

    Image.fill(Qt::white);
    // The empty name selects the default face, the one expected to stand in for the symbol.
    GI.SetLogFont(Canvas.get(), TestLogFont(u"", -24));
    TSize Unicode;
    GI.GetTextExtentPoint32_W(Canvas.get(), std::u16string(1, Case.Unicode), Unicode);
    GI.TextOut_W(Canvas.get(), 10, 40, std::u16string(1, Case.Unicode));
    EXPECT_EQ(SymbolImage, Image) << int(Case.Symbol);
    EXPECT_EQ(Symbol.cx, Unicode.cx) << int(Case.Symbol);
  }
}

// With character set 2 the byte 0x61 must measure like U+F061; with an ordinary face the same
// bytes are plain letters.
TEST_F(QtGraphicInterface, SymbolCharsetBytesAreSymbolAreaCharacters) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Symbol", -20, 2));
  TSize Bytes, Wide;
  GI.GetTextExtentPoint32_A(Canvas.get(), "abg", Bytes);
  GI.GetTextExtentPoint32_W(Canvas.get(), u"\uF061\uF062\uF067", Wide);
  EXPECT_EQ(Bytes, Wide);
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  GI.GetTextExtentPoint32_A(Canvas.get(), "abg", Bytes);
  GI.GetTextExtentPoint32_W(Canvas.get(), u"abg", Wide);
  EXPECT_EQ(Bytes, Wide);
}

// --- Measurement ---------------------------------------------------------------------------

TEST_F(QtGraphicInterface, AdvancesAreRoundedDesignAdvancesFromTheFontTables) {
  // Holds letter sequences that invite ligatures (ffl) and kerning (AVAWAY). Expected widths are
  // plain sums of single advances, so measuring with either feature would break the comparison.
  const std::u16string Sample = u"Hello, World! fiffl AVAWAY \u00C4\u00D6\u00FC\u00DF 0123456789";
  const struct {
    const char16_t* Face;
    int32_t PixelSize;
  } Cases[] = {{u"Arial", 16},
               {u"Times New Roman", 13},
               {u"Courier New", 17},
               {u"DejaVu Sans", 15},
               {u"Arial", 1600}};
  for (const auto& Case : Cases) {
    GI.SetLogFont(Canvas.get(), TestLogFont(Case.Face, -Case.PixelSize));
    const QRawFont Raw = RawFace(Canvas.get(), Case.PixelSize);
    const QList<quint32> Glyphs = Raw.glyphIndexesForString(QString::fromStdU16String(Sample));
    ASSERT_EQ(Glyphs.size(), static_cast<qsizetype>(Sample.size()));
    const std::vector<int32_t> Dx = Prefixes(Sample);
    int32_t Extent = 0;
    for (size_t I = 0; I < Sample.size(); ++I) {
      // Each advance is rounded before it is added. At 2048 units per em, 1000 units at 16 pixels
      // is 7.81 and counts as 8, so three make 24, where rounding their sum would give 23.
      Extent +=
          static_cast<int32_t>(std::lround(DesignAdvance(Raw, Glyphs[static_cast<qsizetype>(I)]) *
                                           static_cast<double>(Case.PixelSize) / Raw.unitsPerEm()));
      EXPECT_EQ(Dx[I], Extent) << static_cast<int>(Sample[I]);
    }
  }
}

TEST_F(QtGraphicInterface, ExtentFitAndPrefixes) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Times New Roman", -16));
  const std::u16string_view Str = u"The quick brown fox";
  const std::vector<int32_t> Dx = Prefixes(Str);
  TSize Size;
  GI.GetTextExtentPoint32_W(Canvas.get(), Str, Size);
  EXPECT_EQ(Size.cx, Dx.back());
  TQXTextMetric TM;
  GI.GetTextMetrics(Canvas.get(), TM);
  EXPECT_EQ(Size.cy, TM.Height);
  for (size_t I = 0; I < Str.size(); ++I) {
    int32_t Fit = -1;
    // The limit is inclusive: a width equal to the first I + 1 characters admits them, and one
    // pixel less admits I. This relies on each character in the text having a positive advance.
    GI.GetTextExtentExPoint_W(Canvas.get(), Str, Dx[I], &Fit, nullptr, Size);
    EXPECT_EQ(Fit, static_cast<int32_t>(I + 1));
    GI.GetTextExtentExPoint_W(Canvas.get(), Str, Dx[I] - 1, &Fit, nullptr, Size);
    EXPECT_EQ(Fit, static_cast<int32_t>(I));
  }
  // Starts at -1 so that a call leaving the count unwritten for empty text would fail.
  int32_t Fit = -1;
  GI.GetTextExtentExPoint_W(Canvas.get(), u"", 100, &Fit, nullptr, Size);
  EXPECT_EQ(Fit, 0);
  EXPECT_EQ(Size.cx, 0);
}

TEST_F(QtGraphicInterface, ExtraCharacterSpacingFollowsEveryCharacter) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -16));
  const std::u16string_view Str = u"spacing";
  const std::vector<int32_t> Plain = Prefixes(Str);
  for (int32_t Extra : {3, -1}) {
    GI.SetTextCharacterExtra(Canvas.get(), Extra);
    EXPECT_EQ(GI.GetTextCharacterExtra(Canvas.get()), Extra);
    const std::vector<int32_t> Spaced = Prefixes(Str);
    for (size_t I = 0; I < Str.size(); ++I)
      EXPECT_EQ(Spaced[I], Plain[I] + Extra * static_cast<int32_t>(I + 1));
  }
}

// A word of 100,000 characters at the largest font size, or text with the largest extra
// spacing, is wider than the 32-bit range: its extents stop at the range's end and never wrap.
TEST_F(QtGraphicInterface, ExtentsBeyondTheIntegerRangeStopAtItsEnd) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -43689));
  // Reaching the end of the range takes about 21,475 pixels for each x, roughly half of the 43,689
  // pixel em. A sum that wrapped would turn smaller, which the sorted check below would notice.
  const std::u16string Word(100000, u'x');
  const std::vector<int32_t> Dx = Prefixes(Word);
  EXPECT_TRUE(std::is_sorted(Dx.begin(), Dx.end()));
  EXPECT_EQ(Dx.back(), Max);
  TSize Size;
  int32_t Fit = -1;
  GI.GetTextExtentExPoint_W(Canvas.get(), Word, 600, &Fit, nullptr, Size);
  EXPECT_EQ(Size.cx, Max);
  // Even the first x is wider than 600 pixels, so nothing fits, although the total has been cut to
  // the largest value.
  EXPECT_EQ(Fit, 0);
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -16));
  // With the largest spacing the first character already hits the upper end. With the lowest one
  // the first sum stays just above the lower end, and the second character takes it past, so the
  // total must stop there.
  for (int32_t Extra : {Max, std::numeric_limits<int32_t>::min()}) {
    GI.SetTextCharacterExtra(Canvas.get(), Extra);
    GI.GetTextExtentPoint32_W(Canvas.get(), u"a\U0001D400b", Size);
    EXPECT_EQ(Size.cx, Extra);
  }
}

TEST_F(QtGraphicInterface, SurrogatePairsMeasureAsOneCharacter) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -16));
  GI.SetTextCharacterExtra(Canvas.get(), 2);
  // Four code units, as the letter in the middle takes two. Its whole advance, with the spacing
  // once, belongs to the first unit, and the second adds nothing; Dx therefore stays one entry per
  // code unit.
  const std::vector<int32_t> Dx = Prefixes(u"a\U0001D400b");
  ASSERT_EQ(Dx.size(), 4u);
  EXPECT_GT(Dx[1], Dx[0] + 2);
  EXPECT_EQ(Dx[2], Dx[1]);
  // Both sides include the spacing of 2, since it is still set when b is measured alone.
  EXPECT_EQ(Dx[3] - Dx[2], Prefixes(u"b")[0]);
}

// At sizes whose 96-pixel height is whole, each advance measured at 9600 pixels per inch and
// scaled down differs from the 96-pixel one by its rounding only, and a run by the sum of those.
TEST_F(QtGraphicInterface, FormatCanvasAgreesWithScreenMeasurement) {
  TQXCanvas* Screen = GI.CreateScreenCanvas();
  TQXCanvas* Format = GI.CreateCompatibleCanvas(Screen);
  // Only the font resolution differs between the two canvases; the caller still has to pass a font
  // height computed for it, as done below.
  Format->FontPixelsPerInch = FormatCanvasPixelsPerInch;
  const std::u16string Words[] = {u"Lorem", u"ipsum dolor", u"sit amet,", u"WAVY Typography",
                                  u"illicit 1234.56"};
  for (const char16_t* Face : {u"Arial", u"Times New Roman", u"Courier New", u"Verdana"})
    for (int HalfPoints : {18, 21, 24, 30, 48}) {
      // Half points turn into pixels by 96 / 144: 21 of them are 10.5 points, giving 14 pixels on
      // the screen canvas and 1400 at 9600 pixels per inch. The sizes in the list all come out
      // whole at 96.
      GI.SetLogFont(Screen, TestLogFont(Face, -MulDiv(HalfPoints, 96, 144)));
      GI.SetLogFont(Format, TestLogFont(Face, -MulDiv(HalfPoints, FormatCanvasPixelsPerInch, 144)));
      for (const std::u16string& Word : Words) {
        std::vector<int32_t> Low(Word.size()), High(Word.size());
        TSize Size;
        GI.GetTextExtentExPoint_W(Screen, Word, 0, nullptr, Low.data(), Size);
        GI.GetTextExtentExPoint_W(Format, Word, 0, nullptr, High.data(), Size);
        for (size_t I = 0; I < Word.size(); ++I) {
          const int32_t LowAdvance = Low[I] - (I ? Low[I - 1] : 0);
          const int32_t HighAdvance = High[I] - (I ? High[I - 1] : 0);
          EXPECT_LE(std::abs(LowAdvance - MulDiv(HighAdvance, 1, FormatScaleFactor)), 1);
        }
        // About half a pixel of rounding error for each character, rounded up: a word of 5
        // characters may differ by 3.
        const auto Allowed = static_cast<int32_t>((Word.size() + 1) / 2);
        EXPECT_LE(std::abs(Low.back() - MulDiv(High.back(), 1, FormatScaleFactor)), Allowed)
            << std::string(Word.begin(), Word.end());
      }
    }
  // The compatible canvas was made from the screen canvas and is released first.
  GI.DestroyCompatibleCanvas(Format);
  GI.DestroyScreenCanvas(Screen);
}

// --- Drawing agrees with measurement -------------------------------------------------------

TEST_F(QtGraphicInterface, GlyphInkStartsAtTheMeasuredPositions) {
  // Upright, narrow letters with gaps between them, so that each one forms its own run of ink
  // columns.
  const std::u16string_view Str = u"Il.lI!lIl";
  for (const double Zoom : {1.0, 2.0})
    for (const int32_t Extra : {0, 3}) {
      Reset(400, 100);
      GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
      GI.SetTextCharacterExtra(Canvas.get(), Extra);
      // Advanced mode has to be on before the transform, which is refused in the plain mode.
      GI.SetGraphicsMode(Canvas.get(), true);
      GI.SetWorldTransform(Canvas.get(),
                           {static_cast<float>(Zoom), 0, 0, static_cast<float>(Zoom), 0, 0});
      const int32_t X = 13;
      GI.TextOut_W(Canvas.get(), X, 5, Str);
      // Measured under the zoom, yet still in logical units, so the positions below are multiplied
      // by Zoom to reach image columns.
      const std::vector<int32_t> Dx = Prefixes(Str);
      const QRawFont Raw = RawFace(Canvas.get(), 20);
      const QList<quint32> Glyphs =
          Raw.glyphIndexesForString(QString::fromUtf16(Str.data(), Str.size()));
      const std::vector<int> Starts = InkRunStarts(Image);
      // If two letters merged into one run, the starts would no longer match the letters by index,
      // so the test stops here.
      ASSERT_EQ(Starts.size(), Str.size()) << Zoom << " " << Extra;
      for (size_t I = 0; I < Str.size(); ++I) {
        const double Origin = X + (I ? Dx[I - 1] : 0);
        const double Ink =
            (Origin + Raw.boundingRect(Glyphs[static_cast<qsizetype>(I)]).left()) * Zoom;
        // Ink may not begin left of the letter's measured origin. The second check is closer,
        // adding the glyph's own left bearing, and leaves 1.5 pixels for rounding and smoothing.
        EXPECT_GE(Starts[I], std::floor(Origin * Zoom)) << I;
        EXPECT_NEAR(Starts[I], Ink, 1.5) << I << " zoom " << Zoom << " extra " << Extra;
      }
    }
}

TEST_F(QtGraphicInterface, AlignmentPlacesTheReferencePoint) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  TSize Size;
  GI.GetTextExtentPoint32_W(Canvas.get(), u"III", Size);
  TQXTextMetric TM;
  GI.GetTextMetrics(Canvas.get(), TM);
  // Left and Top are where the same text must go under left and top alignment to cover the same
  // pixels. The reference point is (200, 40): baseline alignment moves the cell up by the ascent,
  // bottom alignment by the full height.
  const struct {
    uint32_t Align;
    int32_t Left, Top;
  } Cases[] = {
      {TA_LEFT | TA_TOP, 200, 40},
      {TA_RIGHT | TA_TOP, 200 - Size.cx, 40},
      {TA_CENTER | TA_BASELINE, 200 - Size.cx / 2, 40 - TM.Ascent},
      {TA_LEFT | TA_BOTTOM, 200, 40 - TM.Height},
  };
  for (const auto& Case : Cases) {
    Image.fill(Qt::white);
    GI.SetTextAlign(Canvas.get(), Case.Align);
    GI.TextOut_W(Canvas.get(), 200, 40, u"III");
    const QImage Drawn = Image.copy();
    Image.fill(Qt::white);
    GI.SetTextAlign(Canvas.get(), TA_LEFT | TA_TOP);
    GI.TextOut_W(Canvas.get(), Case.Left, Case.Top, u"III");
    EXPECT_EQ(Drawn, Image) << Case.Align;
  }
}

TEST_F(QtGraphicInterface, DrawTextAlignsOneLineInItsRectangle) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  TSize Size;
  GI.GetTextExtentPoint32_W(Canvas.get(), u"III", Size);
  // The rectangle spans 100 to 200, so right alignment starts at 200 less the width and centring
  // at 150 less half of it. The text stays at the rectangle's top, 10, as there is no vertical
  // centring.
  const struct {
    TQXDrawTextAlignment Alignment;
    int32_t Left;
  } Cases[] = {{dtaLeft, 100}, {dtaRight, 200 - Size.cx}, {dtaCenter, 150 - Size.cx / 2}};
  for (const auto& Case : Cases) {
    Image.fill(Qt::white);
    TRect R{100, 10, 200, 60};
    GI.DrawText(Canvas.get(), u"III", R, Case.Alignment);
    const QImage Drawn = Image.copy();
    Image.fill(Qt::white);
    GI.TextOut_W(Canvas.get(), Case.Left, 10, u"III");
    EXPECT_EQ(Drawn, Image) << Case.Alignment;
  }
}

TEST_F(QtGraphicInterface, UpdateCurrentPositionAdvancesThePen) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  TSize Size;
  GI.GetTextExtentPoint32_W(Canvas.get(), u"abc", Size);
  GI.SetTextAlign(Canvas.get(), TA_UPDATECP);
  GI.MoveTo(Canvas.get(), 10, 20);
  // Under TA_UPDATECP the coordinates passed are ignored and the text starts at the pen, which
  // then moves right by the width. Right alignment ends the text at the pen and moves it back, so
  // the two calls cancel out.
  GI.TextOut_W(Canvas.get(), 0, 0, u"abc");
  EXPECT_EQ(Canvas->PenPos, (TPoint{10 + Size.cx, 20}));
  GI.SetTextAlign(Canvas.get(), TA_UPDATECP | TA_RIGHT);
  GI.TextOut_W(Canvas.get(), 0, 0, u"abc");
  EXPECT_EQ(Canvas->PenPos, (TPoint{10, 20}));
}

TEST_F(QtGraphicInterface, OpaqueTextFillsItsCellAndRectangle) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  Canvas->BackColor = 0x0000FF; // red
  Canvas->TransparentBack = false;
  // Spaces leave no ink, so the red found inside the cell can come from the background alone.
  GI.TextOut_W(Canvas.get(), 10, 10, u"  ");
  EXPECT_EQ(Pixel(12, 12), 0xFF0000u);
  Canvas->TransparentBack = true;
  Canvas->BackColor = 0xFF0000; // blue
  const TRect R{100, 10, 150, 40};
  // The rectangle is filled although the text is empty and the canvas has a transparent
  // background. Right and bottom edges are exclusive: (149, 39) is filled and (150, 40) is not.
  GI.ExtTextOut_W(Canvas.get(), 100, 10, ETO_OPAQUE, &R, u"", nullptr);
  EXPECT_EQ(Pixel(100, 10), 0x0000FFu);
  EXPECT_EQ(Pixel(149, 39), 0x0000FFu);
  EXPECT_EQ(Pixel(150, 40), 0xFFFFFFu);
}

TEST_F(QtGraphicInterface, ClippedTextStaysInsideItsRectangle) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -30));
  const TRect R{10, 10, 30, 50};
  GI.ExtTextOut_W(Canvas.get(), 10, 10, ETO_CLIPPED, &R, u"WWWWWW", nullptr);
  // Blanks the rectangle in a copy; any ink that remains was drawn outside it. The final check on
  // the image itself rules out passing because no text was drawn.
  QImage Outside = Image.copy();
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      Outside.setPixel(X, Y, qRgb(255, 255, 255));
  EXPECT_EQ(CountInk(Outside), 0);
  EXPECT_GT(CountInk(Image), 0);
}

// --- Canvas state --------------------------------------------------------------------------

TEST_F(QtGraphicInterface, SavedStatesComeBackWhole) {
  TQXCanvas* C = Canvas.get();
  const TQXFontHandle Font = GI.GetFontHandle(C);
  // Levels count from 1, and the returned number names the state as it was at this call.
  const int First = GI.SaveCanvasState(C);
  EXPECT_EQ(First, 1);
  GI.SetLogFont(C, TestLogFont(u"Times New Roman", -30));
  C->Pen.Width = 5;
  C->TextColor = 0x123456;
  GI.SetTextAlign(C, TA_RIGHT);
  GI.SetTextCharacterExtra(C, 4);
  GI.IntersectClipRect(C, 0, 0, 10, 10);
  GI.SetGraphicsMode(C, true);
  GI.SetWorldTransform(C, {2, 0, 0, 2, 5, 5});
  GI.SetMapMode(C, MM_ANISOTROPIC);
  GI.SetWindowOrgEx(C, 3, 4, nullptr);
  const TQXFontHandle Times = GI.GetFontHandle(C);
  EXPECT_EQ(GI.SaveCanvasState(C), 2);
  GI.SetLogFont(C, TestLogFont(u"Courier New", -10));
  C->Pen.Width = 7;
  GI.SetWorldTransform(C, {3, 0, 0, 3, 0, 0});

  // A negative level counts back from the latest save, so -1 undoes what followed the second save.
  // The values set between the two saves must still be there.
  GI.RestoreCanvasState(C, -1);
  EXPECT_EQ(GI.GetFontHandle(C), Times);
  EXPECT_EQ(C->Pen.Width, 5);
  TQXXForm World;
  GI.GetWorldTransform(C, World);
  EXPECT_EQ(World, (TQXXForm{2, 0, 0, 2, 5, 5}));

  // Going back to the first level restores the initial state, including the mapping mode and the
  // plain graphics mode.
  GI.RestoreCanvasState(C, First);
  EXPECT_EQ(GI.GetFontHandle(C), Font);
  EXPECT_EQ(C->Pen.Width, 1);
  EXPECT_EQ(C->TextColor, 0x000000u);
  EXPECT_EQ(GI.GetTextAlign(C), TA_LEFT | TA_TOP);
  EXPECT_EQ(GI.GetTextCharacterExtra(C), 0);
  EXPECT_FALSE(GI.IsAdvancedGraphicsMode(C));
  EXPECT_EQ(GI.GetMapMode(C), MM_TEXT);
  TPoint Origin;
  GI.GetWindowOrgEx(C, Origin);
  EXPECT_EQ(Origin, (TPoint{0, 0}));
  // Fills far more than the 10 x 10 clip, so full coverage shows that the clip went away too.
  GI.FillColorRect(C, {0, 0, 400, 80}, 0x000000);
  EXPECT_EQ(CountInk(Image), 400 * 80); // unclipped again
}

TEST_F(QtGraphicInterface, LeavingAdvancedModeResetsTheTransform) {
  TQXCanvas* C = Canvas.get();
  EXPECT_FALSE(GI.SetWorldTransform(C, {2, 0, 0, 2, 0, 0}));
  // Returns the previous mode, hence false here and true two lines on. The transform before it is
  // refused because the canvas is still in plain mode.
  EXPECT_FALSE(GI.SetGraphicsMode(C, true));
  EXPECT_TRUE(GI.SetWorldTransform(C, {2, 0, 0, 2, 0, 0}));
  EXPECT_TRUE(GI.SetGraphicsMode(C, false));
  TQXXForm World;
  GI.GetWorldTransform(C, World);
  EXPECT_EQ(World, TQXXForm{});
  // Entering again must begin with the identity, without bringing back the scale set earlier.
  GI.SetGraphicsMode(C, true);
  GI.GetWorldTransform(C, World);
  EXPECT_EQ(World, TQXXForm{});
}

TEST_F(QtGraphicInterface, ModifiedTransformAppliesTheCurrentOneAfterwards) {
  TQXCanvas* C = Canvas.get();
  GI.SetGraphicsMode(C, true);
  GI.SetWorldTransform(C, {2, 0, 0, 2, 0, 0});
  // The new translation acts first and the existing scale after it, so (10, 5) doubles to (20,
  // 10). In the opposite order the offset would have stayed 10 and 5.
  GI.ModifyWorldTransform(C, TQXXForm::Translation(10, 5));
  TQXXForm World;
  GI.GetWorldTransform(C, World);
  EXPECT_EQ(World, (TQXXForm{2, 0, 0, 2, 20, 10}));
  GI.FillColorRect(C, {0, 0, 1, 1}, 0x000000);
  EXPECT_EQ(Pixel(20, 10), 0u);
  EXPECT_EQ(Pixel(21, 11), 0u);
  // The unit square doubles to 2 x 2 pixels.
  EXPECT_EQ(CountInk(Image), 4);
}

TEST_F(QtGraphicInterface, MoveWindowOrgAdvancedShiftsDrawingInBothModes) {
  const struct {
    bool Advanced;
    float Scale;
    int DeviceX, DeviceY;
  } Cases[] = {{false, 1, 5, 7}, {true, 1, 5, 7}, {true, 2, 10, 14}};
  for (const auto& Case : Cases) {
    Reset(100, 50);
    TQXCanvas* C = Canvas.get();
    GI.SetGraphicsMode(C, Case.Advanced);
    if (Case.Advanced)
      GI.SetWorldTransform(C, {Case.Scale, 0, 0, Case.Scale, 0, 0});
    // The offset is in logical units, so under a scale of 2 the shift of (5, 7) lands at (10, 14)
    // in pixels.
    GI.MoveWindowOrgAdvanced(C, 5, 7);
    GI.FillColorRect(C, {0, 0, 1, 1}, 0x000000);
    EXPECT_EQ(Pixel(Case.DeviceX, Case.DeviceY), 0u) << Case.Advanced << Case.Scale;
    EXPECT_EQ(CountInk(Image), static_cast<int>(Case.Scale * Case.Scale));
  }
}

TEST_F(QtGraphicInterface, AnisotropicMappingScalesWindowToViewport) {
  TQXCanvas* C = Canvas.get();
  EXPECT_EQ(GI.SetMapMode(C, MM_ANISOTROPIC), MM_TEXT);
  // 200 window units map to 100 pixels, half size. The point (20, 0) is the window origin and goes
  // to the viewport origin (0, 30), so the 20 x 20 rectangle covers 10 x 10 pixels, up to (9, 39).
  GI.SetWindowExtEx(C, 200, 200, nullptr);
  GI.SetViewportExtEx(C, 100, 100, nullptr);
  GI.SetWindowOrgEx(C, 20, 0, nullptr);
  GI.SetViewportOrgEx(C, 0, 30, nullptr);
  GI.FillColorRect(C, {20, 0, 40, 20}, 0x000000);
  EXPECT_EQ(CountInk(Image), 100);
  EXPECT_EQ(Pixel(0, 30), 0u);
  EXPECT_EQ(Pixel(9, 39), 0u);
}

// Shrunk to three quarters, a rectangle one pixel high (an underline) still inks one row of
// device pixels wherever it lies; so does one a pixel wide.
TEST_F(QtGraphicInterface, RectanglesThinnerThanAPixelStillInkOne) {
  // The ink of R filled at three quarters on a fresh image.
  const auto Ink = [this](const TRect& R) {
    Reset(100, 50);
    TQXCanvas* C = Canvas.get();
    GI.SetMapMode(C, MM_ANISOTROPIC);
    GI.SetWindowExtEx(C, 400, 400, nullptr);
    GI.SetViewportExtEx(C, 300, 300, nullptr);
    GI.FillColorRect(C, R, 0x000000);
    return CountInk(Image);
  };
  // Four neighbouring positions cover each way the edges can fall, as the pattern repeats every 4
  // units. At 10 the edges are 7.5 and 8.25, which both round to 8, so rounding alone would leave
  // no row. The length of 40 shrinks to 30.
  for (int32_t At = 10; At < 14; ++At) {
    EXPECT_EQ(Ink({0, At, 40, At + 1}), 30) << At;
    EXPECT_EQ(Ink({At, 0, At + 1, 40}), 30) << At;
  }
}

TEST_F(QtGraphicInterface, ClipRectanglesKeepPixelsOutsideUntouched) {
  TQXCanvas* C = Canvas.get();
  std::unique_ptr<TQXRegion> Saved;
  // Starts as true so that the call has to clear it: no clip was set before, and false records
  // that.
  bool SavedValid = true;
  GI.IntersectClipRectEx(C, 10, 10, 30, 20, Saved, SavedValid);
  EXPECT_FALSE(SavedValid);
  // Cuts the clip down to x 20 to 30 and y 10 to 20, 100 pixels, instead of replacing it.
  GI.IntersectClipRect(C, 20, 0, 100, 100);
  GI.FillColorRect(C, {0, 0, 400, 80}, 0x000000);
  EXPECT_EQ(CountInk(Image), 10 * 10);
  EXPECT_EQ(Pixel(20, 10), 0u);
  EXPECT_EQ(Pixel(19, 10), 0xFFFFFFu);

  std::unique_ptr<TQXRegion> Clip;
  bool ClipValid = false;
  // Hands the current clip to the caller and leaves the canvas unclipped; ClipValid tells that
  // there was one to put back.
  GI.RemoveClipRgn(C, Clip, ClipValid);
  EXPECT_TRUE(ClipValid);
  Image.fill(Qt::white);
  GI.FillColorRect(C, {0, 0, 400, 80}, 0x000000);
  EXPECT_EQ(CountInk(Image), 400 * 80);

  GI.RestoreClipRgn(C, Clip, ClipValid);
  Image.fill(Qt::white);
  GI.FillColorRect(C, {0, 0, 400, 80}, 0x000000);
  EXPECT_EQ(CountInk(Image), 10 * 10);

  // Restoring with SavedValid false means removing the clip, which returns to the state before the
  // first call.
  GI.RestoreClipRgn(C, Saved, SavedValid);
  Image.fill(Qt::white);
  GI.FillColorRect(C, {0, 0, 400, 80}, 0x000000);
  EXPECT_EQ(CountInk(Image), 400 * 80);
}

TEST_F(QtGraphicInterface, FontHandlesSelectWithoutOwnership) {
  TQXCanvas* C = Canvas.get();
  GI.SetLogFont(C, TestLogFont(u"Arial", -16));
  const TQXFontHandle Arial = GI.GetFontHandle(C);
  GI.SetLogFont(C, TestLogFont(u"Courier New", -16));
  const TQXFontHandle Courier = GI.GetFontHandle(C);
  // Returns the handle it replaces. The Arial handle is still good after another font was
  // selected, and the test frees neither one.
  EXPECT_EQ(GI.SetFontHandle(C, Arial), Courier);
  EXPECT_EQ(RealFaceName(C), u"Liberation Sans");
  EXPECT_EQ(GI.SetFontHandle(C, Courier), Arial);
  EXPECT_EQ(RealFaceName(C), u"Liberation Mono");
}

TEST_F(QtGraphicInterface, CanvasesTellTheirResolution) {
  TQXCanvas* Screen = GI.CreateScreenCanvas();
  EXPECT_EQ(GI.GetDeviceCaps(Screen, LOGPIXELSX), 96);
  EXPECT_EQ(GI.GetDeviceCaps(Screen, LOGPIXELSY), 96);
  EXPECT_NE(GI.GetDeviceCaps(Screen, RASTERCAPS), 0);
  GI.SetGraphicsMode(Screen, true);
  GI.SetWorldTransform(Screen, {2, 0, 0, 2, 1, 1});
  Screen->FontPixelsPerInch = 9600;
  // The new canvas takes over mode, transform and font resolution from its model; without the
  // last, text measured on it would be scaled for another resolution.
  TQXCanvas* Compatible = GI.CreateCompatibleCanvas(Screen);
  EXPECT_TRUE(GI.IsAdvancedGraphicsMode(Compatible));
  TQXXForm World;
  GI.GetWorldTransform(Compatible, World);
  EXPECT_EQ(World, (TQXXForm{2, 0, 0, 2, 1, 1}));
  EXPECT_EQ(Compatible->FontPixelsPerInch, 9600);
  GI.FillColorRect(Compatible, {0, 0, 10, 10}, 0); // measuring only: nothing to draw on
  GI.DestroyCompatibleCanvas(Compatible);
  GI.DestroyScreenCanvas(Screen);
  EXPECT_EQ(GI.CreatePrinterCanvas(), nullptr);
}

// --- Metrics -------------------------------------------------------------------------------

TEST_F(QtGraphicInterface, TextMetricsComeFromTheFontTables) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  const QRawFont Raw = RawFace(Canvas.get(), 20);
  // Offsets used from OS/2: 2 is the average character width, 20 the superscript height, 74 and 76
  // the ascent and descent of the Windows cell.
  const QByteArray OS2 = Raw.fontTable("OS/2");
  auto Pixels = [&](int Units) {
    return static_cast<int32_t>(std::lround(Units * 20.0 / Raw.unitsPerEm()));
  };
  TQXTextMetric TM;
  ASSERT_TRUE(GI.GetTextMetrics(Canvas.get(), TM));
  // The height rounds the sum of both parts and the descent is what the ascent leaves. With 18.4
  // and 4.4 the height is 23 and the ascent 18, so the descent is 5 and not the rounded 4.
  EXPECT_EQ(TM.Height, Pixels(U16(OS2, 74) + U16(OS2, 76)));
  EXPECT_EQ(TM.Ascent, Pixels(U16(OS2, 74)));
  EXPECT_EQ(TM.Ascent + TM.Descent, TM.Height);
  // A height of -20 asks for an em of 20 pixels; what the cell has beyond it is internal leading.
  EXPECT_EQ(TM.InternalLeading, TM.Height - 20);
  EXPECT_EQ(TM.AveCharWidth, Pixels(U16(OS2, 2)));
  EXPECT_GT(TM.MaxCharWidth, TM.AveCharWidth);
  EXPECT_EQ(TM.Weight, 400);

  TQXOutlineTextMetric OTM;
  EXPECT_GT(GI.GetOutlineTextMetrics(Canvas.get(), &OTM), 0);
  EXPECT_EQ(OTM.TextMetrics.Height, TM.Height);
  EXPECT_GT(OTM.SuperscriptOffset.Y, 0);
  EXPECT_GT(OTM.SuperscriptSize.Y, 0);
  EXPECT_GT(OTM.SubscriptSize.Y, 0);
  EXPECT_GE(OTM.SubscriptOffset.Y, 0);
  EXPECT_EQ(OTM.SuperscriptSize.Y, Pixels(U16(OS2, 20)));
}

TEST_F(QtGraphicInterface, PositiveHeightsSelectTheCellHeight) {
  for (int32_t Height : {12, 20, 33}) {
    // Positive heights name the whole cell, where negative ones name the em. The em is therefore
    // smaller than the height asked for, which shows as internal leading above 0.
    GI.SetLogFont(Canvas.get(), TestLogFont(u"Times New Roman", Height));
    TQXTextMetric TM;
    GI.GetTextMetrics(Canvas.get(), TM);
    EXPECT_EQ(TM.Height, Height);
    EXPECT_GT(TM.InternalLeading, 0);
  }
}

TEST_F(QtGraphicInterface, LigatureFeatureIsDetected) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"DejaVu Sans", -16));
  EXPECT_TRUE(GI.FontHasLigationGlyphs(Canvas.get()));
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Courier New", -16));
  EXPECT_FALSE(GI.FontHasLigationGlyphs(Canvas.get()));
}

TEST_F(QtGraphicInterface, CharacterPlacementOrdersForDisplay) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"DejaVu Sans", -16));
  TQXCharacterPlacement Latin;
  const int32_t Width = GI.GetCharacterPlacement_W(Canvas.get(), u"abc", Latin, true);
  EXPECT_GT(Width, 0);
  EXPECT_EQ(Latin.OutString, u"abc");
  EXPECT_EQ(Latin.Order, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(Latin.Dx.size(), 3u);
  EXPECT_EQ(Latin.CaretPos[0], 0);
  // A caret position is the sum of the advances before that character, so the third one skips two.
  EXPECT_EQ(Latin.CaretPos[2], Latin.Dx[0] + Latin.Dx[1]);
  EXPECT_EQ(Latin.Glyphs.size(), 3u);

  TQXCharacterPlacement Hebrew;
  EXPECT_GT(GI.GetCharacterPlacement_W(Canvas.get(), u"\u05D0\u05D1\u05D2", Hebrew, true), 0);
  // Right-to-left text is reversed for display. Caret positions stay indexed by the input, so the
  // first letter has the larger one, at the right.
  EXPECT_EQ(Hebrew.Order, (std::vector<uint32_t>{2, 1, 0}));
  EXPECT_EQ(Hebrew.OutString, u"\u05D2\u05D1\u05D0");
  EXPECT_GT(Hebrew.CaretPos[0], Hebrew.CaretPos[2]);

  TQXCharacterPlacement Ligated, Separate;
  // The last argument allows ligatures: with it some of the three letters share a glyph, without
  // it each keeps its own.
  GI.GetCharacterPlacement_W(Canvas.get(), u"ffi", Ligated, true);
  GI.GetCharacterPlacement_W(Canvas.get(), u"ffi", Separate, false);
  EXPECT_LT(Ligated.Glyphs.size(), Separate.Glyphs.size());
  EXPECT_EQ(Separate.Glyphs.size(), 3u);
  EXPECT_EQ(GI.GetCharacterPlacement_W(Canvas.get(), u"", Latin, true), 0);
}

// --- Shapes and pixels ---------------------------------------------------------------------

TEST_F(QtGraphicInterface, DrawFocusRectTwiceRestoresTheImage) {
  GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -20));
  GI.TextOut_W(Canvas.get(), 5, 5, u"Focus");
  // The frame's right edge crosses this block, so the second drawing has to bring back a colour
  // other than white.
  GI.FillColorRect(Canvas.get(), {60, 10, 90, 30}, 0x00FF00);
  const QImage Before = Image.copy();
  GI.DrawFocusRect(Canvas.get(), {2, 2, 80, 40});
  EXPECT_NE(Image, Before);
  GI.DrawFocusRect(Canvas.get(), {2, 2, 80, 40});
  EXPECT_EQ(Image, Before);
}

// A painter kept open across operations (a widget's, a printer's) keeps the canvas's state from
// one to the next: what it draws equals what a painter opened for each operation draws, through
// clips set and removed, clipped text, inverting pens, mapping changes and saved states; and
// once the canvas is gone the painter has its own state back.
TEST_F(QtGraphicInterface, APainterKeptAcrossOperationsDrawsAsOnePerOperation) {
  // The same drawing for both kinds of canvas. Each step leaves state behind that would show in
  // the next if it were handled wrongly, such as the XOR pen followed by an overlapping rectangle
  // in copy mode.
  const auto Scene = [this](TQXCanvas* C) {
    GI.SetLogFont(C, TestLogFont(u"Arial", -20));
    GI.IntersectClipRect(C, 10, 10, 120, 60);
    GI.FillColorRect(C, {0, 0, 400, 80}, 0x00FF00);
    GI.TextOut_W(C, 5, 5, u"Clipped");
    const int Level = GI.SaveCanvasState(C);
    GI.IntersectClipRect(C, 40, 0, 60, 80);
    GI.FillColorRect(C, {0, 0, 400, 80}, 0x0000FF);
    GI.RestoreCanvasState(C, Level);
    std::unique_ptr<TQXRegion> Clip;
    bool Valid = false;
    GI.RemoveClipRgn(C, Clip, Valid);
    const TRect Cell{150, 10, 170, 40};
    GI.ExtTextOut_W(C, 150, 10, ETO_CLIPPED, &Cell, u"WWWW", nullptr);
    GI.TextOut_W(C, 200, 10, u"free");
    GI.DrawFocusRect(C, {140, 5, 300, 50});
    C->Pen.Mode = qxpmXor;
    GI.Rectangle(C, 300, 20, 340, 60);
    C->Pen.Mode = qxpmCopy;
    GI.Rectangle(C, 310, 30, 350, 70);
    GI.SetGraphicsMode(C, true);
    GI.SetWorldTransform(C, {2, 0, 0, 2, 0, 0});
    GI.FillColorRect(C, {180, 30, 190, 38}, 0xFF0000);
    GI.SetWorldTransform(C, {1, 0, 0, 1, 0, 0});
    GI.FillColorRect(C, {0, 70, 20, 80}, 0x000000);
  };
  Scene(Canvas.get());
  const QImage PerOperation = Image.copy();
  Image.fill(Qt::white);
  {
    QPainter Painter(&Image);
    // A clip of the painter's own, which must hold even after the scene removes the canvas's clip,
    // and must be there again at the end.
    Painter.setClipRect(0, 0, 390, 80);
    {
      // The inner block destroys the canvas before the painter's state is checked, and the outer
      // one ends the painter before the image is read.
      const std::unique_ptr<TQXCanvas> Kept = CreateWidgetCanvas(Painter);
      Scene(Kept.get());
    }
    EXPECT_EQ(Painter.clipBoundingRect(), QRectF(0, 0, 390, 80));
    EXPECT_TRUE(Painter.transform().isIdentity());
    EXPECT_EQ(Painter.compositionMode(), QPainter::CompositionMode_SourceOver);
  }
  // Compares the 390 columns that the painter's own clip admits.
  EXPECT_EQ(Image.copy(0, 0, 390, 80), PerOperation.copy(0, 0, 390, 80));
}

TEST_F(QtGraphicInterface, PolylineLeavesOutItsLastPoint) {
  const TPoint Points[] = {{2, 2}, {10, 2}, {10, 8}};
  // The horizontal part covers x 2 to 9, 8 pixels, and the vertical one y 2 to 7, 6 pixels; the
  // corner is counted once, with the second part.
  GI.Polyline(Canvas.get(), Points, 3);
  EXPECT_EQ(Pixel(2, 2), 0u);
  EXPECT_EQ(Pixel(10, 2), 0u);
  EXPECT_EQ(Pixel(10, 7), 0u);
  EXPECT_EQ(Pixel(10, 8), 0xFFFFFFu);
  EXPECT_EQ(CountInk(Image), 8 + 6);
}

TEST_F(QtGraphicInterface, RectanglesFillTheirInsideAndOutlineTheirBorder) {
  Canvas->Brush = {0x0000FF, qxbsSolid, {}};
  // Right and bottom are exclusive, so the black border ends at (19, 15) and surrounds the brush
  // colour.
  GI.Rectangle(Canvas.get(), 10, 10, 20, 16);
  EXPECT_EQ(Pixel(10, 10), 0u);
  EXPECT_EQ(Pixel(19, 15), 0u);
  EXPECT_EQ(Pixel(15, 12), 0xFF0000u);
  EXPECT_EQ(Pixel(20, 16), 0xFFFFFFu);
  Canvas->Pen.Style = qxpsClear;
  GI.FillRect(Canvas.get(), {30, 10, 40, 20});
  EXPECT_EQ(Pixel(30, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(39, 19), 0xFF0000u);
  EXPECT_EQ(Pixel(40, 19), 0xFFFFFFu);
  EXPECT_EQ(Canvas->Brush.Color, 0x0000FFu);
}

TEST_F(QtGraphicInterface, OpaqueHatchHasTheBackgroundColourBehindIt) {
  // Two colours must account for all 256 pixels, so no white shows through and no line is
  // smoothed. Red, the hatch lines, is the rarer one.
  GI.SetDiagonalBrush(Canvas.get(), 0x00FF00, 0x0000FF, 0, 0);
  Canvas->Pen.Style = qxpsClear;
  GI.FillRect(Canvas.get(), {0, 0, 16, 16});
  int Green = 0, Red = 0;
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      Green += Pixel(X, Y) == 0x00FF00u;
      Red += Pixel(X, Y) == 0xFF0000u;
    }
  EXPECT_EQ(Green + Red, 256);
  EXPECT_GT(Red, 0);
  EXPECT_GT(Green, Red);
}

TEST_F(QtGraphicInterface, CopyRectStretchesBetweenImages) {
  QImage Source(20, 20, QImage::Format_RGB32);
  Source.fill(Qt::white);
  std::unique_ptr<TQXCanvas> From = CreateImageCanvas(Source);
  GI.FillColorRect(From.get(), {5, 5, 10, 10}, 0x0000FF);
  // Stretches 10 x 10 source pixels to 20 x 20. The red quarter from 5 to 10 becomes 10 to 20,
  // starting at x 110; the white at (109, 9) shows that the edge is not blended.
  GI.CopyRect(Canvas.get(), {100, 0, 120, 20}, From.get(), {0, 0, 10, 10});
  EXPECT_EQ(Pixel(110, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(119, 19), 0xFF0000u);
  EXPECT_EQ(Pixel(109, 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(120, 19), 0xFFFFFFu);
}

TEST_F(QtGraphicInterface, PicturesStretchIntoTheirRectangleUnlessUndecoded) {
  QImage Pixels(2, 2, QImage::Format_RGB32);
  Pixels.fill(Qt::blue);
  // A null image stands for a picture that was not decoded: nothing is drawn, not even a
  // background.
  GI.StretchDrawGraphic(Canvas.get(), {10, 10, 30, 20}, TQXQtPicture("TBitmap", "", QImage()));
  EXPECT_EQ(CountInk(Image), 0);
  GI.StretchDrawGraphic(Canvas.get(), {10, 10, 30, 20}, TQXQtPicture("TBitmap", "", Pixels));
  EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(Pixel(29, 19), 0x0000FFu);
  EXPECT_EQ(Pixel(30, 20), 0xFFFFFFu);
}

TEST_F(QtGraphicInterface, XorPenDrawnTwiceRestoresTheImage) {
  GI.FillColorRect(Canvas.get(), {0, 0, 50, 50}, 0x336699);
  const QImage Before = Image.copy();
  // XOR with the same value twice gives back each pixel, provided both passes touch the same
  // pixels with the same strength.
  Canvas->Pen = {0x00FFFF, 3, qxpsSolid, qxpmXor};
  const TPoint Points[] = {{5, 5}, {40, 30}, {10, 45}};
  GI.Polyline(Canvas.get(), Points, 3);
  EXPECT_NE(Image, Before);
  GI.Polyline(Canvas.get(), Points, 3);
  EXPECT_EQ(Image, Before);
}

TEST_F(QtGraphicInterface, BitmapsDrawAtTheirSizeOrStretched) {
  QImage Pixels(4, 4, QImage::Format_RGB32);
  Pixels.fill(Qt::blue);
  const TQXQtBitmap Bitmap(Pixels);
  // Unscaled, the four pixels end at 13; the stretched copy below doubles them to 8 and ends at
  // 27.
  GI.DrawBitmap(Canvas.get(), 10, 10, Bitmap);
  EXPECT_EQ(Pixel(13, 13), 0x0000FFu);
  EXPECT_EQ(Pixel(14, 14), 0xFFFFFFu);
  GI.StretchDrawBitmap(Canvas.get(), {20, 10, 28, 18}, Bitmap);
  EXPECT_EQ(Pixel(27, 17), 0x0000FFu);
  EXPECT_EQ(Pixel(28, 18), 0xFFFFFFu);
}

// Soft hyphens inside a line, zero-width spaces and word joiners add nothing to the width of
// formatted text, whether or not the platform's fonts have glyphs for them.
TEST_F(QtGraphicInterface, InvisibleCharactersAddNoWidthToFormattedText) {
  TQXStyle Sheet;
  Sheet.GraphicInterface = std::make_shared<TQXQtGraphicInterface>();
  TQXPlainFormattedData Doc{&Sheet};
  Doc.FormatCanvas = Canvas.get();
  // The same eight letters as in the next paragraph, with a soft hyphen, a zero-width space and a
  // word joiner between them.
  Doc.AddNL(u"ab\u00ADcd\u200Bef\u2060gh", 0, 0);
  Doc.AddNL(u"abcdefgh", 0, 0);
  Doc.Format();
  // One draw item for each paragraph; if an invisible character split the first one, the widths
  // below would compare different stretches of text.
  ASSERT_EQ(Doc.DrawItems.Count(), 2);
  EXPECT_GT(Doc.DrawItems[1].Width, 0);
  EXPECT_EQ(Doc.DrawItems[0].Width, Doc.DrawItems[1].Width);
}

} // namespace
