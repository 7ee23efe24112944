// RTF read into documents: runs into text styles found or added, paragraphs into paragraph
// styles, line breaks, tabs, hidden text, bookmarks, page breaks, pictures, code pages and the
// page settings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXItemKinds.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "platform/QXHeadlessPlatform.h"
#include "rtf/QXRTFReaderProperties.h"
#include "rtf/QXRTFStyleComparer.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

class RTFImportTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InstallHeadlessPlatform(); }

  TQXRTFErrorCode Read(const std::string& RTF, TQXRTFReaderProperties& Settings) {
    return Settings.ReadFromBytes(RTF, Data, false);
  }
  // The page editor's settings: equal styles found, or added.
  TQXRTFErrorCode Read(const std::string& RTF) { return Read(RTF, PageSettings); }

  // Each item as "text@style/para" with its paragraph flags: "P" a paragraph start, "L" a line
  // break; objects by kind.
  std::vector<std::string> Items() const {
    std::vector<std::string> Result;
    for (int i = 0; i < Data.ItemCount(); ++i) {
      const TCustomQXItemInfo& Item = Data.GetItem(i);
      std::string Shown = Item.IsText()            ? Utf16ToUtf8(Data.GetItemTextW(i))
                          : Item.StyleNo == qxsTab ? "<tab>"
                                                   : "<" + std::to_string(Item.StyleNo) + ">";
      Shown += "@" + std::to_string(Item.StyleNo) + "/" + std::to_string(Item.ParaNo);
      if (Item.IsParaStart())
        Shown += " P";
      else if (Item.ItemOptions.Contains(qxioBR))
        Shown += " L";
      Result.push_back(Shown);
    }
    return Result;
  }

  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
  TPQXRTFReaderProperties PageSettings;
  const int Styles = Sheet.TextStyles.Count(), Paras = Sheet.ParaStyles.Count();
};

// Runs of equal formatting share one style, a run differing only in colour adds one, a plain
// paragraph takes the sheet's equal paragraph style, and reading the same document again adds
// none.
TEST_F(RTFImportTest, EqualRunsShareAStyleAndRepeatedReadsAddNone) {
  const std::string RTF =
      R"({\rtf1{\fonttbl{\f0 Times New Roman;}}{\colortbl;\red255\green0\blue0;})"
      R"(\f0\fs24 one {\b bold} two {\cf1 red} three {\b again}\par})";
  // The colour of each text style the owner hears of.
  std::vector<TColor> Added;
  Data.QXFOwnerEvents.OnAddStyle = [&Added](TCustomQXData&, const TCustomQXInfo& Style) {
    Added.push_back(static_cast<const TFontInfo&>(Style).Color); // only text styles here
  };
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  const int Plain = Styles, Bold = Styles + 1, Red = Styles + 2;
  // The owner hears of each style added, as it is added.
  EXPECT_EQ(Added, (std::vector<TColor>{clWindowText, clWindowText, clRed}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"one @" + std::to_string(Plain) + "/0" + " P",
                                               "bold@" + std::to_string(Bold) + "/0",
                                               " two @" + std::to_string(Plain) + "/0",
                                               "red@" + std::to_string(Red) + "/0",
                                               " three @" + std::to_string(Plain) + "/0",
                                               "again@" + std::to_string(Bold) + "/0"}));
  EXPECT_EQ(Sheet.TextStyles.Count(), Styles + 3);
  const TFontInfo& B = Sheet.TextStyles[Bold];
  EXPECT_EQ(B.FontName, u"Times New Roman");
  EXPECT_EQ(B.SizeDouble, 24);
  EXPECT_TRUE(B.Style.Contains(fsBold));
  EXPECT_FALSE(B.Standard);
  EXPECT_EQ(Sheet.TextStyles[Red].Color, clRed);
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  EXPECT_EQ(Sheet.TextStyles.Count(), Styles + 3);
  EXPECT_EQ(Sheet.ParaStyles.Count(), Paras);
  EXPECT_EQ(Added.size(), 3u);
  Data.CheckInvariants();
}

// The closest existing style serves without adding any: a bold run takes the sheet's bold
// style, a plain one the normal style.
TEST_F(RTFImportTest, TheClosestStyleServesWithoutAddingOne) {
  TQXRTFReaderProperties Closest;
  ASSERT_EQ(Read(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 plain {\b\cf2 bold}\par})", Closest),
            rtf_ec_OK);
  EXPECT_EQ(Sheet.TextStyles.Count(), Styles);
  EXPECT_EQ(Data.GetItemStyle(0), 0);
  EXPECT_TRUE(Sheet.TextStyles[Data.GetItemStyle(1)].Style.Contains(fsBold));
  // Styles the owner excludes are not taken, however close.
  Data.Clear();
  Closest.OnAllowUseStyle = [](const TQXRTFReaderProperties&, int StyleNo, bool Text, bool& Allow) {
    Allow = !Text || StyleNo != 0;
  };
  ASSERT_EQ(Read(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 plain\par})", Closest), rtf_ec_OK);
  EXPECT_NE(Data.GetItemStyle(0), 0);
  // The specified style, whatever the formatting.
  TQXRTFReaderProperties Specified;
  Specified.TextStyleMode = qxrsUseSpecified;
  Specified.SetTextStyleNo(3);
  ASSERT_EQ(Read(R"({\rtf1 {\b x}\par})", Specified), rtf_ec_OK);
  EXPECT_EQ(Data.GetItemStyle(Data.ItemCount() - 1), 3);
  EXPECT_THROW(Specified.SetTextStyleNo(-1), EQuireError);
}

