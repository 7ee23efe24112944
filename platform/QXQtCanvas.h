#pragma once

// The canvas of the Qt graphic interface: a QPaintDevice (an off-screen QImage, a widget
// during its paint event through its QPainter, a printer or PDF writer) or nothing, for
// measuring only, with the drawing state the graphic interface keeps on it.

#include "base/QXGraphicInterface.h"
#include "platform/QXQtFonts.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace quire {

// The state SaveCanvasState keeps besides the fields of TQXCanvas.
struct TQXQtCanvasState {
  const TQXQtFont* Font = nullptr;
  uint32_t TextAlign = TA_LEFT | TA_TOP;
  int32_t CharExtra = 0;
  std::optional<QRegion> Clip; // in device pixels; none when unclipped
};

class TQXQtCanvas final : public TQXCanvas {
public:
  // Painting goes to Image (a QPainter opened per operation), to Painter (kept active by its
  // owner, or by the canvas when it owns it too), or nowhere when both are null.
  TQXQtCanvas(QImage* Image, QPainter* Painter, std::unique_ptr<QPainter> OwnedPainter, int DpiX,
              int DpiY);
  // Gives a painter back the state it had before the canvas drew on it.
  ~TQXQtCanvas() override;

  TQXQtCanvasState& State() { return FState; }
  const TQXQtCanvasState& State() const { return FState; }
  const TQXQtFont& Font() const { return *FState.Font; }
  int DpiX() const { return FDpiX; }
  int DpiY() const { return FDpiY; }
  // The pixels of an image-backed canvas (also a painter's open on a QImage); null otherwise.
  const QImage* Pixels() const;

  // Logical coordinates to device pixels: the world transform (advanced mode), then the window
  // to viewport mapping.
  QTransform LogicalToDevice() const;

  // Pushes the whole state; returns its 1-based level.
  int SaveState();
  // Pops back to level Id (negative: relative to the top, -1 the last); nothing happens when
  // there is no such level.
  void RestoreState(int Id);

private:
  friend class TQXQtPainting;

  struct TSaved {
    TQXCanvas Fields;
    TQXQtCanvasState State;
  };
  // On a painter kept across operations (a widget's, a printer's or a PDF writer's, where each
  // change of state is work and output): the clip, the transform and the background applied,
  // over the painter's own state saved once. A change of clip goes back to that state first.
  struct THeld {
    std::optional<QRegion> Clip;
    QTransform Transform;
    bool TransparentBack = true;
    TColor BackColor = 0;
  };

  // The painter takes the canvas's clip, mapping and background, changing only what differs.
  void Hold();

  QImage* FImage;
  QPainter* FPainter;
  std::unique_ptr<QPainter> FOwnedPainter;
  QTransform FBaseTransform; // the painter's own transform when the canvas was created
  int FDpiX, FDpiY;
  TQXQtCanvasState FState;
  std::vector<TSaved> FSaved;
  std::optional<THeld> FHeld;
};

// One drawing operation on a canvas: a painter with the canvas's clip and mapping, aliased
// shapes and antialiased text; no painter when the canvas measures only. An image's painter is
// opened for the operation; a painter the canvas draws on keeps that state for the next
// operation, so an operation that changes more of it than the pen, the brush and its origin,
// the font and picture smoothing isolates it first.
class TQXQtPainting {
public:
  explicit TQXQtPainting(TQXQtCanvas& Canvas);
  ~TQXQtPainting();
  TQXQtPainting(const TQXQtPainting&) = delete;
  TQXQtPainting& operator=(const TQXQtPainting&) = delete;

  QPainter* Painter() { return FPainter; }
  // The painter's state comes back after this operation.
  void Isolate();

private:
  std::optional<QPainter> FImagePainter;
  QPainter* FPainter = nullptr;
  bool FIsolated = false;
};

// A clip region saved by IntersectClipRectEx or RemoveClipRgn.
class TQXQtRegion final : public TQXRegion {
public:
  explicit TQXQtRegion(QRegion Region) : FRegion(std::move(Region)) {}
  const QRegion& Region() const { return FRegion; }

private:
  QRegion FRegion;
};

// An off-screen image for DrawBitmap, StretchDrawBitmap and PrintBitmap.
class TQXQtBitmap final : public TQXBitmap {
public:
  explicit TQXQtBitmap(QImage Image) : FImage(std::move(Image)) {}
  int32_t Width() const override { return FImage.width(); }
  int32_t Height() const override { return FImage.height(); }
  const QImage& Image() const { return FImage; }
  QImage& Image() { return FImage; }

private:
  QImage FImage;
};

// Canvases for the graphic interface. Image must outlive its canvas; Painter must stay active
// while its canvas is used (a widget's paint event); a paint device canvas keeps a painter open
// on Device until destroyed (a printer's or PDF writer's pages end then). A measuring canvas
// has no pixels: drawing on it does nothing.
std::unique_ptr<TQXCanvas> CreateImageCanvas(QImage& Image);
std::unique_ptr<TQXCanvas> CreateWidgetCanvas(QPainter& Painter);
std::unique_ptr<TQXCanvas> CreatePaintDeviceCanvas(QPaintDevice& Device);
std::unique_ptr<TQXCanvas> CreateMeasuringCanvas(int PixelsPerInch);

// A QColor for a canvas colour (system colours resolved).
QColor ToQColor(TColor Color);

} // namespace quire
