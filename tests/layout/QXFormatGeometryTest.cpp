// Changing one drawing item's width, rotated and nested documents, printing sizes and the
// minimal widths of line sections.
#include "tests/layout/QXFormatFixture.h"

#include <limits>
#include <string>
#include <vector>

#include "core/QXControlItemInfo.h"
#include "core/QXGraphicItemInfo.h"
#include "layout/QXDrawLineInfo.h"
#include "layout/QXFontInfoCache.h"

namespace quire {

namespace {

// Records the font cache a formatting pass measures with, and its rotation, when laid out.
class TQXCacheProbeItemInfo : public TQXTestBoxItemInfo {
public:
  explicit TQXCacheProbeItemInfo(const TCustomQXFormattedData& Doc)
      : TQXTestBoxItemInfo(5, 5), FDoc(Doc) {}
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&, const TQXStyle&,
                                   const TQXScreenAndDevice&, TQXDevicePixels&) override {
    Seen.push_back({FDoc.GetFontInfoCache(), FDoc.GetFontInfoCache()->Rotation});
    return {};
  }

  struct TSeen {
    const TQXFontInfoCache* Cache;
    TQXDocRotation Rotation;
  };
  std::vector<TSeen> Seen;

private:
  const TCustomQXFormattedData& FDoc;
};

// Lays out a document of its own for the width it is given, as a table lays out its cells.
class TQXNestedDocItemInfo : public TQXTestBoxItemInfo {
public:
  explicit TQXNestedDocItemInfo(TQXPlainFormattedData& Inner)
      : TQXTestBoxItemInfo(10, 10), FInner(Inner) {}
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo&, const TQXStyle&,
                                   const TQXScreenAndDevice&, TQXDevicePixels&) override {
    FInner.AreaWidth = DocWidth.Value();
    FInner.Format();
    return {};
  }

private:
  TQXPlainFormattedData& FInner;
};

// A picture with a device size of its own, a drawing item of its own for documents that allow
// it, or a drawing item sized by itself.
class TQXPrintingBoxItemInfo : public TQXTestBoxItemInfo {
public:
  enum TKind { kDeviceSize, kOwnDrawItem, kSizesItsDrawItem };
  explicit TQXPrintingBoxItemInfo(TKind Kind) : TQXTestBoxItemInfo(20, 10), FKind(Kind) {}
  TQXDevicePixels GetWidthEx(const TQXStyle&, const TQXScreenAndDevice*) const override {
    return TQXDevicePixels(77);
  }
  TQXDevicePixels GetHeightEx(const TQXStyle&, const TQXScreenAndDevice*) const override {
    return TQXDevicePixels(33);
  }
  std::unique_ptr<TQXDrawLineInfo>
  CreatePrintingDrawItem(const TQXStyle&, const TQXScreenAndDevice&) const override {
    if (FKind != kOwnDrawItem)
      return nullptr;
    return std::make_unique<TQXMultiDrawItemInfo>();
  }
  bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const override {
    return Prop == qxbpActualPrintSize ? FKind == kSizesItsDrawItem
                                       : TQXTestBoxItemInfo::GetBoolValueEx(Prop, Style);
  }
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                   const TQXStyle&, const TQXScreenAndDevice&,
                                   TQXDevicePixels&) override {
    DItem.SetSize(DocWidth.Value() / 4, 6);
    return {};
  }

private:
  TKind FKind;
};

struct TDrawItemBox {
  int32_t Left, Width, SpaceAtLeft;
  bool operator==(const TDrawItemBox&) const = default;
};

std::vector<TDrawItemBox> Boxes(const TQXDrawLines& Items) {
  std::vector<TDrawItemBox> Result;
  for (int i = 0; i < Items.Count(); ++i)
    Result.push_back({Items[i].Left, Items[i].Width, Items[i].GetSpaceAtLeft()});
  return Result;
}

