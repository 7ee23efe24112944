// Painting through the deterministic graphic interface, as the draw log of what is drawn,
// where, in which colour and order.
#include <array>

#include "QXFormatFixture.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXLabelItemInfo.h"
#include "platform/QXHeadlessPictures.h"

using namespace quire;

namespace {

class QXPainterTest : public QXFormatTest {
protected:
  // Formats at Width and paints everything (or Clip) onto a fresh canvas: its draw log.
  std::string Painted(int32_t Width, TQXPaintRequest Request = {}) {
    Lines(Width);
    return PaintedAsFormatted(Request);
  }

  std::string PaintedAsFormatted(TQXPaintRequest Request = {}) {
    std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
    Doc.PaintTo(Paint.get(), Request);
    std::string Log;
    for (const std::string& Line : GI->TakeDrawLog(Paint.get()))
      Log += Line + "\n";
    return Log;
  }

  static void ExpectPaintFile(const std::string& Log, const std::string& Case = "") {
    const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    quiretest::ExpectMatchesFile(Log, "tests/fixtures/paint/" + Test +
                                          (Case.empty() ? "" : "-" + Case) + ".log");
  }

  int AddStyle(const std::function<void(TFontInfo&)>& Set) {
    TFontInfo& Style = Sheet.TextStyles.Add();
    Set(Style);
    return Sheet.TextStyles.Count() - 1;
  }
};

// Text in its colours over its background, a paragraph background behind the paragraph, and a
// justified line whose words start after their justification space while the background and
// the underline run under it.
TEST_F(QXPainterTest, TextBackgroundsAndAJustifiedLine) {
  TParaInfo& Justified = Sheet.ParaStyles.Add();
  Justified.Alignment = qxaJustify;
  Justified.Background.Color = 0xE0E0E0;
  const int JustifiedNo = Sheet.ParaStyles.Count() - 1;
  const int Marked = AddStyle([](TFontInfo& s) {
    s.Color = clRed;
    s.BackColor = 0x00FFFF;
    s.Style.Include(fsUnderline);
  });
  Doc.AddNL(u"aa bb cc dd eeeeeeeeee", Marked, JustifiedNo);
  Doc.AddNL(u"plain", 0, 0);
  for (const TQXTextBackgroundKind Kind : {qxtbkSimple, qxtbkItems, qxtbkLines}) {
    SCOPED_TRACE(Kind);
    Sheet.TextBackgroundKind = Kind;
    ExpectPaintFile(Painted(78), "kind" + std::to_string(Kind));
  }
}

// Paragraph borders in each style around the text box grown by the border offsets, drawn
// outward from it, on the visible sides only.
TEST_F(QXPainterTest, ParagraphBordersInEachStyle) {
  for (int Style = qxbSingle; Style <= qxbThickOutside; ++Style) {
    TParaInfo& Para = Sheet.ParaStyles.Add();
    Para.Border.Style = static_cast<TQXBorderStyle>(Style);
    Para.Border.Width = 2;
    Para.Border.Color = clRed;
    Para.Border.BorderOffsets = {3, 3, 1, 1};
    Para.Border.VisibleBorders.Left = Style != qxbTriple;
    Para.LeftIndent = Para.RightIndent = 20;
    Para.SetSpaceBefore(12);
    Doc.AddNL(u"framed", 0, Sheet.ParaStyles.Count() - 1);
  }
  ExpectPaintFile(Painted(120));
}

// Every underline kind, the overline and the dotted mark of hidden text under "aaaaaaaaaaaaaa"
// (98 pixels wide).
TEST_F(QXPainterTest, EachUnderlineKindIsDrawnByTheEngine) {
  Doc.Options.Include(qxoShowHiddenText);
  for (int Kind = qxutNormal; Kind <= qxutThickDashDotDotted; ++Kind)
    Doc.AddNL(u"aaaaaaaaaaaaaa", AddStyle([Kind](TFontInfo& s) {
                s.Style.Include(fsUnderline);
                s.UnderlineType = static_cast<TQXUnderlineType>(Kind);
                s.UnderlineColor = Kind % 2 ? clRed : clNone;
              }),
              0);
  Doc.AddNL(u"aaaaaaaaaaaaaa", AddStyle([](TFontInfo& s) { s.StyleEx.Include(qxfsOverline); }), 0);
  Doc.AddNL(u"aaaaaaaaaaaaaa", AddStyle([](TFontInfo& s) { s.Options.Include(qxteoHidden); }), 0);
  ExpectPaintFile(Painted(300));
}

// Special characters: a middle dot over each space and a degree sign over a no-break space,
// the text itself unmoved; soft hyphens show only where a line breaks at one.
TEST_F(QXPainterTest, SpaceMarksAndSoftHyphens) {
  Doc.Options.Include(qxoShowSpecialCharacters);
  Doc.AddNL(u"a b\u00A0c", 0, 0);
  Doc.AddNL(u"aaaa\u00ADbbbb\u00ADcc", 0, 0);
  ExpectPaintFile(Painted(60));
}

// A selection from inside "alpha" to inside "gamma" on the second line: the first line's
// selected characters drawn again over its unselected text where they stand, the whole "beta"
// drawn selected, and a box on the way selected too; as item rectangles (focused colours) or as
// bands over the lines (inactive colours).
TEST_F(QXPainterTest, SelectedTextIsDrawnAgainOverTheText) {
  Sheet.SelColor = 0xFF0000;
  Sheet.SelTextColor = 0xFFFFFF;
  Sheet.InactiveSelColor = 0xC0C0C0;
  Sheet.InactiveSelTextColor = clNone;
  Doc.AddNL(u"alpha beta ", 0, 0);
  AddBox(10, 10, -1);
  Doc.AddNL(u" gamma delta", 0, -1);
  for (const TQXSelectionStyle Style : {qxssItems, qxssLines}) {
    SCOPED_TRACE(Style);
    Sheet.SelectionStyle = Style;
    Doc.Focused = Style == qxssItems;
    Lines(90);
    Doc.SetSelectionBounds(0, 3, 2, 4);
    ExpectPaintFile(PaintedAsFormatted(), Style == qxssItems ? "items" : "lines");
  }
  // Printing draws no selection.
  TQXPaintRequest Printing;
  Printing.PrintMode = true;
  Lines(90);
  Doc.SetSelectionBounds(0, 3, 2, 4);
  const std::string Printed = PaintedAsFormatted(Printing);
  EXPECT_EQ(Printed.find("#0000FF"), std::string::npos) << Printed;
}

// Checkpoint marks (a circle at the item, a dotted line across the document, in the colour of
// checkpoints that raise events; the pending one after the last item at the end) and the mark of
// a page break before a paragraph, only while shown and not when printing.
TEST_F(QXPainterTest, CheckpointsAndPageBreakMarks) {
  Doc.AddNL(u"first", 0, 0);
  Doc.AddNamedCheckpointExTag(u"here", true, u"");
  Doc.AddNL(u"second", 0, 0);
  Doc.GetItem(1).SetPageBreakBefore(true);
  Doc.AddNamedCheckpointExTag(u"end", false, u"");
  Doc.Options.Include(qxoShowCheckpoints);
  Doc.Options.Include(qxoShowPageBreaks);
  ExpectPaintFile(Painted(100));
  TQXPaintRequest Printing;
  Printing.PrintMode = true;
  const std::string Printed = Painted(100, Printing);
  EXPECT_EQ(Printed.find("ellipse"), std::string::npos) << Printed;
}

// The style sheet's events may draw in the engine's place: a text style drawn by the host, its
// state telling it is selected, and paragraph backgrounds the host fills itself; the host hears
// of each text style the painter sets.
TEST_F(QXPainterTest, TheHostMayDrawTextAndBackgrounds) {
  const int Own = AddStyle([](TFontInfo& s) { s.Color = clRed; });
  Doc.AddNL(u"engine ", 0, 0);
  Doc.AddNL(u"host", Own, -1);
  std::vector<std::string> Drawn;
  Sheet.OnDrawStyleText = [&](TQXStyle&, const TQXStyleText& Text, bool& DoDefault) {
    if (Text.StyleNo != Own)
      return;
    Drawn.push_back(Utf16ToUtf8(std::u16string(Text.Text)) + " at " + std::to_string(Text.Left) +
                    (Text.State.Contains(qxtsSelected) ? " selected" : ""));
    DoDefault = false;
  };
  int ParaBacks = 0;
  Sheet.OnDrawParaBack = [&](TQXStyle&, TQXCanvas*, int, const TRect& R, bool& DoDefault) {
    ParaBacks += R.Height() > 0;
    DoDefault = false;
  };
  std::vector<int> Applied, After;
  Sheet.OnApplyStyle = [&](TQXStyle&, TQXCanvas*, int StyleNo, bool&) {
    Applied.push_back(StyleNo);
  };
  Sheet.OnAfterApplyStyle = [&](TQXStyle&, TQXCanvas*, int StyleNo) { After.push_back(StyleNo); };
  Lines(300);
  Doc.SetSelectionBounds(1, 1, 1, 5);
  const std::string Log = PaintedAsFormatted();
  EXPECT_EQ(Applied, (std::vector<int>{0, Own}));
  EXPECT_EQ(After, Applied);
  EXPECT_EQ(Log.find("\"host\""), std::string::npos) << Log;
  EXPECT_NE(Log.find("\"engine \""), std::string::npos) << Log;
  EXPECT_EQ(ParaBacks, 1);
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0], "host at 42 selected");
}

