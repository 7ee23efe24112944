#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/QXPrinter.h"
#include "platform/QXHeadlessGraphicInterface.h"

namespace quire {

// A printer for tests: paper and unprintable strips as set (the paper's portrait size, turned
// when a landscape paper is asked for), its pages drawn on a canvas of the deterministic
// interface, and a record of every call ("paper WxH", "begin TITLE", "new page", "end") and of
// what each page drew.
class TQXHeadlessPrinter final : public TQXPrinter {
public:
  explicit TQXHeadlessPrinter(TQXHeadlessGraphicInterface& GI, int PixelsPerInch = 300)
      : FGI(GI), FPixelsPerInch(PixelsPerInch) {}

  int PixelsPerInch() const override { return FPixelsPerInch; }
  TSize PaperSize() const override;
  TRect UnprintableMargins() const override { return Margins; }
  void SetPaper(TSize Size) override;
  TQXCanvas* BeginDoc(const std::u16string& Title) override;
  bool NewPage() override;
  void EndDoc() override;

  TSize Portrait{2480, 3508}; // A4 at 300 per inch
  TRect Margins{50, 60, 70, 80};
  bool FailNewPage = false;
  std::vector<std::string> Calls;
  std::vector<std::vector<std::string>> Pages;

private:
  // The current page's drawing joins the pages.
  void TakePage();

  TQXHeadlessGraphicInterface& FGI;
  const int FPixelsPerInch;
  bool FLandscape = false;
  std::unique_ptr<TQXCanvas> FCanvas;
};

} // namespace quire