// "ab" (14), a 20-pixel box, "cd" (14) on one line of 200 pixels, aligned; the box grows to 30.
TEST_F(QXFormatTest, ChangingADrawingItemsWidthMovesItsLineByTheAlignment) {
  struct TCase {
    TQXAlignment Alignment;
    TQXBiDiMode Direction;
    std::vector<TDrawItemBox> Expected;
  };
  const TCase Cases[] = {
      {qxaLeft, qxbdUnspecified, {{0, 14, 0}, {14, 30, 0}, {44, 14, 0}}},
      {qxaCenter, qxbdUnspecified, {{76, 14, 0}, {90, 30, 0}, {120, 14, 0}}},
      {qxaRight, qxbdUnspecified, {{142, 14, 0}, {156, 30, 0}, {186, 14, 0}}},
      // Justified with a reading direction: left-to-right as left, right-to-left as right. The
      // right-to-left line shows "cd", the box and "ab" from the left: what stands left of the
      // box moves.
      {qxaJustify, qxbdLeftToRight, {{0, 14, 0}, {14, 30, 0}, {44, 14, 0}}},
      {qxaJustify, qxbdRightToLeft, {{186, 14, 0}, {156, 30, 0}, {142, 14, 0}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Alignment) * 10 + Case.Direction);
    Doc.Clear();
    Sheet.ParaStyles[0].Alignment = Case.Alignment;
    Sheet.ParaStyles[0].BiDiMode = Case.Direction;
    Doc.AddNL(u"ab", 0, 0);
    AddBox(20, 10, -1);
    Doc.AddNL(u"cd", 0, -1);
    Lines(200);
    ASSERT_EQ(Doc.DrawItems.Count(), 3);
    Doc.ChangeDItemWidth(1, 30);
    EXPECT_EQ(Boxes(Doc.DrawItems), Case.Expected);
  }
}

// A justified line "ab cd ee" of 62 pixels, 50 of them text, whose words " cd" and " ee"
// carry 6 pixels of justification space each; "ffffffff" wraps to the last line.
TEST_F(QXFormatTest, JustifiedLinesAbsorbAWidthChangeInTheirJustificationSpace) {
  struct TCase {
    int32_t NewWidth; // of "ab", 14 before
    std::vector<TDrawItemBox> Expected;
  };
  const TCase Cases[] = {
      // Growing by 8 takes 4 from each word: the line still ends at 62.
      {22, {{0, 22, 0}, {22, 20, 2}, {42, 20, 2}}},
      // Shrinking by 4 gives 2 to each word.
      {10, {{0, 10, 0}, {10, 26, 8}, {36, 26, 8}}},
      // Growing by 20 takes all 12: the line ends 8 further on.
      {34, {{0, 34, 0}, {34, 18, 0}, {52, 18, 0}}},
  };
  Sheet.ParaStyles[0].Alignment = qxaJustify;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.NewWidth);
    Doc.Clear();
    Doc.AddNL(u"ab cd ee ffffffff", 0, 0);
    Lines(62);
    ASSERT_EQ(Doc.DrawItems.Count(), 4);
    ASSERT_FALSE(Doc.DrawItems[2].FromNewLine);
    ASSERT_TRUE(Doc.DrawItems[3].FromNewLine);
    Doc.ChangeDItemWidth(0, Case.NewWidth);
    std::vector<TDrawItemBox> FirstLine = Boxes(Doc.DrawItems);
    FirstLine.pop_back();
    EXPECT_EQ(FirstLine, Case.Expected);
  }
}

TEST_F(QXFormatTest, VerticalDocumentsLayOutLinesAlongTheHeight) {
  Doc.Rotation = qxrot90;
  Doc.AreaWidth = 600;
  Doc.AreaHeight = 50;
  Doc.AddNL(u"aaaa bbbb cccc", 0, 0);
  Doc.Format();
  EXPECT_EQ(Doc.TextWidth, 50);
  EXPECT_EQ(Doc.DrawItems.Count(), 3);
  // The size is reported with width and height exchanged.
  EXPECT_EQ(Doc.ReportedWidth, Doc.DocumentHeight);
  EXPECT_EQ(Doc.ReportedHeight, Doc.DocumentWidth);
}

