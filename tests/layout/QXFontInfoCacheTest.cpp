#include <gtest/gtest.h>

#include "base/QXScreenAndDevice.h"
#include "layout/QXFontInfoCache.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// The deterministic interface: a font of em size E has ascent round(0.8E), descent
// round(0.2E), and "-" is round(0.3E) wide. Arial 10 pt at 96 pixels per inch has E = 13.
class QXFontInfoCacheTest : public ::testing::Test {
protected:
  QXFontInfoCacheTest() { Sheet.GraphicInterface = GI; }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
};

TEST_F(QXFontInfoCacheTest, RealizesEachStyleOnceAndSharesTheInvalidItem) {
  TQXFontInfoCacheFast Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
  TQXFontInfoCacheItem& Normal = Cache.GetItems(0);
  EXPECT_EQ(Normal.TextMetric.Height, 13);
  EXPECT_EQ(Normal.TextMetric.Ascent, 10);
  EXPECT_EQ(Normal.HyphenWidth, 4);
  EXPECT_EQ(Normal.EmptyLineHeight, 13);
  EXPECT_EQ(Normal.VerticalOffset, 0);
  EXPECT_NE(Normal.Canvas, Canvas.get()); // a canvas of its own
  EXPECT_EQ(&Cache.GetItems(0), &Normal);
  TQXFontInfoCacheItem& Invalid = Cache.GetItems(6);
  EXPECT_EQ(&Cache.GetItems(-1), &Invalid);
  EXPECT_EQ(&Cache.GetItems(100), &Invalid);
  // A style added after the cache was made gets its own slot.
  Sheet.TextStyles.AddFont(u"Arial", 20, 0, clNone, {});
  EXPECT_NE(&Cache.GetItems(6), &Invalid);
  EXPECT_EQ(Cache.GetItems(6).TextMetric.Height, 27);
}

TEST_F(QXFontInfoCacheTest, SubAndSuperscripts) {
  struct TCase {
    const char16_t* Face;
    TQXSubSuperScriptType Type;
    int ScriptHeight, VerticalOffset;
  };
  const TCase Cases[] = {
      // Without outline metrics: two thirds of the height, raised 45 % or lowered 25 %.
      {u"NoOutline", qxsssSuperScript, 9, 6},
      {u"NoOutline", qxsssSubscript, 9, -3},
      // With them: the font's sizes and offsets; a superscript stays below the ascent.
      {u"Arial", qxsssSuperScript, 8, 2},
      {u"Arial", qxsssSubscript, 8, -2},
  };
  for (const TCase& c : Cases) {
    TFontInfo& f = Sheet.TextStyles[0];
    f.FontName = c.Face;
    f.SubSuperScriptType = c.Type;
    TQXFontInfoCacheFast Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
    const TQXFontInfoCacheItem& Item = Cache.GetItems(0);
    EXPECT_EQ(Item.ExtraFontInfo.ScriptHeight, c.ScriptHeight) << c.Type;
    EXPECT_EQ(Item.VerticalOffset, c.VerticalOffset) << c.Type;
    EXPECT_EQ(Item.TextMetric.Height, c.ScriptHeight); // the run's font has the script height
  }
}

TEST_F(QXFontInfoCacheTest, VerticalShiftIsAShareOfTheHeight) {
  Sheet.TextStyles[0].VShift = 50;
  TQXFontInfoCacheLowResource Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
  EXPECT_EQ(Cache.GetItems(0).VerticalOffset, 7); // 13 × 50 %, halves away from zero
}

TEST_F(QXFontInfoCacheTest, HighResolutionCanvasMeasuresLikeTheScreen) {
  std::unique_ptr<TQXCanvas> Formatting = GI->CreateCanvas(9600);
  TQXFontInfoCacheFast Cache(nullptr, Sheet, Formatting.get(), Canvas.get(), false);
  const TQXFontInfoCacheItem& Item = Cache.GetItems(0);
  EXPECT_EQ(Item.HyphenWidth, 4);
  EXPECT_EQ(Item.TextMetric.Height, 13);
  EXPECT_EQ(Item.TextMetric.Ascent, 11); // 1066 / 100, with descent = 13 − ascent
  EXPECT_EQ(Item.TextMetric.Descent, 2);
  // Text measured on the item's canvas is 100 times the screen's.
  TSize Size;
  GI->GetTextExtentPoint32_W(Item.Canvas, u"-", Size);
  EXPECT_EQ(Size.cx, 400);
}

TEST_F(QXFontInfoCacheTest, LowResourceVariantReappliesOnlyWhenTheStyleChanges) {
  TQXFontInfoCacheLowResource Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
  Sheet.TextStyles[1].SetSize(20);
  EXPECT_EQ(Cache.GetItems(0).Canvas, Canvas.get());
  TQXFontInfoCacheItem& Big = Cache.GetItems(1);
  EXPECT_EQ(Big.TextMetric.Height, 27);
  TSize Size;
  GI->GetTextExtentPoint32_W(Canvas.get(), u"-", Size);
  EXPECT_EQ(Size.cx, 9); // the shared canvas has style 1's font: bold, 20 pt
  Cache.GetItems(0);
  GI->GetTextExtentPoint32_W(Canvas.get(), u"-", Size);
  EXPECT_EQ(Size.cx, 4);
  EXPECT_EQ(Cache.LastTextStyle, 0);
}

TEST_F(QXFontInfoCacheTest, ParagraphDirectionIsAppliedToTheItemsCanvas) {
  TQXFontInfoCacheFast Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
  Cache.CurParaBiDiMode = qxbdRightToLeft;
  TQXFontInfoCacheItem& Item = Cache.GetItems(0);
  EXPECT_TRUE(GI->GetTextAlign(Item.Canvas) & TA_RTLREADING);
  Cache.CurParaBiDiMode = qxbdLeftToRight;
  Cache.GetItems(0);
  EXPECT_FALSE(GI->GetTextAlign(Item.Canvas) & TA_RTLREADING);
}

TEST_F(QXFontInfoCacheTest, AdvancedModeTransformIsCopied) {
  GI->SetGraphicsMode(Canvas.get(), true);
  GI->SetWorldTransform(Canvas.get(), TQXXForm::Translation(5, 7));
  TQXFontInfoCacheFast Cache(nullptr, Sheet, Canvas.get(), Canvas.get(), false);
  TQXXForm Copied;
  TQXCanvas* ItemCanvas = Cache.GetItems(0).Canvas;
  EXPECT_TRUE(GI->IsAdvancedGraphicsMode(ItemCanvas));
  EXPECT_TRUE(GI->GetWorldTransform(ItemCanvas, Copied));
  EXPECT_EQ(Copied, TQXXForm::Translation(5, 7));
}

} // namespace

namespace {

TEST(QXScreenAndDeviceTest, FilledFromTheCanvasOrTheStyleResolution) {
  TQXHeadlessGraphicInterface GI;
  std::unique_ptr<TQXCanvas> Printer = GI.CreateCanvas(600);
  TQXScreenAndDevice sad;
  sad.Fill(GI, Printer.get());
  EXPECT_EQ(sad.ppixDevice, 600);
  EXPECT_EQ(sad.ppiyScreen, 96);
  EXPECT_EQ(sad.ScreenToDeviceX(TQXScreenPixels(96)).Value(), 600);
  StylePixelsPerInch = 120;
  sad.Fill(GI, Printer.get());
  EXPECT_EQ(sad.ppixDevice, 120);
  EXPECT_EQ(sad.ppixScreen, 120);
  StylePixelsPerInch = 0;
}

} // namespace
