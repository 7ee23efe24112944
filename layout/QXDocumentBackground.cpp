// A document's background: its colour and picture, stretched over the window, tiled (fixed in
// the window, or moving with the text), centred or in a corner; and what shows of it behind
// one item.
#include <algorithm>

#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// The document's background picture, when it shows one.
const TQXGraphic* ShownPicture(const TQXBackground* Background) {
  // Null covers every case with nothing to draw, so a caller that gets a picture may use
  // Background and Background->Picture without testing them again.
  if (!Background || Background->Style == bsNoBitmap || !Background->Picture ||
      !Background->Picture->IsDecoded())
    return nullptr;
  return Background->Picture.get();
}

} // namespace

void TCustomQXFormattedData::DrawBackground(TQXCanvas* Canvas, const TRect& R) {
  if (R.IsEmpty() || !GetQXStyle())
    return;
  TQXGraphicInterface& GI = *GetQXStyle()->GraphicInterface;
  // The document's own colour wins over the style's; when both are clNone nothing is filled and
  // the canvas keeps what it had.
  const TColor Color = GetColor() != clNone ? GetColor() : GetQXStyle()->Color;
  if (Color != clNone)
    GI.FillColorRect(Canvas, R, Color);
  DrawBackgroundPicture(Canvas, {0, 0, GetWidth(), GetHeight()}, {GetHOffs(), GetVOffs()}, R);
}

// Area and Scroll decide where the picture goes and R only limits what is painted, so painting a
// small R shows the same part of the picture as painting the whole area.
void TCustomQXFormattedData::DrawBackgroundPicture(TQXCanvas* Canvas, const TRect& Area,
                                                   TPoint Scroll, const TRect& R) const {
  const TQXBackground* Background = GetBackground();
  if (R.IsEmpty() || !GetQXStyle() || !ShownPicture(Background))
    return;
  TQXGraphicInterface& GI = *GetQXStyle()->GraphicInterface;
  const TQXGraphic& Picture = *Background->Picture;
  const int32_t W = Picture.Width(), H = Picture.Height();
  const int32_t AreaW = Area.Width(), AreaH = Area.Height();
  // The tile positions below are remainders by W and H, so neither may be zero.
  if (W <= 0 || H <= 0)
    return;
  std::unique_ptr<TQXRegion> Saved;
  bool SavedValid = false;
  // Tiles may start before R and the other styles are placed without regard to it, so the clip
  // holds them inside; every case must reach the restore after the switch.
  GI.IntersectClipRectEx(Canvas, R.Left, R.Top, R.Right, R.Bottom, Saved, SavedValid);
  switch (Background->Style) {
  case bsStretched:
    GI.StretchDrawGraphic(Canvas, Area, Picture);
    break;
  case bsTiled:
  case bsTiledAndScrolled: {
    // Scrolled tiles keep their place in the document; the others their place in the area.
    const bool Scrolled = Background->Style == bsTiledAndScrolled;
    const int32_t OffsX = Scrolled ? Scroll.X % W : 0, OffsY = Scrolled ? Scroll.Y % H : 0;
    // Each axis starts at the tile edge at or before R. With R.Top -10, Area.Top 0, no offset and
    // H 40, the remainder is -10, adding 40 makes it 30, and Y starts at -40. Without that
    // addition it would start at 0 and leave the strip above bare.
    for (int32_t Y = R.Top - ((R.Top - Area.Top + OffsY) % H + H) % H; Y < R.Bottom; Y += H)
      for (int32_t X = R.Left - ((R.Left - Area.Left + OffsX) % W + W) % W; X < R.Right; X += W)
        GI.DrawGraphic(Canvas, X, Y, Picture);
    break;
  }
  case bsCentered:
    // A picture larger than the area overhangs it evenly: a width of 160 in 100 starts at -30.
    GI.DrawGraphic(Canvas, Area.Left + (AreaW - W) / 2, Area.Top + (AreaH - H) / 2, Picture);
    break;
  case bsTopLeft:
  case bsTopRight:
  case bsBottomLeft:
  case bsBottomRight: {
    const bool Right = Background->Style == bsTopRight || Background->Style == bsBottomRight;
    const bool Bottom = Background->Style == bsBottomLeft || Background->Style == bsBottomRight;
    GI.DrawGraphic(Canvas, Right ? Area.Right - W : Area.Left, Bottom ? Area.Bottom - H : Area.Top,
                   Picture);
    break;
  }
  case bsNoBitmap:
    break;
  }
  GI.RestoreClipRgn(Canvas, Saved, SavedValid);
}

void TCustomQXFormattedData::GetItemBackground(int ItemNo, TRect& R, bool MakeImageRect,
                                               TColor& Color, std::unique_ptr<TQXBitmap>& Bitmap,
                                               bool& UseBitmap, bool AllowPictures) {
  UseBitmap = false;
  Bitmap.reset();
  const TQXStyle& Sheet = *GetQXStyle();
  TQXGraphicInterface& GI = *Sheet.GraphicInterface;
  const TColor ParaColor = Sheet.ParaStyles[GetItemPara(ItemNo)].Background.Color;
  Color = ParaColor != clNone ? ParaColor : GetColor() != clNone ? GetColor() : Sheet.Color;
  // A paragraph with its own colour hides the picture, so a bitmap is made only when the paragraph
  // has none.
  if (ParaColor == clNone && AllowPictures && ShownPicture(GetBackground()) && !R.IsEmpty()) {
    Bitmap = GI.CreateBitmap(R.Width(), R.Height());
    TQXCanvas* Canvas = GI.CreateBitmapCanvas(GetDrawCanvas(), *Bitmap);
    // DrawBackground works in window coordinates; moving the origin puts the corner of R at 0, 0
    // of the bitmap.
    GI.MoveWindowOrgAdvanced(Canvas, -R.Left, -R.Top);
    DrawBackground(Canvas, R);
    GI.DestroyCompatibleCanvas(Canvas);
    UseBitmap = true;
  }
  // This comes last because the steps above need the position of R in the window.
  if (MakeImageRect)
    R = {0, 0, R.Width(), R.Height()};
}

} // namespace quire
