/*
 * Reduces the drawing calls of the layout code to a few primitives and keeps the shared default
 * interface in a static pointer. Rectangles and fills end in DrawPolygon, lines and the focus
 * frame in Polyline, and pictures in DrawGraphicInto, so the rules about which edge pixels are
 * included are settled here. Pen, brush and pen position live on the canvas and carry over between
 * calls. LineTo therefore depends on the MoveTo or LineTo before it.
 */
#include "layout/QXGraphicInterface.h"

namespace quire {

namespace {
// The pointer is built on the first call, so it can already be used while other statics are being
// initialised. Returning a reference lets the setter replace it in place; until then it is null.
std::shared_ptr<TQXGraphicInterface>& InstalledInterface() {
  static std::shared_ptr<TQXGraphicInterface> Interface;
  return Interface;
}
} // namespace

// Hands out a shared copy, so a caller's interface stays alive even if another one is installed
// meanwhile.
std::shared_ptr<TQXGraphicInterface> DefaultGraphicInterface() { return InstalledInterface(); }

void SetDefaultGraphicInterface(std::shared_ptr<TQXGraphicInterface> Interface) {
  InstalledInterface() = std::move(Interface);
}

void TQXGraphicInterface::TextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y, std::u16string_view Str) {
  TextOut_W(Canvas, X, Y, Str);
}

void TQXGraphicInterface::ExtTextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                                      const TRect* Rect, std::u16string_view Str, const int32_t* Dx) {
  ExtTextOut_W(Canvas, X, Y, Options, Rect, Str, Dx);
}

void TQXGraphicInterface::GetTextExtentPoint32_(TQXCanvas* Canvas, std::u16string_view Str, TSize& Size) {
  GetTextExtentPoint32_W(Canvas, Str, Size);
}

// The background is made opaque so that BackColor shows between the hatch lines. Brush, back
// colour and mode stay on the canvas after the call.
void TQXGraphicInterface::SetDiagonalBrush(TQXCanvas* Canvas, TColor BackColor, TColor ForeColor,
                                           int32_t XOrg, int32_t YOrg) {
  Canvas->Brush = {ForeColor, qxbsFDiagonal, {XOrg, YOrg}};
  Canvas->BackColor = BackColor;
  Canvas->TransparentBack = false;
}

namespace {

// Goes round from the top left corner without repeating it at the end; DrawFocusRect, which draws
// an open polyline, adds the closing point itself.
std::vector<TPoint> Corners(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}};
}

// Runs Draw with the canvas's pen replaced by Pen.
template <typename TDraw>
void WithPen(TQXCanvas* Canvas, const TQXPen& Pen, TDraw Draw) {
  TQXPen Saved = Canvas->Pen;
  Canvas->Pen = Pen;
  Draw();
  Canvas->Pen = Saved;
}

} // namespace

void TQXGraphicInterface::FillRect(TQXCanvas* Canvas, const TRect& R) {
  // The clear pen draws no outline, so the corners go in at the full Right and Bottom, without the
  // -1 that Rectangle needs for its outline. The fill comes from the brush already on the canvas.
  WithPen(Canvas, {0, 0, qxpsClear, qxpmCopy},
          [&] { DrawPolygon(Canvas, Corners(R.Left, R.Top, R.Right, R.Bottom)); });
}

void TQXGraphicInterface::Rectangle(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // The outline lies inside the rectangle, which excludes its right column and bottom row.
  DrawPolygon(Canvas, Corners(X1, Y1, X2 - 1, Y2 - 1));
}

void TQXGraphicInterface::Polygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) {
  DrawPolygon(Canvas, Points);
}

