#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessPlatform.h"
#include "tests/QXCommaDecimalLocale.h"
#include "tests/QXExpectedFile.h"
#include "tests/layout/QXFormatFixture.h"
#include "tools/QXDump.h"
#include "tools/QXDumpLines.h"
#include "tools/QXFileBytes.h"

using namespace quire;

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
  return ReadFileBytes(Path).value_or("");
}

// Every QXF fixture reads into a document that keeps its invariants and has its expected listing
// beside it (NAME.qxf, NAME.dump). Where MayRewrite, rebaselining rewrites them.
void CompareFixturesWithTheirListings(bool MayRewrite) {
  InstallHeadlessPlatform();
  int Compared = 0;
  for (const auto& Entry : std::filesystem::directory_iterator("tests/fixtures/qxf")) {
    if (Entry.path().extension() != ".qxf")
      continue;
    SCOPED_TRACE(Entry.path().string());
    TQXDumpedDocument Document;
    ASSERT_TRUE(Document.Load(ReadFile(Entry.path())));
    EXPECT_NO_THROW(Document.Document().CheckInvariants());
    std::filesystem::path Expected = Entry.path();
    Expected.replace_extension(".dump");
    quiretest::ExpectMatchesFile(Document.Dump(), Expected, MayRewrite);
    ++Compared;
  }
  EXPECT_GT(Compared, 0);
  UninstallPlatformServices();
}

TEST(QXDumpTest, FixturesMatchTheirListings) {
  CompareFixturesWithTheirListings(true);
}

TEST(QXDumpTest, FixturesMatchTheirListingsUnderACommaDecimalLocale) {
  quiretest::TCommaDecimalNumbers Numbers;
  if (!Numbers.CLibraryToo())
    GTEST_SKIP() << "no C locale with a decimal comma here";
  CompareFixturesWithTheirListings(false);
}

TEST(QXDumpTest, LinesAreListedWithPlainNumbersUnderAnyLocale) {
  auto GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  Sheet.GraphicInterface = GI;
  const std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXPlainFormattedData Document{&Sheet};
  Document.FormatCanvas = Canvas.get();
  Document.AreaWidth = 2000;
  Document.AddNL(std::u16string(200, u'x'), 0, 0);
  quiretest::TCommaDecimalNumbers Numbers;
  Document.Format();
  EXPECT_EQ(DumpLines(Document).substr(0, 41), "0 item=0 offs=1 len=200 rect=0,0,1400,13 ");
}

// A box that supplies a drawing item of its own class, where the document allows it.
class TQXOwnDrawItemBoxInfo : public TQXTestBoxItemInfo {
public:
  explicit TQXOwnDrawItemBoxInfo(TQXDrawLineInfoClass Class)
      : TQXTestBoxItemInfo(10, 10), FClass(Class) {}
  std::unique_ptr<TQXDrawLineInfo>
  CreatePrintingDrawItem(const TQXStyle&, const TQXScreenAndDevice&) const override {
    return FClass();
  }

private:
  TQXDrawLineInfoClass FClass;
};

// A drawing item class the listing does not know.
class TQXUnknownDrawLineInfo : public TQXDrawLineInfo {};

using QXDumpLinesTest = QXFormatTest;

// A paragraph of each drawing item class, a float and items with drawing items of their own. The
// exact line height reaches 6 pixels above its text and 1 below; the values left at their
// defaults here are set by hand.
TEST_F(QXDumpLinesTest, ClassesAndTheirValuesAreListedWhereNotTheDefaults) {
  const auto AddPara = [&](auto Change) {
    Change(Sheet.ParaStyles.Add());
    return Sheet.ParaStyles.Count() - 1;
  };
  const int Justified = AddPara([](TParaInfo& p) { p.Alignment = qxaJustify; });
  const int Percent = AddPara([](TParaInfo& p) { p.LineSpacing = 150; });
  const int Exact = AddPara([](TParaInfo& p) {
    p.LineSpacingType = qxlsLineHeightExact;
    p.LineSpacing = 20;
  });
  Doc.Flags.Include(qxflAllowCustomDrawItems);
  Doc.AddNL(u"aaaa", 0, 0);
  Doc.AddNL(u"aa bb", 0, Justified);
  Doc.AddNL(u"gh", 0, Percent);
  Doc.AddNL(u"ij", 0, Exact);
  auto Float = std::make_unique<TQXTestBoxItemInfo>(30, 20);
  Float->VAlign = qxvaLeft;
  Float->ParaNo = -1;
  Doc.AddItem(u"float", std::move(Float));
  Doc.AddItem(u"multi",
              std::make_unique<TQXOwnDrawItemBoxInfo>(NewDrawLineInfo<TQXMultiDrawItemInfo>));
  Doc.AddItem(u"unknown",
              std::make_unique<TQXOwnDrawItemBoxInfo>(NewDrawLineInfo<TQXUnknownDrawLineInfo>));
  Lines(200);
  ASSERT_EQ(Doc.DrawItems.Count(), 8);
  Doc.EditableDrawItems()[2].SetSpaceAtLeft(3);
  Doc.EditableDrawItems()[3].SetExtraSpaceBelow(4);
  auto& Floating = dynamic_cast<TQXFloatingDrawLineInfo&>(Doc.EditableDrawItems()[5]);
  Floating.FloatTop = 40;
  Floating.FloatWidth = 30;
  Floating.FloatHeight = 20;
  ExpectLinesFile(DumpLines(Doc));
}

} // namespace
