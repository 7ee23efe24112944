/*
 * Answers the graphic interface's calls without a screen: text is measured by formulas over a few
 * classes of characters, and drawing calls become lines in the canvas's draw log. A drawing call
 * casts its canvas with Headless, maps coordinates with ToDevice, composes a line from the pen,
 * brush or font in force and hands it to Record, which marks it when it lies outside the clip.
 * Fonts are entries held by the interface and pointed to by its canvases, so the interface must
 * outlive them. A bitmap receives the log of its canvas when that canvas is destroyed.
 */
#include "platform/QXHeadlessGraphicInterface.h"

#include "base/QXTextEncoding.h"
#include "base/QXUnits.h"
#include "base/QuireError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <utility>

namespace quire {

// A canvas of the headless interface: the drawing state the interface keeps besides the public
// fields of TQXCanvas, the states saved by SaveCanvasState and the draw log.
class TQXHeadlessCanvas final : public TQXCanvas {
public:
  // Saved and restored as one value, so a member added here is covered by SaveCanvasState and
  // RestoreCanvasState without further change.
  struct TState {
    // Not owned: points to an entry of the interface's font list. The measuring functions
    // dereference it without a check, so it must not be null once the canvas is in use.
    const TQXLogFont* Font = nullptr;
    uint32_t TextAlign = TA_LEFT | TA_TOP;
    int32_t CharExtra = 0;
    // No value means unclipped, while an empty rectangle clips everything. Being in device units,
    // it stays where it is when the mapping changes later.
    std::optional<TRect> Clip; // in device coordinates
  };

  // SaveCanvasState fills this by position, so the order of the members must match the braces
  // there.
  struct TSaved {
    TQXPen Pen;
    TQXBrush Brush;
    TColor TextColor, BackColor;
    bool TransparentBack;
    TPoint PenPos;
    TQXCanvasMapping Mapping;
    TState State;
  };

  TQXHeadlessCanvas(int PixelsPerInch, const TQXLogFont* Font) : FPixelsPerInch(PixelsPerInch) {
    FontPixelsPerInch = PixelsPerInch;
    FState.Font = Font;
  }
  // A canvas drawing into a bitmap leaves its log there.
  ~TQXHeadlessCanvas() override {
    // Appends, so several canvases used in turn on one bitmap add up in the order of their
    // destruction. The bitmap must still exist at this point.
    if (FBitmap)
      FBitmap->Log.insert(FBitmap->Log.end(), FLog.begin(), FLog.end());
  }
  // A copy would carry the same log and bitmap, and both destructors would append the lines.
  TQXHeadlessCanvas(const TQXHeadlessCanvas&) = delete;
  TQXHeadlessCanvas& operator=(const TQXHeadlessCanvas&) = delete;

