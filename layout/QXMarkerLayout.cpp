// List markers in lines: what a marker shows measured in its level's font, and the box it
// stands in, from the level's marker indent to the first-line position of the text.
#include <algorithm>

#include "base/QXScreenAndDevice.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "layout/QXDrawLineInfo.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Font.Size is in points, 72 to the inch, and the negative height asks for that character height
// without internal leading: 12 points at 96 pixels per inch give -16. Escapement and Orientation
// are equal, so the letters turn together with their baseline.
TQXLogFont MarkerLogFont(const TQXMarkerFont& Font, int PixelsPerInch) {
  TQXLogFont f;
  f.Height = -MulDiv(Font.Size, PixelsPerInch, 72);
  f.Weight = Font.Style.Contains(fsBold) ? 700 : 400;
  f.Italic = Font.Style.Contains(fsItalic);
  f.Underline = Font.Style.Contains(fsUnderline);
  f.StrikeOut = Font.Style.Contains(fsStrikeOut);
  f.CharSet = Font.Charset;
  f.Escapement = f.Orientation = Font.Orientation;
  f.Quality = Font.Quality;
  f.PitchAndFamily = Font.Pitch;
  f.FaceName = Font.Name;
  return f;
}

// All zero for a marker that shows nothing; a picture fills in only width and height.
struct TQXMarkerSize {
  int32_t Width = 0, Height = 0, Descent = 0, Overhang = 0;
};

// Changes nothing in the marker, so Measure can store the result while GetMinWidth only reads it.
// A picture takes precedence over text.
TQXMarkerSize MeasureShown(const TQXMarkerItemInfo& Marker, const TQXFontInfoCache& Cache,
                           const TQXStyle& Style, const TQXScreenAndDevice& sad) {
  const TQXListLevel* Level = TQXMarkerList::GetLevelInfo(Marker, &Style);
  if (!Level)
    return {};
  if (const TQXGraphic* Picture = Level->GetPicture())
    return {sad.ScreenToDeviceX(TQXScreenPixels(Picture->Width())).Value(),
            sad.ScreenToDeviceY(TQXScreenPixels(Picture->Height())).Value()};
  if (!Level->UsesFont())
    return {};
  // A Unicode bullet takes its text from the level, other markers from DisplayString, which must
  // therefore be up to date before measuring.
  const std::u16string& Text =
      Level->ListType == qxlstUnicodeBullet ? Level->FormatStringW : Marker.DisplayString;
  // The marker font goes on the canvas for the measurement only: the canvas keeps its own.
  TQXGraphicInterface& GI = *Style.GraphicInterface;
  TQXCanvas* Canvas = Cache.MeasuringCanvas();
  // Must be read before SetLogFont replaces the font, or there would be nothing to put back.
  const TQXFontHandle Previous = GI.GetFontHandle(Canvas);
  GI.SetLogFont(Canvas, MarkerLogFont(Level->GetFont(), Cache.FontPixelsPerInch()));
  TQXTextMetric Metric;
  GI.GetTextMetrics(Canvas, Metric);
  TSize Extent;
  GI.GetTextExtentPoint32_W(Canvas, Text, Extent);
  GI.SetFontHandle(Canvas, Previous);
  // The canvas measures in the cache's measuring scale; this brings a length back from it.
  auto Down = [&](int32_t v) { return Cache.MeasureScale().Unscale(TQXMeasuredLength(v)).Value(); };
  // An empty text has no width but keeps the font's height and descent.
  return {Text.empty() ? 0 : Down(Extent.cx), Down(Metric.Height), Down(Metric.Descent),
          Down(Metric.Overhang)};
}

} // namespace

// Has to run before OnDocWidthChange and Paint, which use the stored size without measuring again.
void TQXMarkerItemInfo::Measure(const TQXFontInfoCache& Cache, const TQXStyle& Style,
                                const TQXScreenAndDevice& sad) {
  const TQXMarkerSize Size = MeasureShown(*this, Cache, Style, sad);
  FWidth = Size.Width;
  FHeight = Size.Height;
  FDescent = Size.Descent;
  FOverhang = Size.Overhang;
}

