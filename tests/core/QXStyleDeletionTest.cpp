#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSharedSheet.h"
#include "styles/QXStyle.h"
#include "styles/QXStylesInUse.h"

using namespace quire;

namespace {

std::u16string Digits(int i) {
  std::u16string s;
  for (char c : std::to_string(i))
    s += char16_t(c);
  return s;
}

// A sheet of text styles t0..t9 (t<i> is 10 + i points), paragraph styles p0..p5 (p<i> is
// indented 10 * i) and lists l0..l3 (l<i> has i + 1 levels). Only t1 is standard. References:
// t3 -> next t8; p2 -> default text t5, next p4; p3 -> default text t4; l2 -> base l1.
class QXStyleDeletionTest : public ::testing::Test {
protected:
  void SetUp() override {
    StylePixelsPerInch = 96;
    Sheet.TextStyles.Clear();
    Sheet.ParaStyles.Clear();
    Sheet.ListStyles.Clear();
    for (int i = 0; i < 10; ++i) {
      TFontInfo& Text = Sheet.TextStyles.Add();
      Text.StyleName = u"t" + Digits(i);
      Text.SetSize(10 + i);
      Text.Standard = i == 1;
    }
    for (int i = 0; i < 6; ++i) {
      TParaInfo& Para = Sheet.ParaStyles.Add();
      Para.StyleName = u"p" + Digits(i);
      Para.LeftIndent = 10 * i;
      Para.Standard = false;
    }
    for (int i = 0; i < 4; ++i) {
      TQXListInfo& List = Sheet.ListStyles.Add();
      List.StyleName = u"l" + Digits(i);
      List.Levels.resize(i + 1);
      List.Standard = false;
    }
    Sheet.TextStyles[3].NextStyleNo = 8;
    Sheet.ParaStyles[2].DefStyleNo = 5;
    Sheet.ParaStyles[2].NextParaNo = 4;
    Sheet.ParaStyles[3].DefStyleNo = 4;
    Sheet.ListStyles[2].BaseStyleNo = 1;
  }

  // Text in t3 and in p2's default style (t5), a tab in t6, a paragraph of list l2 and a
  // footnote in t7 whose text alone uses t9 and p5.
  void FillMain() {
    Main.AddNL(u"a", 3, 0);
    Main.AddNL(u"b", qxsDefStyle, 2);
    Main.AddTab(6, -1);
    Main.AddNL(u"c", 0, 0);
    Main.SetListMarkerInfo(Main.ItemCount() - 1, 2, 0, 1, -1, false);
    auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, 7, 1, false);
    Note->FDocument->AddNL(u"note", 9, 5);
    Main.AddItem(u"", std::move(Note));
  }

  std::u16string TextStyle(int No) const {
    const TFontInfo& Style = Sheet.TextStyles[No];
    return Style.StyleName + u"/" + Digits(Style.Size()) + u"pt";
  }
  std::u16string ParaStyle(int No) const {
    const TParaInfo& Style = Sheet.ParaStyles[No];
    return Style.StyleName + u"/" + Digits(Style.LeftIndent.Value());
  }
  std::u16string ListStyle(int No) const {
    if (!Sheet.ListStyles.IsValidIndex(No))
      return u"none";
    const TQXListInfo& Style = Sheet.ListStyles[No];
    return Style.StyleName + u"/" + Digits(static_cast<int>(Style.Levels.size()));
  }

  // What each item looks like: the properties of the styles it uses, not their numbers; the
  // items of notes' documents follow their note, indented.
  std::vector<std::u16string> Describe(const TCustomQXData& Data,
                                       const std::u16string& Indent = u"") const {
    std::vector<std::u16string> Lines;
    for (int i = 0; i < Data.ItemCount(); ++i) {
      const TCustomQXItemInfo& Item = Data.GetItem(i);
      std::u16string Line = Indent + ParaStyle(Item.ParaNo);
      if (Item.IsText())
        Line += u" text " + TextStyle(Data.GetActualStyle(Item));
      if (Item.GetAssociatedTextStyleNo() >= 0)
        Line += u" with " + TextStyle(Item.GetAssociatedTextStyleNo());
      if (const TQXMarkerItemInfo* Marker = AsMarker(Item))
        Line += u" list " + ListStyle(Marker->ListNo);
      Lines.push_back(Line);
      if (auto* Note = dynamic_cast<const TCustomQXNoteItemInfo*>(&Item))
        for (const std::u16string& Inner : Describe(*Note->FDocument, Indent + u"  "))
          Lines.push_back(Inner);
    }
    return Lines;
  }