  const int FPixelsPerInch;
  TState FState;
  std::vector<TSaved> FSaved;
  std::vector<std::string> FLog;
  // Not owned; null unless CreateBitmapCanvas made the canvas.
  TQXHeadlessBitmap* FBitmap = nullptr;
};

namespace {

using TState = TQXHeadlessCanvas::TState;

constexpr uint8_t SymbolCharset = 2;
// The em size for a font height of 0.
constexpr int32_t DefaultEm = 16;
// Caps the em size so that Em × Percent stays within 32 bits: 1048576 × 100 is about 105 million.
constexpr int32_t MaxEm = 1 << 20;
// From this weight on a font has wider advances and the flag b in the log.
constexpr int32_t BoldWeight = 600;
// The text metric's pitch bit, set for proportional faces as the platforms report it.
constexpr uint8_t VariablePitch = 1;

// Gives access to the state behind the public canvas type. A null canvas fails the cast as well
// and throws, so callers need no check of their own.
TQXHeadlessCanvas& Headless(TQXCanvas* Canvas) {
  auto* Result = dynamic_cast<TQXHeadlessCanvas*>(Canvas);
  if (!Result)
    throw EQuireError("The canvas does not belong to the headless graphic interface");
  return *Result;
}

// The nearest integer, halves away from zero, within the 32-bit range.
int32_t RoundToInt(double Value) {
  // Both limits are exact in a double. Clamping comes first because lround has no defined result
  // for a value outside the range of long.
  constexpr double Min = std::numeric_limits<int32_t>::min();
  constexpr double Max = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(std::clamp(Value, Min, Max)));
}

// Adds in 64 bits, so a long text cannot overflow before the sum is narrowed.
int32_t Total(std::span<const int32_t> Values) {
  return Saturated(std::accumulate(Values.begin(), Values.end(), int64_t{0}));
}

// --- Metrics -----------------------------------------------------------------------------------

// What the advances of a font depend on.
struct TFontMetrics {
  int32_t Em;
  bool Bold;
  bool Mono;
};

// round(Em × Percent / 100), halves up.
int32_t Scaled(int32_t Em, int32_t Percent) {
  // Em 16 at 55 percent gives (880 + 50) / 100 = 9. The rounding holds for values that are not
  // negative, which is what the callers pass.
  return (Em * Percent + 50) / 100;
}

// A negative height is the em size itself, a positive one counts for 0.8 of its value: 20 gives
// (80 + 2) / 5 = 16. The result is at least 1. The 64-bit type allows the smallest 32-bit height
// to be negated.
int32_t EmSize(int32_t Height) {
  const int64_t CellEm = (int64_t{Height} * 4 + 2) / 5; // round(Height × 0.8)
  const int64_t Em = Height < 0 ? -int64_t{Height} : Height > 0 ? CellEm : DefaultEm;
  return static_cast<int32_t>(std::min<int64_t>(Em, MaxEm));
}

// A face is taken as monospaced when its name contains Mono or Courier in exactly this case. The
// width, the italic flag and the other fields have no influence on the advances.
TFontMetrics MetricsOf(const TQXLogFont& Font) {
  const std::u16string_view Face = Font.FaceName;
  const bool Mono = Face.find(u"Mono") != Face.npos || Face.find(u"Courier") != Face.npos;
  return {EmSize(Font.Height), Font.Weight >= BoldWeight, Mono};
}

bool InRange(char16_t C, char16_t First, char16_t Last) {
  return C >= First && C <= Last;
}

// A low surrogate counts as zero width so that a pair takes up the width of its high surrogate
// alone, one em in a proportional face.
bool IsZeroWidth(char16_t C) {
  const bool CombiningMark = InRange(C, 0x0300, 0x036F) || InRange(C, 0x1AB0, 0x1AFF) ||
                             InRange(C, 0x1DC0, 0x1DFF) || InRange(C, 0x20D0, 0x20FF) ||
                             InRange(C, 0xFE20, 0xFE2F);
  const bool Format = InRange(C, 0x200B, 0x200F) || C == 0x2060 || C == 0xFEFF;
  return CombiningMark || Format || InRange(C, 0xDC00, 0xDFFF);
}

// Serves the choice of width in AdvancePercent. The multiplication and division signs stand among
// the accented Latin letters and are taken out; the last range is Greek and Cyrillic.
bool IsLetterOrDigit(char16_t C) {
  const bool Ascii = InRange(C, u'0', u'9') || InRange(C, u'A', u'Z') || InRange(C, u'a', u'z');
  const bool Latin = InRange(C, 0x00C0, 0x024F) && C != 0x00D7 && C != 0x00F7;
  return Ascii || Latin || InRange(C, 0x0370, 0x04FF);
}

// The advance of C in a proportional face, in percent of the em size.
int32_t AdvancePercent(char16_t C) {
  constexpr std::u16string_view Narrow = u"iljtf.,;:'!|";
  constexpr std::u16string_view Wide = u"mwMW";
  // Has to come before the test for wide characters, since low surrogates and some marks, such as
  // 0xFE20, lie above 0x2E80 and would get a full em.
  if (IsZeroWidth(C))
    return 0;
  // East Asian characters, private-use characters and high surrogates take a whole em.
  if (C >= 0x2E80)
    return 100;
  if (Narrow.find(C) != Narrow.npos)
    return 25;
  if (Wide.find(C) != Wide.npos)
    return 90;
  // Digits are in neither list above, so all ten share 55 percent and columns of numbers line up.
  return IsLetterOrDigit(C) ? 55 : 30;
}

int32_t BoldIncrement(const TFontMetrics& Metrics) {
  return Metrics.Bold ? Scaled(Metrics.Em, 5) : 0;
}

// At em 16 a bold letter a takes 9 + 1 = 10 units, and in a bold monospaced face 10 + 1 = 11.
// Zero-width characters leave early, so they get neither the fixed width nor the bold increment.
int32_t Advance(const TFontMetrics& Metrics, char16_t C) {
  const int32_t Percent = AdvancePercent(C);
  if (Percent == 0)
    return 0;
  return Scaled(Metrics.Em, Metrics.Mono ? 60 : Percent) + BoldIncrement(Metrics);
}

// Derives every measure from the em size, so equal fonts report equal metrics on any machine.
TQXTextMetric TextMetricOf(const TQXLogFont& Font) {
  const TFontMetrics Metrics = MetricsOf(Font);
  const int32_t Em = Metrics.Em;
  TQXTextMetric TM;
  TM.Ascent = Scaled(Em, 80);
  TM.Descent = Scaled(Em, 20);
  // The two parts are rounded separately but still add up to the em size, because fifths of a
  // whole number never round from a tie. Em 16 gives 13 + 3 = 16, and the internal leading comes
  // out as 0.
  TM.Height = TM.Ascent + TM.Descent;
  TM.InternalLeading = TM.Height - Em;
  TM.ExternalLeading = Scaled(Em, 10);
  TM.AveCharWidth = Scaled(Em, 50);
  // The widest advance AdvancePercent can lead to is 100 percent plus the bold increment.
  TM.MaxCharWidth = Em + BoldIncrement(Metrics);
  TM.Weight = Font.Weight;
  TM.FirstChar = u' ';
  TM.LastChar = 0xFFFF;
  TM.DefaultChar = u'?';
  TM.BreakChar = u' ';
  TM.Italic = Font.Italic;
  TM.Underlined = Font.Underline;
  TM.StruckOut = Font.StrikeOut;
  TM.PitchAndFamily = Metrics.Mono ? 0 : VariablePitch;
  TM.CharSet = Font.CharSet;
  return TM;
}

int32_t CellHeight(const TQXHeadlessCanvas& C) {
  return TextMetricOf(*C.FState.Font).Height;
}

// Each code unit's advance followed by the extra character spacing.
std::vector<int32_t> Advances(const TQXHeadlessCanvas& C, std::u16string_view Str) {
  // The extra spacing is added to zero-width characters too, so a combining mark moves the text on
  // when spacing is set.
  const TFontMetrics Metrics = MetricsOf(*C.FState.Font);
  std::vector<int32_t> Result(Str.size());
  std::transform(Str.begin(), Str.end(), Result.begin(), [&](char16_t Ch) {
    return Saturated(int64_t{Advance(Metrics, Ch)} + C.FState.CharExtra);
  });
  return Result;
}

// The extent of each prefix: element i ends with character i.
std::vector<int32_t> PrefixExtents(const std::vector<int32_t>& Advances) {
  // Advances of 9, 4 and 9 give 9, 13 and 22. The running sum stays in 64 bits and each element is
  // narrowed on its own, so one oversized prefix does not distort the later ones.
  std::vector<int32_t> Result(Advances.size());
  int64_t Sum = 0;
  std::transform(Advances.begin(), Advances.end(), Result.begin(), [&](int32_t Advance) {
    Sum += Advance;
    return Saturated(Sum);
  });
  return Result;
}

// 8-bit text in the font's character set as UTF-16. The caller's arrays for 8-bit text have an
// entry per byte, so the text is kept to that length.
std::u16string Decoded(const TQXHeadlessCanvas& C, std::string_view Bytes) {
  const uint8_t CharSet = C.FState.Font->CharSet;
  std::u16string Text = CharSet == SymbolCharset
                            ? SymbolToUnicode(Bytes)
                            : AnsiToUnicode(Bytes, CharsetToCodePage(CharSet, 0));
  // Can cut the text but not pad it: a multi-byte character set may give fewer code units than
  // bytes. ExtTextOut_W reads one spacing entry per code unit, so a longer text would run past the
  // caller's array.
  Text.resize(std::min(Text.size(), Bytes.size()));
  return Text;
}

// The fields that make two fonts the same entry in the font list; leaving one out would make fonts
// that differ in it share an entry. The tuple holds references, so it must not outlive F.
auto Fields(const TQXLogFont& F) {
  return std::tie(F.Height, F.Width, F.Escapement, F.Orientation, F.Weight, F.Italic, F.Underline,
                  F.StrikeOut, F.CharSet, F.OutPrecision, F.ClipPrecision, F.Quality,
                  F.PitchAndFamily, F.FaceName);
}

// --- Coordinates -------------------------------------------------------------------------------

int32_t MapAxis(int32_t Page, int32_t WindowOrg, int32_t WindowExt, int32_t ViewportOrg,
                int32_t ViewportExt) {
  // Moves to the window origin, scales, then moves to the viewport origin. For a window origin of
  // 50 and extent of 100, a viewport origin of 10 and extent of 200, page coordinate 150 becomes
  // 100 × 200 / 100 + 10 = 210.
  const int32_t Offset = Saturated(int64_t{Page} - WindowOrg);
  return Saturated(int64_t{MulDiv(Offset, ViewportExt, WindowExt)} + ViewportOrg);
}

// Applies the world transform first and rounds to whole page units, then maps window to viewport.
// The order matters, because the window origin is given in page units, after the transform.
TPoint ToDevice(const TQXCanvasMapping& M, TPoint P) {
  const TQXXForm& W = M.World;
  const double X = P.X, Y = P.Y;
  const int32_t PageX = RoundToInt(W.eM11 * X + W.eM21 * Y + W.eDx);
  const int32_t PageY = RoundToInt(W.eM12 * X + W.eM22 * Y + W.eDy);
  // Extents count in the anisotropic mode alone. In other modes the scale is 1 to 1, but both
  // origins still shift the point.
  const bool Scaled = M.MapMode == MM_ANISOTROPIC;
  const TSize WindowExt = Scaled ? M.WindowExt : TSize{1, 1};
  const TSize ViewportExt = Scaled ? M.ViewportExt : TSize{1, 1};
  return {MapAxis(PageX, M.WindowOrg.X, WindowExt.cx, M.ViewportOrg.X, ViewportExt.cx),
          MapAxis(PageY, M.WindowOrg.Y, WindowExt.cy, M.ViewportOrg.Y, ViewportExt.cy)};
}

std::vector<TPoint> ToDevice(const TQXCanvasMapping& M, std::span<const TPoint> Points) {
  std::vector<TPoint> Result(Points.size());
  std::transform(Points.begin(), Points.end(), Result.begin(),
                 [&](TPoint P) { return ToDevice(M, P); });
  return Result;
}

// The bounding box of Points, each widened by Grow to the right and down.
TRect BoundingBox(std::span<const TPoint> Points, int32_t Grow) {
  if (Points.empty())
    return {};
  // Starts inside out, so the first point sets all four sides.
  TRect Box{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  for (const TPoint P : Points) {
    Box.Left = std::min(Box.Left, P.X);
    Box.Top = std::min(Box.Top, P.Y);
    // With Grow 1 a point at 5 reaches to 6, because the right and bottom sides are exclusive and
    // the pixel at 5 has to lie inside.
    Box.Right = std::max(Box.Right, Saturated(int64_t{P.X} + Grow));
    Box.Bottom = std::max(Box.Bottom, Saturated(int64_t{P.Y} + Grow));
  }
  return Box;
}

// Maps all four corners, as the transform may turn or mirror the rectangle. The result has its
// sides in order; for a turned rectangle it is the box around it.
TRect ToDevice(const TQXCanvasMapping& M, const TRect& R) {
  const std::array<TPoint, 4> Corners = {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top},
                                         TPoint{R.Right, R.Bottom}, TPoint{R.Left, R.Bottom}};
  return BoundingBox(ToDevice(M, Corners), 0);
}

// Rectangles that do not meet give an empty one, not one with its sides reversed: with A ending at
// 10 and B starting at 20, both Left and Right become 20.
TRect Intersection(const TRect& A, const TRect& B) {
  const int32_t Left = std::max(A.Left, B.Left);
  const int32_t Top = std::max(A.Top, B.Top);
  return {Left, Top, std::max(Left, std::min(A.Right, B.Right)),
          std::max(Top, std::min(A.Bottom, B.Bottom))};
}

// Whether Bounds, widened to at least one pixel each way, has no pixel in Clip.
bool Misses(const TRect& Bounds, const TRect& Clip) {
  // A line of no width at 5 is tested as 5 to 6, so it counts as visible in a clip from 0 to 10.
  // The sum is taken in 64 bits because Left may be the largest 32-bit value.
  const int64_t Right = std::max<int64_t>(Bounds.Right, int64_t{Bounds.Left} + 1);
  const int64_t Bottom = std::max<int64_t>(Bounds.Bottom, int64_t{Bounds.Top} + 1);
  // Sides that merely touch count as a miss, since right and bottom are exclusive.
  return Clip.IsEmpty() || Bounds.Left >= Clip.Right || Right <= Clip.Left ||
         Bounds.Top >= Clip.Bottom || Bottom <= Clip.Top;
}

// --- The draw log ------------------------------------------------------------------------------

std::string PointText(TPoint P) {
  return std::to_string(P.X) + ',' + std::to_string(P.Y);
}

std::string RectText(const TRect& R) {
  return PointText({R.Left, R.Top}) + ',' + PointText({R.Right, R.Bottom});
}

std::string Joined(std::span<const int32_t> Values) {
  std::string Text;
  for (const int32_t Value : Values)
    Text += (Text.empty() ? "" : ",") + std::to_string(Value);
  return Text;
}

std::string ColorText(TColor Color) {
  // Tested before the conversion because clNone stands for no colour and has no RGB value to
  // print.
  if (Color == clNone)
    return "none";
  const TColor Rgb = ColorToRGB(Color);
  char Text[16];
  // Red is in the lowest byte: RGB 75, 120, 202 prints as #4B78CA. The shifts bind tighter than
  // the masks, so no brackets are needed.
  std::snprintf(Text, sizeof Text, "#%02X%02X%02X", Rgb & 0xFF, Rgb >> 8 & 0xFF, Rgb >> 16 & 0xFF);
  return Text;
}

bool IsHighSurrogate(char16_t C) {
  return InRange(C, 0xD800, 0xDBFF);
}
bool IsLowSurrogate(char16_t C) {
  return InRange(C, 0xDC00, 0xDFFF);
}

// Controls, private-use characters (symbol fonts) and unpaired surrogates, which would be
// invisible or invalid in a UTF-8 dump.
bool IsEscaped(char16_t C) {
  return C < 0x20 || C == 0x7F || InRange(C, 0xE000, 0xF8FF) || InRange(C, 0xD800, 0xDFFF);
}

std::string Quoted(std::u16string_view Str) {
  std::string Text = "\"";
  for (size_t I = 0; I < Str.size();) {
    // The length is tested before the next unit is read, so a high surrogate at the end of the
    // text counts as unpaired.
    const bool Pair = IsHighSurrogate(Str[I]) && I + 1 < Str.size() && IsLowSurrogate(Str[I + 1]);
    const size_t Length = Pair ? 2 : 1;
    if (!Pair && IsEscaped(Str[I])) {
      char Code[16];
      std::snprintf(Code, sizeof Code, "\\u{%04X}", static_cast<unsigned>(Str[I]));
      Text += Code;
    } else {
      if (Str[I] == u'"' || Str[I] == u'\\')
        Text += '\\';
      Text += Utf16ToUtf8(Str.substr(I, Length));
    }
    I += Length;
  }
  return Text + '"';
}

// The names are looked up by enum value, so both arrays must follow the order of their enums; at()
// throws for a value beyond them. A clear pen drops its colour, width and mode, which have no
// effect on the drawing.
std::string PenText(const TQXPen& Pen) {
  static constexpr std::array<const char*, 6> Styles = {"solid",   "dash",       "dot",
                                                        "dashdot", "dashdotdot", "clear"};
  static constexpr std::array<const char*, 3> Modes = {"", "/not", "/xor"};
  if (Pen.Style == qxpsClear)
    return "pen=clear";
  return "pen=" + ColorText(Pen.Color) + '/' + std::to_string(Pen.Width) + '/' +
         Styles.at(Pen.Style) + Modes.at(Pen.Mode);
}

// Takes the public canvas type because the brush, the background colour and the transparency flag
// are public fields.
std::string BrushText(const TQXCanvas& C) {
  static constexpr std::array<const char*, 4> Styles = {"solid", "clear", "fdiagonal", "dense50"};
  if (C.Brush.Style == qxbsClear)
    return "brush=clear";
  std::string Text = "brush=" + ColorText(C.Brush.Color) + '/' + Styles.at(C.Brush.Style);
  // A hatched brush paints the background colour between its lines in opaque mode.
  if (C.Brush.Style != qxbsSolid && !C.TransparentBack)
    Text += '/' + ColorText(C.BackColor);
  return Text;
}

// Bold italic Arial of height -16 prints as font=Arial/-16/bi. The flag group is left out when
// empty, and the quality when it is 0.
std::string FontText(const TQXLogFont& Font) {
  std::string Flags;
  for (const auto& [On, Flag] : {std::pair{Font.Weight >= BoldWeight, 'b'},
                                 {Font.Italic, 'i'},
                                 {Font.Underline, 'u'},
                                 {Font.StrikeOut, 's'}})
    if (On)
      Flags += Flag;
  std::string Text = "font=" + Utf16ToUtf8(Font.FaceName) + '/' + std::to_string(Font.Height);
  if (!Flags.empty())
    Text += '/' + Flags;
  return Font.Quality == 0 ? Text : Text + "/q" + std::to_string(Font.Quality);
}

// The caller decides whether the background shows: it does in opaque mode, and also when a single
// call asks for an opaque rectangle.
std::string TextStyle(const TQXHeadlessCanvas& C, bool BackPainted) {
  const std::string Text = ' ' + FontText(*C.FState.Font) + " color=" + ColorText(C.TextColor);
  return BackPainted ? Text + " back=" + ColorText(C.BackColor) : Text;
}

// Drawing that falls wholly outside the clip is still logged, with a mark, so the log shows the
// calls made and not just the visible ones. The test uses the clip in force now, so later clip
// changes do not touch earlier lines.
void Record(TQXHeadlessCanvas& C, std::string Line, const TRect& DeviceBounds) {
  if (C.FState.Clip && Misses(DeviceBounds, *C.FState.Clip))
    Line += " clipped";
  C.FLog.push_back(std::move(Line));
}

// Each point stands for a pixel, so the bounds are widened by 1. The pen's width is not counted,
// so a thick line just outside the clip is marked as clipped.
void RecordShape(TQXHeadlessCanvas& C, std::string Line, std::span<const TPoint> Points) {
  const std::vector<TPoint> Device = ToDevice(C.Mapping, Points);
  for (const TPoint P : Device)
    Line += ' ' + PointText(P);
  Record(C, std::move(Line), BoundingBox(Device, 1));
}

void RecordRect(TQXHeadlessCanvas& C, const std::string& Tag, const TRect& R,
                const std::string& Details) {
  const TRect Device = ToDevice(C.Mapping, R);
  Record(C, Tag + ' ' + RectText(Device) + Details, Device);
}

void RecordBitmap(TQXHeadlessCanvas& C, const std::string& Tag, const TRect& R,
                  const TQXBitmap& Bitmap) {
  // Logs the bitmap's own size beside the target rectangle, so stretching can be seen from the
  // line.
  RecordRect(C, Tag, R,
             ' ' + std::to_string(Bitmap.Width()) + 'x' + std::to_string(Bitmap.Height()));
}

// The cell box of text Width wide whose reference point is At under the alignment flags.
TRect TextBox(const TQXHeadlessCanvas& C, TPoint At, int32_t Width) {
  const TQXTextMetric TM = TextMetricOf(*C.FState.Font);
  const uint32_t Align = C.FState.TextAlign;
  // The alignment flags share bits: TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that
  // of TA_BOTTOM. The wider value therefore has to be compared whole and first. Centred text of
  // width 25 at 100 runs from 88 to 113.
  const int64_t Left = (Align & TA_CENTER) == TA_CENTER ? int64_t{At.X} - Width / 2
                       : (Align & TA_RIGHT) != 0        ? int64_t{At.X} - Width
                                                        : At.X;
  const int64_t Top = (Align & TA_BASELINE) == TA_BASELINE ? int64_t{At.Y} - TM.Ascent
                      : (Align & TA_BOTTOM) != 0           ? int64_t{At.Y} - TM.Height
                                                           : At.Y;
  return {Saturated(Left), Saturated(Top), Saturated(Left + Width), Saturated(Top + TM.Height)};
}

// Borrows the text, the rectangle and the spacing from the caller, so it must not be kept beyond
// the call. Without Dx the width is measured from the font.
struct TTextCall {
  const char* Tag;
  TPoint At;
  uint32_t Options;
  const TRect* Rect;
  std::u16string_view Str;
  std::optional<std::span<const int32_t>> Dx;
};

void RecordText(TQXHeadlessCanvas& C, const TTextCall& Call) {
  const bool UpdatePen = (C.FState.TextAlign & TA_UPDATECP) != 0;
  // Under TA_UPDATECP the pen position replaces the point passed in.
  const TPoint At = UpdatePen ? C.PenPos : Call.At;
  // Given spacing replaces the measured advances altogether, the extra character spacing included.
  const int32_t Width = Call.Dx ? Total(*Call.Dx) : Total(Advances(C, Call.Str));
  std::string Line = Call.Tag + (' ' + PointText(ToDevice(C.Mapping, At)));
  if (Call.Options & ETO_OPAQUE)
    Line += " opaque";
  if (Call.Options & ETO_CLIPPED)
    Line += " cliptorect";
  if (Call.Rect)
    Line += " rect=" + RectText(ToDevice(C.Mapping, *Call.Rect));
  Line += ' ' + Quoted(Call.Str);
  if (Call.Dx)
    Line += " dx=" + Joined(*Call.Dx);
  Line += TextStyle(C, !C.TransparentBack || (Call.Options & ETO_OPAQUE) != 0);
  Line += " align=" + std::to_string(C.FState.TextAlign);
  Record(C, std::move(Line), ToDevice(C.Mapping, TextBox(C, At, Width)));
  // Moves the pen on by the logical width, so the next call continues after this text.
  if (UpdatePen)
    C.PenPos.X = Saturated(int64_t{C.PenPos.X} + Width);
}

// --- State -------------------------------------------------------------------------------------

// The clip rectangle saved by IntersectClipRectEx and RemoveClipRgn.
class THeadlessRegion final : public TQXRegion {
public:
  explicit THeadlessRegion(const TRect& Rect) : FRect(Rect) {}
  const TRect FRect;
};

void SetClip(TQXHeadlessCanvas& C, const std::optional<TRect>& Clip) {
  // Setting the same clip again adds no line, so the log holds real changes alone. Code that
  // assigned FState.Clip directly would leave its change out of the log.
  if (Clip == C.FState.Clip)
    return;
  C.FState.Clip = Clip;
  C.FLog.push_back(Clip ? "clip " + RectText(*Clip) : "clip none");
}

// An unclipped canvas is told by RgnValid being false, with a null region; RestoreClipRgn relies
// on this to remove the clip again.
void SaveClip(const TQXHeadlessCanvas& C, std::unique_ptr<TQXRegion>& Rgn, bool& RgnValid) {
  RgnValid = C.FState.Clip.has_value();
  Rgn = RgnValid ? std::make_unique<THeadlessRegion>(*C.FState.Clip) : nullptr;
}

} // namespace