TQXScreenPixels TQXMarkerItemInfo::OnDocWidthChange(TQXDevicePixels, TQXDrawLineInfo& DItem,
                                                    const TQXStyle& Style,
                                                    const TQXScreenAndDevice& sad,
                                                    TQXDevicePixels&) {
  // Without a list level the box is just as wide as the marker, with no free space.
  int32_t Box = FWidth;
  int32_t Free = 0;
  if (const TQXListLevel* Level = TQXMarkerList::GetLevelInfo(*this, &Style)) {
    const TQXStyleLength ToText = Level->LeftIndent + Level->FirstIndent - Level->MarkerIndent;
    // With a left indent of 50, a first-line indent of -10 and a marker indent of 10, the box is
    // 30 wide. A marker 12 wide then gets 0, 18 or 9 free on its left for left, right and centre
    // alignment. A marker wider than the distance widens the box and leaves nothing free.
    Box = std::max(Box, Style.GetAsDevicePixelsX(ToText, &sad).Value());
    if (Level->MarkerAlignment == qxmaRight)
      Free = Box - FWidth;
    else if (Level->MarkerAlignment == qxmaCenter)
      Free = (Box - FWidth) / 2;
    // Mirrored in a right-to-left paragraph: its text starts at the box's right end.
    if (ParaNo >= 0 && ParaNo < Style.ParaStyles.Count() &&
        Style.ParaStyles[ParaNo].BiDiMode == qxbdRightToLeft)
      Free = Box - FWidth - Free;
  }
  DItem.SetSize(Box, FHeight);
  // Paint adds the space at the left to the rectangle's left edge, so the marker is drawn inside
  // its box rather than at the box's start.
  DItem.SetSpaceAtLeft(Free);
  return sad.DeviceToScreenY(TQXDevicePixels(FDescent));
}

// Returns true only when text was drawn; a picture, a missing level or a level without a font
// gives false.
bool TQXMarkerItemInfo::Paint(const TQXItemPaint& At, const TQXStyle& Style) const {
  const TQXListLevel* Level = TQXMarkerList::GetLevelInfo(*this, &Style);
  if (!Level)
    return false;
  TQXGraphicInterface& GI = *Style.GraphicInterface;
  const int32_t Left = At.Rect.Left + At.SpaceAtLeft;
  if (const TQXGraphic* Picture = Level->GetPicture()) {
    // The picture is stretched to the measured size, since its own size is in screen pixels.
    GI.StretchDrawGraphic(At.Canvas, {Left, At.Rect.Top, Left + FWidth, At.Rect.Top + FHeight},
                          *Picture);
    return false;
  }
  if (!Level->UsesFont())
    return false;
  const std::u16string& Text =
      Level->ListType == qxlstUnicodeBullet ? Level->FormatStringW : DisplayString;
  // Uses the resolution of the canvas painted on, not the cache's. The font, text colour and
  // transparent background stay set on that canvas afterwards.
  GI.SetLogFont(At.Canvas, MarkerLogFont(Level->GetFont(), At.Canvas->FontPixelsPerInch));
  const TColor Color = Level->GetFont().Color;
  // A marker font without a colour of its own is drawn in the system's window text colour.
  At.Canvas->TextColor = Color == clNone ? clWindowText : Color;
  At.Canvas->TransparentBack = true;
  GI.TextOut_W(At.Canvas, Left, At.Rect.Top, Text);
  return true;
}

// Measures afresh with the cache's own canvas and ignores the one passed in. Data without a font
// cache or a style falls back to the width Measure last stored.
TQXDevicePixels TQXMarkerItemInfo::GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas*,
                                               const TCustomQXData& Data) const {
  const auto* Formatted = dynamic_cast<const TCustomQXFormattedData*>(&Data);
  const TQXFontInfoCache* Cache = Formatted ? Formatted->GetFontInfoCache() : nullptr;
  if (!Cache || !Data.GetQXStyle())
    return TQXDevicePixels(FWidth);
  return TQXDevicePixels(MeasureShown(*this, *Cache, *Data.GetQXStyle(), sad).Width);
}

} // namespace quire
