#include "platform/QXQtGraphicInterface.h"

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "platform/QXQtPictures.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quire {

namespace {

TQXQtCanvas& QtCanvas(TQXCanvas* Canvas) {
  return *static_cast<TQXQtCanvas*>(Canvas);
}

bool IsColor(TColor Color) {
  return Color != clNone;
}

QRectF ToQRectF(const TRect& R) {
  return QRectF(R.Left, R.Top, R.Width(), R.Height());
}

// A rectangle thinner than a device pixel under a shrinking transform (an underline below
// 100 %) would cover no pixel's centre and vanish: it grows about its middle to one device
// pixel.
QRectF AtLeastOnePixel(QRectF R, const QTransform& T) {
  if (T.m12() != 0 || T.m21() != 0)
    return R;
  const auto Grow = [](qreal Start, qreal Length, qreal Scale, auto Set) {
    const qreal Pixel = Scale != 0 ? 1 / std::abs(Scale) : 0;
    if (Length > 0 && Length < Pixel)
      Set(Start + (Length - Pixel) / 2, Pixel);
  };
  Grow(R.top(), R.height(), T.m22(), [&R](qreal Top, qreal Height) {
    R.setTop(Top);
    R.setHeight(Height);
  });
  Grow(R.left(), R.width(), T.m11(), [&R](qreal Left, qreal Width) {
    R.setLeft(Left);
    R.setWidth(Width);
  });
  return R;
}

QPolygonF ToQPolygon(const TPoint* Points, size_t Count) {
  QPolygonF Polygon;
  Polygon.reserve(static_cast<qsizetype>(Count));
  for (size_t I = 0; I < Count; ++I)
    Polygon.append(QPointF(Points[I].X, Points[I].Y));
  return Polygon;
}

int32_t Round(double Value) {
  return static_cast<int32_t>(std::lround(Value));
}

// A rectangle of device pixels with its edges rounded.
QRect RoundedRect(const QRectF& R) {
  return QRect(QPoint(Round(R.left()), Round(R.top())),
               QPoint(Round(R.right()) - 1, Round(R.bottom()) - 1));
}

// --- Pens and brushes ------------------------------------------------------------------------

QList<qreal> DashPattern(TQXPenStyle Style) {
  switch (Style) {
  case qxpsDash:
    return {18, 6};
  case qxpsDot:
    return {1, 1};
  case qxpsDashDot:
    return {9, 6, 3, 6};
  default:
    return {9, 3, 3, 3, 3, 3};
  }
}

// Pens of width 1 or less are one device pixel wide and leave out the end point of each line;
// wider ones scale with the mapping and are rounded at the ends.
QPen ToQPen(const TQXPen& Pen) {
  if (Pen.Style == qxpsClear || !IsColor(Pen.Color))
    return Qt::NoPen;
  QPen Result(ToQColor(Pen.Color));
  if (Pen.Width <= 1) {
    Result.setWidth(1);
    Result.setCosmetic(true);
    Result.setCapStyle(Qt::FlatCap);
  } else {
    Result.setWidth(Pen.Width);
    Result.setCapStyle(Qt::RoundCap);
    Result.setJoinStyle(Qt::RoundJoin);
  }
  if (Pen.Style != qxpsSolid)
    Result.setDashPattern(DashPattern(Pen.Style));
  return Result;
}

bool IsPattern(TQXBrushStyle Style) {
  return Style == qxbsFDiagonal || Style == qxbsDense50;
}

QBrush ToQBrush(const TQXBrush& Brush) {
  if (Brush.Style == qxbsClear || !IsColor(Brush.Color))
    return Qt::NoBrush;
  const QColor Color = ToQColor(Brush.Color);
  switch (Brush.Style) {
  case qxbsFDiagonal:
    return QBrush(Color, Qt::FDiagPattern);
  case qxbsDense50:
    return QBrush(Color, Qt::Dense4Pattern);
  default:
    return QBrush(Color);
  }
}

// The inverting pen modes on devices that can combine with what is there (raster images).
void SetPenMode(TQXQtPainting& Painting, TQXPenMode Mode) {
  QPainter& Painter = *Painting.Painter();
  if (Mode == qxpmCopy || !Painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
    return;
  Painting.Isolate();
  Painter.setCompositionMode(Mode == qxpmNot ? QPainter::RasterOp_NotDestination
                                             : QPainter::RasterOp_SourceXorDestination);
}

// Shapes are outlined with the canvas's pen and filled with its brush; a hatched brush on an
// opaque background has the background colour behind it.
void PaintShape(TQXQtCanvas& Canvas, bool Filled, const auto& Paint) {
  TQXQtPainting Painting(Canvas);
  QPainter* Painter = Painting.Painter();
  if (!Painter)
    return;
  SetPenMode(Painting, Canvas.Pen.Mode);
  if (Filled && !Canvas.TransparentBack && IsPattern(Canvas.Brush.Style) &&
      IsColor(Canvas.BackColor)) {
    Painter->setPen(Qt::NoPen);
    Painter->setBrush(ToQColor(Canvas.BackColor));
    Paint(*Painter);
  }
  Painter->setPen(ToQPen(Canvas.Pen));
  Painter->setBrush(Filled ? ToQBrush(Canvas.Brush) : QBrush());
  Painter->setBrushOrigin(QPointF(Canvas.Brush.Origin.X, Canvas.Brush.Origin.Y));
  Paint(*Painter);
}

void PaintImage(TQXCanvas* Canvas, const QRectF& Target, const QImage& Image, bool Smooth) {
  TQXQtPainting Painting(QtCanvas(Canvas));
  QPainter* Painter = Painting.Painter();
  if (!Painter || Image.isNull())
    return;
  Painter->setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  Painter->drawImage(Target, Image);
}

// --- Text ----------------------------------------------------------------------------------

std::u16string Decode(const TQXQtCanvas& Canvas, std::string_view Str) {
  constexpr uint8_t SymbolCharset = 2;
  const uint8_t Charset = Canvas.Font().LogFont().CharSet;
  return Charset == SymbolCharset ? SymbolToUnicode(Str)
                                  : AnsiToUnicode(Str, CharsetToCodePage(Charset, 0));
}

// A line of text placed on a canvas: each code unit's glyph and advance, the left end of the
// baseline and the width.
struct TQXPlacedText {
  std::vector<TQXQtGlyph> Glyphs;
  std::vector<int32_t> Advances;
  int32_t Left = 0, Baseline = 0, Width = 0;
};

// The advances are Dx when given, else the measured ones with the extra spacing after each
// character, exactly as GetTextExtentExPoint adds them up. The reference point (X, Y), or the
// current position with TA_UPDATECP, is placed by the alignment flags.
TQXPlacedText PlaceText(TQXQtCanvas& Canvas, int32_t X, int32_t Y, uint32_t Align,
                        std::u16string_view Str, const int32_t* Dx) {
  const TQXQtFont& Font = Canvas.Font();
  TQXPlacedText Text;
  Text.Glyphs = Font.Glyphs(Str);
  Text.Advances.resize(Str.size());
  for (size_t I = 0; I < Str.size(); ++I)
    Text.Advances[I] =
        Dx ? Dx[I] : Text.Glyphs[I].Advance + (IsSecondHalf(Str, I) ? 0 : Canvas.State().CharExtra);
  Text.Width = std::accumulate(Text.Advances.begin(), Text.Advances.end(), int32_t{0});
  if (Align & TA_UPDATECP) {
    X = Canvas.PenPos.X;
    Y = Canvas.PenPos.Y;
  }
  const uint32_t Horizontal = Align & TA_CENTER;
  Text.Left = Horizontal == TA_RIGHT    ? X - Text.Width
              : Horizontal == TA_CENTER ? X - Text.Width / 2
                                        : X;
  const uint32_t Vertical = Align & TA_BASELINE;
  const TQXTextMetric& TM = Font.TextMetric();
  Text.Baseline = Vertical == TA_TOP ? Y + TM.Ascent : Vertical == TA_BOTTOM ? Y - TM.Descent : Y;
  if (Align & TA_UPDATECP && Horizontal != TA_CENTER)
    Canvas.PenPos.X = Horizontal == TA_RIGHT ? Text.Left : Text.Left + Text.Width;
  return Text;
}

// The glyphs as runs of consecutive glyphs of one face, at the placed positions.
void PaintGlyphs(QPainter& Painter, const TQXQtFont& Font, std::u16string_view Str,
                 const TQXPlacedText& Text) {
  int64_t X = Text.Left;
  for (size_t I = 0; I < Str.size();) {
    const uint8_t Face = Text.Glyphs[I].Face;
    QList<quint32> Indexes;
    QList<QPointF> Positions;
    for (; I < Str.size() && (Text.Glyphs[I].Face == Face || IsSecondHalf(Str, I)); ++I) {
      if (!IsSecondHalf(Str, I)) {
        Indexes.append(Text.Glyphs[I].Glyph);
        Positions.append(QPointF(X, Text.Baseline));
      }
      X += Text.Advances[I];
    }
    QGlyphRun Run;
    Run.setRawFont(Font.Face(Face).Raw);
    Run.setGlyphIndexes(Indexes);
    Run.setPositions(Positions);
    Painter.drawGlyphRun(QPointF(0, 0), Run);
  }
}

// The opaque background cell, the glyphs, then underline and strike-out across the whole text.
void PaintText(QPainter& Painter, const TQXQtCanvas& Canvas, std::u16string_view Str,
               const TQXPlacedText& Text) {
  const TQXQtFont& Font = Canvas.Font();
  const TQXTextMetric& TM = Font.TextMetric();
  if (!Canvas.TransparentBack && IsColor(Canvas.BackColor))
    Painter.fillRect(QRectF(Text.Left, Text.Baseline - TM.Ascent, Text.Width, TM.Height),
                     ToQColor(Canvas.BackColor));
  if (!IsColor(Canvas.TextColor))
    return;
  const QColor Color = ToQColor(Canvas.TextColor);
  Painter.setPen(Color);
  PaintGlyphs(Painter, Font, Str, Text);
  if (Font.LogFont().Underline)
    Painter.fillRect(QRectF(Text.Left, Text.Baseline + Font.UnderlineOffset(), Text.Width,
                            Font.UnderlineThickness()),
                     Color);
  if (Font.LogFont().StrikeOut)
    Painter.fillRect(QRectF(Text.Left, Text.Baseline - Font.StrikeOutOffset(), Text.Width,
                            Font.StrikeOutThickness()),
                     Color);
}

void OutputText(TQXQtCanvas& Canvas, int32_t X, int32_t Y, uint32_t Align, uint32_t Options,
                const TRect* Rect, std::u16string_view Str, const int32_t* Dx) {
  const TQXPlacedText Text = PlaceText(Canvas, X, Y, Align, Str, Dx);
  TQXQtPainting Painting(Canvas);
  QPainter* Painter = Painting.Painter();
  if (!Painter)
    return;
  if (Rect && Options & ETO_OPAQUE && IsColor(Canvas.BackColor))
    Painter->fillRect(ToQRectF(*Rect), ToQColor(Canvas.BackColor));
  if (Rect && Options & ETO_CLIPPED) {
    Painting.Isolate();
    Painter->setClipRect(ToQRectF(*Rect), Qt::IntersectClip);
  }
  PaintText(*Painter, Canvas, Str, Text);
}

// The layout font for shaping; without ligatures it gets letter spacing of 100 %, which
// keeps the widths and makes Qt leave out optional ligatures.
QFont ShapingFont(const TQXQtFont& Font, bool Ligate) {
  QFont Result = Font.LayoutFont();
  if (!Ligate)
    Result.setLetterSpacing(QFont::PercentageSpacing, 100);
  return Result;
}

// Where each character of a shaped line lies: its left edge and width in pixels, and whether
// it runs right to left.
struct TQXCharacterBox {
  double Left = 0, Width = 0;
  bool RightToLeft = false;
};

std::vector<TQXCharacterBox> CharacterBoxes(const QTextLine& Line, size_t Count, double Scale) {
  std::vector<TQXCharacterBox> Boxes(Count);
  for (size_t I = 0; I < Count; ++I) {
    const double Leading = Line.cursorToX(static_cast<int>(I), QTextLine::Leading) * Scale;
    const double Trailing = Line.cursorToX(static_cast<int>(I + 1), QTextLine::Trailing) * Scale;
    Boxes[I] = {std::min(Leading, Trailing), std::abs(Trailing - Leading), Trailing < Leading};
  }
  return Boxes;
}

// The glyph indexes of a line in display order.
std::vector<uint32_t> DisplayGlyphs(const QTextLine& Line) {
  std::vector<std::pair<double, uint32_t>> Glyphs;
  for (const QGlyphRun& Run : Line.glyphRuns()) {
    const QList<quint32> Indexes = Run.glyphIndexes();
    const QList<QPointF> Positions = Run.positions();
    for (qsizetype I = 0; I < Indexes.size(); ++I)
      Glyphs.emplace_back(Positions.value(I).x(), Indexes[I]);
  }
  std::stable_sort(Glyphs.begin(), Glyphs.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<uint32_t> Result;
  for (const auto& [X, Index] : Glyphs)
    Result.push_back(Index);
  return Result;
}

// Characters in display order: by left edge, characters of a right-to-left run from the end.
std::vector<size_t> DisplayOrder(const std::vector<TQXCharacterBox>& Boxes) {
  std::vector<size_t> Order(Boxes.size());
  std::iota(Order.begin(), Order.end(), size_t{0});
  auto Key = [&](size_t I) {
    const auto Logical = static_cast<double>(I);
    return std::pair(Boxes[I].Left, Boxes[I].RightToLeft ? -Logical : Logical);
  };
  std::sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Key(A) < Key(B); });
  return Order;
}

void FillPlacement(std::u16string_view Str, const std::vector<TQXCharacterBox>& Boxes,
                   int32_t Extra, TQXCharacterPlacement& Results) {
  const std::vector<size_t> Order = DisplayOrder(Boxes);
  Results.Order.resize(Str.size());
  Results.CaretPos.resize(Str.size());
  int32_t X = 0;
  for (size_t K = 0; K < Order.size(); ++K) {
    const TQXCharacterBox& Box = Boxes[Order[K]];
    const int32_t Width = Round(Box.Left + Box.Width) - Round(Box.Left) + Extra;
    Results.OutString.push_back(Str[Order[K]]);
    Results.Dx.push_back(Width);
    Results.Order[Order[K]] = static_cast<uint32_t>(K);
    Results.CaretPos[Order[K]] = Box.RightToLeft ? X + Width : X;
    X += Width;
  }
}

int ScreenResolution() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? qRound(Screen->logicalDotsPerInch()) : 96;
}