// \par\par gives an empty paragraph; \line a line break in its paragraph, or a paragraph of its
// own when line breaks are paragraphs; a tab a tab item in its run's style.
TEST_F(RTFImportTest, ParagraphsLineBreaksAndTabs) {
  const std::string RTF = R"({\rtf1 one\par\par two\line three\tab {\b four}\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  const std::vector<std::string> Shown = Items();
  ASSERT_EQ(Shown.size(), 6u);
  EXPECT_EQ(Shown[1].substr(0, 1), "@");
  EXPECT_TRUE(Shown[1].ends_with(" P"));
  EXPECT_TRUE(Shown[3].starts_with("three@") && Shown[3].ends_with(" L"));
  ASSERT_EQ(Data.GetItemStyle(4), qxsTab);
  const auto& Tab = dynamic_cast<const TQXTabItemInfo&>(Data.GetItem(4));
  EXPECT_EQ(Tab.GetAssociatedTextStyleNo(), Data.GetItemStyle(3));
  TPQXRTFReaderProperties Paragraphs;
  Paragraphs.LineBreaksAsParagraphs = true;
  Data.Clear();
  ASSERT_EQ(Read(RTF, Paragraphs), rtf_ec_OK);
  EXPECT_TRUE(Data.IsParaStart(3));
}

// A section starts on a new page unless it says it goes on in the same page (or column): its
// first paragraph breaks the page, not the paragraph the section's end closed.
TEST_F(RTFImportTest, SectionsStartOnANewPageByDefault) {
  const struct {
    const char* Rtf;
    std::vector<bool> Breaks; // page break before each item
  } Cases[] = {
      {R"({\rtf1 one\sect two\par})", {false, true}},
      {R"({\rtf1 one\sect\sectd\sbkodd two\par})", {false, true}},
      {R"({\rtf1 one\sect\sectd\sbknone two\par})", {false, false}},
      {R"({\rtf1 one\sect\sectd\sbkcol two\par})", {false, false}},
      {R"({\rtf1 one\par\sect two\par})", {false, false, true}}, // the empty paragraph stays
      {R"({\rtf1 one\par two\sect})", {false, false}},           // no section after the last
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Rtf);
    Data.Clear();
    ASSERT_EQ(Read(c.Rtf), rtf_ec_OK);
    std::vector<bool> Breaks;
    for (int i = 0; i < Data.ItemCount(); ++i)
      Breaks.push_back(Data.GetItem(i).ItemOptions.Contains(qxioPageBreakBefore));
    EXPECT_EQ(Breaks, c.Breaks);
  }
}

// Hidden text is dropped unless asked for, then kept in a hidden style; a bookmark becomes the
// checkpoint of the next item and a page break its page break before.
TEST_F(RTFImportTest, HiddenTextBookmarksAndPageBreaks) {
  const std::string RTF = R"({\rtf1 seen {\v hidden} {\*\bkmkstart mark}after\page next\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  std::u16string All;
  for (int i = 0; i < Data.ItemCount(); ++i)
    All += Data.GetItemTextW(i);
  EXPECT_EQ(All.find(u"hidden"), std::u16string::npos);
  const int After = Data.ItemCount() - 2;
  ASSERT_NE(Data.GetItemCheckpoint(After), nullptr);
  EXPECT_EQ(Data.GetItemCheckpoint(After)->Name, u"mark");
  EXPECT_EQ(Data.GetItemTextW(After), u"after");
  EXPECT_TRUE(Data.GetItem(After + 1).ItemOptions.Contains(qxioPageBreakBefore));
  TPQXRTFReaderProperties Keep;
  Keep.SkipHiddenText = false;
  Data.Clear();
  ASSERT_EQ(Read(RTF, Keep), rtf_ec_OK);
  EXPECT_EQ(Data.GetItemTextW(1), u"hidden");
  EXPECT_TRUE(Sheet.TextStyles[Data.GetItemStyle(1)].Options.Contains(qxteoHidden));
}