TEST_F(QXFormatTest, RotationsOfEnclosingDocumentsAddUp) {
  TQXPlainFormattedData Inner{&Sheet};
  Inner.FormatCanvas = Canvas.get();
  Inner.Parent = &Doc;
  Doc.Rotation = qxrot90;
  Inner.Rotation = qxrot180;
  EXPECT_EQ(Inner.GetAbsoluteRotation(), qxrot270);
  EXPECT_EQ(Inner.GetRootData(), &Doc);

  auto Probe = std::make_unique<TQXCacheProbeItemInfo>(Inner);
  TQXCacheProbeItemInfo& Seen = *Probe;
  Inner.AddItem(u"probe", std::move(Probe));
  Inner.Format();
  Inner.Format(false, true);
  ASSERT_EQ(Seen.Seen.size(), 2u);
  EXPECT_EQ(Seen.Seen[0].Rotation, qxrot180);
  EXPECT_EQ(Seen.Seen[1].Rotation, qxrot270);
}

TEST_F(QXFormatTest, NestedDocumentsMeasureWithTheFontCacheOfTheirRoot) {
  TQXPlainFormattedData Inner{&Sheet};
  Inner.FormatCanvas = Canvas.get();
  Inner.Parent = &Doc;
  Inner.Rotation = qxrot90;
  auto InnerProbe = std::make_unique<TQXCacheProbeItemInfo>(Inner);
  auto Before = std::make_unique<TQXCacheProbeItemInfo>(Doc);
  auto After = std::make_unique<TQXCacheProbeItemInfo>(Doc);
  TQXCacheProbeItemInfo &InnerSeen = *InnerProbe, &BeforeSeen = *Before, &AfterSeen = *After;
  Inner.AddItem(u"probe", std::move(InnerProbe));
  Doc.AddItem(u"before", std::move(Before));
  Doc.AddItem(u"cell", std::make_unique<TQXNestedDocItemInfo>(Inner));
  Doc.AddItem(u"after", std::move(After));
  Doc.Format();
  ASSERT_EQ(InnerSeen.Seen.size(), 1u);
  ASSERT_EQ(BeforeSeen.Seen.size(), 1u);
  ASSERT_EQ(AfterSeen.Seen.size(), 1u);
  EXPECT_EQ(InnerSeen.Seen[0].Cache, BeforeSeen.Seen[0].Cache);
  EXPECT_EQ(InnerSeen.Seen[0].Rotation, qxrot90);
  // The root's pass goes on with its own rotation.
  EXPECT_EQ(AfterSeen.Seen[0].Cache, BeforeSeen.Seen[0].Cache);
  EXPECT_EQ(AfterSeen.Seen[0].Rotation, qxrotNone);
  EXPECT_EQ(Inner.GetFontInfoCache(), nullptr);
}

TEST_F(QXFormatTest, ResizingANestedDocumentFollowsItsDocumentWidthToo) {
  TQXPlainFormattedData Inner{&Sheet};
  Inner.FormatCanvas = Canvas.get();
  TQXPlainFormattedData* const Documents[] = {&Doc, &Inner};
  for (TQXPlainFormattedData* Document : Documents) {
    Document->MaxTextWidth = 50;
    Document->AreaWidth = 100;
    Document->AddNL(u"aaaa bbbb cccc", 0, 0);
    Document->Format();
    // The wrapping width stays 50; the width the content may take shrinks to 80.
    Document->AreaWidth = 80;
  }
  EXPECT_FALSE(Doc.Format_(true, false, false, 0, nullptr, false, false, true, true, false));
  Inner.Parent = &Doc;
  EXPECT_TRUE(Inner.Format_(true, false, false, 0, nullptr, false, false, true, true, false));
  EXPECT_EQ(Inner.DocumentWidth, 80);
}