  // Every style number an item holds names a style of the sheet.
  void ExpectReferencesInRange(const TCustomQXData& Data) const {
    for (int i = 0; i < Data.ItemCount(); ++i) {
      const TCustomQXItemInfo& Item = Data.GetItem(i);
      EXPECT_TRUE(Sheet.ParaStyles.IsValidIndex(Item.ParaNo)) << i;
      if (Item.IsText() && Item.StyleNo != qxsDefStyle) {
        EXPECT_TRUE(Sheet.TextStyles.IsValidIndex(Item.StyleNo)) << i;
      }
      if (const int Associated = Item.GetAssociatedTextStyleNo(); Associated != -1) {
        EXPECT_TRUE(Sheet.TextStyles.IsValidIndex(Associated)) << i;
      }
      if (const TQXMarkerItemInfo* Marker = AsMarker(Item)) {
        EXPECT_TRUE(Sheet.ListStyles.IsValidIndex(Marker->ListNo)) << i;
      }
      if (auto* Note = dynamic_cast<const TCustomQXNoteItemInfo*>(&Item))
        ExpectReferencesInRange(*Note->FDocument);
    }
  }
  void ExpectStyleReferencesInRange() const {
    auto Valid = [](const auto& Collection, int No) {
      return No == -1 || Collection.IsValidIndex(No);
    };
    for (int i = 0; i < Sheet.TextStyles.Count(); ++i) {
      EXPECT_TRUE(Valid(Sheet.TextStyles, Sheet.TextStyles[i].NextStyleNo));
      EXPECT_TRUE(Valid(Sheet.TextStyles, Sheet.TextStyles[i].BaseStyleNo));
    }
    for (int i = 0; i < Sheet.ParaStyles.Count(); ++i) {
      EXPECT_TRUE(Valid(Sheet.ParaStyles, Sheet.ParaStyles[i].NextParaNo));
      EXPECT_TRUE(Valid(Sheet.ParaStyles, Sheet.ParaStyles[i].BaseStyleNo));
      EXPECT_TRUE(Valid(Sheet.TextStyles, Sheet.ParaStyles[i].DefStyleNo));
    }
    for (int i = 0; i < Sheet.ListStyles.Count(); ++i)
      EXPECT_TRUE(Valid(Sheet.ListStyles, Sheet.ListStyles[i].BaseStyleNo));
  }

  template <typename TCollection>
  static std::u16string Names(const TCollection& Collection) {
    std::u16string All;
    for (int i = 0; i < Collection.Count(); ++i)
      All += Collection[i].StyleName;
    return All;
  }

  TQXStyle Sheet;
  TCustomQXData Main{&Sheet};
};

struct TKindsCase {
  bool Text, Para, List;
  std::u16string TextNames, ParaNames, ListNames;
};

TEST_F(QXStyleDeletionTest, DeletesOnlyUnusedStylesOfTheKindsAskedFor) {
  const std::u16string AllText = u"t0t1t2t3t4t5t6t7t8t9", AllPara = u"p0p1p2p3p4p5",
                       AllLists = u"l0l1l2l3";
  // Used: t3 (and its next t8), t5 through p2, t6, t7 and t9 in the note, the standard t1;
  // p0, p2 (and its next p4), p5 in the note; l2 and its base l1. Style 0 always stays. A kind
  // kept whole keeps what its styles refer to: all paragraph styles keep p3's t4.
  const TKindsCase Cases[] = {
      {true, true, true, u"t0t1t3t5t6t7t8t9", u"p0p2p4p5", u"l0l1l2"},
      {true, false, false, u"t0t1t3t4t5t6t7t8t9", AllPara, AllLists},
      {false, true, false, AllText, u"p0p2p4p5", AllLists},
      {false, false, true, AllText, AllPara, u"l0l1l2"},
      {false, false, false, AllText, AllPara, AllLists},
  };
  for (const TKindsCase& c : Cases) {
    SCOPED_TRACE(::testing::Message() << c.Text << c.Para << c.List);
    SetUp();
    Main.Clear();
    FillMain();
    const std::vector<std::u16string> Before = Describe(Main);
    Main.DeleteUnusedStyles(c.Text, c.Para, c.List);
    EXPECT_EQ(Names(Sheet.TextStyles), c.TextNames);
    EXPECT_EQ(Names(Sheet.ParaStyles), c.ParaNames);
    EXPECT_EQ(Names(Sheet.ListStyles), c.ListNames);
    EXPECT_EQ(Describe(Main), Before);
    ExpectReferencesInRange(Main);
    ExpectStyleReferencesInRange();
    EXPECT_NO_THROW(Main.CheckInvariants());
  }
}

TEST_F(QXStyleDeletionTest, StyleReferencesNameTheSameStylesAfterDeletion) {
  FillMain();
  Main.DeleteUnusedStyles(true, true, true);
  auto Text = [&](int No) { return Sheet.TextStyles[No].StyleName; };
  const TParaInfo& P2 = Sheet.ParaStyles[1];
  ASSERT_EQ(P2.StyleName, u"p2");
  EXPECT_EQ(Text(P2.DefStyleNo), u"t5");
  EXPECT_EQ(Sheet.ParaStyles[P2.NextParaNo].StyleName, u"p4");
  EXPECT_EQ(Text(Sheet.TextStyles[2].NextStyleNo), u"t8");
  EXPECT_EQ(Sheet.ListStyles[Sheet.ListStyles[2].BaseStyleNo].StyleName, u"l1");
  // The marker still counts in its list.
  int ListNo = -1, Level = -1, StartFrom = 0;
  bool UseStartFrom = false;
  EXPECT_GE(Main.GetListMarkerInfo(3, ListNo, Level, StartFrom, UseStartFrom), 0);
  EXPECT_EQ(Sheet.ListStyles[ListNo].StyleName, u"l2");
}