// 8-bit text comes in its font's code page, Unicode text with its fallback skipped, and is
// kept as UTF-16 or, without Unicode, as 8-bit text in an 8-bit style.
TEST_F(RTFImportTest, CodePagesAndUnicode) {
  const std::string RTF = R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 Arial;}})"
                          R"(\f0 \'cf\'f0\'e8 \uc1\u8364?\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  std::u16string All;
  for (int i = 0; i < Data.ItemCount(); ++i)
    All += Data.GetItemTextW(i);
  EXPECT_EQ(All, u"\u041F\u0440\u0438 \u20AC");
  EXPECT_TRUE(Data.GetItem(0).ItemOptions.Contains(qxioUnicode));
  TPQXRTFReaderProperties Ansi;
  Ansi.UnicodeMode = qxruNoUnicode;
  Data.Clear();
  ASSERT_EQ(Read(RTF, Ansi), rtf_ec_OK);
  EXPECT_FALSE(Data.GetItem(0).ItemOptions.Contains(qxioUnicode));
  EXPECT_FALSE(Sheet.TextStyles[Data.GetItemStyle(0)].Unicode);
  EXPECT_EQ(Data.GetItemTextW(0).substr(0, 3), u"\u041F\u0440\u0438");
}

// A paragraph's formatting comes into its style: alignment, indents, spacing, line spacing,
// keep rules, widow control, contextual spacing, tabs and border; an explicitly right-to-left
// paragraph is right to left, a left-to-right one has no direction.
TEST_F(RTFImportTest, ParagraphFormatting) {
  ASSERT_EQ(
      Read(R"({\rtf1\pard\qj\li720\ri360\fi-360\sb240\sa120\sl360\slmult1\keepn\keep\widctlpar)"
           R"(\contextualspace\tqr\tldot\tx4320\brdrt\brdrs\brdrw15\brsp40 a\par\pard\rtlpar b\par)"
           R"(\pard\ltrpar\nowidctlpar c\par})"),
      rtf_ec_OK);
  const TParaInfo& P = Sheet.ParaStyles[Data.GetItemPara(0)];
  EXPECT_EQ(P.Alignment, qxaJustify);
  EXPECT_EQ(P.LeftIndent, Sheet.TwipsToUnits(720));
  EXPECT_EQ(P.FirstIndent, Sheet.TwipsToUnits(-360));
  EXPECT_EQ(P.LineSpacingType, qxlsPercent);
  EXPECT_EQ(P.LineSpacing, 150);
  EXPECT_TRUE(P.Options.Contains(qxpaoKeepWithNext));
  EXPECT_TRUE(P.Options.Contains(qxpaoKeepLinesTogether));
  EXPECT_TRUE(P.Options.Contains(qxpaoWidowOrphanControl));
  EXPECT_FALSE(Sheet.ParaStyles[Data.GetItemPara(2)].Options.Contains(qxpaoWidowOrphanControl));
  EXPECT_TRUE(P.Options.Contains(qxpaoContextualSpacing));
  EXPECT_FALSE(Sheet.ParaStyles[Data.GetItemPara(1)].Options.Contains(qxpaoContextualSpacing));
  ASSERT_EQ(P.Tabs.Count(), 1);
  EXPECT_EQ(P.Tabs[0].Align, qxtaRight);
  EXPECT_EQ(P.Tabs[0].Leader, u".");
  EXPECT_EQ(P.Border.Style, qxbSingle);
  EXPECT_EQ(P.Border.Color, clWindowText); // no \brdrcf: the automatic colour
  EXPECT_TRUE(P.Border.VisibleBorders.Top);
  EXPECT_FALSE(P.Border.VisibleBorders.Left);
  EXPECT_EQ(Sheet.ParaStyles[Data.GetItemPara(1)].BiDiMode, qxbdRightToLeft);
  EXPECT_EQ(Sheet.ParaStyles[Data.GetItemPara(2)].BiDiMode, qxbdUnspecified);
}

// The page settings go to the document's parameters unless inserting into content.
TEST_F(RTFImportTest, PageSettings) {
  const std::string RTF = R"({\rtf1\paperw11906\paperh16838\margl1134\margr1134\landscape)"
                          R"(\viewscale150\viewzk2{\info{\title T}{\author A}} x\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  EXPECT_EQ(Data.DocParameters.ZoomPercent, 150);
  EXPECT_EQ(Data.DocParameters.ZoomMode, qxzmPageWidth);
  EXPECT_NEAR(Data.DocParameters.PageWidth, 11906 / 1440.0, 1e-9);
  EXPECT_NEAR(Data.DocParameters.LeftMargin, 1134 / 1440.0, 1e-9);
  EXPECT_EQ(Data.DocParameters.Orientation, qxpoLandscape);
  EXPECT_EQ(Data.DocParameters.Title, u"T");
  EXPECT_EQ(Data.DocParameters.Author, u"A");
  Data.DocParameters.Reset();
  ASSERT_EQ(Read(RTF), rtf_ec_OK); // into content already there
  EXPECT_EQ(Data.DocParameters, TQXDocParameters());
}

