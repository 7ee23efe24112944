/*
 * Builds the ready-made half of the graphics interface from the abstract operations a platform
 * supplies. Shapes end in DrawPolygon, Polyline or DrawEllipse, pictures in DrawGraphicInto, and
 * text without a suffix in the UTF-16 calls, so overriding one of those changes everything above
 * it. The mapping functions draw nothing: they only keep the canvas's Mapping record, which the
 * platform's drawing has to apply. The installed interface is a single shared pointer for the
 * whole program.
 */
#include "base/QXGraphicInterface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quire {

namespace {
std::shared_ptr<TQXGraphicInterface>& InstalledInterface() {
  static std::shared_ptr<TQXGraphicInterface> Interface;
  return Interface;
}
} // namespace

// Null until an interface is installed. The caller gets its own reference, so an interface in use
// outlives its replacement by another.
std::shared_ptr<TQXGraphicInterface> DefaultGraphicInterface() {
  return InstalledInterface();
}

void SetDefaultGraphicInterface(std::shared_ptr<TQXGraphicInterface> Interface) {
  InstalledInterface() = std::move(Interface);
}

void TQXGraphicInterface::TextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                   std::u16string_view Str) {
  TextOut_W(Canvas, X, Y, Str);
}

void TQXGraphicInterface::ExtTextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                                      const TRect* Rect, std::u16string_view Str,
                                      const int32_t* Dx) {
  ExtTextOut_W(Canvas, X, Y, Options, Rect, Str, Dx);
}

void TQXGraphicInterface::GetTextExtentPoint32_(TQXCanvas* Canvas, std::u16string_view Str,
                                                TSize& Size) {
  GetTextExtentPoint32_W(Canvas, Str, Size);
}

void TQXGraphicInterface::SetDiagonalBrush(TQXCanvas* Canvas, TColor BackColor, TColor ForeColor,
                                           int32_t XOrg, int32_t YOrg) {
  // Brush, background colour and opaque mode all stay on the canvas afterwards; a caller that
  // needs the old ones has to save them first.
  Canvas->Brush = {ForeColor, qxbsFDiagonal, {XOrg, YOrg}};
  Canvas->BackColor = BackColor;
  Canvas->TransparentBack = false;
}

namespace {

// In order around the rectangle from the top left, so that joining neighbours, and the last to the
// first, gives the outline. The coordinates are used as given: callers take off 1 where the right
// and bottom edges are excluded.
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
  // The clear pen leaves only the filled inside, so R's own edges bound the area and nothing is
  // taken off them, unlike in Rectangle, whose outline must stay within R.
  WithPen(Canvas, {0, 0, qxpsClear, qxpmCopy},
          [&] { DrawPolygon(Canvas, Corners(R.Left, R.Top, R.Right, R.Bottom)); });
}

void TQXGraphicInterface::Rectangle(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                                    int32_t Y2) {
  // The outline lies inside the rectangle, which excludes its right column and bottom row.
  DrawPolygon(Canvas, Corners(X1, Y1, X2 - 1, Y2 - 1));
}

void TQXGraphicInterface::RoundRect(TQXCanvas* Canvas, const TRect& R, int32_t Corner) {
  // The outline's pixels run from Left to Right - 1: corners of that radius do not overlap.
  const int32_t Radius =
      std::clamp(Corner, 0, std::max(std::min(R.Width(), R.Height()) - 1, 0) / 2);
  // Clockwise from the top edge's right end: each corner's quarter circle in a few steps.
  constexpr int Steps = 4;
  // For a rectangle from 0 to 10 on both axes and Corner 20, Radius is limited to (10 - 1) / 2 =
  // 4, and the centres lie at 4 and 5 on each axis, so neighbouring arcs do not cross. An empty
  // rectangle gets radius 0.
  const struct {
    int32_t X, Y;
    double From; // degrees, y downwards
  } Centres[] = {{R.Right - 1 - Radius, R.Top + Radius, -90},
                 {R.Right - 1 - Radius, R.Bottom - 1 - Radius, 0},
                 {R.Left + Radius, R.Bottom - 1 - Radius, 90},
                 {R.Left + Radius, R.Top + Radius, 180}};
  std::vector<TPoint> Points;
  for (const auto& C : Centres)
    for (int Step = 0; Step <= Steps; ++Step) {
      // Five points per corner, 22.5 degrees apart, both ends included; DrawPolygon joins one
      // arc's end to the next one's start, which makes the straight sides. With radius 4 the first
      // corner starts 4 above its centre, and its middle point is 3 right and 3 up, 2.83 rounded.
      const double Angle = (C.From + 90.0 * Step / Steps) * std::numbers::pi / 180;
      Points.push_back({C.X + static_cast<int32_t>(std::lround(Radius * std::cos(Angle))),
                        C.Y + static_cast<int32_t>(std::lround(Radius * std::sin(Angle)))});
    }
  DrawPolygon(Canvas, Points);
}

