/*
 * Turns a text style into the font and reading direction of a canvas, and tells how much character
 * spacing measuring must add. ApplyStyleFont builds its font through StyleLogFont and then selects
 * it.
 */
#include "layout/QXStyleFont.h"

#include "styles/QXStyle.h"

namespace quire {

TQXLogFont StyleLogFont(const TCustomQXFontInfo& Style, int PixelsPerInch, uint8_t Quality) {
  TQXLogFont f;
  f.Height = FontHeightAt(Style.SizeDouble, PixelsPerInch);
  f.Weight = Style.Style.Contains(fsBold) ? 700 : 400;
  f.Italic = Style.Style.Contains(fsItalic);
  f.Underline = Style.Style.Contains(fsUnderline);
  f.StrikeOut = Style.Style.Contains(fsStrikeOut);
  f.CharSet = Style.Charset;
  f.Quality = Quality;
  f.FaceName = Style.FontName;
  return f;
}

void ApplyStyleFont(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TCustomQXFontInfo& Style,
                    int PixelsPerInch, uint8_t Quality, int32_t HeightOverride) {
  TQXLogFont f = StyleLogFont(Style, PixelsPerInch, Quality);
  // Zero keeps the style's own size. The minus sign asks for a character height, without internal
  // leading: an override of 12 gives -12.
  if (HeightOverride != 0)
    f.Height = -HeightOverride;
  GI.SetLogFont(Canvas, f);
}

void ApplyStyleDirection(TQXGraphicInterface& GI, TQXCanvas* Canvas, TQXBiDiMode BiDiMode) {
  // The flag is cleared first, so that a canvas last used for right-to-left text does not keep it;
  // the other alignment bits stay.
  uint32_t Align = GI.GetTextAlign(Canvas) & ~uint32_t(TA_RTLREADING);
  GI.SetTextAlign(Canvas, BiDiMode == qxbdRightToLeft ? Align | TA_RTLREADING : Align);
}

int32_t MeasuredCharSpacing(const TQXStyle& Sheet, const TFontInfo& Style,
                            const TQXScreenAndDevice& sad) {
  if (sad.ppixScreen == sad.ppixDevice || Style.BiDiMode == qxbdRightToLeft)
    return 0;
  return Sheet.GetAsDevicePixelsX(Style.CharSpacing, &sad).Value();
}

} // namespace quire