// The title page is the first section's, which the first page belongs to: a later section
// without one (its state the read's last) does not take it away.
TEST_F(RTFImportTest, TheTitlePageIsTheFirstSections) {
  for (const auto& [Rtf, TitlePage] :
       {std::pair{R"({\rtf1\titlepg one\par})", true},
        std::pair{R"({\rtf1\titlepg one\sect\sectd two\par})", true},
        std::pair{R"({\rtf1 one\sect\sectd\titlepg two\par})", false}}) {
    Data.Clear();
    Data.DocParameters.Reset();
    ASSERT_EQ(Read(Rtf), rtf_ec_OK);
    EXPECT_EQ(Data.DocParameters.TitlePage, TitlePage) << Rtf;
  }
  // So is the header's distance: a \headery after the section's header still places it.
  TQXStyle HeaderSheet;
  TCustomQXData Header(&HeaderSheet);
  PageSettings.SetHeader(&Header, qxhftNormal);
  Data.Clear();
  Data.DocParameters.Reset();
  ASSERT_EQ(Read(R"({\rtf1{\header H\par}\headery1440 text\par})"), rtf_ec_OK);
  EXPECT_EQ(Header.GetItemTextW(0), u"H");
  EXPECT_NEAR(Data.DocParameters.HeaderY, 1, 1e-9); // inches
}

// A picture that cannot be decoded stands as the style sheet's invalid picture at the size the
// document gives it; a read that fails half-way keeps what it read.
// Without the platform's pictures (none installed) a picture that cannot be decoded is left
// out, the text around it read.
TEST_F(RTFImportTest, PicturesWithoutThePlatformsPicturesAreLeftOut) {
  SetPictureService(nullptr);
  const TQXRTFErrorCode Code = Read(R"({\rtf1 a{\pict\pngblip 0011}b\par})");
  InstallHeadlessPlatform();
  ASSERT_EQ(Code, rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 1);
  EXPECT_EQ(Data.GetItemTextW(0), u"ab");
}

TEST_F(RTFImportTest, PicturesAndFailedReads) {
  ASSERT_EQ(Read(R"({\rtf1 a{\pict\pngblip\picwgoal1440\pichgoal720 0011}b\par})"), rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 3);
  const auto& Picture = dynamic_cast<const TQXGraphicItemInfo&>(Data.GetItem(1));
  EXPECT_EQ(Picture.ImageWidth,
            Sheet.TwipsToUnits(PixelsToTwips(TwipsToPixels(1440, 96), 96)).Value());
  // The owner may make the item of a picture itself.
  Data.Clear();
  TPQXRTFReaderProperties Custom;
  Custom.OnCustomImageItem = [](TQXRTFReaderProperties&, TCustomQXData&,
                                std::unique_ptr<TQXGraphic>& Graphic, bool Hypertext,
                                const TQXRTFPicture* RTFPicture, const std::u16string&,
                                std::u16string& Name) -> std::unique_ptr<TCustomQXItemInfo> {
    EXPECT_FALSE(Hypertext);
    EXPECT_NE(RTFPicture, nullptr);
    Name = u"mine";
    return std::make_unique<TQXHotGraphicItemInfo>(std::move(Graphic), qxvaBaseline);
  };
  ASSERT_EQ(Read(R"({\rtf1 {\pict\pngblip 0011}\par})", Custom), rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 1);
  EXPECT_NE(dynamic_cast<const TQXHotGraphicItemInfo*>(&Data.GetItem(0)), nullptr);
  EXPECT_EQ(Data.GetItemTextW(0), u"mine");
  // A linked picture keeps its file name when the settings ask for it.
  for (const bool Store : {false, true}) {
    Data.Clear();
    TPQXRTFReaderProperties Linked;
    Linked.BasePath = "tests/fixtures/rtf/images";
    Linked.StoreImagesFileNames = Store;
    ASSERT_EQ(
        Read(R"({\rtf1 {\field{\*\fldinst INCLUDEPICTURE "dot.png"}{\fldrslt x}}\par})", Linked),
        rtf_ec_OK);
    ASSERT_EQ(Data.ItemCount(), 1);
    std::u16string FileName;
    Data.GetItem(0).GetExtraStrProperty(qxespImageFileName, FileName);
    EXPECT_EQ(FileName, Store ? u"dot.png" : u"");
  }
  Data.Clear();
  EXPECT_NE(Read(R"({\rtf1 kept\par more)"), rtf_ec_OK);
  ASSERT_GE(Data.ItemCount(), 1);
  EXPECT_EQ(Data.GetItemTextW(0), u"kept");
}

// Text in a HYPERLINK field comes in a link style, tagged with the target and with the field's
// hint; a picture there is a hot picture; the owner may choose another style and tag.
TEST_F(RTFImportTest, Hyperlinks) {
  const std::string RTF =
      R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://a.org/" \\o "tip"}{\fldrslt here}} )"
      R"({\field{\*\fldinst HYPERLINK "b.htm"}{\fldrslt{\pict\pngblip 00}}}\par})";
  PageSettings.BasePath = "/docs";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 4);
  EXPECT_EQ(Data.GetItemTextW(1), u"here");
  EXPECT_TRUE(Sheet.TextStyles[Data.GetItemStyle(1)].Jump);
  EXPECT_FALSE(Sheet.TextStyles[Data.GetItemStyle(0)].Jump);
  EXPECT_EQ(Data.GetItem(1).GetTag(), u"http://a.org/");
  EXPECT_EQ(Data.GetItem(1).GetHint(), u"tip");
  EXPECT_EQ(Data.GetItemStyle(3), qxsHotPicture);
  EXPECT_EQ(Data.GetItem(3).GetTag(), u"/docs/b.htm");
  Data.QXFOwnerEvents.OnReadHyperlink = [](TCustomQXData&, const std::u16string& Target,
                                           const std::u16string&, TQXLinkFormat, int& StyleNo,
                                           std::u16string& Tag, std::u16string&) {
    StyleNo = StyleNo == qxsHotPicture ? qxsPicture : 4;
    Tag = u"link:" + Target;
  };
  Data.Clear();
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  EXPECT_EQ(Data.GetItemStyle(1), 4);
  EXPECT_EQ(Data.GetItem(1).GetTag(), u"link:http://a.org/");
  EXPECT_EQ(Data.GetItemStyle(3), qxsPicture);
}

