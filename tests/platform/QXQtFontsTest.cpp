#include "platform/QXQtFonts.h"

#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

#include <QChar>
#include <QFontDatabase>
#include <QImage>

#include <gtest/gtest.h>

#include "tests/platform/QXTestLogFont.h"

#include <memory>
#include <string>
#include <vector>

// The QGuiApplication these tests need is created by the test environment of
// QXQtPicturesTest.cpp, linked into the same program.

namespace {

using namespace quire;

// The assigned characters of the 256 BMP code points from Page << 8 (surrogates are not
// characters).
std::u16string AssignedCharacters(unsigned Page) {
  std::u16string Str;
  for (unsigned I = 0; I < 256; ++I) {
    const char16_t C = static_cast<char16_t>(Page << 8 | I);
    const QChar::Category Category = QChar::category(C);
    if (Category != QChar::Other_NotAssigned && Category != QChar::Other_Surrogate)
      Str += C;
  }
  return Str;
}

// Str drawn by itself on an image just large enough for it.
QImage Drawn(TQXQtGraphicInterface& GI, const TQXLogFont& Font, std::u16string_view Str,
             int32_t Width) {
  QImage Image(Width + 20, 40, QImage::Format_RGB32);
  Image.fill(Qt::white);
  const std::unique_ptr<TQXCanvas> Canvas = CreateImageCanvas(Image);
  GI.SetLogFont(Canvas.get(), Font);
  GI.TextOut_W(Canvas.get(), 10, 5, Str);
  return Image;
}

int CountInk(const QImage& Image) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      Count += qGray(Image.pixel(X, Y)) < 192;
  return Count;
}

// A noncharacter: no face has a glyph for it.
constexpr char16_t NoCharacter = 0xFFFF;

// Each assigned BMP character is measured and drawn, a page of 256 code points at a time: it
// shows with a glyph of some face, or as the missing-glyph box, at the advance measured for it.
TEST(QtFonts, EveryAssignedBmpCharacterMeasuresAndDraws) {
  TQXQtGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  const TQXLogFont Font = TestLogFont(u"Arial", -12);
  const TQXQtFont& Realized = RealizeFont(Font);
  const TQXQtGlyph Missing = Realized.Glyph(NoCharacter);
  GI.SetLogFont(Measuring.get(), Font);
  for (unsigned Page = 0; Page < 256; ++Page) {
    const std::u16string Str = AssignedCharacters(Page);
    if (Str.empty())
      continue;
    std::vector<int32_t> Dx(Str.size());
    TSize Size;
    GI.GetTextExtentExPoint_W(Measuring.get(), Str, 0, nullptr, Dx.data(), Size);
    ASSERT_EQ(Size.cx, Dx.back()) << Page;
    for (size_t I = 0; I < Str.size(); ++I) {
      const TQXQtGlyph G = Realized.Glyph(Str[I]);
      EXPECT_TRUE(G.Glyph != 0 || G == Missing) << int(Str[I]);
      EXPECT_EQ(G.Advance, Dx[I] - (I ? Dx[I - 1] : 0)) << int(Str[I]);
    }
    Drawn(GI, Font, Str, Size.cx);
  }
}

// Every installed family can be realized and measured: faces whose tables Qt cannot read (CFF
// outlines: no OS/2 table) are measured through fallback faces.
TEST(QtFonts, EveryInstalledFamilyIsRealizedAndMeasured) {
  TQXQtGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  for (const QString& Family : QFontDatabase::families()) {
    const std::u16string Name = Family.toStdU16String();
    GI.SetLogFont(Canvas.get(), TestLogFont(Name.c_str(), -16));
    TQXTextMetric TM;
    GI.GetTextMetrics(Canvas.get(), TM);
    EXPECT_GT(TM.Height, 0) << Family.toStdString();
    TSize Size;
    GI.GetTextExtentPoint32_W(Canvas.get(), u"Ax", Size);
    EXPECT_GT(Size.cx, 0) << Family.toStdString();
  }
}

// Faces whose own missing glyph is blank (Liberation Serif, Standard Symbols PS) show the
// default face's box.
TEST(QtFonts, CharactersNoFaceHasDrawTheMissingGlyphBox) {
  TQXQtGraphicInterface GI;
  for (const TQXLogFont& Font : {TestLogFont(u"Arial", -24), TestLogFont(u"Times New Roman", -24),
                                 TestLogFont(u"Symbol", -24, 2)}) {
    const TQXQtGlyph Missing = RealizeFont(Font).Glyph(NoCharacter);
    EXPECT_GT(Missing.Advance, 0) << QString::fromStdU16String(Font.FaceName).toStdString();
    EXPECT_GT(CountInk(Drawn(GI, Font, std::u16string(1, NoCharacter), Missing.Advance)), 20)
        << QString::fromStdU16String(Font.FaceName).toStdString();
  }
}

