/*
 * Feeds small hand-written QXF streams to a TCustomQXData and checks the items, warnings and owner
 * callbacks that come out, for labels, sequences, bullets, hotspots, controls and records that are
 * skipped. Load and LoadBytes put the version line in front of what a test gives them and replace
 * the document's content, while the options and event handlers set on Data stay. Several tests
 * therefore read one stream twice with a single option or handler changed in between. Warnings
 * start afresh with each load, so they can be compared as whole sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "base/QXHex.h"
#include "base/QXHostControl.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "platform/QXHeadlessPlatform.h"
#include "qxf/QXFOptions.h"
#include "styles/QXStyle.h"
#include "tests/qxf/QXFStreamBuilder.h"

using namespace quire;
using namespace qxftest;

namespace {

// A control whose serialized properties are any bytes but "bad".
class TRecordControl final : public TQXHostControl {
public:
  // Must match the name SetUp registers in the control factory, which is also the class name the
  // streams give on a control record's second line.
  std::string ClassName() const override { return "TRecordButton"; }
  int Width() const override { return 20; }
  int Height() const override { return 10; }
  void SetVisible(bool Visible) override { FVisible = Visible; }
  bool LoadProperties(std::string_view Bytes) override {
    // The refusal comes before the bytes are stored, so a control that rejected its properties
    // still saves an empty string. ControlsWithTheirBody checks exactly that.
    if (Bytes == "bad")
      return false;
    FProperties = Bytes;
    return true;
  }
  std::string SaveProperties() const override { return FProperties; }

  // Starts as true, and only SetVisible changes it, so a false after loading shows that the loader
  // passed the record's visible=0 on to the control.
  bool FVisible = true;
  std::string FProperties;
};

// Five images under tag 3: valid indexes are 0 to 4, and a header ending in "3 4" asks for the
// last of them.
class TRecordImageList final : public TQXImageList {
public:
  int Count() const override { return 5; }
  int Width() const override { return 16; }
  int Height() const override { return 16; }
  int32_t Tag() const override { return 3; }
};

class QXFItemRecordsTest : public ::testing::Test {
protected:
  // The fixture's members are constructed before this runs and destroyed after TearDown, so Sheet
  // and Data exist for a while without platform services at both ends.
  void SetUp() override {
    InstallHeadlessPlatform();
    ControlFactory().Register("TRecordButton", [] { return std::make_unique<TRecordControl>(); });
  }
  void TearDown() override {
    // The registration lives outside the fixture's members and has to be taken back by hand, under
    // the same name.
    ControlFactory().Unregister("TRecordButton");
    UninstallPlatformServices();
  }

  bool Load(std::initializer_list<std::string_view> Lines) { return LoadBytes(Text(Lines)); }
  // Takes the stream without its version line. Tests with length-prefixed binary bodies come here
  // directly, because Load can only join plain lines.
  bool LoadBytes(const std::string& Stream) {
    TColor Color = clNone;
    return Data.LoadQXFFromBytes(Text({Version}) + Stream, Color, nullptr, nullptr);
  }
  void SupplyImageLists() {
    // Answers for tag 3 alone. A null for other tags is how the owner says it has no such list,
    // which the tests use with tag 9.
    Data.QXFOwnerEvents.OnQXFImageListNeeded = [this](TCustomQXData& Sender,
                                                      int32_t Tag) -> TQXImageList* {
      EXPECT_EQ(&Sender, &Data);
      return Tag == Images.Tag() ? &Images : nullptr;
    };
  }
  template <typename T>
  T& Item(int i) {
    // The cast to a reference throws std::bad_cast when the item is of another kind, so a wrong
    // item type fails the test at once.
    return dynamic_cast<T&>(Data.GetItem(i));
  }

  TQXStyle Sheet;
  // Data is given the address of Sheet, so Sheet is declared first: it is built before Data and
  // destroyed after it.
  TCustomQXData Data{&Sheet};
  TRecordImageList Images;
};

TEST_F(QXFItemRecordsTest, ALabelWithItsTextStyleByQuotedName) {
  // The header counts eight lines and ends in the vertical alignment, 1 for middle. The lines are
  // text, text style, minimal width, alignment, protection and name, then optional name=value
  // properties. A \x01 in the text stands for a carriage return, and the quoted "Heading" is
  // looked up in Sheet and becomes style 1.
  ASSERT_TRUE(Load({"-200 8 0 0 0 0 1", "Total\x01", "\"Heading\"", "25", "2", "no-protect", "lbl",
                    "removeinternalleading=1", "spacing=0"}));
  ASSERT_EQ(Data.ItemCount(), 1);
  auto& Label = Item<TQXLabelItemInfo>(0);
  EXPECT_EQ(Data.GetItemTextR(0), "lbl");
  EXPECT_EQ(Label.FText, u"Total\r");
  EXPECT_EQ(Label.FTextStyleNo, 1);
  EXPECT_EQ(Label.FMinWidth, 25);
  EXPECT_EQ(Label.FAlignment, qxaCenter);
  EXPECT_EQ(Label.VAlign, qxvaMiddle);
  EXPECT_FALSE(Label.ProtectTextStyleNo);
  EXPECT_TRUE(Label.RemoveInternalLeading);
  EXPECT_EQ(Label.Spacing, 0);
}

TEST_F(QXFItemRecordsTest, ASequenceRecord) {
  ASSERT_TRUE(Load({"-202 11 0 0 0 0", "Figure", "3", "1", "4", "2", "0", "1", "protect", "fig",
                    "[%s]", "hidden=1"}));
  auto& Seq = Item<TQXSeqItemInfo>(0);
  EXPECT_EQ(Seq.SeqName, u"Figure");
  EXPECT_EQ(Seq.FNumberType, qxseqLowerRoman);
  EXPECT_TRUE(Seq.Reset);
  EXPECT_EQ(Seq.StartFrom, 4);
  EXPECT_EQ(Seq.FTextStyleNo, 2);
  EXPECT_EQ(Seq.FAlignment, qxaRight);
  EXPECT_TRUE(Seq.ProtectTextStyleNo);
  EXPECT_TRUE(Seq.Hidden);
  // Number type 3 is lower roman and the series is reset to 4, so the counter shows as iv, which
  // then replaces %s in the format "[%s]".
  EXPECT_EQ(Seq.DisplayText(), u"[iv]");
}

TEST_F(QXFItemRecordsTest, SequencesReadIntoADocumentJoinItsSeries) {
  Data.AddItem(u"s", std::make_unique<TQXSeqItemInfo>(u"f", qxseqDecimal, 0, 1, false, u""));
  std::istringstream Stream(
      Text({Version, "-202 10 0 0 0 0", "F", "0", "0", "1", "0", "0", "0", "no-protect", "s", ""}));
  TColor Color = clNone;
  // Index 0 puts the sequence that is read in front of the one already there, so the old item
  // moves to index 1.
  ASSERT_TRUE(Data.InsertQXFFromStream(Stream, 0, Color, nullptr, nullptr, false));
  ASSERT_EQ(Data.SeqList().Count(), 2);
  EXPECT_EQ(&Data.SeqList()[0], &Data.GetItem(0));
  // Item 1 is the sequence that stood in the document first. It now counts 2, because "F" read
  // before it belongs to the same series as "f": names are matched without regard to case.
  EXPECT_EQ(Item<TQXSeqItemInfo>(1).Counter, 2);
}

// Records of the new kinds that are malformed or end early fail the read; the items before them
// stay.
TEST_F(QXFItemRecordsTest, MalformedAndTruncatedRecordsFail) {
  // Six lines is the least a label needs: text, style, width, alignment, protection, name. The
  // cases append these fields with one of them spoilt.
  const std::string Label = "-200 6 -1 0 0 0";
  struct TCase {
    const char* Name;
    std::string Stream;
  };
  // Each stream breaks one rule and is otherwise in order. The first two count one line less than
  // the required six and ten, and the huge count claims 2147483647 lines where six follow.
  const TCase Cases[] = {
      {"too few label lines", Text({"-200 5 -1 0 0 0", "a", "0", "0", "0", "protect"})},
      {"too few sequence lines",
       Text({"-202 9 -1 0 0 0", "s", "0", "0", "1", "0", "0", "0", "protect", "n"})},
      {"style not a number", Text({Label, "a", "zero", "0", "0", "protect", "n"})},
      {"minimal width not a number", Text({Label, "a", "0", "12px", "0", "protect", "n"})},
      {"alignment out of range", Text({Label, "a", "0", "0", "4", "protect", "n"})},
      {"protection neither", Text({Label, "a", "0", "0", "0", "maybe", "n"})},
      {"number type out of range",
       Text({"-202 10 -1 0 0 0", "s", "5", "0", "1", "0", "0", "0", "protect", "n", ""})},
      {"start not a number",
       Text({"-202 10 -1 0 0 0", "s", "0", "0", "one", "0", "0", "0", "protect", "n", ""})},
      {"stream ends inside a label", Text({Label, "a", "0"})},
      {"huge line count", Text({"-200 2147483647 -1 0 0 0", "a", "0", "0", "0", "protect", "n"})},
      {"control body without its lines", Text({"-5 2 -1 0 0 0", "c", "TRecordButton"})},
      {"control header tail", Text({"-5 3 -1 0 0 0 x", "c", "TRecordButton", "00"})},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(LoadBytes(Text({"0 1 0 0 0 0", "kept"}) + c.Stream));
    // One item means three things: "kept" survived the failure, the broken record left nothing
    // half-built behind, and the load replaced what the previous case had left.
    EXPECT_EQ(Data.ItemCount(), 1);
  }
}

TEST_F(QXFItemRecordsTest, ALabelOfAnUnknownTextStyleIsDroppedOrGetsStyleZero) {
  const std::initializer_list<std::string_view> Stream = {
      "-200 6 0 0 0 0", "a", "99", "0", "0", "protect", "n", "0 1 -1 0 0 0", "after"};
  ASSERT_TRUE(Load(Stream));
  // Style 99 does not exist in Sheet. Without the option the label is dropped but the read goes on
  // to "after" and succeeds, unlike a text record of an unknown style number, which fails the
  // read.
  EXPECT_EQ(Data.ItemCount(), 1);
  EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvUnknownStyles));
  Data.QXFOptions.Include(qxfoConvUnknownStylesToZero);
  ASSERT_TRUE(Load(Stream));
  EXPECT_EQ(Item<TQXLabelItemInfo>(0).FTextStyleNo, 0);
}

TEST_F(QXFItemRecordsTest, BulletsGetTheirImageListFromTheOwnerByTag) {
  SupplyImageLists();
  // The two numbers after the tag are the image list's tag and the image index. The hotspot has no
  // third number for its hot image, so it takes over index 1.
  ASSERT_TRUE(Load({"-6 2 0 0 0 0 3 4", "b", "valign=2", "-4 1 -1 0 0 0 3 1", "h"}));
  auto& Bullet = Item<TQXBulletItemInfo>(0);
  EXPECT_EQ(Bullet.ImageList, &Images);
  EXPECT_EQ(Bullet.ImageIndex, 4);
  EXPECT_EQ(Bullet.VAlign, qxvaAbsTop);
  EXPECT_EQ(Item<TQXHotspotItemInfo>(1).HotImageIndex, 1); // the image index when absent
  // Neither record holds document text, so not even the conversion warning of 8-bit text appears.
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{});
}

TEST_F(QXFItemRecordsTest, ImageIndexesPastTheListFailOrBecomeZero) {
  SupplyImageLists();
  // With five images, 7 and 5 are too high and -1 too low. In the second header the image index 1
  // is fine and only the hot image index 5 is out of range.
  for (const char* Header : {"-6 1 0 0 0 0 3 7", "-4 1 0 0 0 0 3 1 5", "-6 1 0 0 0 0 3 -1"}) {
    SCOPED_TRACE(Header);
    // The previous round left the option switched on, so it must be removed before the failing
    // read is tried.
    Data.QXFOptions.Exclude(qxfoConvLargeImageIdxToZero);
    EXPECT_FALSE(Load({Header, "b"}));
    EXPECT_TRUE(Data.QXFWarnings.Contains(qxfwConvLargeImageIdx));
    Data.QXFOptions.Include(qxfoConvLargeImageIdxToZero);
    ASSERT_TRUE(Load({Header, "b"}));
    ASSERT_EQ(Data.ItemCount(), 1);
    EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwConvLargeImageIdx});
    auto& Bullet = Item<TQXBulletItemInfo>(0);
    EXPECT_GE(Bullet.ImageIndex, 0);
    EXPECT_LT(Bullet.ImageIndex, Images.Count());
  }
}

// What the owner does not supply is dropped, and the read says so.
TEST_F(QXFItemRecordsTest, ObjectsTheOwnerDoesNotSupplyAreDroppedWithAWarning) {
  // A 1 as the fifth header number, as in the picture and control records, says that the object
  // itself is not in the stream and the owner is asked for it by name.
  const std::initializer_list<std::string_view> Stream = {
      "-6 1 0 0 0 0 3 1", "bullet", "-6 1 -1 0 0 0 9 1", "other list",   "-3 1 -1 0 1 0", "linked",
      "-5 2 -1 0 1 0",    "ctrl",   "visible=0",         "0 1 -1 0 0 0", "text"};
  ASSERT_TRUE(Load(Stream));
  EXPECT_EQ(Data.ItemCount(), 1);
  EXPECT_EQ(Data.QXFWarnings, (TQXFWarnings{qxfwMissingOwnerObjects, qxfwConvToUnicode}));

  SupplyImageLists();
  std::u16string PictureName, ControlName;
  Data.QXFOwnerEvents.OnQXFPictureNeeded =
      [&](TCustomQXData& Sender, const std::u16string& Name,
          TCustomQXItemInfo& Item) -> std::unique_ptr<TQXGraphic> {
    EXPECT_EQ(&Sender, &Data);
    // The item already has its kind when the handler is called, so the owner can tell what the
    // picture is wanted for.
    EXPECT_EQ(Item.StyleNo, qxsPicture);
    PictureName = Name;
    // The handler hands over ownership of what it returns, so it gives a copy and Sheet keeps its
    // own picture.
    return Sheet.GetInvalidPicture()->Clone();
  };
  Data.QXFOwnerEvents.OnQXFControlNeeded =
      [&](TCustomQXData&, const std::u16string& Name, const std::string&,
          TCustomQXItemInfo&) -> std::unique_ptr<TQXHostControl> {
    ControlName = Name;
    return std::make_unique<TRecordControl>();
  };
  ASSERT_TRUE(Load(Stream));
  EXPECT_EQ(PictureName, u"linked");
  EXPECT_EQ(ControlName, u"ctrl");
  // Only the bullet of the list the owner does not have is missing.
  EXPECT_EQ(Data.ItemCount(), 4);
  EXPECT_EQ(Data.QXFWarnings, (TQXFWarnings{qxfwMissingOwnerObjects, qxfwConvToUnicode}));
  // The items are now the bullet of list 3, the picture, the control and the text, which makes the
  // control number 2.
  auto& Control = Item<TQXControlItemInfo>(2);
  ASSERT_NE(Control.Control(), nullptr);
  EXPECT_FALSE(Control.FVisible);
  EXPECT_FALSE(dynamic_cast<TRecordControl*>(Control.Control())->FVisible);
}

TEST_F(QXFItemRecordsTest, ControlsWithTheirBody) {
  std::vector<std::pair<int, TQXHostControl*>> Loaded;
  // The handler stays set for the later loads in this test, so the checks in it apply to them as
  // well.
  Data.QXFOwnerEvents.OnControlAction = [&](TCustomQXData& Sender, TQXControlAction Action,
                                            int ItemNo, TQXHostControl* Shown) {
    EXPECT_EQ(&Sender, &Data);
    EXPECT_EQ(Action, qxcaAfterQXFLoad);
    Loaded.emplace_back(ItemNo, Shown);
  };
  // The text comes first so that the control gets item number 1. A wrong number reported to the
  // owner could otherwise pass as a zero default.
  ASSERT_TRUE(Load({"0 1 -1 0 0 0", "before", "-5 4 0 0 0 0 1", "c", "TRecordButton", "resizable=1",
                    BytesToHex("props")}));
  auto& Control = Item<TQXControlItemInfo>(1);
  // The owner hears of the control once it stands in the document.
  EXPECT_EQ(Loaded, (std::vector<std::pair<int, TQXHostControl*>>{{1, Control.Control()}}));
  EXPECT_EQ(Control.VAlign, qxvaMiddle);
  EXPECT_TRUE(Control.FResizable);
  ASSERT_NE(Control.Control(), nullptr);
  EXPECT_EQ(Control.Control()->SaveProperties(), "props");

  // Binary: the body is length-prefixed.
  ASSERT_TRUE(LoadBytes(Text({"-5 3 0 0 2 0", "c", "TRecordButton"}) + Binary("bin\r\n") +
                        Text({"0 1 -1 0 0 0", "after"})));
  ASSERT_EQ(Data.ItemCount(), 2);
  // The CR LF inside the body comes back as data instead of ending a line, and the text record
  // behind it was found, so the reader went by the length.
  EXPECT_EQ(Item<TQXControlItemInfo>(0).Control()->SaveProperties(), "bin\r\n");

  // Properties that cannot be read are skipped; the control stays.
  ASSERT_TRUE(Load({"-5 3 0 0 0 0", "c", "TRecordButton", BytesToHex("bad")}));
  // The set is exact: the conversion warning that the text of the earlier streams raised has not
  // been carried over.
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwUnknownCtrlProperties});
  EXPECT_EQ(Item<TQXControlItemInfo>(0).Control()->SaveProperties(), "");
}

TEST_F(QXFItemRecordsTest, ControlsOfUnregisteredClassesFailOrAreDropped) {
  const std::initializer_list<std::string_view> Stream = {
      "-5 3 0 0 0 0", "c", "TRecordButtonX", "00", "0 1 -1 0 0 0", "after"};
  // By default an unregistered class fails the whole read. With qxfoIgnoreUnknownCtrls the control
  // is dropped together with its three lines, and reading resumes at the text record.
  EXPECT_FALSE(Load(Stream));
  EXPECT_EQ(Data.QXFWarnings, TQXFWarnings{qxfwUnknownCtrls});
  Data.QXFOptions.Include(qxfoIgnoreUnknownCtrls);
  ASSERT_TRUE(Load(Stream));
  EXPECT_EQ(Data.ItemCount(), 1);
  EXPECT_TRUE(Data.GetItem(0).IsText());
}

TEST_F(QXFItemRecordsTest, NoteRecordsAreSkipped) {
  // Kinds -203 and -204 are read past without a warning check here. The binary body holds a NUL
  // and a CR LF, so it can only be skipped by its length, and extra words in the second header do
  // no harm.
  ASSERT_TRUE(LoadBytes(Text({"-203 2 0 0 2 0", "note"}) + Binary(std::string("\0\r\n", 3)) +
                        Text({"-204 1 0 0 0 0 anything here", "x", "0 1 -1 0 0 0", "after"})));
  ASSERT_EQ(Data.ItemCount(), 1);
  EXPECT_TRUE(Data.GetItem(0).IsText());
}

} // namespace