// Paragraphs of a list table's list start with a marker of a list style made from the list:
// bullets as the characters they show, numbers in their format; an equal list style serves a
// second read; an override's start restarts the numbering.
TEST_F(RTFImportTest, ListsFromTheListTable) {
  const std::string RTF =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Symbol;}}{\*\listtable)"
      R"({\list\listid1{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}\f1\li720\fi-360}})"
      R"({\list\listid2{\listlevel\levelnfc0\levelstartat3{\leveltext\'02\'00.;}\li720\fi-360}})"
      R"(}{\*\listoverridetable{\listoverride\listid1\ls1}{\listoverride\listid2\ls2}})"
      R"(\pard\ls1 dot\par\pard\ls2 three\par\pard\ls2 four\par\pard plain\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  ASSERT_EQ(Sheet.ListStyles.Count(), 2);
  const TQXListLevel& Bullet = Sheet.ListStyles[0].Levels[0];
  EXPECT_EQ(Bullet.ListType, qxlstBullet);
  EXPECT_EQ(Bullet.FormatString, u"\u00B7");
  EXPECT_EQ(Bullet.LeftIndent, Sheet.TwipsToUnits(720));
  EXPECT_EQ(Bullet.MarkerIndent, Sheet.TwipsToUnits(360));
  const TQXListLevel& Number = Sheet.ListStyles[1].Levels[0];
  EXPECT_EQ(Number.ListType, qxlstDecimal);
  EXPECT_EQ(Number.FormatString, u"%s.");
  std::vector<std::u16string> Markers;
  for (int i = 0; i < Data.ItemCount(); ++i)
    if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Data.GetItem(i)))
      Markers.push_back(Marker->DisplayString);
  EXPECT_EQ(Markers, (std::vector<std::u16string>{u"\u00B7", u"3.", u"4."}));
  Data.Clear();
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  EXPECT_EQ(Sheet.ListStyles.Count(), 2);
  Data.CheckInvariants();
}

// An override may format levels of its own: its paragraphs then show a list style of their own,
// started where the format says; the list's other overrides keep the list's levels.
TEST_F(RTFImportTest, OverridesFormattingTheirLevels) {
  const std::string RTF =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Symbol;}}{\*\listtable)"
      R"({\list\listid1{\listlevel\levelnfc23{\leveltext\'01*;}\li720\fi-360}})"
      R"({\list\listid2{\listlevel\levelnfc0{\leveltext\'02\'00.;}\li720\fi-360}}})"
      R"({\*\listoverridetable{\listoverride\listid1\listoverridecount1{\lfolevel)"
      R"(\listoverrideformat{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}\f1}}\ls1})"
      R"({\listoverride\listid1\ls2}{\listoverride\listid2\listoverridecount1{\lfolevel)"
      R"(\listoverridestartat\listoverrideformat{\listlevel\levelnfc4\levelstartat5)"
      R"({\leveltext\'02\'00);}}}\ls3}})"
      R"(\pard\ls1 dot\par\pard\ls2 star\par\pard\ls1 dot\par\pard\ls3 five\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  // Each marker's list style and what it shows: a bullet's character, else its number.
  std::vector<std::pair<int, std::u16string>> Markers;
  for (int i = 0; i < Data.ItemCount(); ++i)
    if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Data.GetItem(i))) {
      const TQXListLevel& Level = Sheet.ListStyles[Marker->ListNo].Levels[0];
      Markers.emplace_back(Marker->ListNo, Level.ListType == qxlstBullet ? Level.FormatString
                                           : Level.ListType == qxlstUnicodeBullet
                                               ? Level.FormatStringW
                                               : Marker->DisplayString);
    }
  ASSERT_EQ(Markers.size(), 4u);
  EXPECT_EQ(Markers[0].second, u"\u00B7");
  EXPECT_EQ(Markers[1].second, u"*");
  EXPECT_EQ(Markers[2], Markers[0]);
  EXPECT_NE(Markers[0].first, Markers[1].first);
  EXPECT_EQ(Markers[3].second, u"e)");
  EXPECT_EQ(Sheet.ListStyles.Count(), 3);
  Data.CheckInvariants();
}