// --- Canvases, logs and fonts ------------------------------------------------------------------

TQXHeadlessGraphicInterface::TQXHeadlessGraphicInterface() : FDefaultFont(Font(TQXLogFont{})) {}

// The caller owns the canvas. It starts with the default font, no clip and an empty log.
std::unique_ptr<TQXCanvas> TQXHeadlessGraphicInterface::CreateCanvas(int PixelsPerInch) {
  return std::make_unique<TQXHeadlessCanvas>(PixelsPerInch, FDefaultFont);
}

std::vector<std::string> TQXHeadlessGraphicInterface::TakeDrawLog(TQXCanvas* Canvas) {
  // Leaves an empty log behind, so the next call returns just what was drawn in between. Lines
  // taken from a bitmap's canvas no longer reach the bitmap.
  return std::exchange(Headless(Canvas).FLog, {});
}

std::vector<std::optional<TRect>> TQXHeadlessGraphicInterface::TakeInvalidatedRects() {
  // Hands over the list and starts a new one. An element without a value stands for a call made
  // without a rectangle.
  return std::exchange(FInvalidatedRects, {});
}

// Returns the stored copy of an equal font or adds one, so equal fonts share a pointer. Each entry
// has its own allocation, which keeps pointers held by canvases valid while the list grows. The
// constructor calls this to set FDefaultFont, so FFonts has to be declared before that member.
const TQXLogFont* TQXHeadlessGraphicInterface::Font(const TQXLogFont& LogFont) {
  const auto Found = std::find_if(FFonts.begin(), FFonts.end(),
                                  [&](const auto& F) { return Fields(*F) == Fields(LogFont); });
  if (Found != FFonts.end())
    return Found->get();
  return FFonts.emplace_back(std::make_unique<const TQXLogFont>(LogFont)).get();
}