// A picture that cannot be decoded keeps the size the document gives it and is drawn as a
// framed, crossed placeholder there; a decoded one is stretched into its box.
TEST_F(QXPainterTest, PicturesAndThePlaceholderOfOneThatCannotBeShown) {
  for (const bool Decoded : {false, true}) {
    auto Picture = std::make_unique<TQXGraphicItemInfo>(
        std::make_unique<TQXPicture>("TMetafile", "broken",
                                     Decoded ? std::optional<TQXPictureSize>({20, 10})
                                             : std::nullopt),
        qxvaBaseline);
    Picture->Spacing = 0;
    Picture->ImageWidth = 40;
    Picture->ImageHeight = 30;
    Doc.AddItem(u"picture", std::move(Picture));
  }
  ExpectPaintFile(Painted(300));
}

// A label in a superscript style is drawn at the script's smaller height, as it was measured.
TEST_F(QXPainterTest, ALabelInAScriptStyleIsDrawnAtTheScriptHeight) {
  const int Super = AddStyle([](TFontInfo& s) { s.SubSuperScriptType = qxsssSuperScript; });
  Doc.AddNL(u"a", 0, 0);
  auto Label = std::make_unique<TQXLabelItemInfo>(u"1", Super);
  Label->ParaNo = -1;
  Doc.AddItem(u"", std::move(Label));
  ExpectPaintFile(Painted(300));
}

