/*
 * Checks the document items that are not text runs: how large they are, which numbered properties
 * they take, what their constructors set, which class the registry makes for a style number, and
 * how controls are made and copied. Stub classes for a control, an image list and a graphic have
 * fixed sizes, so the expected figures can be worked out by hand. Global state is touched too: the
 * pixels per inch are set around each fixture test, and the shared control factory holds the test
 * class just long enough for one copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/QXHostControl.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXItemRegistry.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// Keeps what an item passes to it in public fields, so a test can look at the visibility and
// properties directly. The class name it reports, TTestButton, is the key under which the factory
// tests register it.
class TTestControl final : public TQXHostControl {
public:
  TTestControl(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}
  std::string ClassName() const override { return "TTestButton"; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetVisible(bool Visible) override { FVisible = Visible; }
  bool LoadProperties(std::string_view Bytes) override {
    // The view is copied into a string of its own, since the bytes behind it may be gone after the
    // call.
    FProperties = Bytes;
    return true;
  }
  std::string SaveProperties() const override { return FProperties; }

  bool FVisible = true;
  std::string FProperties;

private:
  int FWidth, FHeight;
};

// Width and height differ, so a swapped pair would show. The image indexes the tests use, 1 to 3,
// lie below the count of 5.
class TTestImageList final : public TQXImageList {
public:
  int Count() const override { return 5; }
  int Width() const override { return 16; }
  int Height() const override { return 12; }
};

class TTestGraphic final : public TQXGraphic {
public:
  std::string ClassName() const override { return "TPngImage"; }
  std::string Data() const override { return ""; }
  bool IsDecoded() const override { return true; }
  int Width() const override { return 30; }
  int Height() const override { return 20; }
  std::unique_ptr<TQXGraphic> Clone() const override { return std::make_unique<TTestGraphic>(); }
};

// Sizes at 96 pixels per inch, where style lengths are pixels.
class QXNonTextItemsTest : public ::testing::Test {
protected:
  void SetUp() override { StylePixelsPerInch = 96; }
  // The value is global; 96 must not leak into tests that run later in the same program.
  void TearDown() override { StylePixelsPerInch = 0; }

  TQXStyle Sheet;
  // Bullet items are given this list's address, so it has to outlive them. It does, as the items
  // are locals of a test body.
  TTestImageList Images;
};

TEST_F(QXNonTextItemsTest, SizesAreTheContentPlusTheBorderOnBothSides) {
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TQXRectItemInfo>()> Make;
    int32_t Width, Height;
  };
  const TCase Cases[] = {
      {"picture",
       [] {
         return std::make_unique<TQXGraphicItemInfo>(std::make_unique<TTestGraphic>(),
                                                     qxvaBaseline);
       },
       32, 22},
      {"hot picture",
       [] {
         return std::make_unique<TQXHotGraphicItemInfo>(std::make_unique<TTestGraphic>(),
                                                        qxvaMiddle);
       },
       32, 22},
      {"bullet", [&] { return std::make_unique<TQXBulletItemInfo>(qxvaBaseline, &Images, 1); }, 18,
       14},
      {"hotspot", [&] { return std::make_unique<TQXHotspotItemInfo>(qxvaBaseline, &Images, 1, 2); },
       18, 14},
      {"control",
       [] {
         return std::make_unique<TQXControlItemInfo>(qxvaBaseline,
                                                     std::make_unique<TTestControl>(40, 25));
       },
       42, 27},
      {"control without one", [] { return std::make_unique<TQXControlItemInfo>(); }, 2, 2},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TQXRectItemInfo> Item = c.Make();
    // The expected sizes include 2 pixels from the default settings: the 30 by 20 graphic gives 32
    // by 22, the 16 by 12 image 18 by 14, and a control item without a control just 2 by 2.
    EXPECT_EQ(Item->GetWidth(Sheet).Value(), c.Width);
    EXPECT_EQ(Item->GetHeight(Sheet).Value(), c.Height);
    // Spacing, border and outer spacing all count, on both sides.
    Item->Spacing = 0;
    Item->BorderWidth = 2;
    Item->OuterHSpacing = 3;
    Item->OuterVSpacing = 1;
    // The 2 default pixels are taken off and 2 * (0 + 2 + 3) = 10 come in, so the picture's 32
    // becomes 40. In height it is 2 * (0 + 2 + 1) = 6, so 22 becomes 26.
    EXPECT_EQ(Item->GetWidth(Sheet).Value(), c.Width - 2 + 10);
    EXPECT_EQ(Item->GetHeight(Sheet).Value(), c.Height - 2 + 6);
  }
}

TEST_F(QXNonTextItemsTest, ExtraPropertiesByIdReadBackWhatWasSet) {
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TCustomQXItemInfo>()> Make;
    TQXExtraItemProperty Prop;
    int32_t Value;
  };
  auto Picture = [] { return std::make_unique<TQXGraphicItemInfo>(); };
  auto Control = [] { return std::make_unique<TQXControlItemInfo>(); };
  auto Label = [] { return std::make_unique<TQXLabelItemInfo>(u"x", 0); };
  const TCase Cases[] = {
      {"unremovable", [] { return std::make_unique<TQXTabItemInfo>(); }, qxepDeleteProtect, 1},
      {"hidden", [] { return std::make_unique<TQXBreakItemInfo>(); }, qxepHidden, 1},
      {"vshift", Label, qxepVShift, -40},
      {"spacing", Picture, qxepSpacing, 7},
      {"color", Control, qxepColor, 0xFF00},
      {"valign", Label, qxepVAlign, qxvaAbsMiddle},
      {"width", Picture, qxepImageWidth, 50},
      {"ainterval", Picture, qxepAnimationInterval, 100},
      {"minheightonpage", Control, qxepMinHeightOnPage, 30},
      {"visible", Control, qxepVisible, 0},
      {"resizable", Control, qxepResizable, 1},
      {"shared", Control, qxepShared, 1},
      {"nohtmlsize", [] { return std::make_unique<TQXBulletItemInfo>(); }, qxepNoHTMLImageSize, 1},
      {"removeinternalleading", Label, qxepRemoveInternalLeading, 1},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TCustomQXItemInfo> Item = c.Make();
    EXPECT_TRUE(Item->SetExtraIntProperty(c.Prop, c.Value));
    // A value no case uses, so a getter that returns true without writing its result is caught.
    int32_t Value = -12345;
    EXPECT_TRUE(Item->GetExtraIntProperty(c.Prop, Value));
    EXPECT_EQ(Value, c.Value);
  }
}

// A kind without the property answers false from both setter and getter instead of throwing, so a
// caller can try a property on an item of unknown kind.
TEST_F(QXNonTextItemsTest, KindsRefusePropertiesTheyDoNotHave) {
  int32_t Value = 0;
  std::u16string Text;
  TQXTabItemInfo Tab;
  EXPECT_FALSE(Tab.SetExtraIntProperty(qxepSpacing, 3));
  EXPECT_FALSE(Tab.GetExtraIntProperty(qxepSpacing, Value));
  TQXLabelItemInfo Label(u"x", 0);
  EXPECT_FALSE(Label.SetExtraIntProperty(qxepImageWidth, 3));
  EXPECT_FALSE(Label.GetExtraStrProperty(qxespAlt, Text));
  EXPECT_TRUE(Label.SetExtraStrProperty(qxespHint, u"h"));
  EXPECT_TRUE(Label.GetExtraStrProperty(qxespHint, Text));
  EXPECT_EQ(Text, u"h");
  // Transparency is a bitmap's only.
  TQXGraphicItemInfo Png(std::make_unique<TTestGraphic>(), qxvaBaseline);
  EXPECT_FALSE(Png.SetExtraIntProperty(qxepTransparent, 1));
  EXPECT_FALSE(Png.GetExtraIntProperty(qxepTransparent, Value));
  TQXGraphicItemInfo Named;
  EXPECT_TRUE(Named.SetExtraStrProperty(qxespImageFileName, u"a.png"));
  EXPECT_TRUE(Named.GetExtraStrProperty(qxespImageFileName, Text));
  EXPECT_EQ(Text, u"a.png");
}

TEST_F(QXNonTextItemsTest, ConstructionWithAllFields) {
  TQXSeqItemInfo Seq(u"Figure", qxseqUpperAlpha, 2, 4, true, u"Fig. %s");
  EXPECT_EQ(Seq.StyleNo, qxsSeqItem);
  EXPECT_EQ(Seq.GetAssociatedTextStyleNo(), 2);
  // The start value 4 counts at once, before the item is in a document, and upper-case letters
  // write 4 as D.
  EXPECT_EQ(Seq.Counter, 4);
  EXPECT_EQ(Seq.DisplayText(), u"Fig. D");
  TQXLabelItemInfo Label(u"Total", 3);
  EXPECT_EQ(Label.StyleNo, qxsLabel);
  EXPECT_EQ(Label.VAlign, qxvaBaseline);
  EXPECT_EQ(Label.GetAssociatedTextStyleNo(), 3);
  TQXHotspotItemInfo Hotspot(qxvaMiddle, &Images, 1, 3);
  EXPECT_EQ(Hotspot.HotImageIndex, 3);
  EXPECT_TRUE(Hotspot.GetBoolValueEx(qxbpJump, Sheet));
  auto Button = std::make_unique<TTestControl>(10, 10);
  // Taken before the move, because Button is null afterwards; it stays valid while Control owns
  // the object.
  TTestControl* Raw = Button.get();
  TQXControlItemInfo Control(qxvaAbsTop, std::move(Button));
  EXPECT_EQ(Control.Control(), Raw);
  EXPECT_TRUE(Control.GetBoolValue(qxbpValid));
  Control.SetExtraIntProperty(qxepVisible, 0);
  EXPECT_FALSE(Raw->FVisible); // applied to the control at once
}

TEST_F(QXNonTextItemsTest, TheEngineRegistersItsKinds) {
  const std::pair<int32_t, const std::type_info*> Kinds[] = {
      {qxsLabel, &typeid(TQXLabelItemInfo)},
      {qxsSeqItem, &typeid(TQXSeqItemInfo)},
      {qxsFootnote, &typeid(TQXFootnoteItemInfo)},
      {qxsEndnote, &typeid(TQXEndnoteItemInfo)},
      {qxsNoteReference, &typeid(TQXNoteReferenceItemInfo)},
      {qxsComponent, &typeid(TQXControlItemInfo)}};
  for (auto [Code, Class] : Kinds) {
    SCOPED_TRACE(Code);
    std::unique_ptr<TCustomQXItemInfo> Item = CreateItemForStyleNo(Code);
    // Must stop here on null: typeid of a dereferenced null pointer throws std::bad_typeid.
    ASSERT_NE(Item, nullptr);
    // typeid looks through the base pointer at the class really made, so even a class derived from
    // the expected one would fail.
    EXPECT_EQ(typeid(*Item), *Class);
    EXPECT_EQ(Item->StyleNo, Code);
  }
  // Registering the same class again under its number is accepted, while another class for a
  // number already taken throws.
  EXPECT_NO_THROW(RegisterItemClass<TQXLabelItemInfo>(qxsLabel));
  EXPECT_THROW(RegisterItemClass<TQXSeqItemInfo>(qxsLabel), std::exception);
}

TEST(QXControlFactoryTest, OnlyRegisteredClassesAreMade) {
  TQXControlFactory Factory;
  EXPECT_FALSE(Factory.IsRegistered("TTestButton"));
  EXPECT_EQ(Factory.Create("TTestButton"), nullptr);
  Factory.Register("TTestButton", [] { return std::make_unique<TTestControl>(5, 5); });
  EXPECT_TRUE(Factory.IsRegistered("TTestButton"));
  ASSERT_NE(Factory.Create("TTestButton"), nullptr);
  EXPECT_EQ(Factory.Create("ttestbutton"), nullptr); // names match exactly
  EXPECT_EQ(Factory.Create("TTestButto"), nullptr);
  Factory.Unregister("TTestButton");
  EXPECT_EQ(Factory.Create("TTestButton"), nullptr);
}

TEST(QXControlFactoryTest, ACopiedControlItemGetsItsOwnControlOnlyOfARegisteredClass) {
  TQXStyle Sheet;
  TCustomQXData Data(&Sheet), Copy(&Sheet);
  auto Button = std::make_unique<TTestControl>(5, 5);
  Button->FProperties = "props";
  Data.AddItem(u"b", std::make_unique<TQXControlItemInfo>(qxvaBaseline, std::move(Button)));
  Copy.AppendFrom(Data);
  // The class is not registered yet, so the item is copied but arrives with no control.
  EXPECT_EQ(dynamic_cast<TQXControlItemInfo&>(Copy.GetItem(0)).Control(), nullptr);
  ControlFactory().Register("TTestButton", [] { return std::make_unique<TTestControl>(5, 5); });
  Copy.AppendFrom(Data);
  // Unregistered before the checks, since a failing ASSERT_NE leaves the test at once and would
  // leave the class in the global factory. The control already made stays in item 1.
  ControlFactory().Unregister("TTestButton");
  const TQXHostControl* Copied = dynamic_cast<TQXControlItemInfo&>(Copy.GetItem(1)).Control();
  ASSERT_NE(Copied, nullptr);
  EXPECT_NE(Copied, dynamic_cast<TQXControlItemInfo&>(Data.GetItem(0)).Control());
  // The registered function sets no properties, so these can only have come over from the
  // original.
  EXPECT_EQ(Copied->SaveProperties(), "props");
}

} // namespace