// The rectangle R of logical coordinates as a region of device pixels.
QRegion DeviceRegion(const TQXQtCanvas& Canvas, const TRect& R) {
  const QTransform Transform = Canvas.LogicalToDevice();
  const QRectF Logical = ToQRectF(R).normalized();
  if (Transform.type() <= QTransform::TxScale)
    return QRegion(RoundedRect(Transform.mapRect(Logical)));
  return QRegion(Transform.map(QPolygonF(Logical)).toPolygon());
}

void SaveClip(const TQXQtCanvas& Canvas, std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) {
  const std::optional<QRegion>& Clip = Canvas.State().Clip;
  RgnValid = Clip.has_value();
  Rgn = Clip ? std::make_unique<TQXQtRegion>(*Clip) : nullptr;
}

} // namespace

// --- Text output ---------------------------------------------------------------------------

void TQXQtGraphicInterface::TextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                      std::string_view Str) {
  TextOut_W(Canvas, X, Y, Decode(QtCanvas(Canvas), Str));
}

void TQXQtGraphicInterface::TextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                      std::u16string_view Str) {
  ExtTextOut_W(Canvas, X, Y, 0, nullptr, Str, nullptr);
}

void TQXQtGraphicInterface::ExtTextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                                         const TRect* Rect, std::string_view Str,
                                         const int32_t* Dx) {
  const std::u16string Text = Decode(QtCanvas(Canvas), Str);
  // Dx has one advance per byte, enough for every character decoded from them.
  ExtTextOut_W(Canvas, X, Y, Options, Rect, Text, Text.size() <= Str.size() ? Dx : nullptr);
}

