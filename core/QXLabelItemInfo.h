#pragma once

#include <string>

#include "core/QXNonTextItemInfo.h"
#include "styles/QXParaInfo.h"

namespace quire {

// A piece of text in a text style that the caret passes as one object; formatting measures it.
class TQXLabelItemInfo : public TQXRectItemInfo {
public:
  TQXLabelItemInfo() { StyleNo = qxsLabel; }
  TQXLabelItemInfo(const std::u16string& Text, int TextStyleNo);

  // Measured by formatting, pixels at the style resolution: the box, the descent below the
  // baseline, the shift of the text and where the text starts inside the box.
  int32_t Width = 0, Height = 0, Descend = 0, YOffs = 0, TextLeft = 0;
  int32_t FMinWidth = 0; // style-sheet units
  TQXAlignment FAlignment = qxaLeft;
  bool FCanUseCustomPPI = false;
  TCustomQXData* FParentQXData = nullptr; // the document the label is in
  int32_t FTextStyleNo = 0;
  std::u16string FText;
  bool FUpdated = false; // measured since the text or style last changed
  bool ProtectTextStyleNo = false;
  bool RemoveInternalLeading = false;
  int32_t Cursor = 0;

  // The text shown; a label's own, or one that kinds compute.
  virtual std::u16string DisplayText() const { return FText; }
  void SetText(const std::u16string& Text);

  int GetAssociatedTextStyleNo() const override { return FTextStyleNo; }
  void SetAssociatedTextStyleNo(int Value) override;
  // The measured box plus the horizontal border on both sides; as high as the text.
  TQXScreenPixels GetWidth(const TQXStyle& Style) const override;
  bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const override;
  TQXScreenPixels GetHeight(const TQXStyle& Style) const override;
  void Inserted(TCustomQXData* Container, int ItemNo) override;
  void Assign(const TCustomQXItemInfo& Source) override;
  void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
  // Measures the text in its text style on the pass's font cache; returns the descent.
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                   const TQXStyle& Style, const TQXScreenAndDevice& sad,
                                   TQXDevicePixels& HShift) override;
  // The width the text measures now, with the border; the last measurement outside a pass.
  TQXDevicePixels GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                              const TCustomQXData& Data) const override;
  // The vertical alignment in the header; text, text style, minimal width, alignment and
  // protection, then the name and extra properties.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
  bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context) override;

protected:
  // The label's lines after its kind's own: text style, minimal width, alignment and
  // protection; false for a malformed line.
  bool ReadLabelLine(int Index, std::string_view Line, TQXFReadContext& Context);
  // Data lines a record of the kind must have.
  virtual int32_t RequiredQXFLines() const { return 6; }
};

} // namespace quire