// Tells when the selection would be stored and restored, and how many drawing items there are
// at those moments.
class TQXSelectionKeepingData : public TQXPlainFormattedData {
public:
  using TQXPlainFormattedData::TQXPlainFormattedData;
  std::vector<std::string> Calls;

protected:
  void StoreSelBounds() override { Calls.push_back("store " + std::to_string(DrawItems.Count())); }
  void RestoreSelBounds() override {
    Calls.push_back("restore " + std::to_string(DrawItems.Count()));
  }
};

TEST_F(QXFormatTest, ASizeChangeKeepsTheSelectionAcrossTheNewLines) {
  TQXSelectionKeepingData Data{&Sheet};
  Data.FormatCanvas = Canvas.get();
  Data.AddNL(u"aaaa bbbb cccc", 0, 0);
  Data.AreaWidth = 200;
  Data.Format();
  EXPECT_TRUE(Data.Calls.empty());
  const auto Resize = [&](int32_t Width) {
    Data.AreaWidth = Width;
    return Data.Format_(true, false, false, 0, nullptr, false, false, true, true, false);
  };
  EXPECT_FALSE(Resize(200)); // nothing to rebuild, nothing to keep
  EXPECT_TRUE(Data.Calls.empty());
  EXPECT_TRUE(Resize(50));
  EXPECT_EQ(Data.Calls, (std::vector<std::string>{"store 1", "restore 3"}));
}

TEST_F(QXFormatTest, PrintingTakesDeviceSizesAndTheItemsOwnDrawingItems) {
  using TKind = TQXPrintingBoxItemInfo::TKind;
  for (TKind Kind : {TKind::kDeviceSize, TKind::kOwnDrawItem, TKind::kSizesItsDrawItem}) {
    SCOPED_TRACE(static_cast<int>(Kind));
    Doc.Clear();
    Doc.AddNL(u"ab", 0, 0);
    auto Box = std::make_unique<TQXPrintingBoxItemInfo>(Kind);
    Box->ParaNo = -1;
    Doc.AddItem(u"box", std::move(Box));

    Doc.Flags = {};
    Lines(200);
    const TQXDrawLineInfo& Screen = Doc.DrawItems[1];
    EXPECT_FALSE(Screen.FromNewLine);
    if (Kind == TKind::kSizesItsDrawItem)
      EXPECT_EQ(Screen.Width, 50);
    else
      EXPECT_EQ(Screen.Width, 20);

    Doc.Flags.Include(qxflPrinting);
    Doc.Flags.Include(qxflAllowCustomDrawItems);
    Lines(200);
    const TQXDrawLineInfo& Printed = Doc.DrawItems[1];
    switch (Kind) {
    case TKind::kDeviceSize:
      EXPECT_EQ(Printed.Width, 77);
      EXPECT_EQ(Printed.Height, 33);
      break;
    case TKind::kOwnDrawItem:
      // A part of an object split over pages never shares a line.
      EXPECT_NE(dynamic_cast<const TQXMultiDrawItemInfo*>(&Printed), nullptr);
      EXPECT_TRUE(Printed.FromNewLine);
      break;
    case TKind::kSizesItsDrawItem:
      EXPECT_EQ(Printed.Width, 50);
      EXPECT_EQ(Printed.Height, 6);
      break;
    }
  }
}

