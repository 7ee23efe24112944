#pragma once

// The seam between the engine and the platform's graphics: every measurement and every drawing
// of the engine goes through one TQXGraphicInterface, implemented once per graphics library.
// Operations take a canvas, a drawing surface that keeps the state below.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/QXCanvasMapping.h"
#include "base/QXColor.h"
#include "base/QXGeometry.h"
#include "base/QXGraphic.h"
#include "base/QXLengths.h"

namespace quire {

class TQXControl; // a host window, for invalidation

// Text alignment flags (SetTextAlign).
enum : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_RTLREADING = 256
};
// ExtTextOut options.
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
// DrawText alignment.
enum TQXDrawTextAlignment : uint8_t { dtaLeft, dtaRight, dtaCenter };
// Device capabilities.
enum : int { RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90 };

enum TQXPenStyle : uint8_t { qxpsSolid, qxpsDash, qxpsDot, qxpsDashDot, qxpsDashDotDot, qxpsClear };
// pmNot inverts what is under the pen: drawing twice restores it.
enum TQXPenMode : uint8_t { qxpmCopy, qxpmNot, qxpmXor };
enum TQXBrushStyle : uint8_t { qxbsSolid, qxbsClear, qxbsFDiagonal, qxbsDense50 };

struct TQXPen {
  TColor Color = 0x000000;
  int32_t Width = 1;
  TQXPenStyle Style = qxpsSolid;
  TQXPenMode Mode = qxpmCopy;
};

struct TQXBrush {
  TColor Color = 0xFFFFFF;
  TQXBrushStyle Style = qxbsSolid;
  TPoint Origin;
};

// A font description (SetLogFont). Height in pixels at the canvas's resolution: negative for
// the character height, positive for the cell height.
struct TQXLogFont {
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t Escapement = 0, Orientation = 0; // tenths of a degree
  int32_t Weight = 400;                    // 400 normal, 700 bold
  bool Italic = false, Underline = false, StrikeOut = false;
  uint8_t CharSet = 1;
  uint8_t OutPrecision = 0, ClipPrecision = 0, Quality = 0, PitchAndFamily = 0;
  std::u16string FaceName;
};

struct TQXTextMetric {
  int32_t Height = 0, Ascent = 0, Descent = 0, InternalLeading = 0, ExternalLeading = 0;
  int32_t AveCharWidth = 0, MaxCharWidth = 0, Weight = 0, Overhang = 0;
  char16_t FirstChar = 0, LastChar = 0, DefaultChar = 0, BreakChar = 0;
  bool Italic = false, Underlined = false, StruckOut = false;
  uint8_t PitchAndFamily = 0, CharSet = 0;
};

// The parts of a font's outline metrics the engine reads.
struct TQXOutlineTextMetric {
  TQXTextMetric TextMetrics;
  TPoint SubscriptSize, SubscriptOffset, SuperscriptSize, SuperscriptOffset;
  // The underline's thickness and its centre's height above the baseline (negative: below).
  int32_t UnderscoreSize = 0, UnderscorePosition = 0;
};

// Shaping results (GetCharacterPlacement), one entry per character of the input unless said.
struct TQXCharacterPlacement {
  std::u16string OutString; // the glyphs' characters in display order
  std::vector<uint32_t> Order;
  std::vector<int32_t> Dx;       // advances
  std::vector<int32_t> CaretPos; // caret positions
  std::vector<uint8_t> Classes;
  std::vector<uint32_t> Glyphs; // glyph indexes, one per glyph
};

// A drawing surface. Implementations derive their own canvas class; the engine sets the pen,
// the brush, the text and background colours and the background mode directly.
class TQXCanvas {
public:
  virtual ~TQXCanvas() = default;

  TQXPen Pen;
  TQXBrush Brush;
  TColor TextColor = 0x000000;
  TColor BackColor = 0xFFFFFF;
  bool TransparentBack = true; // the background mode: transparent or opaque
  int32_t FontPixelsPerInch = 96;
  TPoint PenPos; // the current position of MoveTo, LineTo and text output with TA_UPDATECP
  TQXCanvasMapping Mapping;
};