void TQXQtGraphicInterface::ExtTextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                                         const TRect* Rect, std::u16string_view Str,
                                         const int32_t* Dx) {
  TQXQtCanvas& C = QtCanvas(Canvas);
  OutputText(C, X, Y, C.State().TextAlign, Options, Rect, Str, Dx);
}

void TQXQtGraphicInterface::DrawText(TQXCanvas* Canvas, std::u16string_view Str, TRect& R,
                                     TQXDrawTextAlignment Alignment) {
  const uint32_t Align = Alignment == dtaRight    ? TA_RIGHT
                         : Alignment == dtaCenter ? TA_CENTER
                                                  : TA_LEFT;
  const int32_t X = Alignment == dtaRight    ? R.Right
                    : Alignment == dtaCenter ? (R.Left + R.Right) / 2
                                             : R.Left;
  OutputText(QtCanvas(Canvas), X, R.Top, Align | TA_TOP, ETO_CLIPPED, &R, Str, nullptr);
}

// --- Measurement ---------------------------------------------------------------------------

void TQXQtGraphicInterface::GetTextExtentPoint32_A(TQXCanvas* Canvas, std::string_view Str,
                                                   TSize& Size) {
  GetTextExtentPoint32_W(Canvas, Decode(QtCanvas(Canvas), Str), Size);
}