// A paragraph indented 10 pixels on the left, with 5 more on its first line, of two line
// sections; then a paragraph without indents.
TEST_F(QXFormatTest, MinimalWidthsOfLineSections) {
  TParaInfo& Para = Sheet.ParaStyles.Add();
  Para.LeftIndent = 10;
  Para.FirstIndent = 5;
  const int Indented = Sheet.ParaStyles.Count() - 1;
  Doc.AddNL(u"aa bbbbbb c", 0, Indented);
  Doc.AddNL(u"ddddddddd", 0, -1);
  Doc.GetItem(1).SetBR(true);
  Doc.AddNL(u"ee", 0, 0);
  Doc.AreaWidth = 300;
  TQXScreenAndDevice sad;
  // A positive first-line indent counts on every line: the paragraph may be laid out again.
  EXPECT_EQ(Doc.CalculateEmptyParaSectionWidth(0, &sad), 15);
  EXPECT_EQ(Doc.CalculateEmptyParaSectionWidth(1, &sad), 15);
  EXPECT_EQ(Doc.CalculateMinLineWidth(0, &sad, Canvas.get()), 15 + 42);
  EXPECT_EQ(Doc.CalculateMinLineWidth(1, &sad, Canvas.get()), 15 + 63);
  EXPECT_EQ(Doc.CalculateMinLineWidth(2, &sad, Canvas.get()), 14);
  // A 90-pixel box inserted into the second line, or starting a paragraph of its own.
  TQXTestBoxItemInfo Box(90, 10);
  Box.SetSameAsPrev(true);
  EXPECT_EQ(Doc.CalculateMinWidthAfterInsert(Box, 2), 15 + 90);
  Box.SetSameAsPrev(false);
  EXPECT_EQ(Doc.CalculateMinWidthAfterInsert(Box, 2), 90);
}

// A control of a percentage width takes that share of its line's width (border included),
// follows the line when the document narrows, and needs no more than its border.
TEST_F(QXFormatTest, APercentageWidthControlFollowsItsLine) {
  class TControl final : public TQXHostControl {
  public:
    std::string ClassName() const override { return "TTestEdit"; }
    int Width() const override { return 500; }
    int Height() const override { return 20; }
    void SetVisible(bool) override {}
    bool LoadProperties(std::string_view) override { return true; }
    std::string SaveProperties() const override { return {}; }
  };
  auto Control = std::make_unique<TQXControlItemInfo>(qxvaBaseline, std::make_unique<TControl>());
  Control->PercentWidth = 50;
  Control->Spacing = 2;
  Doc.AddItem(u"edit", std::move(Control));
  for (const auto& [Width, Expected] : {std::pair{300, 150}, {101, 50}, {6, 4}}) {
    SCOPED_TRACE(Width);
    Lines(Width);
    EXPECT_EQ(Doc.DrawItems[0].Width, Expected);
  }
  TQXScreenAndDevice sad;
  EXPECT_EQ(Doc.CalculateMinLineWidth(0, &sad, Canvas.get()), 4);
}

// Style lengths convert at StylePixelsPerInch when it is set, whatever the canvas; otherwise
// from the screen's resolution to the canvas's. A left indent of 10 style pixels:
TEST_F(QXFormatTest, StyleLengthsConvertThroughTheResolutionRecord) {
  std::unique_ptr<TQXCanvas> Device = GI->CreateCanvas(192);
  Doc.FormatCanvas = Device.get();
  Sheet.ParaStyles[0].LeftIndent = 10;
  Doc.AddNL(u"ab", 0, 0);
  Lines(400);
  EXPECT_EQ(Doc.DrawItems[0].Left, 20);
  StylePixelsPerInch = 120;
  Lines(400);
  StylePixelsPerInch = 0;
  EXPECT_EQ(Doc.DrawItems[0].Left, 10);
}

// A document that shows how its font cache drew style 0 just before the cache goes.
class TQXCacheWitness : public TQXPlainFormattedData {
public:
  using TQXPlainFormattedData::TQXPlainFormattedData;
  void DestroyFontInfoCache() override {
    TQXCanvas* Canvas = GetFontInfoCache()->GetItems(0).Canvas;
    auto& GI = static_cast<TQXHeadlessGraphicInterface&>(*GetQXStyle()->GraphicInterface);
    GI.TextOut_W(Canvas, 0, 0, u"x");
    Drawn = GI.TakeDrawLog(Canvas).back();
    TQXPlainFormattedData::DestroyFontInfoCache();
  }
  std::string Drawn;
};

