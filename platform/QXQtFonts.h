#pragma once

// Font realization for the Qt graphic interface: the face chosen for a font description
// (Windows faces substituted by installed metric-compatible ones), its metrics from the font's
// own tables, and a per-font cache of rounded glyph advances that makes measuring plain text a
// table look-up per character.

#include "base/QXGraphicInterface.h"
#include "platform/QXQtFallbackFaces.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quire {

// The installed family used for a requested face name: the face itself when installed, else
// the substitution table's first installed choice for it; otherwise the request unchanged, left
// to fontconfig. An empty request is the default face.
QString SubstituteFaceName(const QString& Requested);

// Whether code unit I of Str is the low half of a surrogate pair.
inline bool IsSecondHalf(std::u16string_view Str, size_t I) {
  return I > 0 && QChar::isLowSurrogate(Str[I]) && QChar::isHighSurrogate(Str[I - 1]);
}

// How text in U+F000..U+F0FF is shown when the font cannot show it itself: not at all (not a
// symbol font), as the Symbol or Wingdings characters it stands for, or as white squares (faces
// whose pictures have no Unicode equivalents, like Webdings).
enum class TQXSymbolMapping : uint8_t { None, Symbol, Wingdings, Unknown };

// A face realized at the font's pixel size, with its design units.
struct TQXQtFace {
  QRawFont Raw;    // at the font's pixel size, for drawing
  QRawFont Design; // at unitsPerEm pixels: its design-metric advances are the design advances
  double PixelSize = 0;
  double UnitsPerEm = 1;

  // Design units in pixels, rounded to nearest.
  int32_t Pixels(double DesignUnits) const;
};

// How one character is shown: a glyph of one of the font's faces and its rounded advance. A
// character no installed face has shows as the missing-glyph box, glyph 0 of the primary face
// (of the default face when the primary's is blank).
struct TQXQtGlyph {
  int32_t Advance = 0;
  uint16_t Glyph = 0;
  uint8_t Face = 0;

  bool operator==(const TQXQtGlyph&) const = default;
};

// A font description realized: the primary face, the fallback faces found for characters it
// lacks, metrics, and the advance cache. Fonts are realized for the thread running the
// QGuiApplication and live until it is destroyed (see RealizeFont). Fallbacks, for the
// description's request, outlives the font.
class TQXQtFont {
public:
  TQXQtFont(const TQXLogFont& LogFont, TQXQtFallbackFaces& Fallbacks);
  TQXQtFont(const TQXQtFont&) = delete;
  TQXQtFont& operator=(const TQXQtFont&) = delete;

  const TQXLogFont& LogFont() const { return FLogFont; }
  double PixelSize() const { return FFaces.front().PixelSize; }
  // The family of the primary face.
  QString RealFaceName() const { return FFaces.front().Raw.familyName(); }
  const TQXQtFace& Face(uint8_t Index) const { return FFaces[Index]; }
  // A QFont of the primary face at the pixel size rounded, for shaping with QTextLayout.
  const QFont& LayoutFont() const { return FLayoutFont; }

  // The rounded advance of a BMP code unit (a surrogate gets the advance of a lone one).
  int32_t Advance(char16_t C) const { return Page(C).Advance[C & 0xFF]; }
  // How code point C is shown.
  TQXQtGlyph Glyph(char32_t C) const;
  // The glyph of every code unit of Str; the low half of a surrogate pair gets no advance.
  std::vector<TQXQtGlyph> Glyphs(std::u16string_view Str) const;
  // The width of Str with Extra after each character; with Fit, the number of leading code
  // units within MaxExtent; with Dx, the extent of each prefix ending with code unit i. Extents
  // beyond the 32-bit range stop at its ends.
  int32_t MeasureText(std::u16string_view Str, int32_t Extra, int32_t MaxExtent, int32_t* Fit,
                      int32_t* Dx) const;

  const TQXTextMetric& TextMetric() const { return FTextMetric; }
  // Sub- and superscript sizes and offsets; none when the face has no OS/2 table.
  const std::optional<TQXOutlineTextMetric>& OutlineTextMetric() const { return FOutline; }
  bool HasLigatures() const { return FHasLigatures; }
  // Pixels from the baseline: the underline's top (positive below) and the strike-out's top
  // (positive above), with their thicknesses.
  int32_t UnderlineOffset() const { return FUnderlineOffset; }
  int32_t UnderlineThickness() const { return FUnderlineThickness; }
  int32_t StrikeOutOffset() const { return FStrikeOutOffset; }
  int32_t StrikeOutThickness() const { return FStrikeOutThickness; }

private:
  // The glyphs of 256 consecutive BMP code units, resolved together on first use.
  struct TPage {
    std::array<int32_t, 256> Advance;
    std::array<uint16_t, 256> Glyph;
    std::array<uint8_t, 256> Face;
  };

  const TPage& Page(char16_t C) const {
    const TPage* P = FPages[C >> 8].get();
    return P ? *P : FillPage(C >> 8);
  }
  const TPage& FillPage(unsigned Index) const;
  // The advance of surrogate code unit I with the extra spacing: a pair's at its first half,
  // nothing at its second.
  int64_t SurrogateAdvance(std::u16string_view Str, size_t I, int32_t Extra) const;
  TQXQtGlyph Resolve(char32_t C) const;
  // The glyph of C in face Face, 0 when the face lacks it.
  uint16_t GlyphIndex(uint8_t Face, char32_t C) const;
  TQXQtGlyph InFace(uint8_t Face, uint16_t Glyph) const;
  // C in a face of the fallbacks, the missing glyph without one.
  TQXQtGlyph InFallback(std::optional<uint16_t> Fallback, char32_t C) const;
  // The face of this font for a face of the fallbacks; none when there are too many faces.
  std::optional<uint8_t> OwnFace(uint16_t Fallback) const;
  TQXQtGlyph MissingGlyph() const;
  void ReadMetrics();

  TQXLogFont FLogFont;
  QFont FLayoutFont;
  TQXSymbolMapping FSymbols = TQXSymbolMapping::None;
  TQXQtFallbackFaces* FFallbacks;
  mutable std::vector<TQXQtFace> FFaces;
  mutable std::vector<uint8_t> FOwnFaces; // by fallback face; 0 until added
  mutable std::optional<uint8_t> FMissingGlyphFace;
  mutable std::array<std::unique_ptr<TPage>, 256> FPages;
  mutable std::unordered_map<char32_t, TQXQtGlyph> FSupplementary;
  TQXTextMetric FTextMetric;
  std::optional<TQXOutlineTextMetric> FOutline;
  bool FHasLigatures = false;
  int32_t FUnderlineOffset = 0, FUnderlineThickness = 1;
  int32_t FStrikeOutOffset = 0, FStrikeOutThickness = 1;
};

// The realized font for a description, shared by every canvas and kept until the
// QGuiApplication is destroyed, so font handles stay valid while it runs. The width,
// escapement and orientation of the description are not used.
const TQXQtFont& RealizeFont(const TQXLogFont& LogFont);

} // namespace quire
