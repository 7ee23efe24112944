// How non-text items draw themselves in the rectangle of their drawing item: pictures (a framed
// placeholder when the picture cannot be shown), breaks in each style, bullets and hotspots
// from their image list.
#include <algorithm>

#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXGraphicItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

bool TCustomQXItemInfo::Paint(const TQXItemPaint&, const TQXStyle&) const {
  return false;
}

// Paints from back to front: background, picture or placeholder, border, and the focus frame last
// so that nothing covers it.
bool TQXGraphicItemInfo::Paint(const TQXItemPaint& At, const TQXStyle& Style) const {
  TQXGraphicInterface& GI = *Style.GraphicInterface;
  const auto Px = [&Style](int32_t v) { return Style.GetAsPixels(TQXStyleLength(v)).Value(); };
  const int32_t Border = Px(BorderWidth), Gap = Px(Spacing);
  const int32_t H = Px(OuterHSpacing), V = Px(OuterVSpacing);
  // The outer spacing stays outside the background. With a rectangle 100 wide, outer spacing 5,
  // gap 2 and border 1, Outer runs from 5 to 95, the border frame from 7 to 93 and the picture
  // from 8 to 92.
  const TRect Outer{At.Rect.Left + H, At.Rect.Top + V, At.Rect.Right - H, At.Rect.Bottom - V};
  if (BackgroundColor != clNone)
    GI.FillColorRect(At.Canvas, Outer, BackgroundColor);
  const int32_t Inset = Gap + Border;
  const TRect Picture{Outer.Left + Inset, Outer.Top + Inset, Outer.Right - Inset,
                      Outer.Bottom - Inset};
  // A missing or undecoded image gets the placeholder; when the insets leave no room, neither is
  // drawn.
  if (Image && Image->IsDecoded() && !Picture.IsEmpty()) {
    GI.StretchDrawGraphic(At.Canvas, Picture, *Image);
  } else if (!Picture.IsEmpty()) {
    // What cannot be shown keeps its place, framed, crossed from corner to corner.
    At.Canvas->Pen = {0x808080, 1, qxpsSolid, qxpmCopy};
    // A clear brush keeps the background colour visible inside the placeholder's frame.
    At.Canvas->Brush.Style = qxbsClear;
    GI.Rectangle(At.Canvas, Picture.Left, Picture.Top, Picture.Right, Picture.Bottom);
    GI.MoveTo(At.Canvas, Picture.Left, Picture.Top);
    GI.LineTo(At.Canvas, Picture.Right, Picture.Bottom);
    // Right is exclusive, so this diagonal starts at Right - 1. It aims at Left - 1 because LineTo
    // leaves out its end point, and the last pixel then falls on column Left.
    GI.MoveTo(At.Canvas, Picture.Right - 1, Picture.Top);
    GI.LineTo(At.Canvas, Picture.Left - 1, Picture.Bottom);
  }
  if (Border > 0) {
    const int32_t w = Border;
    // The frame lies Gap inside Outer, and its four strips grow inwards by w, ending exactly where
    // Picture begins. The strips overlap at the corners, which does no harm in one solid colour.
    const TRect Frame{Outer.Left + Gap, Outer.Top + Gap, Outer.Right - Gap, Outer.Bottom - Gap};
    GI.FillColorRect(At.Canvas, {Frame.Left, Frame.Top, Frame.Right, Frame.Top + w}, BorderColor);
    GI.FillColorRect(At.Canvas, {Frame.Left, Frame.Bottom - w, Frame.Right, Frame.Bottom},
                     BorderColor);
    GI.FillColorRect(At.Canvas, {Frame.Left, Frame.Top, Frame.Left + w, Frame.Bottom}, BorderColor);
    GI.FillColorRect(At.Canvas, {Frame.Right - w, Frame.Top, Frame.Right, Frame.Bottom},
                     BorderColor);
  }
  if (At.Selected)
    GI.DrawFocusRect(At.Canvas, Outer);
  return false;
}

bool TQXBreakItemInfo::Paint(const TQXItemPaint& At, const TQXStyle& Sheet) const {
  TQXGraphicInterface& GI = *Sheet.GraphicInterface;
  // The break's own colour comes first, then that of the first text style, then the window text
  // colour when the sheet has no text styles.
  const TColor Line = Color != clNone                ? Color
                      : Sheet.TextStyles.Count() > 0 ? Sheet.TextStyles[0].Color
                                                     : clWindowText;
  // At least one pixel, so a thin break does not vanish at a low resolution. This also keeps the
  // step of the dash loop below above zero, without which it would not end.
  const int32_t w = std::max(1, Sheet.GetAsPixels(TQXStyleLength(LineWidth)).Value());
  const int32_t Middle = (At.Rect.Top + At.Rect.Bottom) / 2;
  // Centres the stroke on the middle row: for a rectangle from 10 to 20 and w 3, Middle is 15 and
  // the stroke covers rows 14 to 16.
  const int32_t Top = Middle - w / 2, Left = At.Rect.Left, Right = At.Rect.Right;
  switch (Style) {
  case qxbsLine:
    GI.FillColorRect(At.Canvas, {Left, Top, Right, Top + w}, Line);
    break;
  case qxbsRectangle:
    At.Canvas->Pen = {Line, 1, qxpsSolid, qxpmCopy};
    At.Canvas->Brush.Style = qxbsClear;
    // Rectangle excludes its bottom row, so the outline's lower edge lies on Top + w, and the two
    // edges stay apart even when w is 1.
    GI.Rectangle(At.Canvas, Left, Top, Right, Top + w + 1);
    break;
  case qxbs3d:
    // A groove: the shadow's colour above, the window's below.
    GI.FillColorRect(At.Canvas, {Left, Top, Right, Top + w}, clBtnShadow);
    GI.FillColorRect(At.Canvas, {Left, Top + w, Right, Top + 2 * w}, clWindow);
    break;
  case qxbsDotted:
  case qxbsDashed: {
    // Dots are as long as their gaps; dashes are 3w long with gaps of 2w, so w 2 gives 6 on and 4
    // off. The last piece is cut at Right.
    const int32_t Dash = Style == qxbsDotted ? w : 3 * w, Gap = Style == qxbsDotted ? w : 2 * w;
    for (int32_t x = Left; x < Right; x += Dash + Gap)
      GI.FillColorRect(At.Canvas, {x, Top, std::min(Right, x + Dash), Top + w}, Line);
    break;
  }
  }
  return false;
}

// Without an image list nothing is drawn, though the item keeps its place. A selected item passes
// the selection colour along with the image, others clNone.
bool TQXBulletItemInfo::Paint(const TQXItemPaint& At, const TQXStyle& Style) const {
  // The image stands inside the spacing and border the layout gave it.
  if (ImageList)
    Style.GraphicInterface->DrawImageList(
        At.Canvas, *ImageList, ImageIndex,
        At.Rect.Left + Style.GetAsPixels(GetBorderWidth()).Value(),
        At.Rect.Top + Style.GetAsPixels(GetBorderHeight()).Value(),
        At.Selected ? Style.SelectionColor(true) : clNone);
  return false;
}

} // namespace quire
