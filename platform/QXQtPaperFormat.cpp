/*
 * Formats a page editor with a measuring canvas owned here; the destructor detaches that canvas
 * before it is freed, so the editor must outlive this object.
 */
#include "platform/QXQtPaperFormat.h"

#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

namespace quire {

TQXQtPaperFormat::TQXQtPaperFormat(TPQuireEdit& Pages)
    : FPages(Pages), FCanvas(CreateMeasuringCanvas(96)) {
  FPages.SetGraphicInterface(std::make_shared<TQXQtGraphicInterface>());
  FPages.SetFormatCanvas(FCanvas.get());
  FPages.Format();
}

TQXQtPaperFormat::~TQXQtPaperFormat() {
  FPages.SetFormatCanvas(nullptr);
}

} // namespace quire