TQXCanvas* TQXHeadlessGraphicInterface::CreateScreenCanvas() {
  // Ownership passes to the caller, who gives the canvas back through DestroyScreenCanvas.
  return CreateCanvas().release();
}

void TQXHeadlessGraphicInterface::DestroyScreenCanvas(TQXCanvas* Canvas) {
  delete Canvas;
}

// Takes over both resolutions, the advanced flag and the world transform. The window and viewport
// settings, font, clip and saved states are not copied and start at their defaults. A null canvas
// gives a screen canvas.
TQXCanvas* TQXHeadlessGraphicInterface::CreateCompatibleCanvas(TQXCanvas* Canvas) {
  if (!Canvas)
    return CreateScreenCanvas();
  const TQXHeadlessCanvas& Source = Headless(Canvas);
  auto* Copy = new TQXHeadlessCanvas(Source.FPixelsPerInch, FDefaultFont);
  Copy->FontPixelsPerInch = Source.FontPixelsPerInch;
  Copy->Mapping.Advanced = Source.Mapping.Advanced;
  Copy->Mapping.World = Source.Mapping.World; // the identity outside advanced mode
  return Copy;
}

std::unique_ptr<TQXBitmap> TQXHeadlessGraphicInterface::CreateBitmap(int32_t Width,
                                                                     int32_t Height) {
  // A width or height below 1 becomes 1, so a bitmap has at least one pixel.
  return std::make_unique<TQXHeadlessBitmap>(std::max(Width, 1), std::max(Height, 1));
}

