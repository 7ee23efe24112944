#pragma once

#include <string>

#include "layout/QXPlainFormattedData.h"

namespace quire {

class TCustomQuire;

// The document of a view: the view gives it its style sheet, its geometry (the window's size,
// the scroll offsets) and takes its requests to scroll and the size it was formatted to.
// Without a view it is a plain formatted document over its own style sheet.
class TQuireQXData : public TQXPlainFormattedData {
public:
  explicit TQuireQXData(TQXStyle* Style = nullptr) : TQXPlainFormattedData(Style) {}
  explicit TQuireQXData(TCustomQuire& View) : FView(&View) {}

  // The view showing the document; none for a document on its own.
  TCustomQuire* View() const { return FView; }

  // The characters that end words besides the tab, for word selection and search.
  std::u16string Delimiters = DefaultDelimiters;

  TQXStyle* GetQXStyle() const override;
  const std::u16string& GetDelimiters() const override { return Delimiters; }
  std::u16string GetNoteText() const override;
  int32_t GetVOffs() const override;
  int32_t GetHOffs() const override;
  void SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH) override;
  void AdjustVScrollUnits() override;
  void ScrollTo(int32_t Y, bool Redraw) override;
  void HScrollTo(int32_t X) override;
  void ShowRectangle(const TRect& R) override;

private:
  TCustomQuire* FView = nullptr;
};

} // namespace quire
