/*
 * Checks how text, paragraph and list style collections are written to and read from their binary
 * property form. Small builders assemble the expected or hostile bytes by hand, the Encoded
 * helpers return the block of a collection holding one changed style, and the tests either search
 * such a block or feed bytes to the Decode functions. Round trips then compare what was read with
 * what was written through the ExpectSame overloads. The fixture installs a picture service before
 * each test and removes it afterwards, and the decoders report skipped properties in a warning
 * set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/QXPictureService.h"
#include "base/QuireError.h"
#include "qxf/QXFPropertyStream.h"
#include "qxf/QXFStyleCollections.h"
#include "styles/QXStyle.h"
#include "tests/qxf/QXFTestBytes.h"

using namespace quire;
using qxftest::Bytes;

namespace {

// ---- Building blocks by hand

std::string Short(std::string_view Text) {
  // The length goes into a single byte and counts bytes, not characters, so the text may have 255
  // bytes at most. "Abc" gives 03 41 62 63.
  return static_cast<char>(Text.size()) + std::string(Text);
}
std::string Str(std::string_view Text) {
  return Bytes({vaString}) + Short(Text);
}
std::string Ident(std::string_view Name) {
  return Bytes({vaIdent}) + Short(Name);
}
// The value has to fit a signed byte. Larger numbers are spelled out in the tests with vaInt16 or
// vaInt32, low byte first: 300 is 0x2C, 0x01.
std::string Int8(int Value) {
  return Bytes({vaInt8, Value});
}
// The name has a length but no type tag, while Value must bring its own tag. A dotted name such as
// Border.Width is one name here, not a nested value.
std::string Prop(std::string_view Name, const std::string& Value) {
  return Short(Name) + Value;
}

// A collection value of items, each given as its properties.
std::string Items(std::initializer_list<std::string> Properties) {
  std::string Out = Bytes({vaCollection});
  // An empty string still makes an item: Items({""}) is a collection with one item without
  // properties, while Items({}) has no items at all.
  for (const std::string& p : Properties)
    Out += Bytes({vaList}) + p + Bytes({vaNull});
  // This vaNull closes the collection, after the one that closed the last item, so a filled block
  // ends in two of them.
  return Out + Bytes({vaNull});
}

int Occurrences(const std::string& Text, const std::string& Part) {
  int n = 0;
  // The search goes on one byte after the start of the last match, so overlapping matches count
  // too: "aa" is found twice in "aaa".
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
    ++n;
  return n;
}

// ---- Styles of one item

std::string EncodedText(const std::function<void(TFontInfo&)>& Change, bool SaveTemplates = false) {
  // SaveTemplates decides whether StyleTemplateId and ModifiedProps get into the block, so cases
  // about them have to pass true.
  TFontInfos Styles(nullptr);
  Change(Styles.Add());
  return EncodeTextStyles(Styles, SaveTemplates);
}

std::string EncodedPara(const std::function<void(TParaInfo&)>& Change) {
  TParaInfos Styles(nullptr);
  Change(Styles.Add());
  return EncodeParaStyles(Styles, false);
}

std::string EncodedLevel(const std::function<void(TQXListLevel&)>& Change) {
  TQXListInfos Styles(nullptr);
  // A list added to the collection has no levels yet, so one is created here and handed to Change
  // by reference.
  Change(Styles.Add().Levels.emplace_back());
  return EncodeListStyles(Styles);
}

// ---- Comparisons beyond the styles' own simple equality, which leaves out names and references

void ExpectSame(const TFontInfo& a, const TFontInfo& b) {
  // The message tells which kind of style differs, as a failure inside this helper doesn't point
  // at the calling test.
  EXPECT_TRUE(a.IsSimpleEqual(b, false)) << "text style";
  EXPECT_EQ(a.StyleName, b.StyleName);
  EXPECT_EQ(a.FontName, b.FontName);
  EXPECT_EQ(a.BaseStyleNo, b.BaseStyleNo);
  EXPECT_EQ(a.Standard, b.Standard);
  EXPECT_EQ(a.ModifiedProperties, b.ModifiedProperties);
}

void ExpectSame(const TParaInfo& a, const TParaInfo& b) {
  EXPECT_TRUE(a.IsSimpleEqual(b, false)) << "paragraph style";
  EXPECT_EQ(a.StyleName, b.StyleName);
  EXPECT_EQ(a.BaseStyleNo, b.BaseStyleNo);
  EXPECT_EQ(a.Standard, b.Standard);
  EXPECT_EQ(a.ModifiedProperties, b.ModifiedProperties);
}

void ExpectSame(const TQXListInfo& a, const TQXListInfo& b) {
  EXPECT_TRUE(a.IsSimpleEqual(b, false, false)) << "list style";
  EXPECT_EQ(a.StyleName, b.StyleName);
  EXPECT_EQ(a.Standard, b.Standard);
  // The loop below indexes both lists with the same i, so it must not run on different sizes.
  // ASSERT_EQ leaves this function only; the calling test goes on.
  ASSERT_EQ(a.Levels.size(), b.Levels.size());
  for (size_t i = 0; i < a.Levels.size(); ++i) {
    const TQXMarkerFont& x = a.Levels[i].GetFont();
    const TQXMarkerFont& y = b.Levels[i].GetFont();
    EXPECT_EQ(x.Orientation, y.Orientation);
    EXPECT_EQ(x.Pitch, y.Pitch);
    EXPECT_EQ(x.Quality, y.Quality);
    // This compares whether a picture is present, not its class or bytes.
    EXPECT_EQ(a.Levels[i].HasPicture(), b.Levels[i].HasPicture());
  }
}

// The element type of the collection picks the ExpectSame overload. Styles are compared by
// position, so a changed order fails as well.
template <typename TStyles>
void ExpectSameStyles(const TStyles& a, const TStyles& b) {
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i)
    ExpectSame(a[i], b[i]);
}

// ---- Pictures of one known class

class TTestPicture final : public TQXGraphic {
public:
  // Both views are copied into strings, so the picture doesn't depend on the buffer it was created
  // from.
  TTestPicture(std::string_view ClassName, std::string_view Bytes)
      : FClassName(ClassName), FBytes(Bytes) {}
  std::string ClassName() const override { return FClassName; }
  std::string Data() const override { return FBytes; }
  bool IsDecoded() const override { return true; }
  int Width() const override { return 1; }
  int Height() const override { return 1; }
  std::unique_ptr<TQXGraphic> Clone() const override {
    // The implicit copy constructor copies both strings, which makes the clone independent of its
    // source.
    return std::make_unique<TTestPicture>(*this);
  }

private:
  std::string FClassName, FBytes;
};

// TPngImage is the one class it accepts, and it never looks at the bytes. Tests can therefore use
// "abc" as picture data and any other class name as an unknown one.
class TTestPictures final : public TQXPictureService {
public:
  bool IsKnownClass(std::string_view ClassName) const override { return ClassName == "TPngImage"; }
  bool CanDecode(std::string_view ClassName) const override { return IsKnownClass(ClassName); }
  std::unique_ptr<TQXGraphic> Create(std::string_view ClassName,
                                     std::string_view Bytes) const override {
    // A null result stands for a class that is not known;
    // PictureOfUnknownClassIsDroppedWithWarning relies on a name that ends up here or is turned
    // down by IsKnownClass before.
    return IsKnownClass(ClassName) ? std::make_unique<TTestPicture>(ClassName, Bytes) : nullptr;
  }
  std::unique_ptr<TQXGraphic> CreateInvalidPicture() const override { return nullptr; }
};

class QXFStyleCollectionsTest : public testing::Test {
protected:
  void SetUp() override { SetPictureService(std::make_shared<TTestPictures>()); }
  // The service is set outside the fixture object and would outlive it, so it has to be taken back
  // or later tests would run with it.
  void TearDown() override { SetPictureService(nullptr); }

  // Each test gets a new fixture and so an empty set. Within a test the set is shared by all
  // decoder calls, so loops that expect an exact set clear it on each pass.
  TQXFWarnings Warnings;
};

// ---- Writing

TEST_F(QXFStyleCollectionsTest, DefaultStylesAsExactBytes) {
  TQXStyle Sheet;
  TFontInfos Text(nullptr);
  // Copying one style of the default sheet into a separate collection keeps the block down to a
  // single item.
  Text.AddCopy(Sheet.TextStyles[0]);
  // Spelled out without the helpers, so that the layout itself is pinned and a mistake in a helper
  // can't hide here. The numbers before the texts are their lengths, 9 for "StyleName" and 11 for
  // "Normal text"; the 10 after vaInt8 is the font size. At this size no SizeDouble is written.
  EXPECT_EQ(EncodeTextStyles(Text, true),
            Bytes({vaCollection, vaList, 9}) + "StyleName" + Bytes({vaString, 11}) + "Normal text" +
                Bytes({8}) + "FontName" + Bytes({vaString, 5}) + "Arial" + Bytes({7}) + "Unicode" +
                Bytes({vaTrue, 4}) + "Size" + Bytes({vaInt8, 10, vaNull, vaNull}));

  // Tabs are written even when there are none, as a collection that is closed at once.
  TParaInfos Para(nullptr);
  Para.AddCopy(Sheet.ParaStyles[0]);
  EXPECT_EQ(EncodeParaStyles(Para, true), Items({Prop("StyleName", Str("Paragraph Style")) +
                                                 Prop("Tabs", Bytes({vaCollection, vaNull}))}));

  // The name "List Style" is not set here, so it is the default and yet gets written. The level
  // has only default values and becomes an item without properties.
  TQXListInfos Lists(nullptr);
  TQXListInfo& List = Lists.Add();
  List.Levels.emplace_back();
  List.SetListID(5);
  EXPECT_EQ(EncodeListStyles(Lists), Items({Prop("StyleName", Str("List Style")) +
                                            Prop("Levels", Items({""})) + Prop("LstID", Int8(5))}));
}

TEST_F(QXFStyleCollectionsTest, PropertiesAsWritten) {
  // Block is the encoded collection, Part the bytes to look for and Count how often they must
  // occur; 0 demands that they are absent.
  struct TCase {
    const char* What;
    std::string Block;
    std::string Part;
    int Count;
  };
  // Twelve Cyrillic letters of two bytes and one space make the 25 bytes given as the length of
  // the vaUTF8String below. The vaWString of the CJK name counts UTF-16 units instead: 2 for its
  // two characters.
  const std::string Utf8Name = "Обычный текст";
  // Sizes are kept in half points. SizeDouble 21 is 10.5 points, which Size can't express, so Size
  // is left out and SizeDouble appears twice; 12 points give Size 12 and SizeDouble 24 once each.
  // Colours without a name are written as 32-bit integers, low byte first, so 0x123456 becomes 56
  // 34 12 00.
  const TCase Cases[] = {
      {"half points: SizeDouble twice", EncodedText([](auto& f) { f.SizeDouble = 21; }),
       Prop("SizeDouble", Int8(21)), 2},
      {"half points: no Size", EncodedText([](auto& f) { f.SizeDouble = 21; }), Short("Size"), 0},
      {"whole points: Size", EncodedText([](auto& f) { f.SetSize(12); }), Prop("Size", Int8(12)),
       1},
      {"whole points: SizeDouble unless 10 pt", EncodedText([](auto& f) { f.SetSize(12); }),
       Prop("SizeDouble", Int8(24)), 1},
      {"named colour", EncodedText([](auto& f) { f.Color = 0x0000FF; }),
       Prop("Color", Ident("clRed")), 1},
      {"RGB colour", EncodedText([](auto& f) { f.Color = 0x123456; }),
       Prop("Color", Bytes({vaInt32, 0x56, 0x34, 0x12, 0})), 1},
      {"unnamed system colour", EncodedText([](auto& f) { f.BackColor = SystemColor(25); }),
       Prop("BackColor", Bytes({vaInt32, 25, 0, 0, 0xFF})), 1},
      {"Cyrillic name", EncodedText([](auto& f) { f.StyleName = u"Обычный текст"; }),
       Prop("StyleName", Bytes({vaUTF8String, 25, 0, 0, 0}) + Utf8Name), 1},
      {"CJK name", EncodedText([](auto& f) { f.StyleName = u"標準"; }),
       Prop("StyleName", Bytes({vaWString, 2, 0, 0, 0, 0x19, 0x6A, 0x96, 0x6E})), 1},
      {"empty font name", EncodedText([](auto& f) { f.FontName.clear(); }), Short("FontName"), 0},
      {"named charset", EncodedText([](auto& f) { f.Charset = 204; }),
       Prop("Charset", Ident("RUSSIAN_CHARSET")), 1},
      {"unnamed charset", EncodedText([](auto& f) { f.Charset = 100; }), Prop("Charset", Int8(100)),
       1},
      {"named cursor", EncodedText([](auto& f) { f.JumpCursor = -21; }),
       Prop("JumpCursor", Ident("crHandPoint")), 1},
      {"unnamed cursor", EncodedText([](auto& f) { f.JumpCursor = crLineSelect; }),
       Prop("JumpCursor", Int8(crLineSelect)), 1},
      {"set in member order", EncodedText([](auto& f) {
         // The members are given in reverse on purpose: the block must have fsBold before
         // fsStrikeOut. A set ends with an empty name, the single 0 byte.
         f.Style = {fsStrikeOut, fsBold};
       }),
       Prop("Style", Bytes({vaSet, 6}) + "fsBold" + Short("fsStrikeOut") + Bytes({0})), 1},
      {"enumeration", EncodedText([](auto& f) { f.BiDiMode = qxbdRightToLeft; }),
       Prop("BiDiMode", Ident("qxbdRightToLeft")), 1},
      {"16-bit integer", EncodedText([](auto& f) { f.CharScale = 300; }),
       Prop("CharScale", Bytes({vaInt16, 0x2C, 0x01})), 1},
      {"boolean without default", EncodedText([](auto& f) { f.Unicode = false; }),
       Prop("Unicode", Bytes({vaFalse})), 1},
      {"template id without templates", EncodedText([](auto& f) { f.StyleTemplateId = 5; }),
       Short("StyleTemplateId"), 0},
      {"template id", EncodedText([](auto& f) { f.StyleTemplateId = 5; }, true),
       Prop("StyleTemplateId", Int8(5)), 1},
      {"template id 0", EncodedText([](auto& f) { f.StyleTemplateId = 0; }, true),
       Short("StyleTemplateId"), 0},
      {"modified properties",
       EncodedText([](auto& f) { f.ModifiedProperties = {qxfiColor}; }, true),
       Prop("ModifiedProps", Bytes({vaSet}) + Short("qxfiColor") + Bytes({0})), 1},
      {"modified properties without templates",
       EncodedText([](auto& f) { f.ModifiedProperties = {qxfiColor}; }), Short("ModifiedProps"), 0},

      {"default border and background", EncodedPara([](auto&) {}), "Border", 0},
      {"border width", EncodedPara([](auto& p) { p.Border.Width = 2; }),
       Prop("Border.Width", Int8(2)), 1},
      {"border side", EncodedPara([](auto& p) { p.Border.VisibleBorders.Top = false; }),
       Prop("Border.VisibleBorders.Top", Bytes({vaFalse})), 1},
      {"background offset", EncodedPara([](auto& p) { p.Background.BorderOffsets.Bottom = 300; }),
       Prop("Background.BorderOffsets.Bottom", Bytes({vaInt16, 0x2C, 0x01})), 1},
      {"spacing", EncodedPara([](auto& p) { p.SetSpaceAfter(4); }), Prop("SpaceAfter", Int8(4)), 1},
      {"line spacing type", EncodedPara([](auto& p) { p.LineSpacingType = qxlsSpaceBetween; }),
       Prop("LineSpacingType", Ident("qxlsSpaceBetween")), 1},
      {"tabs", EncodedPara([](auto& p) {
         // The tabs are added at 20 and then 10 but expected in order of position. The left
         // alignment and the empty leader are defaults and are not written.
         p.Tabs.Add({qxtaLeft, 20, u"."});
         p.Tabs.Add({qxtaRight, 10, u""});
       }),
       Prop("Tabs", Items({Prop("Align", Ident("qxtaRight")) + Prop("Position", Int8(10)),
                           Prop("Position", Int8(20)) + Prop("Leader", Str("."))})),
       1},

      {"default font object", EncodedLevel([](auto& l) { l.Font(); }), "Font.", 0},
      {"marker font height", EncodedLevel([](auto& l) { l.Font().Size = 12; }),
       Prop("Font.Height", Int8(-16)), 1},
      {"marker font pitch", EncodedLevel([](auto& l) { l.Font().Pitch = 1; }),
       Prop("Font.Pitch", Ident("fpVariable")), 1},
      {"marker font name", EncodedLevel([](auto& l) { l.Font().Name = u"Symbol"; }),
       Prop("Font.Name", Str("Symbol")), 1},
      {"no level options", EncodedLevel([](auto& l) { l.Options = {}; }),
       Prop("Options", Bytes({vaSet, 0})), 1},
      {"format string", EncodedLevel([](auto& l) { l.FormatString = u"%0:s."; }),
       Prop("FormatStringCode", Str("25303A732E")) +
           Prop("FormatStringCodeW", Str("00250030003A0073002E")),
       1},
      {"Unicode bullet", EncodedLevel([](auto& l) { l.FormatStringW = u"\u2022"; }),
       Prop("FormatStringWCode", Str("2022")), 1},
      {"picture", EncodedLevel([](auto& l) {
         // The binary length 13 covers the class name with its length byte, 1 + 9, and the 3 bytes
         // of data.
         l.SetPicture(std::make_unique<TTestPicture>("TPngImage", "abc"));
       }),
       Prop("Picture", Bytes({vaBinary, 13, 0, 0, 0}) + Short("TPngImage") + "abc"), 1},
  };
  // Short("Size") starts with the length 4 and so can't match inside SizeDouble, whose length byte
  // is 10. "Border" and "Font." carry no length byte, so with count 0 they rule out any name that
  // contains them, Background.BorderOffsets included.
  for (const TCase& c : Cases)
    EXPECT_EQ(Occurrences(c.Block, c.Part), c.Count) << c.What;
}

// ---- Reading

TEST_F(QXFStyleCollectionsTest, ReadsForeignForms) {
  struct TCase {
    const char* What;
    std::string Properties;
    std::function<bool(const TFontInfo&)> Check;
  };
  // These forms differ from what the encoder writes for the same values but must be read without a
  // warning. Size 12 becomes SizeDouble 24, and names match regardless of case. An unknown member
  // of a set is dropped while the known ones stay.
  const TCase Cases[] = {
      {"Size", Prop("Size", Int8(12)), [](auto& f) { return f.SizeDouble == 24; }},
      {"identifier in other case", Prop("Color", Ident("CLRED")),
       [](auto& f) { return f.Color == 0x0000FF; }},
      {"colour as integer", Prop("Color", Bytes({vaInt32, 8, 0, 0, 0xFF})),
       [](auto& f) { return f.Color == clWindowText; }},
      {"charset as integer", Prop("Charset", Bytes({vaInt16, 204, 0})),
       [](auto& f) { return f.Charset == 204; }},
      {"cursor as identifier", Prop("JumpCursor", Ident("crIBeam")),
       [](auto& f) { return f.JumpCursor == -4; }},
      {"property name in other case", Prop("fontname", Str("Courier")),
       [](auto& f) { return f.FontName == u"Courier"; }},
      {"long string", Prop("FontName", Bytes({vaLString, 3, 0, 0, 0}) + "Abc"),
       [](auto& f) { return f.FontName == u"Abc"; }},
      {"unknown set member",
       Prop("Style", Bytes({vaSet}) + Short("fsBold") + Short("fsBogus") + Bytes({0})),
       [](auto& f) { return f.Style == TFontStyles{fsBold}; }},
      {"SingleSymbols", Prop("SingleSymbols", Bytes({vaTrue})),
       [](auto& f) {
         // SingleSymbols has no field of its own and is read as these two protection options.
         return f.Protection == TQXProtectOptions{qxprStyleProtect, qxprDoNotAutoSwitch};
       }},
  };
  for (const TCase& c : Cases) {
    TFontInfos Styles(nullptr);
    DecodeTextStyles(Items({c.Properties}), Styles, Warnings);
    ASSERT_EQ(Styles.Count(), 1) << c.What;
    EXPECT_TRUE(c.Check(Styles[0])) << c.What;
  }
  // The set has collected the warnings of all cases, so this also shows that dropping fsBogus from
  // a set gives none.
  EXPECT_TRUE(Warnings.Empty());

  // Items may carry order numbers.
  TParaInfos Para(nullptr);
  // An integer may stand before the vaList of an item, and its width may change from item to item:
  // here 0 as vaInt8, then 1 as vaInt16. The second item has no properties and must still be
  // added.
  DecodeParaStyles(Bytes({vaCollection, vaInt8, 0, vaList}) + Prop("SpaceBefore", Int8(-5)) +
                       Bytes({vaNull, vaInt16, 1, 0, vaList, vaNull, vaNull}),
                   Para, Warnings);
  ASSERT_EQ(Para.Count(), 2);
  EXPECT_EQ(Para[0].SpaceBefore(), 0); // spacing is never negative
  EXPECT_TRUE(Warnings.Empty());
}

TEST_F(QXFStyleCollectionsTest, ReadsListLevelCodesAndFontHeights) {
  struct TCase {
    const char* What;
    std::string Properties;
    std::function<bool(const TQXListLevel&)> Check;
  };
  // The format codes are hexadecimal digits, two per character in the 8-bit form and four in the
  // UTF-16 form, so "41" is A and "0042" is B. Font heights are pixels, negative for character
  // height: at 96 per inch 15 pixels are 11.25 points, read as 11, and 13 are 9.75, read as 10.
  // ILTag is accepted without a warning but changes nothing in the level.
  const TCase Cases[] = {
      {"8-bit code", Prop("FormatStringCode", Str("41")),
       [](auto& l) { return l.FormatString == u"A"; }},
      {"UTF-16 code overrides",
       Prop("FormatStringCode", Str("41")) + Prop("FormatStringCodeW", Str("0042")),
       [](auto& l) { return l.FormatString == u"B"; }},
      {"character height", Prop("Font.Height", Int8(-15)),
       [](auto& l) { return l.HasFontObject() && l.GetFont().Size == 11; }},
      {"cell height", Prop("Font.Height", Int8(13)),
       [](auto& l) { return l.GetFont().Size == 10; }},
      {"image list tag", Prop("ILTag", Int8(3)),
       [](auto& l) { return l.IsSimpleEqual(TQXListLevel()); }},
  };
  for (const TCase& c : Cases) {
    TQXListInfos Lists(nullptr);
    // The inner collection is the value of the Levels property of one list, so each case yields
    // one list with one level.
    DecodeListStyles(Items({Prop("Levels", Items({c.Properties}))}), Lists, Warnings);
    ASSERT_EQ(Lists.Count(), 1) << c.What;
    ASSERT_EQ(Lists[0].Levels.size(), 1u) << c.What;
    EXPECT_TRUE(c.Check(Lists[0].Levels[0])) << c.What;
  }
  EXPECT_TRUE(Warnings.Empty());
}

// Lengths and sizes past their range are cut to it, as the RTF reader cuts its parameters: font
// sizes to 1638 points, style lengths to 2^20 units either way.
TEST_F(QXFStyleCollectionsTest, LengthsAndSizesAreCutToTheirRange) {
  // The bytes are low first: these are the largest and the smallest 32-bit integers.
  const std::string Largest = Bytes({vaInt32, 0xFF, 0xFF, 0xFF, 0x7F});
  const std::string Smallest = Bytes({vaInt32, 0, 0, 0, 0x80});
  // This local set hides the one of the fixture.
  TQXFWarnings Warnings;
  TFontInfos Text(nullptr);
  // Size is 0x40000000 here, whose double, 2^31, no longer fits a signed 32-bit integer. The
  // reader must arrive at the upper limit and not at a wrapped negative size.
  DecodeTextStyles(Items({Prop("Size", Bytes({vaInt32, 0, 0, 0, 0x40})),
                          Prop("SizeDouble", Largest) + Prop("VShift", Smallest),
                          Prop("SizeDouble", Smallest) + Prop("CharSpacing", Largest)}),
                   Text, Warnings);
  ASSERT_EQ(Text.Count(), 3);
  EXPECT_EQ(Text[0].SizeDouble, MaxFontSizeDouble);
  EXPECT_EQ(Text[1].SizeDouble, MaxFontSizeDouble);
  EXPECT_EQ(Text[1].VShift, -MaxStyleLength);
  // Negative sizes are valid and are cut at the mirrored limit, not raised to zero.
  EXPECT_EQ(Text[2].SizeDouble, -MaxFontSizeDouble);
  EXPECT_EQ(Text[2].CharSpacing, MaxStyleLength);
  TParaInfos Paras(nullptr);
  DecodeParaStyles(Items({Prop("LeftIndent", Largest) + Prop("FirstIndent", Smallest) +
                          Prop("SpaceBefore", Largest) + Prop("LineSpacing", Largest) +
                          Prop("Tabs", Items({Prop("Position", Largest)}))}),
                   Paras, Warnings);
  ASSERT_EQ(Paras.Count(), 1);
  EXPECT_EQ(Paras[0].LeftIndent, MaxStyleLength);
  EXPECT_EQ(Paras[0].FirstIndent, -MaxStyleLength);
  EXPECT_EQ(Paras[0].SpaceBefore(), MaxStyleLength);
  EXPECT_EQ(Paras[0].LineSpacing, MaxStyleLength);
  ASSERT_EQ(Paras[0].Tabs.Count(), 1);
  EXPECT_EQ(Paras[0].Tabs[0].Position, MaxStyleLength);
  TQXListInfos Lists(nullptr);
  DecodeListStyles(Items({Prop("Levels", Items({Prop("LeftIndent", Largest)}))}), Lists, Warnings);
  ASSERT_EQ(Lists.Count(), 1);
  // at() throws when the level is missing, where [] would read past the end.
  EXPECT_EQ(Lists[0].Levels.at(0).LeftIndent, MaxStyleLength);
  EXPECT_TRUE(Warnings.Empty());
}

TEST_F(QXFStyleCollectionsTest, SkipsWhatCannotBeTakenWithAWarning) {
  // Unknown names, paragraph properties in a text style, values of the wrong type and values out
  // of range are all skipped alike. Charset 300 doesn't fit a byte. The vaInt64 is 2^32, whose
  // lower half is 0, so a reader that kept just 32 bits would wrongly accept it.
  const std::string Skipped[] = {
      Prop("Bogus", Int8(7)),
      Prop("Bogus", Items({Prop("Nested", Items({Prop("Deeper", Int8(1))}))})),
      Prop("Bogus", Bytes({vaList, vaInt8, 1, vaList, vaNull, vaNull})),
      Prop("Border.Width", Int8(2)),
      Prop("Jump", Int8(1)),
      Prop("VShift", Str("x")),
      Prop("VShift", Bytes({vaDouble, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})),
      Prop("Color", Ident("clBogus")),
      Prop("BiDiMode", Ident("qxaCenter")),
      Prop("BiDiMode", Int8(1)),
      Prop("Style", Int8(1)),
      Prop("Charset", Bytes({vaInt16, 0x2C, 0x01})),
      Prop("SizeDouble", Bytes({vaInt64, 0, 0, 0, 0, 1, 0, 0, 0})),
      Prop("StyleName", Items({})),
  };
  for (const std::string& Property : Skipped) {
    TFontInfos Styles(nullptr);
    // Without the reset, a warning from an earlier property would satisfy the check for this one.
    Warnings = {};
    // The skipped property stands between two good ones, and a second item follows. The reader has
    // to step over exactly the bytes of the value, or FontName and style B would be lost.
    DecodeTextStyles(Items({Prop("StyleName", Str("A")) + Property + Prop("FontName", Str("Times")),
                            Prop("StyleName", Str("B"))}),
                     Styles, Warnings);
    // Apart from the two names the expected style is a default one, so a property that is skipped
    // must not leave a partial change behind.
    TFontInfo Expected;
    Expected.StyleName = u"A";
    Expected.FontName = u"Times";
    ASSERT_EQ(Styles.Count(), 2) << Property;
    ExpectSame(Styles[0], Expected);
    EXPECT_EQ(Styles[1].StyleName, u"B");
    EXPECT_EQ(Warnings, TQXFWarnings{qxfwUnknownStyleProperties}) << Property;
  }
}

TEST_F(QXFStyleCollectionsTest, SkipsNestedPropertiesThatCannotBeTaken) {
  // Border and Background.BorderOffsets are only prefixes of dotted names and take no value
  // themselves. A border side wants a boolean, so the integer 0 is not taken for false, and Tabs
  // wants a collection.
  const std::string Skipped[] = {
      Prop("Border", Int8(1)),
      Prop("Border.Bogus", Int8(1)),
      Prop("Border.VisibleBorders.Left", Int8(0)),
      Prop("Background.BorderOffsets", Int8(0)),
      Prop("Tabs", Int8(1)),
      Prop("Alignment", Ident("qxbdLeftToRight")),
  };
  for (const std::string& Property : Skipped) {
    TParaInfos Styles(nullptr);
    Warnings = {};
    // LeftIndent follows the skipped property and proves that reading resumed at the right byte.
    DecodeParaStyles(Items({Property + Prop("LeftIndent", Int8(3))}), Styles, Warnings);
    TParaInfo Expected;
    Expected.LeftIndent = 3;
    ASSERT_EQ(Styles.Count(), 1) << Property;
    ExpectSame(Styles[0], Expected);
    EXPECT_EQ(Warnings, TQXFWarnings{qxfwUnknownStyleProperties}) << Property;
  }
}

TEST_F(QXFStyleCollectionsTest, ItemsTakeTheSheetsUnicodeDefault) {
  TQXStyle Sheet;
  // The default has to be changed before decoding, since the items take it over when they are
  // created.
  Sheet.DefaultUnicodeStyles = false;
  DecodeTextStyles(Items({Prop("StyleName", Str("A"))}), Sheet.TextStyles, Warnings);
  // A new sheet already has text styles, so a count of 1 shows that decoding replaces the content
  // and doesn't append to it.
  ASSERT_EQ(Sheet.TextStyles.Count(), 1);
  EXPECT_FALSE(Sheet.TextStyles[0].Unicode);
}

TEST_F(QXFStyleCollectionsTest, PictureOfUnknownClassIsDroppedWithWarning) {
  // The encoder writes any class name without asking the service, which makes it possible to build
  // a block with a class the reader will refuse.
  std::string Block = EncodedLevel(
      [](auto& l) { l.SetPicture(std::make_unique<TTestPicture>("TFooImage", "abc")); });
  TQXListInfos Lists(nullptr);
  DecodeListStyles(Block, Lists, Warnings);
  ASSERT_EQ(Lists.Count(), 1);
  EXPECT_FALSE(Lists[0].Levels.at(0).HasPicture());
  EXPECT_EQ(Warnings, TQXFWarnings{qxfwUnknownStyleProperties});
}

// ---- Round trips

TEST_F(QXFStyleCollectionsTest, DefaultSheetRoundTrip) {
  // Read starts with default styles of its own. If decoding appended to them, the counts would
  // differ.
  TQXStyle Sheet, Read;
  DecodeTextStyles(EncodeTextStyles(Sheet.TextStyles, false), Read.TextStyles, Warnings);
  DecodeParaStyles(EncodeParaStyles(Sheet.ParaStyles, false), Read.ParaStyles, Warnings);
  ExpectSameStyles(Sheet.TextStyles, Read.TextStyles);
  ExpectSameStyles(Sheet.ParaStyles, Read.ParaStyles);
  EXPECT_TRUE(Warnings.Empty());
}

TEST_F(QXFStyleCollectionsTest, TextAndParagraphStylesRoundTrip) {
  TQXStyle Sheet, Read;
  // A new sheet has six text styles, so this one gets index 6. Nearly every field is given an
  // unusual value, so that one lost on the way shows up.
  TFontInfo& f = Sheet.TextStyles.Add();
  f.BaseStyleNo = 3;
  f.StyleName = u"Überschrift 標準";
  f.Standard = false;
  f.StyleTemplateId = 7;
  f.Charset = 204;
  f.SizeDouble = 21;
  f.FontName = u"Times New Roman";
  f.Style = TFontStyles::All();
  f.VShift = -30;
  f.Color = 0x123456;
  f.BackColor = 0x0000FF;
  f.HoverBackColor = SystemColor(25);
  f.HoverColor = clWindow;
  f.HoverEffects = TQXHoverEffects::All();
  f.StyleEx = TQXFontStylesEx::All();
  f.JumpCursor = -21;
  f.CharScale = 150;
  f.CharSpacing = -2;
  f.BiDiMode = qxbdRightToLeft;
  f.SubSuperScriptType = qxsssSuperScript;
  f.Protection = TQXProtectOptions::All();
  f.Options = TQXTextOptions::All();
  f.UnderlineType = qxutThickDashDotDotted;
  f.UnderlineColor = 0xFFFFFF;
  f.HoverUnderlineColor = 0x20000000;
  f.ParaStyleTemplateId = 4;
  f.NextStyleNo = 2;
  f.Unicode = false;
  f.Jump = true;
  f.ModifiedProperties = TQXFontInfoProperties::All();
  // An odd negative size has to survive both halving and sign.
  Sheet.TextStyles.Add().SizeDouble = -7;

  TParaInfo& p = Sheet.ParaStyles.Add();
  p.BaseStyleNo = 1;
  p.StyleName = u"Quote";
  p.Standard = false;
  p.StyleTemplateId = 9;
  p.FirstIndent = -5;
  p.LeftIndent = 20;
  // This is beyond 16 bits and needs a 32-bit integer in the block.
  p.RightIndent = 70000;
  p.SetSpaceBefore(3);
  p.SetSpaceAfter(4);
  p.Alignment = qxaJustify;
  p.Border = {2, 3, 0x00FF00, qxbTriple, {false, true, false, true}, {1, 2, 3, 4}};
  p.Background = {0x00FFFF, {5, 6, 7, 8}};
  p.LineSpacing = 150;
  p.LineSpacingType = qxlsLineHeightExact;
  p.Options = TQXParagraphOptions::All();
  p.BiDiMode = qxbdLeftToRight;
  p.OutlineLevel = 2;
  // Positions are added out of order again, and one tab lies at 0, so that both sides must agree
  // on sorting and on defaults.
  p.Tabs.Add({qxtaCenter, 100, u"-"});
  p.Tabs.Add({qxtaRight, 50, u""});
  p.Tabs.Add({qxtaLeft, 0, u"\u2026"});
  p.NextParaNo = 1;
  p.DefStyleNo = 0;
  p.ModifiedProperties = TQXParaInfoProperties::All();

  // Templates must be saved here: without them ModifiedProperties is not written and the
  // comparison would fail.
  DecodeTextStyles(EncodeTextStyles(Sheet.TextStyles, true), Read.TextStyles, Warnings);
  DecodeParaStyles(EncodeParaStyles(Sheet.ParaStyles, true), Read.ParaStyles, Warnings);
  ExpectSameStyles(Sheet.TextStyles, Read.TextStyles);
  ExpectSameStyles(Sheet.ParaStyles, Read.ParaStyles);
  // ExpectSame has no check of its own for the template id, so it is read directly from the added
  // style.
  EXPECT_EQ(Read.TextStyles[6].StyleTemplateId, 7);
  EXPECT_TRUE(Warnings.Empty());
}

TEST_F(QXFStyleCollectionsTest, ListStylesRoundTrip) {
  TQXListInfos Lists(nullptr), Read(nullptr);
  TQXListInfo& List = Lists.Add();
  List.BaseStyleNo = 0;
  List.StyleName = u"Numbered";
  List.Standard = false;
  List.OneLevelPreview = true;
  List.SetListID(123456789);
  TQXListLevel& Numbered = List.Levels.emplace_back();
  Numbered.ListType = qxlstDecimal;
  Numbered.StartFrom = 3;
  Numbered.ImageIndex = 2;
  Numbered.LeftIndent = 24;
  Numbered.FirstIndent = -12;
  Numbered.MarkerIndent = 6;
  Numbered.MarkerAlignment = qxmaRight;
  Numbered.Options = {qxloLegalStyleNumbering};
  Numbered.FormatString = u"%0:s.\u2013";
  Numbered.FormatStringW = u"\u2022";
  Numbered.Font() = {u"Symbol", 11, 0x0000FF, 2, {fsBold}, 900, 2, 5};
  TQXListLevel& Pictured = List.Levels.emplace_back();
  Pictured.ListType = qxlstPicture;
  // The length is given explicitly because the data starts with a zero byte; taken as a C string
  // it would be empty.
  Pictured.SetPicture(std::make_unique<TTestPicture>("TPngImage", std::string("\0\x89PNG", 5)));
  // A level with only defaults must still come back as a level, and the list added next must come
  // back without any.
  List.Levels.emplace_back();
  Lists.Add().SetListID(1);

  DecodeListStyles(EncodeListStyles(Lists), Read, Warnings);
  ExpectSameStyles(Lists, Read);
  EXPECT_TRUE(Warnings.Empty());
}

// ---- Errors

TEST_F(QXFStyleCollectionsTest, ModifiedPropsMustBeASet) {
  // ModifiedProps is an exception to the rule that unsuitable values are skipped with a warning:
  // anything but a set stops the reading. An identifier or string naming a valid member is no
  // substitute.
  const std::string Values[] = {Int8(1), Ident("qxfiColor"), Str("qxfiColor"), Items({})};
  for (const std::string& Value : Values) {
    std::string Block = Items({Prop("ModifiedProps", Value)});
    TFontInfos Text(nullptr);
    TParaInfos Para(nullptr);
    // The message is checked as well, since it tells text from paragraph styles. ADD_FAILURE is
    // reached only if nothing was thrown.
    try {
      DecodeTextStyles(Block, Text, Warnings);
      ADD_FAILURE() << "text";
    } catch (const EQuireError& e) {
      EXPECT_STREQ(e.what(), "Invalid value of property ModifiedProps (text)");
    }
    try {
      DecodeParaStyles(Block, Para, Warnings);
      ADD_FAILURE() << "paragraph";
    } catch (const EQuireError& e) {
      EXPECT_STREQ(e.what(), "Invalid value of property ModifiedProps (paragraph)");
    }
  }
  // Inside a proper set an unknown member does no harm: qxpiTabs is not a text property and is
  // dropped, qxfiColor stays.
  TFontInfos Text(nullptr);
  DecodeTextStyles(Items({Prop("ModifiedProps", Bytes({vaSet}) + Short("qxfiColor") +
                                                    Short("qxpiTabs") + Bytes({0}))}),
                   Text, Warnings);
  EXPECT_EQ(Text[0].ModifiedProperties, TQXFontInfoProperties{qxfiColor});
}

TEST_F(QXFStyleCollectionsTest, MalformedBlocksThrowAndLeaveTheStyles) {
  TQXStyle Sheet;
  const std::string Valid = EncodeTextStyles(Sheet.TextStyles, false);
  // The vaLString length is 0xFFFFFFF0, which is -16 when taken as signed. The vaWString count
  // 0x7FFFFFFF overflows 32-bit signed arithmetic once doubled to bytes. The hundred nested lists
  // are properly closed and must still be refused, although the shallow nesting in
  // SkipsWhatCannotBeTakenWithAWarning is accepted.
  std::vector<std::string> Blocks = {
      "",
      Bytes({vaList, vaNull}),
      Bytes({vaString, 0}),
      Items({Prop("StyleName", Bytes({vaLString, 0xF0, 0xFF, 0xFF, 0xFF}) + "abc")}),
      Items({Prop("StyleName", Bytes({vaWString, 0xFF, 0xFF, 0xFF, 0x7F}) + "abc")}),
      Items({Prop("Bogus", Bytes({0x40}))}),
      Items({Prop("Bogus", std::string(100, vaList) + std::string(100, vaNull))}),
      Items({Prop("Bogus", std::string(100, vaCollection) + std::string(100, vaNull))}),
      Bytes({vaCollection, vaInt8, 1, vaString, 1, 'A', vaNull, vaNull}),
  };
  // Adds every proper prefix of a valid block, from empty to one byte short, so a cut at any place
  // must be noticed.
  for (size_t n = 0; n < Valid.size(); ++n)
    Blocks.push_back(Valid.substr(0, n));
  for (const std::string& Block : Blocks) {
    EXPECT_THROW(DecodeTextStyles(Block, Sheet.TextStyles, Warnings), EQuireError) << Block.size();
    // The sheet keeps its six default styles, so the old content may be given up only after the
    // whole block has been read.
    EXPECT_EQ(Sheet.TextStyles.Count(), 6);
  }
}

// Corrupted bytes anywhere give styles or EQuireError, never anything else (run it under the
// sanitizers).
TEST_F(QXFStyleCollectionsTest, CorruptedBlocksAreReadSafely) {
  TQXStyle Sheet;
  // The added style brings a nested collection, a 16-bit position and an identifier into the
  // block, so that corrupted bytes hit these forms too.
  TParaInfo& p = Sheet.ParaStyles.Add();
  p.Tabs.Add({qxtaRight, 300, u"."});
  p.Border.Style = qxbDouble;
  const std::string Valid = EncodeParaStyles(Sheet.ParaStyles, true);
  for (size_t At = 0; At < Valid.size(); ++At)
    for (int Byte : {0x00, 0x01, 0x0E, 0x7F, 0xFF, Valid[At] ^ 0x80}) {
      // Each attempt starts from the valid block, so exactly one position is touched. The last
      // value of the list flips the top bit, which turns 0x05 into 0x85, a large or negative
      // length.
      std::string Block = Valid;
      Block[At] = static_cast<char>(Byte);
      TParaInfos Read(nullptr);
      try {
        DecodeParaStyles(Block, Read, Warnings);
      } catch (const EQuireError&) {
      }
    }
}

} // namespace