// A clip region saved by IntersectClipRectEx or RemoveClipRgn.
class TQXRegion {
public:
  virtual ~TQXRegion() = default;
};

// An off-screen image.
class TQXBitmap {
public:
  virtual ~TQXBitmap() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

using TQXFontHandle = const void*;

// Engine-wide settings of the high-resolution formatting canvas: fonts there are realized at
// FormatCanvasPixelsPerInch, FormatScaleFactor times the 96-pixel size, and every length
// measured there is divided by FormatScaleFactor. The two change together (100 and 9600, or
// 10 and 960).
inline int FormatScaleFactor = 100;
inline int FormatCanvasPixelsPerInch = 9600;
// The scale of what is measured on the high-resolution formatting canvas, or on the drawing
// canvas itself.
inline TQXMeasureScale MeasureScaleOf(bool HighResolution) {
  return TQXMeasureScale(HighResolution ? FormatScaleFactor : 1);
}
// Print bitmaps with averaging stretch.
inline bool HalftonePrintBitmaps = false;

class TQXGraphicInterface {
public:
  virtual ~TQXGraphicInterface() = default;

  // Text output, with the canvas's font, text colour, background mode and alignment flags.
  virtual void TextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y, std::string_view Str) = 0;
  virtual void TextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y, std::u16string_view Str) = 0;
  virtual void TextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y, std::u16string_view Str);
  virtual void ExtTextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                            const TRect* Rect, std::string_view Str, const int32_t* Dx) = 0;
  virtual void ExtTextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                            const TRect* Rect, std::u16string_view Str, const int32_t* Dx) = 0;
  virtual void ExtTextOut_(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options,
                           const TRect* Rect, std::u16string_view Str, const int32_t* Dx);
  // One line inside R, left, right or centred.
  virtual void DrawText(TQXCanvas* Canvas, std::u16string_view Str, TRect& R,
                        TQXDrawTextAlignment Alignment) = 0;

  // Measurement: size including extra character spacing; with Fit, the number of leading
  // characters within MaxExtent; with Dx, the extent of each prefix.
  virtual void GetTextExtentPoint32_A(TQXCanvas* Canvas, std::string_view Str, TSize& Size) = 0;
  virtual void GetTextExtentPoint32_W(TQXCanvas* Canvas, std::u16string_view Str, TSize& Size) = 0;
  virtual void GetTextExtentPoint32_(TQXCanvas* Canvas, std::u16string_view Str, TSize& Size);
  virtual void GetTextExtentExPoint_A(TQXCanvas* Canvas, std::string_view Str, int32_t MaxExtent,
                                      int32_t* Fit, int32_t* Dx, TSize& Size) = 0;
  virtual void GetTextExtentExPoint_W(TQXCanvas* Canvas, std::u16string_view Str, int32_t MaxExtent,
                                      int32_t* Fit, int32_t* Dx, TSize& Size) = 0;
  // Whether UTF-16 text measures as the sum of its characters' advances (no kerning or shaping
  // across characters) and every text as high as the font: then the extent of any piece of a
  // text is the difference of the text's prefix extents at its ends, and the formatter measures
  // an item's text once. False unless an implementation knows it.
  virtual bool MeasuresAdditively() const { return false; }
  // Shaping and ordering for display; returns the extent, 0 on failure.
  virtual int32_t GetCharacterPlacement_A(TQXCanvas* Canvas, std::string_view Str,
                                          TQXCharacterPlacement& Results, bool Ligate) = 0;
  virtual int32_t GetCharacterPlacement_W(TQXCanvas* Canvas, std::u16string_view Str,
                                          TQXCharacterPlacement& Results, bool Ligate) = 0;
  // Fills POTM when given; returns the size of the record, 0 when the font has no outlines.
  virtual int32_t GetOutlineTextMetrics(TQXCanvas* Canvas, TQXOutlineTextMetric* POTM) = 0;
  virtual bool GetTextMetrics(TQXCanvas* Canvas, TQXTextMetric& TM) = 0;
  virtual bool FontHasLigationGlyphs(TQXCanvas* Canvas) = 0;
  virtual void SetTextAlign(TQXCanvas* Canvas, uint32_t Flags) = 0;
  virtual uint32_t GetTextAlign(TQXCanvas* Canvas) = 0;
  virtual int32_t GetTextCharacterExtra(TQXCanvas* Canvas) = 0;
  virtual void SetTextCharacterExtra(TQXCanvas* Canvas, int32_t CharExtra) = 0;
  // Creates a font from the description and makes it the canvas's; the canvas owns it.
  virtual void SetLogFont(TQXCanvas* Canvas, const TQXLogFont& LogFont) = 0;
  virtual TQXFontHandle GetFontHandle(TQXCanvas* Canvas) = 0;
  // Selects a font without taking it over; returns the previous one for the caller to restore.
  virtual TQXFontHandle SetFontHandle(TQXCanvas* Canvas, TQXFontHandle Font) = 0;
  virtual void SetDiagonalBrush(TQXCanvas* Canvas, TColor BackColor, TColor ForeColor, int32_t XOrg,
                                int32_t YOrg);

  // Canvases.
  virtual TQXCanvas* CreateScreenCanvas() = 0;
  virtual void DestroyScreenCanvas(TQXCanvas* Canvas) = 0;
  virtual TQXCanvas* CreateCompatibleCanvas(TQXCanvas* Canvas) = 0;
  virtual void DestroyCompatibleCanvas(TQXCanvas* Canvas) = 0;
  virtual TQXCanvas* CreatePrinterCanvas() = 0;
  // Off-screen bitmaps: a white bitmap of Width × Height pixels (each at least 1), and a canvas
  // that draws into Bitmap, compatible with Canvas as CreateCompatibleCanvas makes it. Bitmap
  // must outlive the canvas, which DestroyCompatibleCanvas releases.
  virtual std::unique_ptr<TQXBitmap> CreateBitmap(int32_t Width, int32_t Height) = 0;
  virtual TQXCanvas* CreateBitmapCanvas(TQXCanvas* Canvas, TQXBitmap& Bitmap) = 0;

  // Coordinate mapping, kept in the canvas's Mapping record; an implementation draws through it.
  // Extents of 0 (which would divide by zero) and unknown map modes are refused.
  virtual void GetViewportExtEx(TQXCanvas* Canvas, TSize& Size);
  virtual void GetViewportOrgEx(TQXCanvas* Canvas, TPoint& Point);
  virtual void GetWindowExtEx(TQXCanvas* Canvas, TSize& Size);
  virtual void GetWindowOrgEx(TQXCanvas* Canvas, TPoint& Point);
  virtual void SetViewportExtEx(TQXCanvas* Canvas, int32_t XExt, int32_t YExt, TSize* Previous);
  virtual void SetViewportOrgEx(TQXCanvas* Canvas, int32_t X, int32_t Y, TPoint* Previous);
  virtual void SetWindowExtEx(TQXCanvas* Canvas, int32_t XExt, int32_t YExt, TSize* Previous);
  virtual void SetWindowOrgEx(TQXCanvas* Canvas, int32_t X, int32_t Y, TPoint* Previous);
  virtual int GetMapMode(TQXCanvas* Canvas);
  // Returns the previous mode, 0 when Mode is refused.
  virtual int SetMapMode(TQXCanvas* Canvas, int Mode);
  // Returns whether the previous mode was advanced; leaving advanced mode resets the transform.
  virtual bool SetGraphicsMode(TQXCanvas* Canvas, bool Advanced);
  virtual bool IsAdvancedGraphicsMode(TQXCanvas* Canvas);
  virtual bool GetWorldTransform(TQXCanvas* Canvas, TQXXForm& XForm);
  // Both refuse (false) outside the advanced mode.
  virtual bool SetWorldTransform(TQXCanvas* Canvas, const TQXXForm& XForm);
  // The current transform then applies after XForm.
  virtual bool ModifyWorldTransform(TQXCanvas* Canvas, const TQXXForm& XForm);

  // Repainting and clipping.
  virtual void InvalidateRect(TQXControl* Control, const TRect* Rect) = 0;
  virtual void IntersectClipRect(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                                 int32_t Y2) = 0;
  // Saves the current clip region in Rgn (null when there is none), then intersects.
  virtual void IntersectClipRectEx(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                                   int32_t Y2, std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) = 0;
  virtual void RemoveClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                             bool& RgnValid) = 0;
  virtual void RestoreClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                              bool RgnValid) = 0;
  virtual int SaveCanvasState(TQXCanvas* Canvas) = 0;
  virtual void RestoreCanvasState(TQXCanvas* Canvas, int State) = 0;

  // Shapes and pictures.
  virtual void FillRect(TQXCanvas* Canvas, const TRect& R);
  virtual void FillColorRect(TQXCanvas* Canvas, const TRect& R, TColor Color) = 0;
  virtual void Rectangle(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // A rectangle as Rectangle draws it, its corners rounded to quarter circles of radius Corner
  // (at most the radius at which the corners of its outline meet).
  virtual void RoundRect(TQXCanvas* Canvas, const TRect& R, int32_t Corner);
  virtual void Polyline(TQXCanvas* Canvas, const TPoint* Points, int Count) = 0;
  virtual void Polygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points);
  // Drawn by inversion: a second call removes it.
  virtual void DrawFocusRect(TQXCanvas* Canvas, const TRect& R);
  virtual void MoveTo(TQXCanvas* Canvas, int32_t X, int32_t Y);
  // The end point itself is not drawn.
  virtual void LineTo(TQXCanvas* Canvas, int32_t X, int32_t Y);
  virtual void DrawBitmap(TQXCanvas* Canvas, int32_t X, int32_t Y, const TQXBitmap& Bitmap) = 0;
  virtual void StretchDrawBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) = 0;
  virtual void DrawGraphic(TQXCanvas* Canvas, int32_t X, int32_t Y, const TQXGraphic& Graphic);
  virtual void StretchDrawGraphic(TQXCanvas* Canvas, const TRect& R, const TQXGraphic& Graphic);
  virtual void PrintBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) = 0;
  virtual void CopyRect(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                        const TRect& SourceRect);
  // BlendColor other than clNone is mixed in at 50 % (selected images).
  virtual void DrawImageList(TQXCanvas* Canvas, const TQXImageList& ImageList, int Index, int32_t X,
                             int32_t Y, TColor BlendColor) = 0;
  virtual int32_t GetDeviceCaps(TQXCanvas* Canvas, int Index) = 0;

  // Helpers built on the operations above.
  int32_t TextWidth(TQXCanvas* Canvas, std::u16string_view S);
  int32_t TextHeight(TQXCanvas* Canvas, std::u16string_view S);
  void Line(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Ellipse(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The drag-and-drop caret: a dotted vertical bar two pixels wide.
  void LineDragDropCaret(TQXCanvas* Canvas, int32_t X, int32_t Y1, int32_t Y2);
  // The dashed lines shown while a table column or row is resized.
  void DrawTableResizeVLine(TQXCanvas* Canvas, int32_t X, int32_t Y1, int32_t Y2);
  void DrawTableResizeHLine(TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y);
  // Shifts the drawing origin by (DX, DY).
  void MoveWindowOrgAdvanced(TQXCanvas* Canvas, int32_t DX, int32_t DY);

protected:
  // The shapes the non-abstract operations are built from, drawn with the canvas's pen and
  // brush: a polygon outlined through its points and filled inside, an ellipse inside Bounds, a
  // picture stretched into R, and pixels copied with stretching.
  virtual void DrawPolygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) = 0;
  virtual void DrawEllipse(TQXCanvas* Canvas, const TRect& Bounds) = 0;
  virtual void DrawGraphicInto(TQXCanvas* Canvas, const TRect& R, const TQXGraphic& Graphic) = 0;
  virtual void CopyPixels(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                          const TRect& SourceRect) = 0;
};

// The interface style sheets use unless given another; installed by the platform.
std::shared_ptr<TQXGraphicInterface> DefaultGraphicInterface();
void SetDefaultGraphicInterface(std::shared_ptr<TQXGraphicInterface> Interface);

} // namespace quire