void TQXGraphicInterface::Polygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) {
  DrawPolygon(Canvas, Points);
}

void TQXGraphicInterface::DrawFocusRect(TQXCanvas* Canvas, const TRect& R) {
  // R excludes its right column and bottom row, so the border runs one pixel inside them.
  std::vector<TPoint> Border = Corners(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  Border.push_back(Border.front());
  Border.push_back({R.Left, R.Top + 1}); // Polyline leaves out its last point
  WithPen(Canvas, {0, 1, qxpsDot, qxpmNot},
          [&] { Polyline(Canvas, Border.data(), static_cast<int>(Border.size())); });
}

void TQXGraphicInterface::MoveTo(TQXCanvas* Canvas, int32_t X, int32_t Y) {
  // Nothing is drawn; the position is where the next LineTo starts.
  Canvas->PenPos = {X, Y};
}

void TQXGraphicInterface::LineTo(TQXCanvas* Canvas, int32_t X, int32_t Y) {
  const TPoint Points[] = {Canvas->PenPos, {X, Y}};
  Polyline(Canvas, Points, 2);
  // The new position is the end point that was not drawn. A following LineTo starts with that
  // pixel, so joined lines have no gap and do not draw the joint twice, which matters with an
  // inverting pen.
  Canvas->PenPos = {X, Y};
}

void TQXGraphicInterface::DrawGraphic(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                      const TQXGraphic& Graphic) {
  // The picture's natural size, one logical unit per pixel; an undecoded picture reports 0 and
  // gives an empty rectangle.
  DrawGraphicInto(Canvas, {X, Y, X + Graphic.Width(), Y + Graphic.Height()}, Graphic);
}

void TQXGraphicInterface::StretchDrawGraphic(TQXCanvas* Canvas, const TRect& R,
                                             const TQXGraphic& Graphic) {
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

// Moves the canvas's pen position to (X2, Y2), and so do the helpers below that draw with it.
void TQXGraphicInterface::Line(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  MoveTo(Canvas, X1, Y1);
  LineTo(Canvas, X2, Y2);
}

void TQXGraphicInterface::Ellipse(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                                  int32_t Y2) {
  DrawEllipse(Canvas, {X1, Y1, X2, Y2});
}

void TQXGraphicInterface::LineDragDropCaret(TQXCanvas* Canvas, int32_t X, int32_t Y1, int32_t Y2) {
  // Starting on an even row (Y1 = 5 starts at 6) puts the dots on the same rows whatever Y1 is.
  // Each line covers X and X + 1, as its end point is left out.
  for (int32_t y = Y1 + (Y1 & 1); y <= Y2; y += 2)
    Line(Canvas, X, y, X + 2, y);
}

void TQXGraphicInterface::DrawTableResizeVLine(TQXCanvas* Canvas, int32_t X, int32_t Y1,
                                               int32_t Y2) {
  // Every 8 rows hold dots at 0, 2 and 4 and then a gap. The pattern is counted from Y1, and a
  // group begun before Y2 is drawn whole, so it can reach up to 3 rows beyond Y2.
  for (int32_t y = Y1; y < Y2; y += 8)
    for (int32_t Dot : {0, 2, 4})
      Line(Canvas, X, y + Dot, X + 1, y + Dot);
}

void TQXGraphicInterface::DrawTableResizeHLine(TQXCanvas* Canvas, int32_t X1, int32_t X2,
                                               int32_t Y) {
  // The same pattern along a row: from 0 to 16 the dots are at 0, 2, 4, 8, 10 and 12.
  for (int32_t x = X1; x < X2; x += 8)
    for (int32_t Dot : {0, 2, 4})
      Line(Canvas, x + Dot, Y, x + Dot + 1, Y);
}

// --- Coordinate mapping ------------------------------------------------------------------------

namespace {

// Sets a mapping value, handing the old one to the caller when asked.
template <typename T>
void Replace(T& Field, T Value, T* Previous, bool Accept = true) {
  // The old value is handed over before the field changes, and also when the new one is refused.
  if (Previous)
    *Previous = Field;
  if (Accept)
    Field = Value;
}

void ReplaceExtent(TSize& Field, TSize Value, TSize* Previous) {
  // One zero refuses the whole pair: (0, 5) leaves both extents as they were. ScaleX and ScaleY
  // divide by the window's extents and rely on this. Negative extents are accepted.
  Replace(Field, Value, Previous, Value.cx != 0 && Value.cy != 0);
}

} // namespace

void TQXGraphicInterface::GetViewportExtEx(TQXCanvas* Canvas, TSize& Size) {
  Size = Canvas->Mapping.ViewportExt;
}

void TQXGraphicInterface::GetViewportOrgEx(TQXCanvas* Canvas, TPoint& Point) {
  Point = Canvas->Mapping.ViewportOrg;
}

void TQXGraphicInterface::GetWindowExtEx(TQXCanvas* Canvas, TSize& Size) {
  Size = Canvas->Mapping.WindowExt;
}

void TQXGraphicInterface::GetWindowOrgEx(TQXCanvas* Canvas, TPoint& Point) {
  Point = Canvas->Mapping.WindowOrg;
}

void TQXGraphicInterface::SetViewportExtEx(TQXCanvas* Canvas, int32_t XExt, int32_t YExt,
                                           TSize* Previous) {
  ReplaceExtent(Canvas->Mapping.ViewportExt, {XExt, YExt}, Previous);
}

void TQXGraphicInterface::SetViewportOrgEx(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                           TPoint* Previous) {
  Replace(Canvas->Mapping.ViewportOrg, {X, Y}, Previous);
}

void TQXGraphicInterface::SetWindowExtEx(TQXCanvas* Canvas, int32_t XExt, int32_t YExt,
                                         TSize* Previous) {
  ReplaceExtent(Canvas->Mapping.WindowExt, {XExt, YExt}, Previous);
}

void TQXGraphicInterface::SetWindowOrgEx(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                         TPoint* Previous) {
  Replace(Canvas->Mapping.WindowOrg, {X, Y}, Previous);
}

int TQXGraphicInterface::GetMapMode(TQXCanvas* Canvas) {
  return Canvas->Mapping.MapMode;
}

int TQXGraphicInterface::SetMapMode(TQXCanvas* Canvas, int Mode) {
  // 0 is neither of the accepted modes, so the caller can tell a refusal from a previous mode.
  if (Mode != MM_TEXT && Mode != MM_ANISOTROPIC)
    return 0;
  return std::exchange(Canvas->Mapping.MapMode, Mode);
}

bool TQXGraphicInterface::SetGraphicsMode(TQXCanvas* Canvas, bool Advanced) {
  TQXCanvasMapping& M = Canvas->Mapping;
  // Keeps World the identity whenever the advanced mode is off. Asking for the advanced mode again
  // while it is on keeps the current transform.
  if (!Advanced)
    M.World = {};
  return std::exchange(M.Advanced, Advanced);
}

bool TQXGraphicInterface::IsAdvancedGraphicsMode(TQXCanvas* Canvas) {
  return Canvas->Mapping.Advanced;
}

bool TQXGraphicInterface::GetWorldTransform(TQXCanvas* Canvas, TQXXForm& XForm) {
  XForm = Canvas->Mapping.World;
  return true;
}

bool TQXGraphicInterface::SetWorldTransform(TQXCanvas* Canvas, const TQXXForm& XForm) {
  TQXCanvasMapping& M = Canvas->Mapping;
  if (M.Advanced)
    M.World = XForm;
  return M.Advanced;
}

bool TQXGraphicInterface::ModifyWorldTransform(TQXCanvas* Canvas, const TQXXForm& XForm) {
  TQXCanvasMapping& M = Canvas->Mapping;
  // XForm acts on the coordinates first, so its shift is scaled by the current transform: with a
  // World that doubles, a translation by 10 moves the drawing by 20.
  if (M.Advanced)
    M.World = M.World.After(XForm);
  return M.Advanced;
}

void TQXGraphicInterface::MoveWindowOrgAdvanced(TQXCanvas* Canvas, int32_t DX, int32_t DY) {
  // In the advanced mode the shift goes into the world transform and the window origin stays as it
  // is.
  if (IsAdvancedGraphicsMode(Canvas)) {
    ModifyWorldTransform(Canvas,
                         TQXXForm::Translation(static_cast<float>(DX), static_cast<float>(DY)));
    return;
  }
  TPoint Origin;
  GetWindowOrgEx(Canvas, Origin);
  // Subtracted because the window origin is the logical point that lands on the viewport origin:
  // moving it from 0 to -10 makes logical 0 appear 10 units further right.
  SetWindowOrgEx(Canvas, Origin.X - DX, Origin.Y - DY, nullptr);
}

} // namespace quire