TQXCanvas* TQXHeadlessGraphicInterface::CreateBitmapCanvas(TQXCanvas* Canvas, TQXBitmap& Bitmap) {
  // Checked before the canvas is created, so the exception leaves no canvas behind.
  auto* Target = dynamic_cast<TQXHeadlessBitmap*>(&Bitmap);
  if (!Target)
    throw EQuireError("The bitmap does not belong to the headless graphic interface");
  TQXCanvas* Result = CreateCompatibleCanvas(Canvas);
  // Drawing reaches the bitmap's log when the canvas is destroyed, so DestroyCompatibleCanvas has
  // to come before the log is read and before the bitmap goes.
  Headless(Result).FBitmap = Target;
  return Result;
}

void TQXHeadlessGraphicInterface::DestroyCompatibleCanvas(TQXCanvas* Canvas) {
  delete Canvas;
}

TQXCanvas* TQXHeadlessGraphicInterface::CreatePrinterCanvas() {
  // There is no printer here, so callers have to be ready for null.
  return nullptr;
}

int32_t TQXHeadlessGraphicInterface::GetDeviceCaps(TQXCanvas* Canvas, int Index) {
  const bool Resolution = Index == LOGPIXELSX || Index == LOGPIXELSY;
  // Indices other than the two resolutions give 0, and for those the canvas is not looked at.
  return Resolution ? Headless(Canvas).FPixelsPerInch : 0;
}

