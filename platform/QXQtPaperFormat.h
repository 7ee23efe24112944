#pragma once

#include <memory>

#include "base/QXGraphicInterface.h"
#include "pages/QXPQuireEdit.h"

namespace quire {

// The page editor formatted on its document's own paper with the Qt platform's fonts at 96
// pixels per inch, for as long as this lives: the measuring canvas goes with it.
class TQXQtPaperFormat {
public:
  explicit TQXQtPaperFormat(TPQuireEdit& Pages);
  ~TQXQtPaperFormat();
  TQXQtPaperFormat(const TQXQtPaperFormat&) = delete;
  TQXQtPaperFormat& operator=(const TQXQtPaperFormat&) = delete;

private:
  TPQuireEdit& FPages;
  std::unique_ptr<TQXCanvas> FCanvas;
};

} // namespace quire
