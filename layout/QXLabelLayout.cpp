// Labels measure their text in their text style on the font cache of the formatting pass.
#include <algorithm>
#include <optional>

#include "base/QXScreenAndDevice.h"
#include "core/QXLabelItemInfo.h"
#include "layout/QXFormattedData.h"
#include "layout/QXStyleFont.h"
#include "layout/QXTextRun.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A label's box as its text measures, pixels at the style resolution.
struct TQXLabelBox {
  // TextLeft is the free space before the text inside Width. YOffs is the height cut from the top
  // of the text, by which Paint moves it up.
  int32_t Width, TextLeft, Height, Descend, YOffs;
};

// Measured on the font cache of the pass that formats the label's document; none outside one.
std::optional<TQXLabelBox> MeasureLabel(const TQXLabelItemInfo& Label, const TQXStyle& Style,
                                        const TQXScreenAndDevice& sad) {
  // The cast gives null for a label without a parent or with a parent that is not a formatted
  // document; both then end as a label that cannot be measured.
  auto* Document = dynamic_cast<const TCustomQXFormattedData*>(Label.FParentQXData);
  TQXFontInfoCache* Cache = Document ? Document->GetFontInfoCache() : nullptr;
  if (!Cache)
    return std::nullopt;
  const TQXFontInfoCacheItem& Font = Cache->GetItems(Label.FTextStyleNo);
  const TQXTextRun Run(Cache->GraphicInterface(), Font, Cache->MeasureScale(), Label.DisplayText());
  // The run is measured in device pixels, while FMinWidth and the box are at the style resolution,
  // so the text width is converted before the two are compared.
  const int32_t TextWidth =
      ObjectLength(sad.DeviceToScreenX(TQXDevicePixels(Run.Measure(0, Run.Length()).cx)).Value());
  TQXLabelBox Box;
  Box.Width = std::max(TextWidth, Style.GetAsPixels(Label.FMinWidth).Value());
  // Never negative, as Width is at least TextWidth. For a text of 30 and a minimum of 50, Free is
  // 20: the text starts at 20 when aligned right, at 10 when centred and at 0 otherwise.
  const int32_t Free = Box.Width - TextWidth;
  Box.TextLeft = Label.FAlignment == qxaRight ? Free : Label.FAlignment == qxaCenter ? Free / 2 : 0;
  const TQXTextMetric& Metric = Font.TextMetric;
  // The leading taken off the height is also stored as YOffs. With a height of 16 and a leading of
  // 3, the box is 13 high and the text is drawn 3 higher, so its letters stay inside.
  const int32_t Leading = Label.RemoveInternalLeading ? Metric.InternalLeading : 0;
  Box.Height = sad.DeviceToScreenY(TQXDevicePixels(Metric.Height - Leading)).Value();
  Box.Descend = sad.DeviceToScreenY(TQXDevicePixels(Metric.Descent)).Value();
  Box.YOffs = sad.DeviceToScreenY(TQXDevicePixels(Leading)).Value();
  return Box;
}

} // namespace

TQXScreenPixels TQXLabelItemInfo::OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo&,
                                                   const TQXStyle& Style,
                                                   const TQXScreenAndDevice& sad,
                                                   TQXDevicePixels&) {
  // When no measurement is possible, the sizes from the last successful one stay, and the old
  // Descend is returned.
  if (const std::optional<TQXLabelBox> Box = MeasureLabel(*this, Style, sad)) {
    Width = Box->Width;
    TextLeft = Box->TextLeft;
    Height = Box->Height;
    Descend = Box->Descend;
    YOffs = Box->YOffs;
    FUpdated = true;
  }
  return TQXScreenPixels(Descend);
}

bool TQXLabelItemInfo::Paint(const TQXItemPaint& At, const TQXStyle& Style) const {
  // A style number outside the sheet draws nothing and returns false, before it is used as an
  // index.
  if (FTextStyleNo < 0 || FTextStyleNo >= Style.TextStyles.Count())
    return false;
  const TFontInfo& Font = Style.TextStyles[FTextStyleNo];
  TQXGraphicInterface& GI = *Style.GraphicInterface;
  ApplyStyleFont(GI, At.Canvas, Font, At.Canvas->FontPixelsPerInch, 0, At.ScriptHeight);
  // The whole rectangle is filled before the text, which is then drawn with a transparent
  // background so it does not paint its own box over the fill.
  if (Font.BackColor != clNone)
    GI.FillColorRect(At.Canvas, At.Rect, Font.BackColor);
  At.Canvas->TextColor = Font.Color == clNone ? clWindowText : Font.Color;
  At.Canvas->TransparentBack = true;
  GI.TextOut_W(At.Canvas, At.Rect.Left + Style.GetAsPixels(GetBorderWidth()).Value() + TextLeft,
               At.Rect.Top + Style.GetAsPixels(GetBorderHeight()).Value() - YOffs, DisplayText());
  return true;
}

// Measures afresh without storing anything, so it can be asked before OnDocWidthChange has run.
// Outside a formatting pass it falls back on the Width last stored.
TQXDevicePixels TQXLabelItemInfo::GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas*,
                                              const TCustomQXData& Data) const {
  const TQXStyle& Style = *Data.GetQXStyle();
  const std::optional<TQXLabelBox> Box = MeasureLabel(*this, Style, sad);
  return sad.ScreenToDeviceX(OuterWidth(Style, TQXScreenPixels(Box ? Box->Width : Width)));
}

} // namespace quire
