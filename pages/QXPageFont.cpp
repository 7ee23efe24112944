/*
 * Prepares a canvas for the page editor's own marks and measures their text.
 */
#include "pages/QXPageFont.h"

#include "layout/QXStyleFont.h"

namespace quire {

TSize ApplyPageFont(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TPQXFont& Font,
                    std::u16string_view Text) {
  TCustomQXFontInfo Info;
  if (!Font.Name.empty())
    Info.FontName = Font.Name;
  // SizeDouble holds half points: 10 points become 20. Zero or less keeps the default.
  if (Font.Size > 0)
    Info.SizeDouble = Font.Size * 2;
  Info.Style = Font.Style;
  ApplyStyleFont(GI, Canvas, Info, 96, 0);
  Canvas->TextColor = Font.Color;
  Canvas->TransparentBack = true;
  TSize Size;
  GI.GetTextExtentPoint32_W(Canvas, Text, Size);
  return Size;
}

} // namespace quire