TEST_F(QXFormatTest, FontsTakeTheSheetsQualityWhereTheDocumentAllowsIt) {
  TQXCacheWitness Witness(&Sheet);
  Witness.FormatCanvas = Canvas.get();
  Witness.AddNL(u"ab", 0, 0);
  Sheet.FontQuality = 4;
  for (const bool Allowed : {false, true}) {
    Witness.Flags.Set(qxflCanUseCustomPPI, Allowed);
    Witness.Format();
    EXPECT_EQ(Witness.Drawn.find("/q4") != std::string::npos, Allowed) << Witness.Drawn;
  }
}

// Hot pictures and hotspots are links: they are numbered with the linked text, in document order.
TEST_F(QXFormatTest, LinksAreNumberedWhateverTheirKind) {
  const int Link = 4; // "Jump 1" of the default sheet
  Doc.AddNL(u"first", Link, 0);
  Doc.AddItem(u"hot", std::make_unique<TQXHotGraphicItemInfo>(nullptr, qxvaBaseline));
  Doc.AddNL(u"plain", 0, -1);
  Doc.AddNL(u"last", Link, -1);
  Lines(400);
  EXPECT_EQ(Doc.GetItem(0).JumpID, 0);
  EXPECT_EQ(Doc.GetItem(1).JumpID, 1);
  EXPECT_EQ(Doc.GetItem(3).JumpID, 2);
  EXPECT_EQ(Doc.nJmps, 3);
}

// "ab", a tab, with a stop at 50 and a right indent of 30: in a right-to-left document the stop
// is found from the mirrored position.
TEST_F(QXFormatTest, TabStopsFollowTheDocumentsReadingDirection) {
  TQXTabInfo Stop;
  Stop.Position = 50;
  Sheet.ParaStyles[0].Tabs.Add(Stop);
  Sheet.ParaStyles[0].RightIndent = 30;
  Doc.AddNL(u"ab", 0, 0);
  Doc.AddTab(0, -1);
  for (const auto& [Direction, Width] : {std::pair{qxbdLeftToRight, 36}, {qxbdRightToLeft, 6}}) {
    Doc.BiDiMode = Direction;
    Lines(200);
    EXPECT_EQ(Doc.DrawItems[1].Width, Width);
  }
}

// Sizes far beyond any page lay out without overflowing: positions saturate at the 32-bit range.
// Objects as large as 32 bits allow, in lines that wrap and in one that does not, among text in
// the largest font; the sanitizer builds check every sum on the way.
TEST_F(QXFormatTest, HugeSizesLayOutWithoutOverflow) {
  constexpr int32_t Huge = std::numeric_limits<int32_t>::max();
  Sheet.TextStyles.AddFont(u"Arial", MaxFontSizeDouble / 2, 0, clNone, {});
  const int Big = Sheet.TextStyles.Count() - 1;
  TParaInfo& NoWrap = Sheet.ParaStyles.Add();
  NoWrap.Options.Include(qxpaoNoWrap);
  NoWrap.LeftIndent = MaxStyleLength;
  const int NoWrapNo = Sheet.ParaStyles.Count() - 1;
  for (const int ParaNo : {0, NoWrapNo}) {
    Doc.AddNL(std::u16string(2000, u'w'), Big, ParaNo);
    for (int i = 0; i < 3; ++i) {
      AddBox(Huge, Huge, -1);
      Doc.AddNL(u"ab", 0, -1);
    }
  }
  for (const int32_t Width : {100, Huge}) {
    SCOPED_TRACE(Width);
    Lines(Width);
    for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
      const TQXDrawLineInfo& D = Doc.DrawItems[i];
      EXPECT_GE(D.Width, 0) << i;
      EXPECT_GE(D.Right(), D.Left) << i;
      EXPECT_GE(D.Bottom(), D.Top) << i;
    }
    EXPECT_GT(Doc.DocumentHeight, 0);
  }
}

} // namespace

} // namespace quire