void TQXQtGraphicInterface::GetTextExtentPoint32_W(TQXCanvas* Canvas, std::u16string_view Str,
                                                   TSize& Size) {
  GetTextExtentExPoint_W(Canvas, Str, 0, nullptr, nullptr, Size);
}

void TQXQtGraphicInterface::GetTextExtentExPoint_A(TQXCanvas* Canvas, std::string_view Str,
                                                   int32_t MaxExtent, int32_t* Fit, int32_t* Dx,
                                                   TSize& Size) {
  GetTextExtentExPoint_W(Canvas, Decode(QtCanvas(Canvas), Str), MaxExtent, Fit, Dx, Size);
}

void TQXQtGraphicInterface::GetTextExtentExPoint_W(TQXCanvas* Canvas, std::u16string_view Str,
                                                   int32_t MaxExtent, int32_t* Fit, int32_t* Dx,
                                                   TSize& Size) {
  const TQXQtCanvas& C = QtCanvas(Canvas);
  Size.cx = C.Font().MeasureText(Str, C.State().CharExtra, MaxExtent, Fit, Dx);
  Size.cy = C.Font().TextMetric().Height;
}

int32_t TQXQtGraphicInterface::GetCharacterPlacement_A(TQXCanvas* Canvas, std::string_view Str,
                                                       TQXCharacterPlacement& Results,
                                                       bool Ligate) {
  return GetCharacterPlacement_W(Canvas, Decode(QtCanvas(Canvas), Str), Results, Ligate);
}

