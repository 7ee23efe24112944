// What is added to a PDF that Qt's writer wrote: web and mail addresses become link annotations
// of their page, and the author joins the document information; other targets, and files not
// laid out as that writer lays them out, are left alone.
#include "platform/QXPdfUpdate.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string Contents(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The QGuiApplication these tests need comes from the test environment of QXQtPicturesTest.cpp,
// linked into the same program.
class QXPdfUpdateTest : public testing::Test {
protected:
  void TearDown() override { std::filesystem::remove(FileName); }

  // A PDF of Pages empty pages, as Qt writes it.
  void WritePdf(int Pages) {
    QPdfWriter Writer(QString::fromStdString(FileName));
    QPainter Painter(&Writer);
    for (int i = 1; i < Pages; ++i)
      Writer.newPage();
  }

  std::string FileName = std::filesystem::path(testing::TempDir()) /
                         ("quire-pdf-links-" + std::to_string(getpid()) + ".pdf");
};

TEST_F(QXPdfUpdateTest, AddressesBecomeLinksOfTheirPage) {
  WritePdf(2);
  const std::string Before = Contents(FileName);
  ASSERT_TRUE(quire::UpdatePdf(
      FileName,
      {{{{0, 0, 96, 48}, u"javascript:alert(1)"}},
       {{{96, 96, 192, 120}, u"https://example.com/(x)"}, {{0, 0, 1, 1}, u"#inside"}}},
      u"Zoë"));
  const std::string After = Contents(FileName);
  ASSERT_EQ(After.compare(0, Before.size(), Before), 0);
  const std::string Update = After.substr(Before.size());
  EXPECT_NE(Update.find("/Rect [72.00 "), std::string::npos) << Update;
  EXPECT_NE(Update.find("/URI (https://example.com/\\(x\\))"), std::string::npos) << Update;
  EXPECT_EQ(Update.find("javascript"), std::string::npos);
  EXPECT_EQ(Update.find("inside"), std::string::npos);
  EXPECT_NE(Update.find("/Prev "), std::string::npos);
  EXPECT_NE(Update.find("/Author <FEFF005A006F00EB> >>"), std::string::npos) << Update;
}

TEST_F(QXPdfUpdateTest, FilesOfAnotherLayoutAreLeftAlone) {
  for (const std::string Text : {"", "%PDF-1.4\nnothing here\n", "startxref\n99999999\n%%EOF\n"}) {
    std::ofstream(FileName, std::ios::binary) << Text;
    EXPECT_TRUE(quire::UpdatePdf(FileName, {{{{0, 0, 10, 10}, u"http://example.com/"}}}, u"A"));
    EXPECT_EQ(Contents(FileName), Text);
  }
}

} // namespace
