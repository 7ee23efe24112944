// Printing through Qt's print support, to a PDF file: the page editor's pages on paper of the
// document's size, one printed page each.
#include "platform/QXQtPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "pages/QXPQuireEdit.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtPaperFormat.h"
#include "platform/QXQtPlatform.h"

// The QGuiApplication these tests need comes from the test environment of QXQtPicturesTest.cpp,
// linked into the same program.

namespace {

int Count(const std::string& Text, const std::string& What) {
  int Found = 0;
  for (size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + 1))
    ++Found;
  return Found;
}

TEST(QXQtPrinterTest, PrintsEachPageOnTheDocumentsPaper) {
  quire::InstallQtPlatform();
  const std::string Out = std::filesystem::path(testing::TempDir()) /
                          ("quire-printed-" + std::to_string(getpid()) + ".pdf");
  {
    quire::TPQuireEdit Pages;
    QString Reason, EndedEarly;
    ASSERT_TRUE(quire::ReadIntoPages(Pages, QStringLiteral("tests/fixtures/pages/letter.rtf"),
                                     Reason, EndedEarly));
    const quire::TQXQtPaperFormat Formatted(Pages);
    ASSERT_EQ(Pages.PageCount(), 4);
    const auto Printer = std::make_shared<quire::TQXQtPrinter>(QString::fromStdString(Out));
    quire::SetPrinter(Printer);
    Pages.PrintAll();
    quire::SetPrinter(nullptr);
  }
  std::ifstream In(Out, std::ios::binary);
  const std::string Pdf{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  EXPECT_EQ(Count(Pdf, "/Type /Page\n"), 4);
  EXPECT_EQ(Count(Pdf, "/MediaBox [0 0 612.000000 792.000000]"), 4); // Letter
  std::filesystem::remove(Out);
}

} // namespace