// Shapes Str with QTextLayout (bidirectional reordering, complex scripts, kerning, ligatures
// when Ligate). Per character in display order: OutString and Dx; per logical character: Order
// (its display position) and CaretPos (its leading edge); Glyphs in display order. Character
// classes are not computed. Positions are scaled from the layout font's whole pixel size to the
// font's exact one.
int32_t TQXQtGraphicInterface::GetCharacterPlacement_W(TQXCanvas* Canvas, std::u16string_view Str,
                                                       TQXCharacterPlacement& Results,
                                                       bool Ligate) {
  Results = {};
  const TQXQtCanvas& C = QtCanvas(Canvas);
  const TQXQtFont& Font = C.Font();
  QTextLayout Layout(QString::fromUtf16(Str.data(), static_cast<qsizetype>(Str.size())),
                     ShapingFont(Font, Ligate));
  QTextOption Option;
  Option.setUseDesignMetrics(true);
  Option.setWrapMode(QTextOption::NoWrap);
  Layout.setTextOption(Option);
  Layout.beginLayout();
  const QTextLine Line = Layout.createLine();
  Layout.endLayout();
  if (Str.empty() || !Line.isValid())
    return 0;
  const double Scale = Font.PixelSize() / Font.LayoutFont().pixelSize();
  FillPlacement(Str, CharacterBoxes(Line, Str.size(), Scale), C.State().CharExtra, Results);
  Results.Glyphs = DisplayGlyphs(Line);
  return std::accumulate(Results.Dx.begin(), Results.Dx.end(), int32_t{0});
}