// --- Text output -------------------------------------------------------------------------------

void TQXHeadlessGraphicInterface::TextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                            std::string_view Str) {
  // The bytes are decoded by the character set of the selected font, so the font must be set
  // before the call. The other 8-bit methods work the same way.
  TextOut_W(Canvas, X, Y, Decoded(Headless(Canvas), Str));
}

void TQXHeadlessGraphicInterface::TextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                            std::u16string_view Str) {
  RecordText(Headless(Canvas), {"text", {X, Y}, 0, nullptr, Str, std::nullopt});
}

void TQXHeadlessGraphicInterface::ExtTextOut_A(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                               uint32_t Options, const TRect* Rect,
                                               std::string_view Str, const int32_t* Dx) {
  ExtTextOut_W(Canvas, X, Y, Options, Rect, Decoded(Headless(Canvas), Str), Dx);
}

void TQXHeadlessGraphicInterface::ExtTextOut_W(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                               uint32_t Options, const TRect* Rect,
                                               std::u16string_view Str, const int32_t* Dx) {
  std::optional<std::span<const int32_t>> Advances;
  // Dx must hold an entry for each code unit of Str.
  if (Dx)
    Advances = std::span(Dx, Str.size());
  RecordText(Headless(Canvas), {"exttext", {X, Y}, Options, Rect, Str, Advances});
}

// Logs the alignment by name without placing the text, and leaves R as it was. The clip test uses
// the whole rectangle, not the extent of the text.
void TQXHeadlessGraphicInterface::DrawText(TQXCanvas* Canvas, std::u16string_view Str, TRect& R,
                                           TQXDrawTextAlignment Alignment) {
  static constexpr std::array<const char*, 3> Alignments = {"left", "right", "center"};
  TQXHeadlessCanvas& C = Headless(Canvas);
  RecordRect(C, "drawtext", R,
             std::string(" ") + Alignments.at(Alignment) + ' ' + Quoted(Str) +
                 TextStyle(C, !C.TransparentBack));
}

// --- Measurement -------------------------------------------------------------------------------

void TQXHeadlessGraphicInterface::GetTextExtentPoint32_A(TQXCanvas* Canvas, std::string_view Str,
                                                         TSize& Size) {
  GetTextExtentPoint32_W(Canvas, Decoded(Headless(Canvas), Str), Size);
}

void TQXHeadlessGraphicInterface::GetTextExtentPoint32_W(TQXCanvas* Canvas, std::u16string_view Str,
                                                         TSize& Size) {
  const TQXHeadlessCanvas& C = Headless(Canvas);
  // An empty text has width 0 but still the full cell height.
  Size = {Total(Advances(C, Str)), CellHeight(C)};
}

void TQXHeadlessGraphicInterface::GetTextExtentExPoint_A(TQXCanvas* Canvas, std::string_view Str,
                                                         int32_t MaxExtent, int32_t* Fit,
                                                         int32_t* Dx, TSize& Size) {
  GetTextExtentExPoint_W(Canvas, Decoded(Headless(Canvas), Str), MaxExtent, Fit, Dx, Size);
}

void TQXHeadlessGraphicInterface::GetTextExtentExPoint_W(TQXCanvas* Canvas, std::u16string_view Str,
                                                         int32_t MaxExtent, int32_t* Fit,
                                                         int32_t* Dx, TSize& Size) {
  const TQXHeadlessCanvas& C = Headless(Canvas);
  const std::vector<int32_t> Extents = PrefixExtents(Advances(C, Str));
  // Finds the first prefix that is too long. At em 16 the text aia has extents 9, 13 and 22, so a
  // limit of 15 gives a fit of 2; if nothing exceeds the limit, the fit is the whole length.
  const auto Beyond = std::find_if(Extents.begin(), Extents.end(),
                                   [&](int32_t Extent) { return Extent > MaxExtent; });
  if (Fit)
    *Fit = static_cast<int32_t>(Beyond - Extents.begin());
  // The extents and the size cover the whole text, not just the part that fits, so Dx needs room
  // for every code unit.
  if (Dx)
    std::copy(Extents.begin(), Extents.end(), Dx);
  Size = {Extents.empty() ? 0 : Extents.back(), CellHeight(C)};
}

