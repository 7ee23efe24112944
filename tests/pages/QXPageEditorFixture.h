#pragma once

#include <gtest/gtest.h>

#include <memory>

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

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TPQuireEdit Pages;
};

} // namespace quire
