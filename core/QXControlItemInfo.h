#pragma once

#include <memory>

#include "base/QXHostControl.h"
#include "core/QXNonTextItemInfo.h"

namespace quire {

// A host control embedded in a line. The item owns a control given to it as its own, and only
// refers to one the host keeps (SetSharedControl).
class TQXControlItemInfo : public TQXRectItemInfo {
public:
  TQXControlItemInfo() { StyleNo = qxsComponent; }
  TQXControlItemInfo(TQXVAlign VAlign, std::unique_ptr<TQXHostControl> Control);

  bool FResizable = false;
  bool FVisible = true;
  bool FShared = false;     // another document shows the same control
  int32_t PercentWidth = 0; // 1..100: the width is this percentage of the line's

  TQXHostControl* Control() const { return FControl; }
  // The control takes the item's visibility.
  void SetControl(std::unique_ptr<TQXHostControl> Control);
  void SetSharedControl(TQXHostControl* Control);

  // Without a control (the owner supplies them by name) the item is invalid.
  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  // The control's size plus the border on both sides, pixels; with a percentage width, that
  // share of the width the last layout gave the line (the border at least).
  TQXScreenPixels GetWidth(const TQXStyle& Style) const override;
  TQXScreenPixels GetHeight(const TQXStyle& Style) const override;
  // Keeps the line's width for a percentage width.
  TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                   const TQXStyle& Style, const TQXScreenAndDevice& sad,
                                   TQXDevicePixels& HShift) override;
  // A percentage width shrinks with the line down to the border.
  TQXDevicePixels GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                              const TCustomQXData& Data) const override;
  void Assign(const TCustomQXItemInfo& Source) override;
  bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value) override;
  bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const override;
  // Name, control class, extra properties, then the control's serialized properties (without a
  // stored body: name and extras, and the owner supplies the control).
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
  bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context) override;

private:
  bool ReadClassName(std::string_view Line, TQXFReadContext& Context);
  void ReadProperties(std::string_view Line, TQXFReadContext& Context);

  bool HasPercentWidth() const { return PercentWidth > 0 && PercentWidth <= 100; }

  std::unique_ptr<TQXHostControl> FOwned;
  TQXHostControl* FControl = nullptr;
  TQXScreenPixels FLineWidth; // of the last layout
};

} // namespace quire
