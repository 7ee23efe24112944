#pragma once

#include <memory>
#include <string>

#include "base/QXGeometry.h"

namespace quire {

class TQXCanvas;

// The platform's printer: its resolution, its paper and the strips along the paper's edges it
// cannot print on (in its pixels), and print jobs, a canvas a page.
class TQXPrinter {
public:
  virtual ~TQXPrinter() = default;
  virtual int PixelsPerInch() const = 0;
  virtual TSize PaperSize() const = 0;
  // The widths of the unprintable strips: left, top, right and bottom.
  virtual TRect UnprintableMargins() const = 0;
  // The paper a document asks for, in pixels at 96 per inch (its orientation with it): the
  // printer takes the nearest it has.
  virtual void SetPaper(TSize Size) = 0;
  // Starts a job named Title: the canvas of its pages, which lives until EndDoc; null when the
  // printer cannot start one.
  virtual TQXCanvas* BeginDoc(const std::u16string& Title) = 0;
  // The next page; false when the printer failed.
  virtual bool NewPage() = 0;
  virtual void EndDoc() = 0;
};

// The installed printer; null when there is none.
TQXPrinter* Printer();
void SetPrinter(std::shared_ptr<TQXPrinter> Printer);

} // namespace quire
