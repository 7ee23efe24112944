#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pages/QXPQuireEdit.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessPlatform.h"

namespace quire {

// A page editor measuring on the deterministic interface.
class QXPageEditorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InstallHeadlessPlatform(); }
  QXPageEditorTest() {
    Pages.SetGraphicInterface(GI);
    Pages.SetFormatCanvas(Canvas.get());
  }

  // RTF on paper of 384 × 192 pixels (4 × 2 inches) with margins of 32 (1/3 inch), the header
  // 16 from the top: Header holds the header's paragraphs, and the body has Lines paragraphs
  // of 16 pixels (12 points), 8 to a page.
  static std::string PaperDocument(int Lines, const std::string& Header = "") {
    std::string Rtf = "{\\rtf1\\ansi\\paperw5760\\paperh2880\\margl480\\margr480\\margt480"
                      "\\margb480\\headery240";
    if (!Header.empty())
      Rtf += "{\\header " + Header + "}";
    for (int i = 0; i < Lines; ++i)
      Rtf += "line " + std::to_string(i) + "\\par ";
    return Rtf + "}";
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TPQuireEdit Pages;
};

} // namespace quire
