#pragma once

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>

#include "base/QXPrinter.h"

namespace quire {

// A printer through Qt's print support: the system's default printer, or a PDF file (printing
// to a file); a host installs it with SetPrinter. Its paper and printable area come from Qt's page
// layout at the printer's resolution; a job paints over the whole paper, a canvas a page.
class TQXQtPrinter final : public TQXPrinter {
public:
  // The default printer, or with OutputFile a PDF written there.
  explicit TQXQtPrinter(const QString& OutputFile = {});
  ~TQXQtPrinter() override;

  int PixelsPerInch() const override { return FPrinter.resolution(); }
  TSize PaperSize() const override;
  TRect UnprintableMargins() const override;
  void SetPaper(TSize Size) override;
  TQXCanvas* BeginDoc(const std::u16string& Title) override;
  bool NewPage() override;
  void EndDoc() override;

private:
  QPrinter FPrinter{QPrinter::HighResolution};
  QPainter FPainter;
  std::unique_ptr<TQXCanvas> FCanvas;
};

} // namespace quire
