#pragma once

// The Qt 6 implementation of the engine's graphic interface. Canvases come from the creation
// functions of QXQtCanvas.h (images, widgets being painted, printers and PDF writers, measuring
// only) or from CreateScreenCanvas and CreateCompatibleCanvas.
//
// Text is measured from the fonts' own tables (every advance rounded to whole pixels, no
// hinting, no kerning) and drawn as glyphs at exactly the measured positions, so measurement
// and drawing agree at any transform and zoom.

#include "base/QXGraphicInterface.h"
#include "platform/QXQtCanvas.h"

#include <string>

namespace quire {

class TQXQtGraphicInterface final : public TQXGraphicInterface {
public:
  void TextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y, std::string_view Str) override;
  void TextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y, std::u16string_view Str) override;
  void ExtTextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options, const TRect* Rect,
                    std::string_view Str, const int32_t* Dx) override;
  void ExtTextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y, uint32_t Options, const TRect* Rect,
                    std::u16string_view Str, const int32_t* Dx) override;
  void DrawText(TQXCanvas* Canvas, std::u16string_view Str, TRect& R,
                TQXDrawTextAlignment Alignment) override;

  void GetTextExtentPoint32_A(TQXCanvas* Canvas, std::string_view Str, TSize& Size) override;
  void GetTextExtentPoint32_W(TQXCanvas* Canvas, std::u16string_view Str, TSize& Size) override;
  // In multi-byte code pages Fit and Dx of the 8-bit form count characters, not bytes.
  void GetTextExtentExPoint_A(TQXCanvas* Canvas, std::string_view Str, int32_t MaxExtent,
                              int32_t* Fit, int32_t* Dx, TSize& Size) override;
  void GetTextExtentExPoint_W(TQXCanvas* Canvas, std::u16string_view Str, int32_t MaxExtent,
                              int32_t* Fit, int32_t* Dx, TSize& Size) override;
  // Plain text is the sum of its advances, as high as its font.
  bool MeasuresAdditively() const override { return true; }
  int32_t GetCharacterPlacement_A(TQXCanvas* Canvas, std::string_view Str,
                                  TQXCharacterPlacement& Results, bool Ligate) override;
  int32_t GetCharacterPlacement_W(TQXCanvas* Canvas, std::u16string_view Str,
                                  TQXCharacterPlacement& Results, bool Ligate) override;
  int32_t GetOutlineTextMetrics(TQXCanvas* Canvas, TQXOutlineTextMetric* POTM) override;
  bool GetTextMetrics(TQXCanvas* Canvas, TQXTextMetric& TM) override;
  bool FontHasLigationGlyphs(TQXCanvas* Canvas) override;
  void SetTextAlign(TQXCanvas* Canvas, uint32_t Flags) override;
  uint32_t GetTextAlign(TQXCanvas* Canvas) override;
  int32_t GetTextCharacterExtra(TQXCanvas* Canvas) override;
  void SetTextCharacterExtra(TQXCanvas* Canvas, int32_t CharExtra) override;
  void SetLogFont(TQXCanvas* Canvas, const TQXLogFont& LogFont) override;
  TQXFontHandle GetFontHandle(TQXCanvas* Canvas) override;
  TQXFontHandle SetFontHandle(TQXCanvas* Canvas, TQXFontHandle Font) override;

  // A measuring canvas at the primary screen's logical resolution (96 without a screen).
  TQXCanvas* CreateScreenCanvas() override;
  void DestroyScreenCanvas(TQXCanvas* Canvas) override;
  // A measuring canvas at Canvas's resolution, with its graphics mode (and, in the advanced
  // mode, its world transform) and its FontPixelsPerInch.
  TQXCanvas* CreateCompatibleCanvas(TQXCanvas* Canvas) override;
  void DestroyCompatibleCanvas(TQXCanvas* Canvas) override;
  // Printing is not supported yet: null.
  TQXCanvas* CreatePrinterCanvas() override;
  std::unique_ptr<TQXBitmap> CreateBitmap(int32_t Width, int32_t Height) override;
  TQXCanvas* CreateBitmapCanvas(TQXCanvas* Canvas, TQXBitmap& Bitmap) override;

  void InvalidateRect(TQXControl* Control, const TRect* Rect) override;
  void IntersectClipRect(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                         int32_t Y2) override;
  void IntersectClipRectEx(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                           std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) override;
  void RemoveClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) override;
  void RestoreClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn, bool RgnValid) override;
  int SaveCanvasState(TQXCanvas* Canvas) override;
  void RestoreCanvasState(TQXCanvas* Canvas, int State) override;

  void FillColorRect(TQXCanvas* Canvas, const TRect& R, TColor Color) override;
  void Polyline(TQXCanvas* Canvas, const TPoint* Points, int Count) override;
  void DrawBitmap(TQXCanvas* Canvas, int32_t X, int32_t Y, const TQXBitmap& Bitmap) override;
  void StretchDrawBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) override;
  void PrintBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) override;
  void DrawImageList(TQXCanvas* Canvas, const TQXImageList& ImageList, int Index, int32_t X,
                     int32_t Y, TColor BlendColor) override;
  int32_t GetDeviceCaps(TQXCanvas* Canvas, int Index) override;

protected:
  void DrawPolygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) override;
  void DrawEllipse(TQXCanvas* Canvas, const TRect& Bounds) override;
  void DrawGraphicInto(TQXCanvas* Canvas, const TRect& R, const TQXGraphic& Graphic) override;
  void CopyPixels(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                  const TRect& SourceRect) override;
};

// The family of the face the canvas's font is drawn with ("Liberation Sans" for "Arial").
std::u16string RealFaceName(TQXCanvas* Canvas);

} // namespace quire