int32_t TQXHeadlessGraphicInterface::GetCharacterPlacement_A(TQXCanvas* Canvas,
                                                             std::string_view Str,
                                                             TQXCharacterPlacement& Results,
                                                             bool Ligate) {
  return GetCharacterPlacement_W(Canvas, Decoded(Headless(Canvas), Str), Results, Ligate);
}

int32_t TQXHeadlessGraphicInterface::GetCharacterPlacement_W(TQXCanvas* Canvas,
                                                             std::u16string_view Str,
                                                             TQXCharacterPlacement& Results,
                                                             bool /*Ligate*/) {
  Results.OutString = Str;
  Results.Order.resize(Str.size());
  // Characters keep their logical order, and further down each code unit serves as its own glyph,
  // so right-to-left text is not reordered.
  std::iota(Results.Order.begin(), Results.Order.end(), 0u);
  Results.Dx = Advances(Headless(Canvas), Str);
  // The caret stands before each character: the extent of the prefix ending one earlier.
  Results.CaretPos = PrefixExtents(Results.Dx);
  // Advances of 9, 4 and 9 turn the extents 9, 13, 22 into caret positions 0, 9, 13. Inserting
  // before removing keeps pop_back valid for an empty text.
  Results.CaretPos.insert(Results.CaretPos.begin(), 0);
  Results.CaretPos.pop_back();
  Results.Classes.clear();
  Results.Glyphs.assign(Str.begin(), Str.end());
  return Total(Results.Dx);
}

int32_t TQXHeadlessGraphicInterface::GetOutlineTextMetrics(TQXCanvas* Canvas,
                                                           TQXOutlineTextMetric* POTM) {
  const TQXLogFont& Font = *Headless(Canvas).FState.Font;
  // This face name plays a font without outline metrics: the result is 0 and POTM stays untouched.
  if (Font.FaceName == u"NoOutline")
    return 0;
  // With a null POTM the call just reports the size of the structure.
  if (POTM) {
    const int32_t Em = MetricsOf(Font).Em;
    const int32_t Script = Scaled(Em, 65);
    POTM->TextMetrics = TextMetricOf(Font);
    POTM->SubscriptSize = POTM->SuperscriptSize = {Script, Script};
    POTM->SubscriptOffset = {0, Scaled(Em, 15)};
    POTM->SuperscriptOffset = {0, Scaled(Em, 45)};
    // Em 16 gives a thickness of 1 and a position of -2, below the baseline. At em 7 the thickness
    // would round to 0, so 1 is the least.
    POTM->UnderscoreSize = std::max(1, Scaled(Em, 7));
    POTM->UnderscorePosition = -Scaled(Em, 10);
  }
  return static_cast<int32_t>(sizeof(TQXOutlineTextMetric));
}

bool TQXHeadlessGraphicInterface::GetTextMetrics(TQXCanvas* Canvas, TQXTextMetric& TM) {
  TM = TextMetricOf(*Headless(Canvas).FState.Font);
  return true;
}

bool TQXHeadlessGraphicInterface::FontHasLigationGlyphs(TQXCanvas* /*Canvas*/) {
  // Agrees with GetCharacterPlacement_W, which ignores its request to ligate.
  return false;
}

void TQXHeadlessGraphicInterface::SetTextAlign(TQXCanvas* Canvas, uint32_t Flags) {
  // Stored as given; TextBox and RecordText interpret the bits when text is drawn.
  Headless(Canvas).FState.TextAlign = Flags;
}

uint32_t TQXHeadlessGraphicInterface::GetTextAlign(TQXCanvas* Canvas) {
  return Headless(Canvas).FState.TextAlign;
}

int32_t TQXHeadlessGraphicInterface::GetTextCharacterExtra(TQXCanvas* Canvas) {
  return Headless(Canvas).FState.CharExtra;
}

void TQXHeadlessGraphicInterface::SetTextCharacterExtra(TQXCanvas* Canvas, int32_t CharExtra) {
  Headless(Canvas).FState.CharExtra = CharExtra;
}

void TQXHeadlessGraphicInterface::SetLogFont(TQXCanvas* Canvas, const TQXLogFont& LogFont) {
  // Selects the shared entry, so LogFont need not live beyond the call.
  Headless(Canvas).FState.Font = Font(LogFont);
}

// The handle is the pointer to the shared entry and passes no ownership.
TQXFontHandle TQXHeadlessGraphicInterface::GetFontHandle(TQXCanvas* Canvas) {
  return Headless(Canvas).FState.Font;
}

TQXFontHandle TQXHeadlessGraphicInterface::SetFontHandle(TQXCanvas* Canvas, TQXFontHandle Font) {
  // A null handle selects the default font. Any other is cast unchecked, so it must come from this
  // interface's GetFontHandle or SetFontHandle. The previous font is returned, ready to be put
  // back.
  const TQXLogFont* Selected = Font ? static_cast<const TQXLogFont*>(Font) : FDefaultFont;
  return std::exchange(Headless(Canvas).FState.Font, Selected);
}

// --- Coordinate mapping ------------------------------------------------------------------------

// --- Repainting, clipping and saved states -----------------------------------------------------

void TQXHeadlessGraphicInterface::InvalidateRect(TQXControl* /*Control*/, const TRect* Rect) {
  // The rectangle is copied as passed, without mapping, and the control is not recorded.
  FInvalidatedRects.push_back(Rect ? std::optional(*Rect) : std::nullopt);
}

void TQXHeadlessGraphicInterface::IntersectClipRect(TQXCanvas* Canvas, int32_t X1, int32_t Y1,
                                                    int32_t X2, int32_t Y2) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  // Mapped with the mapping in force now. Since an existing clip is intersected, repeated calls
  // can narrow the clip but not widen it.
  const TRect Rect = ToDevice(C.Mapping, TRect{X1, Y1, X2, Y2});
  SetClip(C, C.FState.Clip ? Intersection(*C.FState.Clip, Rect) : Rect);
}

void TQXHeadlessGraphicInterface::IntersectClipRectEx(TQXCanvas* Canvas, int32_t X1, int32_t Y1,
                                                      int32_t X2, int32_t Y2,
                                                      std::unique_ptr<TQXRegion>& Rgn,
                                                      bool& RgnValid) {
  // Has to run before the clip is narrowed, or the caller would get back the new clip instead of
  // the old one.
  SaveClip(Headless(Canvas), Rgn, RgnValid);
  IntersectClipRect(Canvas, X1, Y1, X2, Y2);
}

