#pragma once

#include "layout/QXFormattedData.h"

namespace quire {

// A formatted document with settable geometry and canvases, which its owner (the tool, a test,
// an editing view) sets. A vertical scroll bar of VScrollBarWidth pixels (0: none) appears when
// the document is higher than the area, narrowing the width lines are formatted in. Scrolling
// moves VOffs and HOffs and tells the host.
class TQXPlainFormattedData : public TCustomQXFormattedData {
public:
  using TCustomQXFormattedData::TCustomQXFormattedData;

  int32_t AreaWidth = 600, AreaHeight = 400;
  int32_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  int32_t MinTextWidth = 0, MaxTextWidth = 0;
  int32_t VScrollBarWidth = 0;
  bool WordWrap = true;
  TQXBiDiMode BiDiMode = qxbdUnspecified;
  int MaxLength = 0;
  TQXCanvas* FormatCanvas = nullptr;
  TQXCanvas* DrawCanvas = nullptr; // null: the formatting canvas
  int32_t VOffs = 0, HOffs = 0;
  TQXOptions Options = DefaultViewOptions;
  bool Focused = false;
  TQXHost* Host = nullptr;
  TColor Color = clNone;
  const TQXBackground* Background = nullptr;
  TCustomQXData* Parent = nullptr; // the document this one lies in
  TQXDocRotation Rotation = qxrotNone;
  // What note references in the document show: the number of the note whose text it holds.
  std::u16string NoteText;
  // The last band passed to InvalidateBand, and the last size passed to SetDocumentAreaSize.
  int32_t InvalidTop = 0, InvalidBottom = 0;
  int32_t ReportedWidth = 0, ReportedHeight = 0;

  bool VScrollBarVisible() const { return FScrollBarVisible; }

  int32_t GetAreaWidth() const override { return AreaWidth; }
  int32_t GetAreaHeight() const override { return AreaHeight; }
  int32_t GetLeftMargin() const override { return LeftMargin; }
  int32_t GetRightMargin() const override { return RightMargin; }
  int32_t GetTopMargin() const override { return TopMargin; }
  int32_t GetBottomMargin() const override { return BottomMargin; }
  int32_t GetMinTextWidth() const override { return MinTextWidth; }
  int32_t GetMaxTextWidth() const override { return MaxTextWidth; }
  int32_t GetWidth() const override;
  void SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH) override;
  int32_t GetVOffs() const override { return VOffs; }
  int32_t GetHOffs() const override { return HOffs; }
  TQXOptions GetOptions() const override { return Options; }
  bool IsControlFocused() const override { return Focused; }
  TQXHost* GetHost() const override { return Host; }
  TColor GetColor() const override { return Color; }
  const TQXBackground* GetBackground() const override { return Background; }
  void ScrollTo(int32_t Y, bool) override;
  // Scrolls horizontally to X.
  virtual void HScrollTo(int32_t X);
  void ShowRectangle(const TRect& R) override;
  TQXCanvas* GetFormatCanvasEx() const override { return FormatCanvas; }
  TQXCanvas* GetDrawCanvas() const override { return DrawCanvas ? DrawCanvas : FormatCanvas; }
  TCustomQXData* GetParentData() const override { return Parent; }
  TQXDocRotation GetRotation() const override { return Rotation; }
  bool GetWordWrap() const override { return WordWrap; }
  TQXBiDiMode GetBiDiMode() const override { return BiDiMode; }
  int GetMaxLength() const override { return MaxLength; }
  std::u16string GetNoteText() const override { return NoteText; }
  void InvalidateBand(int32_t Top, int32_t Bottom) override;

private:
  bool FScrollBarVisible = false;
};

} // namespace quire
