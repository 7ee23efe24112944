/*
 * Turns a canvas's logical drawing state into QPainter state, for painting on an image, on a
 * painter that stays open, or on nothing when only measuring. Each drawing operation makes a
 * TQXQtPainting: for an image it opens a painter and sets it up from scratch, for a lasting
 * painter it has Hold bring the painter up to date with the canvas. Hold compares the canvas with
 * what it last applied, so changes of mapping, clip and background reach the painter only at the
 * next operation. SaveState and RestoreState work on the canvas's own fields and leave the painter
 * alone.
 */
#include "platform/QXQtCanvas.h"

#include <QPaintDevice>

#include <utility>

namespace quire {

namespace {

QTransform ToQTransform(const TQXXForm& X) {
  return {X.eM11, X.eM12, X.eM21, X.eM22, X.eDx, X.eDy};
}

// The font of a new canvas: the default face at 16 pixels.
TQXLogFont DefaultLogFont() {
  TQXLogFont LogFont;
  LogFont.Height = -16;
  return LogFont;
}

int DpiOf(const QPaintDevice* Device, bool Horizontal) {
  constexpr int DefaultDpi = 96;
  if (!Device)
    return DefaultDpi;
  return Horizontal ? Device->logicalDpiX() : Device->logicalDpiY();
}

} // namespace

QColor ToQColor(TColor Color) {
  const TColor RGB = ColorToRGB(Color);
  // The lowest byte is red: an RGB of 0xFF8000 gives red 0, green 128 and blue 255.
  return QColor(static_cast<int>(RGB & 0xFF), static_cast<int>(RGB >> 8 & 0xFF),
                static_cast<int>(RGB >> 16 & 0xFF));
}

TQXQtCanvas::TQXQtCanvas(QImage* Image, QPainter* Painter, std::unique_ptr<QPainter> OwnedPainter,
                         int DpiX, int DpiY)
    : FImage(Image), FPainter(Painter), FOwnedPainter(std::move(OwnedPainter)),
      FBaseTransform(Painter ? Painter->worldTransform() : QTransform()), FDpiX(DpiX), FDpiY(DpiY) {
  FontPixelsPerInch = DpiY;
  FState.Font = &RealizeFont(DefaultLogFont());
}

const QImage* TQXQtCanvas::Pixels() const {
  if (FImage)
    return FImage;
  const QPaintDevice* Device = FPainter ? FPainter->device() : nullptr;
  // The type is checked before the cast, since the painter may equally be open on a widget or a
  // printer.
  return Device && Device->devType() == QInternal::Image ? static_cast<const QImage*>(Device)
                                                         : nullptr;
}

QTransform TQXQtCanvas::LogicalToDevice() const {
  const TQXCanvasMapping& M = this->Mapping;
  const double ScaleX = M.ScaleX(), ScaleY = M.ScaleY();
  // The offset makes the window origin land on the viewport origin: with window origin 10,
  // viewport origin 5 and scale 2, x = 12 becomes 12 * 2 + (5 - 20) = 9.
  const QTransform WindowToViewport(ScaleX, 0, 0, ScaleY, M.ViewportOrg.X - M.WindowOrg.X * ScaleX,
                                    M.ViewportOrg.Y - M.WindowOrg.Y * ScaleY);
  // Qt applies the left factor of a product first.
  return M.Advanced ? ToQTransform(M.World) * WindowToViewport : WindowToViewport;
}

int TQXQtCanvas::SaveState() {
  FSaved.push_back({*this, FState});
  return static_cast<int>(FSaved.size());
}

void TQXQtCanvas::RestoreState(int Id) {
  // With three saved levels, -1 gives level 3 and -3 gives level 1; 0 and -4 fall outside the
  // range and are ignored.
  const int Level = Id < 0 ? static_cast<int>(FSaved.size()) + Id + 1 : Id;
  if (Level < 1 || Level > static_cast<int>(FSaved.size()))
    return;
  // A reference into FSaved, so it is used up before the resize, which drops this level and those
  // above it.
  TSaved& Saved = FSaved[static_cast<size_t>(Level - 1)];
  static_cast<TQXCanvas&>(*this) = Saved.Fields;
  FState = std::move(Saved.State);
  FSaved.resize(static_cast<size_t>(Level - 1));
}

TQXQtCanvas::~TQXQtCanvas() {
  // Pairs with the save in Hold. A painter its owner has already ended has no state left to
  // restore.
  if (FHeld && FPainter->isActive())
    FPainter->restore();
}

namespace {

// What every operation expects of its painter besides the clip, the mapping and the
// background.
void SetPaintingDefaults(QPainter& Painter) {
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  Painter.setRenderHint(QPainter::TextAntialiasing, true);
  Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SetBackground(QPainter& Painter, const TQXCanvas& Canvas) {
  Painter.setBackgroundMode(Canvas.TransparentBack ? Qt::TransparentMode : Qt::OpaqueMode);
  Painter.setBackground(ToQColor(Canvas.BackColor));
}

// The clip and the mapping over the painter's own transform and clip.
void SetClipAndTransform(QPainter& Painter, const std::optional<QRegion>& Clip,
                         const QTransform& Base, const QTransform& Transform) {
  // Qt reads a clip region in the transform current at the call, so the clip, kept in device
  // pixels, is set under Base and the mapping follows. Intersecting keeps a clip the painter
  // already had.
  Painter.setTransform(Base);
  if (Clip)
    Painter.setClipRegion(*Clip, Painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  Painter.setTransform(Transform);
}

} // namespace

void TQXQtCanvas::Hold() {
  const QTransform Transform = LogicalToDevice() * FBaseTransform;
  if (!FHeld || FHeld->Clip != FState.Clip) {
    // Clips set on top of each other can only shrink, so a new clip starts again from the saved
    // state. The restore also undoes the transform, hints and background, hence all are applied
    // anew.
    if (FHeld)
      FPainter->restore();
    FPainter->save();
    SetClipAndTransform(*FPainter, FState.Clip, FBaseTransform, Transform);
    SetPaintingDefaults(*FPainter);
    SetBackground(*FPainter, *this);
    FHeld = THeld{FState.Clip, Transform, TransparentBack, BackColor};
    return;
  }
  // The clip stays where it was set when the transform changes later, so it needs no renewal here.
  if (FHeld->Transform != Transform) {
    FPainter->setTransform(Transform);
    FHeld->Transform = Transform;
  }
  if (FHeld->TransparentBack != TransparentBack || FHeld->BackColor != BackColor) {
    SetBackground(*FPainter, *this);
    FHeld->TransparentBack = TransparentBack;
    FHeld->BackColor = BackColor;
  }
}

TQXQtPainting::TQXQtPainting(TQXQtCanvas& Canvas) {
  if (Canvas.FPainter) {
    if (!Canvas.FPainter->isActive())
      return;
    FPainter = Canvas.FPainter;
    Canvas.Hold();
    return;
  }
  if (!Canvas.FImage)
    return;
  FImagePainter.emplace(Canvas.FImage);
  if (!FImagePainter->isActive())
    return;
  FPainter = &*FImagePainter;
  SetClipAndTransform(*FPainter, Canvas.FState.Clip, Canvas.FBaseTransform,
                      Canvas.LogicalToDevice() * Canvas.FBaseTransform);
  SetPaintingDefaults(*FPainter);
  SetBackground(*FPainter, Canvas);
}

TQXQtPainting::~TQXQtPainting() {
  if (FIsolated)
    FPainter->restore();
}

void TQXQtPainting::Isolate() {
  // An image's painter ends with the operation and needs no saving. A second call does nothing, so
  // the one restore in the destructor matches the one save.
  if (FPainter && !FImagePainter && !FIsolated) {
    FPainter->save();
    FIsolated = true;
  }
}

std::unique_ptr<TQXCanvas> CreateImageCanvas(QImage& Image) {
  return std::make_unique<TQXQtCanvas>(&Image, nullptr, nullptr, Image.logicalDpiX(),
                                       Image.logicalDpiY());
}

std::unique_ptr<TQXCanvas> CreateWidgetCanvas(QPainter& Painter) {
  return std::make_unique<TQXQtCanvas>(nullptr, &Painter, nullptr, DpiOf(Painter.device(), true),
                                       DpiOf(Painter.device(), false));
}

std::unique_ptr<TQXCanvas> CreatePaintDeviceCanvas(QPaintDevice& Device) {
  auto Painter = std::make_unique<QPainter>(&Device);
  QPainter* Active = Painter.get();
  return std::make_unique<TQXQtCanvas>(nullptr, Active, std::move(Painter), DpiOf(&Device, true),
                                       DpiOf(&Device, false));
}

std::unique_ptr<TQXCanvas> CreateMeasuringCanvas(int PixelsPerInch) {
  return std::make_unique<TQXQtCanvas>(nullptr, nullptr, nullptr, PixelsPerInch, PixelsPerInch);
}

} // namespace quire