void TQXHeadlessGraphicInterface::RemoveClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                                                bool& RgnValid) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  SaveClip(C, Rgn, RgnValid);
  SetClip(C, std::nullopt);
}

void TQXHeadlessGraphicInterface::RestoreClipRgn(TQXCanvas* Canvas, std::unique_ptr<TQXRegion>& Rgn,
                                                 bool RgnValid) {
  // An invalid or null region, or one of another type, removes the clip. The region stays with the
  // caller and can be used again.
  const auto* Region = RgnValid ? dynamic_cast<const THeadlessRegion*>(Rgn.get()) : nullptr;
  SetClip(Headless(Canvas), Region ? std::optional(Region->FRect) : std::nullopt);
}

int TQXHeadlessGraphicInterface::SaveCanvasState(TQXCanvas* Canvas) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  C.FSaved.push_back(
      {C.Pen, C.Brush, C.TextColor, C.BackColor, C.TransparentBack, C.PenPos, C.Mapping, C.FState});
  // The number of states now saved, counted from 1, which RestoreCanvasState takes to return to
  // this one.
  return static_cast<int>(C.FSaved.size());
}

void TQXHeadlessGraphicInterface::RestoreCanvasState(TQXCanvas* Canvas, int State) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  const int64_t Count = static_cast<int64_t>(C.FSaved.size());
  // A positive State names a saved state, a negative one counts back from the latest. With three
  // saved, -1 gives 3 and -3 gives 1. Zero and values out of range are ignored.
  const int64_t Depth = State < 0 ? Count + State + 1 : State;
  if (Depth < 1 || Depth > Count)
    return;
  // Copied because the next line removes the entry, together with all states saved after it.
  const TQXHeadlessCanvas::TSaved Saved = C.FSaved[Depth - 1];
  C.FSaved.resize(Depth - 1);
  C.Pen = Saved.Pen;
  C.Brush = Saved.Brush;
  C.TextColor = Saved.TextColor;
  C.BackColor = Saved.BackColor;
  C.TransparentBack = Saved.TransparentBack;
  C.PenPos = Saved.PenPos;
  C.Mapping = Saved.Mapping;
  // Must come before the whole state is assigned: afterwards SetClip would find the clip already
  // equal and log nothing.
  SetClip(C, Saved.State.Clip);
  C.FState = Saved.State;
}

// --- Shapes and pictures -----------------------------------------------------------------------

void TQXHeadlessGraphicInterface::FillColorRect(TQXCanvas* Canvas, const TRect& R, TColor Color) {
  RecordRect(Headless(Canvas), "fill", R, ' ' + ColorText(Color));
}

void TQXHeadlessGraphicInterface::Polyline(TQXCanvas* Canvas, const TPoint* Points, int Count) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  // A negative count is taken as 0; the call is then still logged, without points.
  RecordShape(C, "polyline " + PenText(C.Pen),
              std::span(Points, static_cast<size_t>(std::max(Count, 0))));
}

void TQXHeadlessGraphicInterface::DrawPolygon(TQXCanvas* Canvas,
                                              const std::vector<TPoint>& Points) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  RecordShape(C, "polygon " + PenText(C.Pen) + ' ' + BrushText(C), Points);
}

void TQXHeadlessGraphicInterface::DrawEllipse(TQXCanvas* Canvas, const TRect& Bounds) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  // Mapped as a box, so under a turning transform the log shows the rectangle around the turned
  // bounds.
  const TRect Device = ToDevice(C.Mapping, Bounds);
  Record(C, "ellipse " + PenText(C.Pen) + ' ' + BrushText(C) + ' ' + RectText(Device), Device);
}

void TQXHeadlessGraphicInterface::DrawBitmap(TQXCanvas* Canvas, int32_t X, int32_t Y,
                                             const TQXBitmap& Bitmap) {
  // The bitmap's pixels are taken as logical units, so the mapping scales the picture along with
  // everything else.
  RecordBitmap(Headless(Canvas), "bitmap", {X, Y, X + Bitmap.Width(), Y + Bitmap.Height()}, Bitmap);
}

void TQXHeadlessGraphicInterface::StretchDrawBitmap(TQXCanvas* Canvas, const TRect& R,
                                                    const TQXBitmap& Bitmap) {
  RecordBitmap(Headless(Canvas), "bitmap", R, Bitmap);
}

void TQXHeadlessGraphicInterface::PrintBitmap(TQXCanvas* Canvas, const TRect& R,
                                              const TQXBitmap& Bitmap) {
  // Has its own tag, so printing can be told from drawing on the screen in the log.
  RecordBitmap(Headless(Canvas), "printbitmap", R, Bitmap);
}

void TQXHeadlessGraphicInterface::DrawGraphicInto(TQXCanvas* Canvas, const TRect& R,
                                                  const TQXGraphic& Graphic) {
  RecordRect(Headless(Canvas), "graphic " + Graphic.ClassName(), R, "");
}

void TQXHeadlessGraphicInterface::CopyPixels(TQXCanvas* Dest, const TRect& DestRect,
                                             TQXCanvas* Source, const TRect& SourceRect) {
  // Each rectangle goes through the mapping of its own canvas. The source is just read for this:
  // neither its log nor its clip plays a part.
  const TRect From = ToDevice(Headless(Source).Mapping, SourceRect);
  RecordRect(Headless(Dest), "copy", DestRect, " from " + RectText(From));
}

void TQXHeadlessGraphicInterface::DrawImageList(TQXCanvas* Canvas, const TQXImageList& ImageList,
                                                int Index, int32_t X, int32_t Y,
                                                TColor BlendColor) {
  TQXHeadlessCanvas& C = Headless(Canvas);
  // The image's size is used for the clip test; the line itself gives the position alone.
  const TRect Bounds{X, Y, X + ImageList.Width(), Y + ImageList.Height()};
  Record(C,
         "imagelist index=" + std::to_string(Index) + " at " +
             PointText(ToDevice(C.Mapping, TPoint{X, Y})) + " blend=" + ColorText(BlendColor),
         ToDevice(C.Mapping, Bounds));
}

} // namespace quire
