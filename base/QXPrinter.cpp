/*
 * Holds one shared, process-wide printer, which SetPrinter replaces and Printer lends out as a
 * non-owning pointer.
 */
#include "base/QXPrinter.h"

namespace quire {

namespace {

std::shared_ptr<TQXPrinter>& Installed() {
  static std::shared_ptr<TQXPrinter> Printer;
  return Printer;
}

} // namespace

TQXPrinter* Printer() {
  return Installed().get();
}

void SetPrinter(std::shared_ptr<TQXPrinter> Printer) {
  Installed() = std::move(Printer);
}

} // namespace quire
