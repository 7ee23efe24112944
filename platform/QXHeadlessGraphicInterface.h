#pragma once

// A deterministic graphic interface without any graphics library, for engine tests: metrics are
// fixed integer functions of the font's em size and of each character, and every drawing
// operation appends one line of text to its canvas's draw log, so formatter, painter and
// page-breaker tests compare dumps of what was drawn.
//
// Metrics. Font heights are taken in the canvas's logical units; the mapping and the world
// transform do not scale them. The em size E of a font is -Height for a negative height,
// round(Height × 0.8) for a positive (cell) height and 16 for a zero height, at most 2^20.
// round(E × k) rounds halves up.
//   ascent round(E × 0.8), descent round(E × 0.2), height ascent + descent (always E, so the
//   internal leading height − E is 0), external leading round(E × 0.1), average character width
//   round(E × 0.5), maximum character width E plus the bold increment below, overhang 0.
//   Advance of each UTF-16 code unit:
//     0 for combining marks (U+0300–U+036F, U+1AB0–U+1AFF, U+1DC0–U+1DFF, U+20D0–U+20FF,
//       U+FE20–U+FE2F), zero-width format characters (U+200B–U+200F, U+2060, U+FEFF) and low
//       surrogates (a supplementary character's advance is its high surrogate's);
//     round(E × 0.25) for the narrow "iljtf.,;:'!|";
//     round(E × 0.9) for the wide "mwMW";
//     round(E × 0.55) for the other ASCII letters and digits, the letters of U+00C0–U+024F
//       (not × and ÷) and Greek and Cyrillic U+0370–U+04FF;
//     E for everything from U+2E80 up (ideographs, symbol-font characters, high surrogates);
//     round(E × 0.3) for the rest (space, punctuation, symbols, controls).
//   A face whose name contains "Mono" or "Courier" is monospaced: every advance that is not 0
//   is round(E × 0.6). A bold font (weight 600 or more) adds round(E × 0.05) to every advance
//   that is not 0. The face name changes nothing else. The extra character spacing
//   (SetTextCharacterExtra) follows every code unit, zero-width ones included.
//   Outline metrics exist except for the face "NoOutline": sub- and superscript size
//   round(E × 0.65) in x and y, subscript offset (0, round(E × 0.15)), superscript offset
//   (0, round(E × 0.45)), underline thickness max(1, round(E × 0.07)) centred round(E × 0.1)
//   below the baseline.
//   The text metric's weight, italic, underline, strike-out and character set are the font's;
//   its PitchAndFamily is 1 (variable pitch) for proportional faces, 0 for monospaced ones.
//   8-bit text (the _A forms) is decoded first: symbol character set 2 as U+F000 + byte, any
//   other in the code page of the font's character set; Fit and Dx then count the decoded
//   UTF-16 code units, cut to the number of bytes. GetCharacterPlacement neither shapes nor
//   reorders and leaves Classes empty.
//
// Coordinates. A logical point goes through the world transform (rounded to the nearest
// integer, halves away from zero), then through the mapping: device = (page − window origin) ×
// viewport extent / window extent + viewport origin, the extents counting only in
// MM_ANISOTROPIC (MulDiv rounding). Zero extents are ignored. A rectangle becomes the bounding
// box of its four mapped corners. Clipping keeps one device rectangle, or none.
//
// Draw log, one line per operation, every coordinate mapped to device space (pen widths and
// dx values stay logical); a line ends in " clipped" when a clip rectangle is set and the
// operation's bounds (for text, its cell box) share no pixel with it:
//   text X,Y "Str" <text style> align=N                      TextOut
//   exttext X,Y [opaque] [cliptorect] [rect=L,T,R,B] "Str" [dx=a,b,...] <text style> align=N
//   drawtext L,T,R,B left|right|center "Str" <text style>     DrawText
//   fill L,T,R,B #RRGGBB                                       FillColorRect
//   polygon <pen> <brush> X,Y X,Y ...                          polygons, FillRect, Rectangle
//   polyline <pen> X,Y X,Y ...                                 Polyline, LineTo, focus rects
//   ellipse <pen> <brush> L,T,R,B
//   bitmap L,T,R,B WxH | printbitmap L,T,R,B WxH               destination, bitmap size
//   graphic ClassName L,T,R,B
//   copy L,T,R,B from L,T,R,B                                  destination, source
//   imagelist index=N at X,Y blend=#RRGGBB|none
//   clip L,T,R,B | clip none                                   whenever the clip changes
// where <text style> is "font=Face/Height[/flags][/qN] color=#RRGGBB [back=#RRGGBB]" (flags
// among b bold, i italic, u underline, s strike-out; qN a font quality N other than 0; back when
// the background is painted), <pen> is
// "pen=#RRGGBB/Width/solid|dash|dot|dashdot|dashdotdot[/not|/xor]" or "pen=clear", and <brush>
// is "brush=#RRGGBB/solid|fdiagonal|dense50[/#background when opaque]" or "brush=clear".
// Colours are RGB after resolving system colours. In "Str", '"' and '\' are escaped with '\';
// controls, private-use characters and unpaired surrogates are written \u{XXXX}; the rest is
// UTF-8. Text drawn with TA_UPDATECP starts at the pen position and advances it by its width.
//
// Fonts are owned by the interface, one per distinct description, so font handles stay valid
// as long as the interface does; canvases must not outlive their interface.

