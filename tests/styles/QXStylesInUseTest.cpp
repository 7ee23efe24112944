#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/QuireError.h"
#include "styles/QXStyle.h"
#include "styles/QXStyleRenumbering.h"
#include "styles/QXStylesInUse.h"

using namespace quire;

namespace {

// A sheet whose styles are named "t0".., "p0".., "l0".. and are all non-standard, so that only
// marking keeps them. Text: t2 -> next t3, t3 -> base t4. Paragraphs: p1 -> default text t5,
// p2 -> next p3, p3 -> base p1. Lists: l2 -> base l1.
class QXStylesInUseTest : public ::testing::Test {
protected:
  void SetUp() override {
    Sheet.TextStyles.Clear();
    Sheet.ParaStyles.Clear();
    Sheet.ListStyles.Clear();
    for (int i = 0; i < 7; ++i)
      Sheet.TextStyles.Add().StyleName = u"t" + Digit(i);
    for (int i = 0; i < 5; ++i)
      Sheet.ParaStyles.Add().StyleName = u"p" + Digit(i);
    for (int i = 0; i < 4; ++i)
      Sheet.ListStyles.Add().StyleName = u"l" + Digit(i);
    for (int i = 0; i < 7; ++i)
      Sheet.TextStyles[i].Standard = false;
    for (int i = 0; i < 5; ++i)
      Sheet.ParaStyles[i].Standard = false;
    for (int i = 0; i < 4; ++i)
      Sheet.ListStyles[i].Standard = false;
    Sheet.TextStyles[2].NextStyleNo = 3;
    Sheet.TextStyles[3].BaseStyleNo = 4;
    Sheet.ParaStyles[1].DefStyleNo = 5;
    Sheet.ParaStyles[2].NextParaNo = 3;
    Sheet.ParaStyles[3].BaseStyleNo = 1;
    Sheet.ListStyles[2].BaseStyleNo = 1;
  }

  static std::u16string Digit(int i) { return std::u16string(1, char16_t(u'0' + i)); }

  // The names of the marked styles of a kind.
  std::u16string Marked(const TQXStylesInUse& InUse, TQXStyleKind Kind) const {
    std::u16string Names;
    for (int i = 0; i < InUse.Count(Kind); ++i)
      if (InUse.IsMarked(Kind, i))
        Names += Name(Kind, i);
    return Names;
  }
  std::u16string Names(TQXStyleKind Kind) const {
    std::u16string All;
    const int Count = Kind == qxskText   ? Sheet.TextStyles.Count()
                      : Kind == qxskPara ? Sheet.ParaStyles.Count()
                                         : Sheet.ListStyles.Count();
    for (int i = 0; i < Count; ++i)
      All += Name(Kind, i);
    return All;
  }
  std::u16string Name(TQXStyleKind Kind, int i) const {
    return Kind == qxskText   ? Sheet.TextStyles[i].StyleName
           : Kind == qxskPara ? Sheet.ParaStyles[i].StyleName
                              : Sheet.ListStyles[i].StyleName;
  }

  TQXStyle Sheet;
};

struct TMarkCase {
  TQXStyleKind Kind;
  int32_t No;
  std::u16string Text, Para, List; // marked afterwards
};

TEST_F(QXStylesInUseTest, MarkingAStyleMarksWhatItRefersTo) {
  const TMarkCase Cases[] = {
      {qxskText, 1, u"t0t1", u"p0", u"l0"},   {qxskText, 2, u"t0t2t3t4", u"p0", u"l0"},
      {qxskPara, 1, u"t0t5", u"p0p1", u"l0"}, {qxskPara, 2, u"t0t5", u"p0p1p2p3", u"l0"},
      {qxskList, 2, u"t0", u"p0", u"l0l1l2"}, {qxskText, -1, u"t0", u"p0", u"l0"},
      {qxskText, 7, u"t0", u"p0", u"l0"},     {qxskPara, 99, u"t0", u"p0", u"l0"},
  };
  for (const TMarkCase& c : Cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Kind) << " " << c.No);
    TQXStylesInUse InUse(Sheet);
    if (c.Kind == qxskText)
      InUse.MarkTextStyle(c.No);
    else if (c.Kind == qxskPara)
      InUse.MarkParaStyle(c.No);
    else
      InUse.MarkListStyle(c.No);
    EXPECT_EQ(Marked(InUse, qxskText), c.Text);
    EXPECT_EQ(Marked(InUse, qxskPara), c.Para);
    EXPECT_EQ(Marked(InUse, qxskList), c.List);
  }
}

TEST_F(QXStylesInUseTest, StandardStylesAndTheDefaultUnicodeStyleAreAlwaysMarked) {
  Sheet.TextStyles[6].Standard = true;
  Sheet.ParaStyles[2].Standard = true;
  Sheet.ListStyles[3].Standard = true;
  Sheet.DefUnicodeStyle = 1;
  TQXStylesInUse InUse(Sheet);
  // p2 brings its next p3, p3 its base p1, and p1 its default text t5.
  EXPECT_EQ(Marked(InUse, qxskText), u"t0t1t5t6");
  EXPECT_EQ(Marked(InUse, qxskPara), u"p0p1p2p3");
  EXPECT_EQ(Marked(InUse, qxskList), u"l0l3");
}

TEST_F(QXStylesInUseTest, DeletingKeepsTheMarkedStylesAndTheirReferences) {
  Sheet.DefUnicodeStyle = 4;
  TQXStylesInUse InUse(Sheet);
  InUse.MarkTextStyle(2);
  InUse.MarkParaStyle(2);
  InUse.MarkListStyle(2);
  const TQXStyleRenumbering Renumbering(InUse);
  EXPECT_EQ(Renumbering.NewNumber(qxskText, 1), -1);
  EXPECT_EQ(Renumbering.NewNumber(qxskText, 5), 4);
  Renumbering.DeleteFromSheet(Sheet);

  EXPECT_EQ(Names(qxskText), u"t0t2t3t4t5");
  EXPECT_EQ(Names(qxskPara), u"p0p1p2p3");
  EXPECT_EQ(Names(qxskList), u"l0l1l2");
  // Each reference names the same style as before.
  EXPECT_EQ(Name(qxskText, Sheet.TextStyles[1].NextStyleNo), u"t3");
  EXPECT_EQ(Name(qxskText, Sheet.TextStyles[2].BaseStyleNo), u"t4");
  EXPECT_EQ(Name(qxskText, Sheet.ParaStyles[1].DefStyleNo), u"t5");
  EXPECT_EQ(Name(qxskPara, Sheet.ParaStyles[2].NextParaNo), u"p3");
  EXPECT_EQ(Name(qxskPara, Sheet.ParaStyles[3].BaseStyleNo), u"p1");
  EXPECT_EQ(Name(qxskList, Sheet.ListStyles[2].BaseStyleNo), u"l1");
  EXPECT_EQ(Name(qxskText, Sheet.DefUnicodeStyle), u"t4");
  EXPECT_EQ(Sheet.TextStyles[0].NextStyleNo, -1);

  // The marks name the styles of the sheet as it was: they cannot delete a second time.
  EXPECT_THROW(TQXStyleRenumbering{InUse}, EQuireError);
}

} // namespace