// Where no installed face has the character set's writing system (Japanese, Korean and Chinese
// without CJK fonts), the requested face is used for it.
TEST(QtFonts, EveryCharacterSetHasAnInstalledFace) {
  TQXQtGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  for (const uint8_t CharSet : {0, 1, 2, 128, 129, 130, 134, 136, 161, 163, 177, 178, 204, 222}) {
    GI.SetLogFont(Canvas.get(), TestLogFont(u"Arial", -16, CharSet));
    EXPECT_FALSE(RealFaceName(Canvas.get()).empty()) << int(CharSet);
    TQXTextMetric TM;
    GI.GetTextMetrics(Canvas.get(), TM);
    EXPECT_GT(TM.Height, 0) << int(CharSet);
    TSize Size;
    GI.GetTextExtentPoint32_W(Canvas.get(), u"A", Size);
    EXPECT_GT(Size.cx, 0) << int(CharSet);
  }
}

// A letter of each of these scripts has a face on a desktop's usual font set, also in a symbol
// font, into which Qt merges no other face.
TEST(QtFonts, CommonScriptsShowWithAnInstalledFace) {
  TQXQtGraphicInterface GI;
  const struct {
    const char* Script;
    char16_t Letter;
  } Cases[] = {
      {"Devanagari", 0x0915}, {"Bengali", 0x0995},  {"Gurmukhi", 0x0A15}, {"Gujarati", 0x0A95},
      {"Tamil", 0x0B95},      {"Telugu", 0x0C15},   {"Kannada", 0x0C95},  {"Malayalam", 0x0D15},
      {"Sinhala", 0x0D9A},    {"Khmer", 0x1780},    {"Syriac", 0x0710},   {"Thaana", 0x0780},
      {"NKo", 0x07CA},        {"Armenian", 0x0531}, {"Georgian", 0x10D0}, {"Ethiopic", 0x1200},
      {"Thai", 0x0E01},       {"Hebrew", 0x05D0},   {"Arabic", 0x0628},   {"Lao", 0x0E81},
  };
  for (const TQXLogFont& Font : {TestLogFont(u"Arial", -24), TestLogFont(u"Symbol", -24, 2)}) {
    const TQXQtFont& Realized = RealizeFont(Font);
    for (const auto& Case : Cases) {
      const TQXQtGlyph G = Realized.Glyph(Case.Letter);
      EXPECT_NE(G.Glyph, 0) << Case.Script;
      EXPECT_NE(G, Realized.Glyph(NoCharacter)) << Case.Script;
      EXPECT_GT(CountInk(Drawn(GI, Font, std::u16string(1, Case.Letter), G.Advance)), 10)
          << Case.Script;
    }
  }
}

// Text of Wingdings and Symbol given as Unicode below U+0100 shows their own characters, as
// their bytes do: a Wingdings "ü" is the check mark, a Symbol "a" the alpha; other faces keep
// the letters.
TEST(QtFonts, SymbolFacesShowTheirOwnCharactersForLatinOne) {
  const struct {
    const char16_t* Face;
    uint8_t CharSet;
    char32_t Given, Shown;
  } Cases[] = {{u"Wingdings", 2, U'\u00FC', 0xF0FC},
               {u"Symbol", 2, U'a', 0xF061},
               {u"Arial", 0, U'\u00FC', U'\u00FC'}};
  for (const auto& Case : Cases) {
    const TQXQtFont& Realized = RealizeFont(TestLogFont(Case.Face, -24, Case.CharSet));
    EXPECT_EQ(Realized.Glyph(Case.Given), Realized.Glyph(Case.Shown))
        << static_cast<uint32_t>(Case.Given);
  }
  const TQXQtFont& Arial = RealizeFont(TestLogFont(u"Arial", -24));
  EXPECT_NE(Arial.Glyph(U'\u00FC'), Arial.Glyph(0xF0FC));
}

// East Asian punctuation in a Latin face comes from the face that shows the kana beside it:
// the ideographic comma and full stop are as wide as a kana, not squeezed.
TEST(QtFonts, EastAsianPunctuationComesFromTheFaceOfTheKana) {
  const TQXQtFont& Realized = RealizeFont(TestLogFont(u"Arial", -24));
  const TQXQtGlyph Kana = Realized.Glyph(0x3042);
  ASSERT_NE(Kana.Glyph, 0);
  for (const char32_t C : {U'\u3001', U'\u3002', U'\uFF08'}) {
    const TQXQtGlyph G = Realized.Glyph(C);
    EXPECT_EQ(G.Face, Kana.Face) << static_cast<uint32_t>(C);
    EXPECT_EQ(G.Advance, Kana.Advance) << static_cast<uint32_t>(C);
  }
}

} // namespace