TEST_F(QXStyleDeletionTest, MarkedStylesAreDeletedOnceOnly) {
  FillMain();
  TQXStylesInUse InUse(Sheet);
  Main.MarkStylesInUse(InUse);
  Main.DeleteMarkedStyles(InUse);
  const std::vector<std::u16string> After = Describe(Main);
  // The record names the styles of the sheet before: using it again must not delete more.
  EXPECT_THROW(Main.DeleteMarkedStyles(InUse), EQuireError);
  EXPECT_EQ(Names(Sheet.TextStyles), u"t0t1t3t5t6t7t8t9");
  EXPECT_EQ(Describe(Main), After);
}

TEST_F(QXStyleDeletionTest, DocumentsSharingTheSheetKeepTheirStylesAndAreRenumberedOnce) {
  struct TCase {
    const char* Name;
    bool Registered; // header and footer are the main text's sub-documents
    bool ListAll;    // header and footer are given too (besides the main text, given twice)
  };
  const TCase Cases[] = {
      {"listed", false, true},
      {"registered", true, false},
      {"registered and listed", true, true},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    TCustomQXData Body(&Sheet), Header(&Sheet), Footer(&Sheet);
    Body.AddNL(u"body", 3, 2);
    Header.AddNL(u"header", 4, 3);
    Footer.AddNL(u"footer", 2, 0);
    Footer.AddTab(9, -1);
    if (c.Registered) {
      Body.RegisterSubDocument(u"header", &Header);
      Body.RegisterSubDocument(u"footer", &Footer);
    }
    std::vector<TCustomQXData*> Documents{&Body};
    if (c.ListAll)
      Documents.insert(Documents.end(), {&Header, &Body, &Footer});
    const auto BodyBefore = Describe(Body), HeaderBefore = Describe(Header),
               FooterBefore = Describe(Footer);
    DeleteUnusedStyles(Sheet, Documents, TQXStyleKinds::All());
    EXPECT_EQ(Names(Sheet.TextStyles), u"t0t1t2t3t4t5t8t9");
    EXPECT_EQ(Names(Sheet.ParaStyles), u"p0p2p3p4");
    EXPECT_EQ(Names(Sheet.ListStyles), u"l0");
    EXPECT_EQ(Describe(Body), BodyBefore);
    EXPECT_EQ(Describe(Header), HeaderBefore);
    EXPECT_EQ(Describe(Footer), FooterBefore);
  }
}

TEST_F(QXStyleDeletionTest, ListsOfTheEarlierPartStay) {
  // The first paragraph continues l3 of a preceding part, whose markers were in l1.
  Main.AddNL(u"a", 0, 0);
  Main.FFirstParaListNo = 3;
  Main.FFirstParaLevel = 0;
  auto Le32 = [](int32_t v) {
    std::string Bytes;
    for (int Shift = 0; Shift < 32; Shift += 8)
      Bytes += static_cast<char>((static_cast<uint32_t>(v) >> Shift) & 0xFF);
    return Bytes;
  };
  const std::string Marker = Le32(1) + Le32(0) + std::string(1, '\0') + Le32(1) + Le32(4);
  ASSERT_TRUE(Main.GetMarkers(true)->LoadBinary(Le32(0) + Le32(1) + Marker));
  Main.DeleteUnusedStyles(false, false, true);
  EXPECT_EQ(Names(Sheet.ListStyles), u"l0l1l3");
  EXPECT_EQ(ListStyle(Main.FFirstParaListNo), u"l3/4");
  EXPECT_EQ(ListStyle((*Main.GetPrevMarkers())[0].ListNo), u"l1/2");
}

TEST_F(QXStyleDeletionTest, ADocumentInsideAnotherOrOverAnotherSheetIsRefused) {
  FillMain();
  TQXStyle OtherSheet;
  TCustomQXData Other(&OtherSheet);
  TCustomQXData* Note = dynamic_cast<TCustomQXNoteItemInfo&>(Main.GetItem(5)).FDocument.get();
  const std::u16string Names0 = Names(Sheet.TextStyles);
  for (TCustomQXData* Wrong : {Note, &Other}) {
    std::vector<TCustomQXData*> Documents{&Main, Wrong};
    EXPECT_THROW(DeleteUnusedStyles(Sheet, Documents, TQXStyleKinds::All()), EQuireError);
    EXPECT_EQ(Names(Sheet.TextStyles), Names0);
  }
}

} // namespace