// The document's background: its colour over the rectangle, then its picture tiled from the
// window's corner, or with the text when the tiles scroll with it.
TEST_F(QXPainterTest, TheBackgroundTilesFromTheWindowOrWithTheText) {
  TQXBackground Background;
  Background.Picture = std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{20, 10});
  Doc.Background = &Background;
  Doc.Color = 0x00FF00;
  Doc.VOffs = 5;
  for (const TQXBackgroundStyle Style : {bsTiled, bsTiledAndScrolled}) {
    Background.Style = Style;
    std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
    Doc.DrawBackground(Paint.get(), {0, 0, 45, 15});
    std::string Log;
    for (const std::string& Line : GI->TakeDrawLog(Paint.get()))
      Log += Line + "\n";
    ExpectPaintFile(Log, Style == bsTiled ? "fixed" : "scrolled");
  }
}

// Behind an item shows its paragraph's colour when it has one; otherwise the document's colour
// and, when pictures may be used, a bitmap of the background as it shows in the item's
// rectangle: the tiles there start where the window's tiling puts them.
TEST_F(QXPainterTest, WhatShowsBehindAnItem) {
  TParaInfo& Shaded = Sheet.ParaStyles.Add();
  Shaded.Background.Color = clRed;
  Doc.AddNL(u"shaded", 0, Sheet.ParaStyles.Count() - 1);
  Doc.AddNL(u"plain", 0, 0);
  TQXBackground Background;
  Background.Style = bsTiled;
  Background.Picture = std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{20, 10});
  Doc.Background = &Background;
  Doc.Color = 0x00FF00;
  struct TCase {
    int ItemNo;
    bool AllowPictures, MakeImageRect;
    TColor Color;
    std::vector<std::string> BitmapLog;
    TRect R;
  };
  const std::vector<std::string> Tiles = {"fill 0,0,30,12 #00FF00",
                                          "clip 0,0,30,12",
                                          "graphic TBitmap -10,-3,10,7",
                                          "graphic TBitmap 10,-3,30,7",
                                          "graphic TBitmap -10,7,10,17",
                                          "graphic TBitmap 10,7,30,17",
                                          "clip none"};
  for (const TCase& Case : {
           TCase{0, true, false, clRed, {}, {10, 3, 40, 15}},
           TCase{1, false, false, 0x00FF00, {}, {10, 3, 40, 15}},
           TCase{1, true, false, 0x00FF00, Tiles, {10, 3, 40, 15}},
           TCase{1, true, true, 0x00FF00, Tiles, {0, 0, 30, 12}},
       }) {
    SCOPED_TRACE(Case.ItemNo * 4 + Case.AllowPictures * 2 + Case.MakeImageRect);
    TRect R{10, 3, 40, 15};
    TColor Color = clNone;
    std::unique_ptr<TQXBitmap> Bitmap;
    bool UseBitmap = true;
    Doc.GetItemBackground(Case.ItemNo, R, Case.MakeImageRect, Color, Bitmap, UseBitmap,
                          Case.AllowPictures);
    EXPECT_EQ(Color, Case.Color);
    EXPECT_EQ(R, Case.R);
    EXPECT_EQ(UseBitmap, !Case.BitmapLog.empty());
    ASSERT_EQ(Bitmap != nullptr, UseBitmap);
    if (Bitmap) {
      EXPECT_EQ(Bitmap->Width(), 30);
      EXPECT_EQ(Bitmap->Height(), 12);
      EXPECT_EQ(dynamic_cast<TQXHeadlessBitmap&>(*Bitmap).Log, Case.BitmapLog);
    }
  }
}

