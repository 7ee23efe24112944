/*
 * Formats a page editor against a measuring canvas held here, and detaches that canvas in the
 * destructor body, before the members are destroyed.
 */
#include "tools/QXPaperFormat.h"

#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

namespace quire {

TQXPaperFormat::TQXPaperFormat(TPQuireEdit& Pages)
    : FPages(Pages), FCanvas(CreateMeasuringCanvas(96)) {
  FPages.SetGraphicInterface(std::make_shared<TQXQtGraphicInterface>());
  FPages.SetFormatCanvas(FCanvas.get());
  FPages.Format();
}

TQXPaperFormat::~TQXPaperFormat() {
  FPages.SetFormatCanvas(nullptr);
}

} // namespace quire