// A level of a list this read added takes the indents of its first paragraph that gives some,
// and the size, style and colour of that paragraph's text when the list gave no marker size; a
// list style that was there before the read stays as it was.
TEST_F(RTFImportTest, ListLevelsTakeTheirParagraphsIndents) {
  const std::string RTF =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}}{\colortbl;\red255\green0\blue0;})"
      R"({\*\listtable{\list\listsimple{\listlevel\levelnfc0{\leveltext\'02\'00.;}}\listid1}})"
      R"({\*\listoverridetable{\listoverride\listid1\ls1}})"
      R"(\pard\fi-360\li720\ls1{\f1\fs28\b\cf1 first}\par)"
      R"(\pard\fi-720\li1440\ls1 second\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  ASSERT_EQ(Sheet.ListStyles.Count(), 1);
  const TQXListLevel& Level = Sheet.ListStyles[0].Levels[0];
  EXPECT_EQ(Level.LeftIndent, Sheet.TwipsToUnits(720));
  EXPECT_EQ(Level.MarkerIndent, Sheet.TwipsToUnits(360));
  EXPECT_EQ(Level.FirstIndent.Value(), 0);
  EXPECT_EQ(Level.GetFont().Size, 14);
  EXPECT_EQ(Level.GetFont().Name, u"Times New Roman");
  EXPECT_TRUE(Level.GetFont().Style.Contains(fsBold));
  EXPECT_EQ(Level.GetFont().Color, clRed);
  // Read into a document whose sheet has the list already, the list keeps its indents.
  TQXStyle Other;
  TCustomQXData Into(&Other);
  const std::string Plain = RTF.substr(0, RTF.find("\\pard")) + R"(\pard\ls1 plain\par})";
  ASSERT_EQ(PageSettings.ReadFromBytes(Plain, Into, false), rtf_ec_OK);
  ASSERT_EQ(Other.ListStyles.Count(), 1);
  Into.Clear();
  TPQXRTFReaderProperties Again;
  ASSERT_EQ(Again.ReadFromBytes(RTF, Into, false), rtf_ec_OK);
  EXPECT_EQ(Other.ListStyles.Count(), 1);
  EXPECT_EQ(Other.ListStyles[0].Levels[0].LeftIndent.Value(), 0);
  Data.CheckInvariants();
}

// A long read reports its progress to the document's handler, from its start to its end.
TEST_F(RTFImportTest, ALongReadReportsItsProgress) {
  std::vector<TQXProgressStage> Stages;
  Data.OnProgress = [&Stages](TCustomQXData&, TQXProgressStage Stage, int) {
    Stages.push_back(Stage);
  };
  std::string RTF = "{\\rtf1 ";
  while (RTF.size() < 100000)
    RTF += "words of a long document\\par ";
  ASSERT_EQ(Read(RTF + "}"), rtf_ec_OK);
  ASSERT_GE(Stages.size(), 2u);
  EXPECT_EQ(Stages.front(), qxpgStarting);
  EXPECT_EQ(Stages.back(), qxpgEnding);
}

// The owner's comparer adds its own condition to equal styles, its own score to the closest
// search, and its own properties to new styles: here, the language names the style.
TEST_F(RTFImportTest, TheOwnersComparerTakesPartInTheChoice) {
  class TLanguageComparer : public TQXRTFStyleComparer {
  public:
    static std::u16string Name(const TQXRTFCharProperties& Props) {
      return u"lang " + Utf8ToUtf16(std::to_string(Props.FLanguage));
    }
    bool AreMatched(const TFontInfo& Style, const TQXRTFCharProperties& Props) const override {
      return Style.StyleName == Name(Props);
    }
    int64_t SimilarityValue(const TFontInfo& Style,
                            const TQXRTFCharProperties& Props) const override {
      return Style.StyleName == Name(Props) ? 1000000000 : 0;
    }
    void AssignFromRTF(TFontInfo& Style, const TQXRTFCharProperties& Props) const override {
      Style.StyleName = Name(Props);
    }
  };
  const std::string RTF = R"({\rtf1 {\lang1033 one}{\lang1031 eins}{\lang1033 two}\par})";
  PageSettings.FStyleComparer = std::make_shared<TLanguageComparer>();
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 3);
  EXPECT_EQ(Sheet.TextStyles[Data.GetItemStyle(0)].StyleName, u"lang 1033");
  EXPECT_EQ(Sheet.TextStyles[Data.GetItemStyle(1)].StyleName, u"lang 1031");
  EXPECT_EQ(Data.GetItemStyle(2), Data.GetItemStyle(0));
  // The closest search prefers the style of the run's language.
  Data.Clear();
  TQXRTFReaderProperties Closest;
  Closest.FStyleComparer = PageSettings.FStyleComparer;
  ASSERT_EQ(Read(R"({\rtf1 {\lang1031\b text}\par})", Closest), rtf_ec_OK);
  EXPECT_EQ(Sheet.TextStyles[Data.GetItemStyle(0)].StyleName, u"lang 1031");
}