// With the switch on, a space dropped at a line's end shows its mark after the line's last
// word; a hyperlink picture is reported where it was drawn; a document hears when painting
// ends, with the drawing items drawn.
TEST_F(QXPainterTest, TrailingSpaceMarksHyperlinkObjectsAndTheEndOfPainting) {
  struct TAfter : TQXTestDocument {
    using TQXTestDocument::TQXTestDocument;
    void AfterPaint(TQXCanvas*, TPoint Origin, bool, bool, int First, int Last) override {
      Painted.push_back({Origin.X, Origin.Y, First, Last});
    }
    std::vector<std::array<int, 4>> Painted;
  } Doc{&Sheet};
  Doc.FormatCanvas = Canvas.get();
  Doc.Flags = ViewDocFlags;
  Doc.Options.Include(qxoShowSpecialCharacters);
  Doc.AddNL(u"aaaa bbbb", 0, 0);
  auto Link = std::make_unique<TQXHotGraphicItemInfo>(
      std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{10, 10}), qxvaBaseline);
  Link->Spacing = 0;
  Doc.AddItem(u"link", std::move(Link));
  std::vector<int> Links;
  Doc.OnDrawHyperlink = [&](TCustomQXFormattedData&, int ItemNo, const TRect&) {
    Links.push_back(ItemNo);
  };
  Doc.AreaWidth = 40;
  Doc.Format();
  const auto Marks = [&] {
    std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
    TQXPaintRequest Request;
    Request.ClipRect = {0, 0, 40, 100};
    Request.ExtraYOffs = 3;
    Doc.PaintTo(Paint.get(), Request);
    int Count = 0;
    for (const std::string& Line : GI->TakeDrawLog(Paint.get()))
      Count += Line.find("\"\u00B7\"") != std::string::npos;
    return Count;
  };
  EXPECT_EQ(Marks(), 0); // "aaaa" ends its line, its space dropped
  ShowTrailingSpaceMarks = true;
  EXPECT_EQ(Marks(), 1);
  ShowTrailingSpaceMarks = false;
  EXPECT_EQ(Links, (std::vector<int>{1, 1}));
  ASSERT_EQ(Doc.Painted.size(), 2u);
  EXPECT_EQ(Doc.Painted[0], (std::array<int, 4>{0, -3, 0, Doc.DrawItems.Count()}));
}