void TQXGraphicInterface::DrawFocusRect(TQXCanvas* Canvas, const TRect& R) {
  // For a rectangle 0, 0, 10, 5 the points are (0,0), (9,0), (9,4), (0,4), then (0,0) again and
  // (0,1).
  std::vector<TPoint> Border = Corners(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  Border.push_back(Border.front());
  Border.push_back({R.Left, R.Top + 1}); // Polyline leaves out its last point
  WithPen(Canvas, {0, 1, qxpsDot, qxpmNot},
          [&] { Polyline(Canvas, Border.data(), static_cast<int>(Border.size())); });
}

void TQXGraphicInterface::MoveTo(TQXCanvas* Canvas, int32_t X, int32_t Y) { Canvas->PenPos = {X, Y}; }

// The end point is left unpainted, as Polyline leaves out its last point, but it becomes the pen
// position, so a following LineTo starts by painting it.
void TQXGraphicInterface::LineTo(TQXCanvas* Canvas, int32_t X, int32_t Y) {
  const TPoint Points[] = {Canvas->PenPos, {X, Y}};
  Polyline(Canvas, Points, 2);
  Canvas->PenPos = {X, Y};
}

void TQXGraphicInterface::DrawGraphic(TQXCanvas* Canvas, int32_t X, int32_t Y, const TQXGraphic& Graphic) {
  DrawGraphicInto(Canvas, {X, Y, X + Graphic.Width(), Y + Graphic.Height()}, Graphic);
}

void TQXGraphicInterface::StretchDrawGraphic(TQXCanvas* Canvas, const TRect& R, const TQXGraphic& Graphic) {
  DrawGraphicInto(Canvas, R, Graphic);
}

void TQXGraphicInterface::CopyRect(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                                   const TRect& SourceRect) {
  CopyPixels(Dest, DestRect, Source, SourceRect);
}

int32_t TQXGraphicInterface::TextWidth(TQXCanvas* Canvas, std::u16string_view S) {
  TSize Size;
  GetTextExtentPoint32_(Canvas, S, Size);
  return Size.cx;
}

int32_t TQXGraphicInterface::TextHeight(TQXCanvas* Canvas, std::u16string_view S) {
  TSize Size;
  GetTextExtentPoint32_(Canvas, S, Size);
  return Size.cy;
}

// Paints up to but not including X2, Y2, so a line from X to X + 1 in one row is a single dot. The
// pen position is left at X2, Y2.
void TQXGraphicInterface::Line(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  MoveTo(Canvas, X1, Y1);
  LineTo(Canvas, X2, Y2);
}

void TQXGraphicInterface::Ellipse(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  DrawEllipse(Canvas, {X1, Y1, X2, Y2});
}

void TQXGraphicInterface::LineDragDropCaret(TQXCanvas* Canvas, int32_t X, int32_t Y1, int32_t Y2) {
  // An odd Y1 is moved down to the next even row, which keeps the dots on the same rows wherever
  // the caret starts. From 5 to 10 the rows are 6, 8 and 10, each two pixels wide.
  for (int32_t y = Y1 + (Y1 & 1); y <= Y2; y += 2)
    Line(Canvas, X, y, X + 2, y);
}

void TQXGraphicInterface::DrawTableResizeVLine(TQXCanvas* Canvas, int32_t X, int32_t Y1, int32_t Y2) {
  // Each group of 8 rows has three single dots and then a longer gap: from 0 to 16 the rows are 0,
  // 2, 4, 8, 10 and 12.
  for (int32_t y = Y1; y < Y2; y += 8)
    for (int32_t Dot : {0, 2, 4})
      Line(Canvas, X, y + Dot, X + 1, y + Dot);
}

void TQXGraphicInterface::DrawTableResizeHLine(TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y) {
  for (int32_t x = X1; x < X2; x += 8)
    for (int32_t Dot : {0, 2, 4})
      Line(Canvas, x + Dot, Y, x + Dot + 1, Y);
}

// Both branches shift later output by DX, DY. The signs differ because a window origin is
// subtracted from logical coordinates: with the origin at 0 and DX 10 it becomes -10, and logical
// 0 lands at 10.
void TQXGraphicInterface::MoveWindowOrgAdvanced(TQXCanvas* Canvas, int32_t DX, int32_t DY) {
  if (IsAdvancedGraphicsMode(Canvas)) {
    ModifyWorldTransform(Canvas, TQXXForm::Translation(static_cast<float>(DX), static_cast<float>(DY)));
    return;
  }
  TPoint Origin;
  GetWindowOrgEx(Canvas, Origin);
  SetWindowOrgEx(Canvas, Origin.X - DX, Origin.Y - DY, nullptr);
}

} // namespace quire