// Paragraph values at the ends of 32 bits are read in each style mode without overflowing.
TEST_F(RTFImportTest, ExtremeParagraphValuesRead) {
  std::ifstream File("tests/fixtures/rtf/paragraph-extremes.rtf", std::ios::binary);
  const std::string RTF((std::istreambuf_iterator<char>(File)), {});
  ASSERT_FALSE(RTF.empty());
  TQXRTFReaderProperties Closest;
  for (TQXRTFReaderProperties* Settings :
       {static_cast<TQXRTFReaderProperties*>(&PageSettings), &Closest}) {
    Data.Clear();
    ASSERT_EQ(Read(RTF, *Settings), rtf_ec_OK);
    EXPECT_EQ(Data.ItemCount(), 5);
    Data.CheckInvariants();
  }
}

// Headers and footers go to the documents set for their kind, in those documents' style
// sheets, cleared first; the normal ones' distances from the page's edge are kept in
// millimetres; a kind without a document is left out.
TEST_F(RTFImportTest, HeadersAndFooters) {
  TQXStyle HeaderSheet, FooterSheet;
  TCustomQXData Header(&HeaderSheet), Footer(&FooterSheet), First(&HeaderSheet);
  Header.AddNL(u"old", 0, 0);
  PageSettings.SetHeader(&Header, qxhftNormal);
  PageSettings.SetFooter(&Footer, qxhftNormal);
  PageSettings.SetHeader(&First, qxhftFirstPage);
  const std::string RTF = R"({\rtf1\headery1440\footery720{\header {\b top}\par}{\footer foot\par})"
                          R"({\headerf first\par}{\footerf unset\par}body\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  ASSERT_EQ(Header.ItemCount(), 1);
  EXPECT_EQ(Header.GetItemTextW(0), u"top");
  EXPECT_TRUE(HeaderSheet.TextStyles[Header.GetItemStyle(0)].Style.Contains(fsBold));
  EXPECT_EQ(Footer.GetItemTextW(0), u"foot");
  EXPECT_EQ(First.GetItemTextW(0), u"first");
  ASSERT_EQ(Data.ItemCount(), 1);
  EXPECT_EQ(Data.GetItemTextW(0), u"body");
  EXPECT_EQ(PageSettings.HeaderYMM, 25);
  EXPECT_EQ(PageSettings.FooterYMM, 13);
}

// A note mark followed by the note's text is a footnote holding that text in its own document,
// its mark there a reference; \ftnalt makes it an endnote; without a mark, the character before
// the note is its mark.
TEST_F(RTFImportTest, FootnotesAndEndnotes) {
  ASSERT_EQ(Read(R"({\rtf1 a{\super\chftn}{\footnote\pard{\super\chftn} first note\par}b)"
                 R"({\super\chftn}{\footnote\ftnalt\pard second\par}c*{\footnote third\par}\par})"),
            rtf_ec_OK);
  ASSERT_EQ(Data.ItemCount(), 6);
  const auto& First = dynamic_cast<const TQXFootnoteItemInfo&>(Data.GetItem(1));
  ASSERT_EQ(First.FDocument->ItemCount(), 2);
  EXPECT_EQ(First.FDocument->GetItemStyle(0), qxsNoteReference);
  EXPECT_EQ(First.FDocument->GetItemTextW(1), u" first note");
  EXPECT_TRUE(
      Sheet.TextStyles[First.GetAssociatedTextStyleNo()].Protection.Contains(qxprDoNotAutoSwitch));
  const auto& Second = dynamic_cast<const TQXEndnoteItemInfo&>(Data.GetItem(3));
  EXPECT_EQ(Second.FDocument->GetItemTextW(0), u"second");
  EXPECT_EQ(Data.GetItemTextW(4), u"c");
  const auto& Third = dynamic_cast<const TQXFootnoteItemInfo&>(Data.GetItem(5));
  EXPECT_EQ(Third.FormatString, u"*");
  EXPECT_EQ(Third.FDocument->GetItemTextW(0), u"third");
  Data.CheckInvariants();
  // Ignored, notes leave nothing.
  TPQXRTFReaderProperties NoNotes;
  NoNotes.IgnoreNotes = true;
  Data.Clear();
  ASSERT_EQ(Read(R"({\rtf1 a{\footnote note\par}b\par})", NoNotes), rtf_ec_OK);
  std::u16string All;
  for (int i = 0; i < Data.ItemCount(); ++i)
    All += Data.GetItemTextW(i);
  EXPECT_EQ(All, u"ab");
}