int32_t TQXQtGraphicInterface::GetOutlineTextMetrics(TQXCanvas* Canvas,
                                                     TQXOutlineTextMetric* POTM) {
  const std::optional<TQXOutlineTextMetric>& Metrics = QtCanvas(Canvas).Font().OutlineTextMetric();
  if (!Metrics)
    return 0;
  if (POTM)
    *POTM = *Metrics;
  return static_cast<int32_t>(sizeof(TQXOutlineTextMetric));
}

bool TQXQtGraphicInterface::GetTextMetrics(TQXCanvas* Canvas, TQXTextMetric& TM) {
  TM = QtCanvas(Canvas).Font().TextMetric();
  return true;
}

bool TQXQtGraphicInterface::FontHasLigationGlyphs(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).Font().HasLigatures();
}

void TQXQtGraphicInterface::SetTextAlign(TQXCanvas* Canvas, uint32_t Flags) {
  QtCanvas(Canvas).State().TextAlign = Flags;
}

uint32_t TQXQtGraphicInterface::GetTextAlign(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).State().TextAlign;
}

int32_t TQXQtGraphicInterface::GetTextCharacterExtra(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).State().CharExtra;
}

void TQXQtGraphicInterface::SetTextCharacterExtra(TQXCanvas* Canvas, int32_t CharExtra) {
  QtCanvas(Canvas).State().CharExtra = CharExtra;
}

void TQXQtGraphicInterface::SetLogFont(TQXCanvas* Canvas, const TQXLogFont& LogFont) {
  QtCanvas(Canvas).State().Font = &RealizeFont(LogFont);
}

TQXFontHandle TQXQtGraphicInterface::GetFontHandle(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).State().Font;
}

TQXFontHandle TQXQtGraphicInterface::SetFontHandle(TQXCanvas* Canvas, TQXFontHandle Font) {
  TQXQtCanvasState& State = QtCanvas(Canvas).State();
  const TQXFontHandle Previous = State.Font;
  if (Font)
    State.Font = static_cast<const TQXQtFont*>(Font);
  return Previous;
}

// --- Canvases ------------------------------------------------------------------------------

TQXCanvas* TQXQtGraphicInterface::CreateScreenCanvas() {
  return CreateMeasuringCanvas(ScreenResolution()).release();
}

void TQXQtGraphicInterface::DestroyScreenCanvas(TQXCanvas* Canvas) {
  delete Canvas;
}

namespace {

// A canvas at Source's resolution drawing into Image (nothing when null), in Source's graphics
// mode and world transform, with its fonts' resolution.
TQXCanvas* CompatibleCanvas(TQXCanvas* Source, QImage* Image) {
  const TQXQtCanvas& From = QtCanvas(Source);
  auto Result = std::make_unique<TQXQtCanvas>(Image, nullptr, nullptr, From.DpiX(), From.DpiY());
  Result->FontPixelsPerInch = From.FontPixelsPerInch;
  Result->Mapping.Advanced = From.Mapping.Advanced;
  Result->Mapping.World = From.Mapping.World;
  return Result.release();
}

} // namespace