// Printed in each colour mode: a light paragraph background, red text, and white text on a
// dark blue background.
TEST_F(QXPainterTest, PrintingTransformsColoursByTheColourMode) {
  Sheet.TextBackgroundKind = qxtbkSimple;
  TParaInfo& Para = Sheet.ParaStyles.Add();
  Para.Background.Color = 0xE0E0E0;
  const int ParaNo = Sheet.ParaStyles.Count() - 1;
  Doc.AddNL(u"red ", AddStyle([](TFontInfo& s) { s.Color = clRed; }), ParaNo);
  Doc.AddNL(u"dark", AddStyle([](TFontInfo& s) {
              s.Color = clWhite;
              s.BackColor = 0x800000;
            }),
            -1);
  std::string Log;
  for (const TQXColorMode Mode :
       {qxcmColor, qxcmPrinterColor, qxcmGrayScale, qxcmBlackAndWhite, qxcmBlackOnWhite}) {
    TQXPaintRequest Printing;
    Printing.PrintMode = true;
    Printing.ColorMode = Mode;
    Log += "mode " + std::to_string(Mode) + "\n" + Painted(300, Printing);
  }
  ExpectPaintFile(Log);
}

// Text with character spacing, formatted for a device of another resolution than the
// screen's, is drawn there with each character where formatting measured it, the spacing
// included.
TEST_F(QXPainterTest, CharacterSpacingKeepsTheFormattedPositions) {
  std::unique_ptr<TQXCanvas> Device = GI->CreateCanvas(192);
  Doc.FormatCanvas = Device.get();
  Doc.AddNL(u"spaced", AddStyle([](TFontInfo& s) { s.CharSpacing = 2; }), 0);
  Doc.AddNL(u" plain", 0, -1);
  Lines(300);
  Doc.PaintTo(Device.get(), {});
  std::string Log;
  for (const std::string& Line : GI->TakeDrawLog(Device.get()))
    Log += Line + "\n";
  ExpectPaintFile(Log);
}

// Word painters mark their words over the drawn text, each drawing item's part of them, when
// the request asks for them and is not printing.
TEST_F(QXPainterTest, WordPaintersMarkTheirWordsOverTheText) {
  Doc.AddNL(u"abc helo wrld", 0, 0);
  auto Words = std::make_unique<TQXWordPaintList>();
  Words->push_back(std::make_unique<TQXMisspellingPainter>(5, 4));  // "helo"
  Words->push_back(std::make_unique<TQXMisspellingPainter>(10, 4)); // "wrld", on the next line
  Doc.GetItem(0).WordPaintList = std::move(Words);
  std::string Log;
  for (const auto& [Use, Print] : {std::pair{true, false}, {false, false}, {true, true}}) {
    TQXPaintRequest Request;
    Request.UseWordPainters = Use;
    Request.PrintMode = Print;
    Log += std::string("use ") + (Use ? "yes" : "no") + ", print " + (Print ? "yes" : "no") + "\n" +
           Painted(70, Request);
  }
  ExpectPaintFile(Log);
}

// A clip draws the lines that meet it from the line before on; strict, only those inside it;
// tab leaders fill the tab up to its end.
TEST_F(QXPainterTest, AClipDrawsOnlyTheLinesThatMeetIt) {
  TQXTabInfo Stop;
  Stop.Position = 100;
  Stop.Leader = u".";
  Sheet.ParaStyles[0].Tabs.Add(Stop);
  for (int i = 0; i < 8; ++i) {
    Doc.AddNL(u"line" + std::u16string(1, static_cast<char16_t>(u'0' + i)), 0, 0);
    Doc.AddTab(0, -1);
    Doc.AddNL(u"end", 0, -1);
  }
  TQXPaintRequest Request;
  Request.ClipRect = {0, 40, 200, 70};
  ExpectPaintFile(Painted(200, Request), "loose");
  Request.StrictTop = Request.StrictBottom = true;
  ExpectPaintFile(Painted(200, Request), "strict");
}

} // namespace