#include "base/QXGraphicInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quire {

class TQXHeadlessCanvas;

// An off-screen bitmap of the headless interface: what canvases drew into it, in the draw
// log's lines, each canvas's lines when it is destroyed.
class TQXHeadlessBitmap final : public TQXBitmap {
public:
  TQXHeadlessBitmap(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height) {}
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }

  std::vector<std::string> Log;

private:
  int32_t FWidth, FHeight;
};

class TQXHeadlessGraphicInterface final : public TQXGraphicInterface {
public:
  TQXHeadlessGraphicInterface();

  // A canvas of this interface at PixelsPerInch (its device resolution and FontPixelsPerInch),
  // in MM_TEXT with the default font (empty face, height 0).
  std::unique_ptr<TQXCanvas> CreateCanvas(int PixelsPerInch = 96);
  // The lines logged on a canvas of this interface since the last call, which clears them.
  std::vector<std::string> TakeDrawLog(TQXCanvas* Canvas);
  // The rectangles passed to InvalidateRect since the last call (nullopt for a whole
  // control), which clears them.
  std::vector<std::optional<TRect>> TakeInvalidatedRects();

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
  void GetTextExtentExPoint_A(TQXCanvas* Canvas, std::string_view Str, int32_t MaxExtent,
                              int32_t* Fit, int32_t* Dx, TSize& Size) override;
  void GetTextExtentExPoint_W(TQXCanvas* Canvas, std::u16string_view Str, int32_t MaxExtent,
                              int32_t* Fit, int32_t* Dx, TSize& Size) override;
  // Plain text is the sum of its advances, as high as its font. Tests may have it claim
  // otherwise, to lay the same text out by measuring each piece on its own.
  bool MeasuresAdditively() const override { return FClaimsAdditive; }
  void ClaimAdditive(bool Claim) { FClaimsAdditive = Claim; }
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
  // A null handle selects the default font.
  TQXFontHandle SetFontHandle(TQXCanvas* Canvas, TQXFontHandle Font) override;

  // A 96-pixel canvas.
  TQXCanvas* CreateScreenCanvas() override;
  void DestroyScreenCanvas(TQXCanvas* Canvas) override;
  // Same resolution, FontPixelsPerInch and graphics mode (and, in advanced mode, world
  // transform) as Canvas; a screen canvas for a null Canvas.
  TQXCanvas* CreateCompatibleCanvas(TQXCanvas* Canvas) override;
  void DestroyCompatibleCanvas(TQXCanvas* Canvas) override;
  // There is no printer: null.
  TQXCanvas* CreatePrinterCanvas() override;
  std::unique_ptr<TQXBitmap> CreateBitmap(int32_t Width, int32_t Height) override;
  TQXCanvas* CreateBitmapCanvas(TQXCanvas* Canvas, TQXBitmap& Bitmap) override;

  void InvalidateRect(TQXControl* Control, const TRect* Rect) override;
  void IntersectClipRect(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2,
                         int32_t Y2) override;
  void IntersectClipRectEx(TQXCanvas* Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                           std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) override;
  void RemoveClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) override;
  // Restores the region saved in Rgn when RgnValid, else removes the clip.
  void RestoreClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn, bool RgnValid) override;
  // Saves pen, brush, colours, background mode, pen position, font, alignment, character
  // extra, clip, mapping and transform; returns the 1-based depth of the saved state.
  int SaveCanvasState(TQXCanvas* Canvas) override;
  // Restores the state saved at depth State (counted back from the last for a negative
  // State: -1 is the last) and drops it and every later one; nothing for a depth not saved.
  void RestoreCanvasState(TQXCanvas* Canvas, int State) override;

  void FillColorRect(TQXCanvas* Canvas, const TRect& R, TColor Color) override;
  void Polyline(TQXCanvas* Canvas, const TPoint* Points, int Count) override;
  void DrawBitmap(TQXCanvas* Canvas, int32_t X, int32_t Y, const TQXBitmap& Bitmap) override;
  void StretchDrawBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) override;
  void PrintBitmap(TQXCanvas* Canvas, const TRect& R, const TQXBitmap& Bitmap) override;
  void DrawImageList(TQXCanvas* Canvas, const TQXImageList& ImageList, int Index, int32_t X,
                     int32_t Y, TColor BlendColor) override;
  // LOGPIXELSX and LOGPIXELSY: the canvas's resolution; 0 for anything else.
  int32_t GetDeviceCaps(TQXCanvas* Canvas, int Index) override;

protected:
  void DrawPolygon(TQXCanvas* Canvas, const std::vector<TPoint>& Points) override;
  void DrawEllipse(TQXCanvas* Canvas, const TRect& Bounds) override;
  void DrawGraphicInto(TQXCanvas* Canvas, const TRect& R, const TQXGraphic& Graphic) override;
  void CopyPixels(TQXCanvas* Dest, const TRect& DestRect, TQXCanvas* Source,
                  const TRect& SourceRect) override;

private:
  // The interface's font equal to LogFont, created on first use.
  const TQXLogFont* Font(const TQXLogFont& LogFont);

  std::vector<std::unique_ptr<const TQXLogFont>> FFonts;
  const TQXLogFont* FDefaultFont;
  std::vector<std::optional<TRect>> FInvalidatedRects;
  bool FClaimsAdditive = true;
};

} // namespace quire