TQXCanvas* TQXQtGraphicInterface::CreateCompatibleCanvas(TQXCanvas* Canvas) {
  return CompatibleCanvas(Canvas, nullptr);
}

std::unique_ptr<TQXBitmap> TQXQtGraphicInterface::CreateBitmap(int32_t Width, int32_t Height) {
  QImage Image(std::max(Width, 1), std::max(Height, 1), QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::white);
  return std::make_unique<TQXQtBitmap>(std::move(Image));
}

TQXCanvas* TQXQtGraphicInterface::CreateBitmapCanvas(TQXCanvas* Canvas, TQXBitmap& Bitmap) {
  auto* Target = dynamic_cast<TQXQtBitmap*>(&Bitmap);
  if (!Target)
    throw EQuireError("The bitmap does not belong to the Qt graphic interface");
  return CompatibleCanvas(Canvas, &Target->Image());
}

void TQXQtGraphicInterface::DestroyCompatibleCanvas(TQXCanvas* Canvas) {
  delete Canvas;
}

TQXCanvas* TQXQtGraphicInterface::CreatePrinterCanvas() {
  return nullptr;
}

// --- Repainting and clipping ---------------------------------------------------------------

// A host window type does not exist yet: the program repaints its page area itself, so there
// is nothing to invalidate here.
void TQXQtGraphicInterface::InvalidateRect(TQXControl*, const TRect*) {}

void TQXQtGraphicInterface::IntersectClipRect(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                                              int32_t Y2) {
  TQXQtCanvas& C = QtCanvas(Canvas);
  const QRegion Rect = DeviceRegion(C, {X1, Y1, X2, Y2});
  std::optional<QRegion>& Clip = C.State().Clip;
  Clip = Clip ? Clip->intersected(Rect) : Rect;
}

void TQXQtGraphicInterface::IntersectClipRectEx(TQXCanvas* Canvas, int32_t X1, int32_t Y1,
                                                int32_t X2, int32_t Y2,
                                                std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) {
  SaveClip(QtCanvas(Canvas), Rgn, RgnValid);
  IntersectClipRect(Canvas, X1, Y1, X2, Y2);
}

void TQXQtGraphicInterface::RemoveClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                                          bool& RgnValid) {
  SaveClip(QtCanvas(Canvas), Rgn, RgnValid);
  QtCanvas(Canvas).State().Clip.reset();
}

// Rgn is used up.
void TQXQtGraphicInterface::RestoreClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                                           bool RgnValid) {
  std::optional<QRegion>& Clip = QtCanvas(Canvas).State().Clip;
  if (RgnValid && Rgn)
    Clip = static_cast<const TQXQtRegion&>(*Rgn).Region();
  else
    Clip.reset();
  Rgn.reset();
}

int TQXQtGraphicInterface::SaveCanvasState(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).SaveState();
}

void TQXQtGraphicInterface::RestoreCanvasState(TQXCanvas* Canvas, int State) {
  QtCanvas(Canvas).RestoreState(State);
}

// --- Shapes and pictures -------------------------------------------------------------------

void TQXQtGraphicInterface::FillColorRect(TQXCanvas* Canvas, const TRect& R, TColor Color) {
  TQXQtPainting Painting(QtCanvas(Canvas));
  if (QPainter* Painter = Painting.Painter(); Painter && IsColor(Color))
    Painter->fillRect(AtLeastOnePixel(ToQRectF(R), Painter->combinedTransform()), ToQColor(Color));
}

// The last point is left out (one-pixel pens do not cover the end of a line).
void TQXQtGraphicInterface::Polyline(TQXCanvas* Canvas, const TPoint* Points, int Count) {
  if (Count < 2)
    return;
  const QPolygonF Line = ToQPolygon(Points, static_cast<size_t>(Count));
  PaintShape(QtCanvas(Canvas), false, [&](QPainter& Painter) { Painter.drawPolyline(Line); });
}