// A note's mark that comes before the note's own paragraph formatting does not carry the
// formatting of the paragraph around the note: the note's paragraph takes its own, and the list
// around it keeps counting alone.
TEST_F(RTFImportTest, ANotesMarkWaitsForTheNotesParagraphFormatting) {
  ASSERT_EQ(
      Read(
          R"({\rtf1{\*\listtable{\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}\li720}\listid1}})"
          R"({\*\listoverridetable{\listoverride\listid1\ls1}}\pard\ls1 item{\super\chftn})"
          R"({\footnote\chftn\pard\plain\qc centred\par}\par\pard\ls1 next\par)"
          R"(\pard\qr last{\footnote\chftn}\par})"),
      rtf_ec_OK);
  std::vector<std::u16string> Markers;
  std::vector<const TQXFootnoteItemInfo*> Notes;
  for (int i = 0; i < Data.ItemCount(); ++i) {
    if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Data.GetItem(i)))
      Markers.push_back(Marker->DisplayString);
    if (const auto* Note = dynamic_cast<const TQXFootnoteItemInfo*>(&Data.GetItem(i)))
      Notes.push_back(Note);
  }
  EXPECT_EQ(Markers, (std::vector<std::u16string>{u"1.", u"2."}));
  ASSERT_EQ(Notes.size(), 2u);
  const TCustomQXData& Centred = *Notes[0]->FDocument;
  ASSERT_EQ(Centred.ItemCount(), 2);
  EXPECT_EQ(Centred.GetItemStyle(0), qxsNoteReference);
  EXPECT_EQ(Sheet.ParaStyles[Centred.GetItemPara(0)].Alignment, qxaCenter);
  EXPECT_EQ(Centred.GetItemPara(1), Centred.GetItemPara(0));
  // A note of nothing but its mark is settled at its end, in the formatting then in force.
  const TCustomQXData& MarkOnly = *Notes[1]->FDocument;
  ASSERT_EQ(MarkOnly.ItemCount(), 1);
  EXPECT_EQ(MarkOnly.GetItemStyle(0), qxsNoteReference);
  EXPECT_EQ(Sheet.ParaStyles[MarkOnly.GetItemPara(0)].Alignment, qxaRight);
  Data.CheckInvariants();
  Centred.CheckInvariants();
  MarkOnly.CheckInvariants();
}

// Old-style numbering: a level's paragraphs share one list style made from the numbering (a
// bullet's text as it stands in its symbol font, a number between its texts); a paragraph
// without numbering ends it, so that the next numbered paragraph starts over.
TEST_F(RTFImportTest, OldStyleNumbering) {
  const std::string RTF =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
      R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}\li360\fi-360 one\par)"
      R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}\li360\fi-360 two\par)"
      R"(\pard plain\par)"
      R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}\li360\fi-360 again\par)"
      R"(\pard{\*\pn\pnlvlblt\pnf1{\pntxtb \'b7}}\li360\fi-360 dot\par)"
      R"(\pard{\*\pn\pnlvlblt{\pntxtb b.}}\li360\fi-360 lettered\par)"
      R"(\pard{\*\pn\pnlvlblt\pnf1{\pntxtb \'b7}}\li360\fi-360 dot\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  std::vector<std::u16string> Markers;
  for (int i = 0; i < Data.ItemCount(); ++i)
    if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Data.GetItem(i)))
      Markers.push_back(Marker->DisplayString);
  // Each bullet shows its own paragraph's text.
  EXPECT_EQ(Markers,
            (std::vector<std::u16string>{u"1.", u"2.", u"1.", u"\u00B7", u"b.", u"\u00B7"}));
  ASSERT_EQ(Sheet.ListStyles.Count(), 3);
  const TQXListLevel& Number = Sheet.ListStyles[0].Levels[0];
  EXPECT_EQ(Number.ListType, qxlstDecimal);
  EXPECT_EQ(Number.FormatString, u"%s.");
  EXPECT_EQ(Number.LeftIndent, Sheet.TwipsToUnits(360));
  EXPECT_EQ(Sheet.ListStyles[1].Levels[0].ListType, qxlstBullet);
  Data.CheckInvariants();
}

// SEQ fields become sequence items counting in their series, in the run's style; a series
// named as the notes' gets a "_" in front; ignored, they leave their field's result as text.
TEST_F(RTFImportTest, SequenceCaptions) {
  const std::string RTF =
      R"({\rtf1 Figure {\field{\*\fldinst SEQ Figure \\* ARABIC}{\fldrslt 9}}, )"
      R"(figure {\field{\*\fldinst SEQ Figure \\* ARABIC}{\fldrslt 9}}, )"
      R"({\field{\*\fldinst SEQ @footnote@}{\fldrslt 9}}\par})";
  ASSERT_EQ(Read(RTF), rtf_ec_OK);
  std::vector<std::u16string> Series, Shown;
  for (int i = 0; i < Data.ItemCount(); ++i)
    if (const auto* Seq = dynamic_cast<const TQXSeqItemInfo*>(&Data.GetItem(i))) {
      Series.push_back(Seq->SeqName);
      Shown.push_back(Seq->DisplayText());
    }
  EXPECT_EQ(Series, (std::vector<std::u16string>{u"Figure", u"Figure", u"_@footnote@"}));
  EXPECT_EQ(Shown, (std::vector<std::u16string>{u"1", u"2", u"1"}));
  TPQXRTFReaderProperties NoSequences;
  NoSequences.IgnoreSequences = true;
  Data.Clear();
  ASSERT_EQ(Read(RTF, NoSequences), rtf_ec_OK);
  EXPECT_EQ(Data.GetItemTextW(0), u"Figure 9, figure 9, 9");
}

} // namespace

} // namespace quire