void TQXQtGraphicInterface::DrawPolygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) {
  if (Points.size() < 2)
    return;
  const QPolygonF Polygon = ToQPolygon(Points.data(), Points.size());
  PaintShape(QtCanvas(Canvas), true,
             [&](QPainter& Painter) { Painter.drawPolygon(Polygon, Qt::OddEvenFill); });
}

// Bounds excludes its right column and bottom row, like a rectangle.
void TQXQtGraphicInterface::DrawEllipse(TQXCanvas* Canvas, const TRect& Bounds) {
  const QRectF Ellipse(Bounds.Left, Bounds.Top, Bounds.Width() - 1, Bounds.Height() - 1);
  PaintShape(QtCanvas(Canvas), true, [&](QPainter& Painter) { Painter.drawEllipse(Ellipse); });
}

void TQXQtGraphicInterface::DrawBitmap(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                       const TQXBitmap& Bitmap) {
  StretchDrawBitmap(Canvas, {X, Y, X + Bitmap.Width(), Y + Bitmap.Height()}, Bitmap);
}

void TQXQtGraphicInterface::StretchDrawBitmap(TQXCanvas* Canvas, const TRect& R,
                                              const TQXBitmap& Bitmap) {
  if (const auto* Image = dynamic_cast<const TQXQtBitmap*>(&Bitmap))
    PaintImage(Canvas, ToQRectF(R), Image->Image(), false);
}

void TQXQtGraphicInterface::PrintBitmap(TQXCanvas* Canvas, const TRect& R,
                                        const TQXBitmap& Bitmap) {
  if (const auto* Image = dynamic_cast<const TQXQtBitmap*>(&Bitmap))
    PaintImage(Canvas, ToQRectF(R), Image->Image(), HalftonePrintBitmaps);
}

// Pictures decoded by Qt are drawn smoothly stretched; undecoded ones draw nothing.
void TQXQtGraphicInterface::DrawGraphicInto(TQXCanvas* Canvas, const TRect& R,
                                            const TQXGraphic& Graphic) {
  if (const auto* Picture = dynamic_cast<const TQXQtPicture*>(&Graphic))
    PaintImage(Canvas, ToQRectF(R), Picture->Image(), true);
}

// Pixels are read from image-backed canvases only (a widget's window cannot be read back).
void TQXQtGraphicInterface::CopyPixels(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                                       const TRect& SourceRect) {
  const TQXQtCanvas& From = QtCanvas(Source);
  const QImage* Pixels = From.Pixels();
  if (!Pixels)
    return;
  const QRect Area = RoundedRect(From.LogicalToDevice().mapRect(ToQRectF(SourceRect).normalized()));
  // A copy, since Dest may paint into the very same image.
  PaintImage(Dest, ToQRectF(DestRect), Pixels->copy(Area), false);
}

// The engine's image lists only tell their count and image size: there are no images to draw
// until the host provides a Qt image list.
void TQXQtGraphicInterface::DrawImageList(TQXCanvas*, const TQXImageList&, int, int32_t, int32_t,
                                          TColor) {}

int32_t TQXQtGraphicInterface::GetDeviceCaps(TQXCanvas* Canvas, int Index) {
  // Copying, stretching and drawing device-independent bitmaps, large ones included.
  constexpr int32_t RasterCaps = 0x0001 | 0x0008 | 0x0080 | 0x0800 | 0x2000;
  switch (Index) {
  case LOGPIXELSX:
    return QtCanvas(Canvas).DpiX();
  case LOGPIXELSY:
    return QtCanvas(Canvas).DpiY();
  case RASTERCAPS:
    return RasterCaps;
  default:
    return 0;
  }
}

std::u16string RealFaceName(TQXCanvas* Canvas) {
  return QtCanvas(Canvas).Font().RealFaceName().toStdU16String();
}

} // namespace quire
