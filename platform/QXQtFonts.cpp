/*
 * Realizes logical fonts as Qt raw fonts and measures text with them. RealizeFont looks a font up
 * in a cache shared by the whole application; a new one picks its primary face through the
 * substitution table, works out its pixel size and reads its metrics from the font tables.
 * Characters are then resolved to a glyph, an advance and a face, first in the primary face, then
 * through the fallback faces, and last to a missing glyph. The answers are kept in pages of 256
 * characters, which MeasureText adds up. Advances are computed from design units and rounded to
 * whole pixels for each character.
 */
#include "platform/QXQtFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "base/QXUnits.h"

namespace quire {

namespace {

// --- Face substitution ---------------------------------------------------------------------

constexpr const char* DefaultFace = "MS Sans Serif";

// Installed faces standing in for common Windows faces, best first: the Liberation faces are
// metric-compatible with Arial, Times New Roman and Courier New; Carlito and Caladea with
// Calibri and Cambria; DejaVu Sans is as wide as Verdana and Tahoma.
struct TQXFaceSubstitution {
  const char* Requested;
  // An entry with one face leaves the second pointer null, which SubstituteFaceName skips.
  std::array<const char*, 2> Installed;
};

constexpr TQXFaceSubstitution FaceSubstitutions[] = {
    {"Arial", {"Liberation Sans"}},
    {"Helvetica", {"Liberation Sans"}},
    {"MS Sans Serif", {"Liberation Sans"}},
    {"Microsoft Sans Serif", {"Liberation Sans"}},
    {"MS Shell Dlg", {"Liberation Sans"}},
    {"MS Shell Dlg 2", {"Liberation Sans"}},
    {"Segoe UI", {"Liberation Sans"}},
    {"Trebuchet MS", {"Liberation Sans"}},
    {"Century Gothic", {"Liberation Sans"}},
    {"Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans"}},
    {"Calibri", {"Carlito", "Liberation Sans"}},
    {"Tahoma", {"DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans"}},
    {"Lucida Sans Unicode", {"DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif"}},
    {"Times", {"Liberation Serif"}},
    {"MS Serif", {"Liberation Serif"}},
    {"Georgia", {"Liberation Serif"}},
    {"Book Antiqua", {"Liberation Serif"}},
    {"Palatino Linotype", {"Liberation Serif"}},
    {"Garamond", {"Liberation Serif"}},
    {"Cambria", {"Caladea", "Liberation Serif"}},
    {"Courier New", {"Liberation Mono"}},
    {"Courier", {"Liberation Mono"}},
    {"Consolas", {"Liberation Mono"}},
    {"Lucida Console", {"Liberation Mono"}},
    {"Fixedsys", {"Liberation Mono"}},
};

// Compares without regard to case; null when the table has no entry for the face.
const TQXFaceSubstitution* FindSubstitution(const QString& Face) {
  for (const TQXFaceSubstitution& S : FaceSubstitutions)
    if (Face.compare(QLatin1String(S.Requested), Qt::CaseInsensitive) == 0)
      return &S;
  return nullptr;
}

// --- Symbol faces --------------------------------------------------------------------------

// Symbol and Wingdings by name; other symbol fonts (the symbol character set, or Webdings
// whatever its character set) are shown as white squares.
TQXSymbolMapping SymbolMappingOf(const TQXLogFont& LogFont) {
  // The name as requested, not the substituted one: the mapping depends on what the text's bytes
  // mean, whichever face ends up drawing them.
  const QString Face = QString::fromStdU16String(LogFont.FaceName);
  auto Is = [&](const char* Name) {
    return Face.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
  };
  constexpr uint8_t SymbolCharset = 2;
  // The names are tested before the character set. Otherwise Wingdings requested with the symbol
  // character set would become Unknown and lose its own table.
  if (Is("Wingdings"))
    return TQXSymbolMapping::Wingdings;
  if (Is("Symbol"))
    return TQXSymbolMapping::Symbol;
  if (Is("Webdings") || LogFont.CharSet == SymbolCharset)
    return TQXSymbolMapping::Unknown;
  return TQXSymbolMapping::None;
}

constexpr char32_t SymbolArea = 0xF000;
constexpr char16_t Unmapped = 0x25A1; // white square

// The Symbol font's characters 0x20..0xFF as Unicode.
constexpr std::u16string_view SymbolCharacters =
    u" !\u2200#\u2203%&\u220B()\u2217+,\u2212./"
    u"0123456789:;<=>?"
    u"\u2245\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C\u039D"
    u"\u039F"
    u"\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396[\u2234]\u22A5_"
    u"\u203E\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC\u03BD"
    u"\u03BF"
    u"\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6{|}\u223C\u25A1"
    u"\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1"
    u"\u25A1"
    u"\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1\u25A1"
    u"\u25A1"
    u"\u20AC\u03D2\u2032\u2264\u2044\u221E\u0192\u2663\u2666\u2665\u2660\u2194\u2190\u2191\u2192"
    u"\u2193"
    u"\u00B0\u00B1\u2033\u2265\u00D7\u221D\u2202\u2022\u00F7\u2260\u2261\u2248\u2026\u23D0\u23AF"
    u"\u21B5"
    u"\u2135\u2111\u211C\u2118\u2297\u2295\u2205\u2229\u222A\u2283\u2287\u2284\u2282\u2286\u2208"
    u"\u2209"
    u"\u2220\u2207\u00AE\u00A9\u2122\u220F\u221A\u22C5\u00AC\u2227\u2228\u21D4\u21D0\u21D1\u21D2"
    u"\u21D3"
    u"\u25CA\u27E8\u00AE\u00A9\u2122\u2211\u239B\u239C\u239D\u23A1\u23A2\u23A3\u23A7\u23A8\u23A9"
    u"\u23AA"
    u"\u25A1\u27E9\u222B\u2320\u23AE\u2321\u239E\u239F\u23A0\u23A4\u23A5\u23A6\u23AB\u23AC\u23AD"
    u"\u25A1";
// One entry for each byte from 0x20 to 0xFF, so that Byte - 0x20 is always a valid index: 0x61 is
// entry 0x41, the small alpha.
static_assert(SymbolCharacters.size() == 0xE0);

// The Wingdings characters with a Unicode equivalent: ranges of consecutive bytes mapped to
// consecutive characters.
struct TQXSymbolRange {
  // Both ends belong to the range.
  uint8_t First, Last;
  char16_t Character;
};

constexpr TQXSymbolRange WingdingsRanges[] = {
    {0x21, 0x21, 0x270F}, {0x22, 0x22, 0x2702}, {0x23, 0x23, 0x2701}, {0x28, 0x28, 0x260E},
    {0x29, 0x29, 0x2706}, {0x2A, 0x2A, 0x2709}, {0x36, 0x36, 0x231B}, {0x37, 0x37, 0x2328},
    {0x3E, 0x3E, 0x2707}, {0x3F, 0x3F, 0x270D}, {0x41, 0x41, 0x270C}, {0x45, 0x45, 0x261C},
    {0x46, 0x46, 0x261E}, {0x47, 0x47, 0x261D}, {0x48, 0x48, 0x261F}, {0x4A, 0x4A, 0x263A},
    {0x4C, 0x4C, 0x2639}, {0x4E, 0x4E, 0x2620}, {0x51, 0x51, 0x2708}, {0x52, 0x52, 0x263C},
    {0x54, 0x54, 0x2744}, {0x56, 0x56, 0x271E}, {0x58, 0x58, 0x2720}, {0x59, 0x59, 0x2721},
    {0x5A, 0x5A, 0x262A}, {0x5B, 0x5B, 0x262F}, {0x5D, 0x5D, 0x2638}, {0x5E, 0x69, 0x2648},
    {0x6C, 0x6C, 0x25CF}, {0x6D, 0x6D, 0x274D}, {0x6E, 0x6E, 0x25A0}, {0x6F, 0x6F, 0x25A1},
    {0x71, 0x71, 0x2751}, {0x72, 0x72, 0x2752}, {0x73, 0x73, 0x2B27}, {0x74, 0x74, 0x29EB},
    {0x75, 0x75, 0x25C6}, {0x76, 0x76, 0x2756}, {0x77, 0x77, 0x2B25}, {0x78, 0x78, 0x2327},
    {0x7A, 0x7A, 0x2318}, {0x7B, 0x7B, 0x2740}, {0x7C, 0x7C, 0x273F}, {0x7D, 0x7D, 0x275D},
    {0x7E, 0x7E, 0x275E}, {0x80, 0x80, 0x24EA}, {0x81, 0x8A, 0x2460}, {0x8B, 0x8B, 0x24FF},
    {0x8C, 0x95, 0x2776}, {0x9E, 0x9E, 0x00B7}, {0x9F, 0x9F, 0x2022}, {0xA0, 0xA0, 0x25AA},
    {0xA1, 0xA1, 0x25CB}, {0xA4, 0xA4, 0x25C9}, {0xA5, 0xA5, 0x25CE}, {0xA7, 0xA7, 0x25AA},
    {0xA8, 0xA8, 0x25FB}, {0xAA, 0xAA, 0x2726}, {0xAB, 0xAB, 0x2605}, {0xAC, 0xAC, 0x2736},
    {0xAE, 0xAE, 0x2739}, {0xD5, 0xD5, 0x232B}, {0xD6, 0xD6, 0x2326}, {0xD8, 0xD8, 0x27A2},
    {0xDF, 0xDF, 0x2190}, {0xE0, 0xE0, 0x2192}, {0xE1, 0xE1, 0x2191}, {0xE2, 0xE2, 0x2193},
    {0xE7, 0xE7, 0x2B05}, {0xE8, 0xE8, 0x27A1}, {0xE9, 0xE9, 0x2B06}, {0xEA, 0xEA, 0x2B07},
    {0xEF, 0xEF, 0x21E6}, {0xF0, 0xF0, 0x21E8}, {0xF1, 0xF1, 0x21E7}, {0xF2, 0xF2, 0x21E9},
    {0xF3, 0xF3, 0x2B04}, {0xF4, 0xF4, 0x21F3}, {0xFB, 0xFB, 0x2718}, {0xFC, 0xFC, 0x2714},
    {0xFD, 0xFD, 0x2612}, {0xFE, 0xFE, 0x2611},
};

// Byte 0x83 lies in the range 0x81 to 0x8A that starts at U+2460, so it gives U+2462. The space is
// in no range and is handled apart; other bytes without an entry become white squares.
char32_t WingdingsCharacter(uint8_t Byte) {
  for (const TQXSymbolRange& R : WingdingsRanges)
    if (Byte >= R.First && Byte <= R.Last)
      return R.Character + (Byte - R.First);
  return Byte == 0x20 ? U' ' : Unmapped;
}

// The Unicode character a symbol-area character C stands for.
char32_t UnicodeForSymbol(TQXSymbolMapping Mapping, char32_t C) {
  // The low byte is the character's code in the symbol font: U+F0B7 gives 0xB7, which in Symbol is
  // entry 0x97, the bullet U+2022.
  const auto Byte = static_cast<uint8_t>(C & 0xFF);
  switch (Mapping) {
  case TQXSymbolMapping::Wingdings:
    return WingdingsCharacter(Byte);
  case TQXSymbolMapping::Symbol:
    return Byte >= 0x20 ? SymbolCharacters[Byte - 0x20] : Unmapped;
  default:
    return Byte == 0x20 ? U' ' : Unmapped;
  }
}

bool IsSymbolArea(char32_t C) {
  return C >= SymbolArea && C <= SymbolArea + 0xFF;
}

// --- Font tables ---------------------------------------------------------------------------

// Big-endian fields of an sfnt table; reads past its end give 0.
class TQXSfntTable {
public:
  // A table the font lacks comes back empty; all its fields then read as 0, so callers test
  // IsEmpty where 0 would be a wrong answer.
  TQXSfntTable(const QRawFont& Font, const char* Tag) : FBytes(Font.fontTable(Tag)) {}
  bool IsEmpty() const { return FBytes.isEmpty(); }
  uint16_t U16(qsizetype Offset) const {
    // The bytes 0x01 0xF4 give 500.
    return static_cast<uint16_t>(Byte(Offset) << 8 | Byte(Offset + 1));
  }
  int16_t S16(qsizetype Offset) const { return static_cast<int16_t>(U16(Offset)); }
  uint32_t U32(qsizetype Offset) const {
    return static_cast<uint32_t>(U16(Offset)) << 16 | U16(Offset + 2);
  }

private:
  uint32_t Byte(qsizetype Offset) const {
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended where char is
    // signed.
    return Offset >= 0 && Offset < FBytes.size() ? static_cast<uint8_t>(FBytes[Offset]) : 0;
  }
  QByteArray FBytes;
};

// Offsets of the fields read.
namespace os2 {
constexpr int Version = 0, AvgCharWidth = 2, SubscriptXSize = 10, SubscriptYSize = 12,
              SubscriptXOffset = 14, SubscriptYOffset = 16, SuperscriptXSize = 18,
              SuperscriptYSize = 20, SuperscriptXOffset = 22, SuperscriptYOffset = 24,
              StrikeoutSize = 26, StrikeoutPosition = 28, FirstCharIndex = 64, LastCharIndex = 66,
              WinAscent = 74, WinDescent = 76, DefaultChar = 90, BreakChar = 92;
}
namespace hhea {
constexpr int Ascender = 4, Descender = 6, LineGap = 8, AdvanceWidthMax = 10;
}
namespace post {
constexpr int UnderlinePosition = 8, UnderlineThickness = 10, IsFixedPitch = 12;
}

// The cell of a face in design units: the Windows ascent and descent when the face has an OS/2
// table, else the horizontal header's.
struct TQXCell {
  // Both count away from the baseline, so a usual descent is positive.
  int32_t Ascent = 0, Descent = 0;
};

// The OS/2 table stores its descent as a positive number, while the horizontal header's is
// negative below the baseline and has its sign turned. The result feeds both the pixel size of a
// font given by cell height and its text metrics.
TQXCell CellOf(const QRawFont& Raw) {
  const TQXSfntTable OS2(Raw, "OS/2");
  if (!OS2.IsEmpty())
    return {OS2.U16(os2::WinAscent), OS2.U16(os2::WinDescent)};
  const TQXSfntTable HHea(Raw, "hhea");
  if (!HHea.IsEmpty())
    return {HHea.S16(hhea::Ascender), -HHea.S16(hhea::Descender)};
  // A face whose tables Qt does not give (CFF outlines): the font engine's own metrics.
  const double Scale = Raw.pixelSize() > 0 ? Raw.unitsPerEm() / Raw.pixelSize() : 0;
  // Scales pixels back to design units: at 20 pixels and 1000 units per em the scale is 50, so an
  // ascent of 15 pixels becomes 750 units. A pixel size of 0 gives an empty cell, for which
  // PixelSizeOf uses the default size.
  return {static_cast<int32_t>(std::lround(Raw.ascent() * Scale)),
          static_cast<int32_t>(std::lround(Raw.descent() * Scale))};
}

// Tells whether the face lists the feature at all, for whatever script or language. The feature
// list starts with a 16-bit count, followed by records of a 4-byte tag and a 2-byte offset, so
// record 2 starts 2 + 12 bytes into the list. A count too large for the table is harmless, as
// reads past the end give 0.
bool HasLigaFeature(const QRawFont& Raw) {
  const TQXSfntTable GSub(Raw, "GSUB");
  constexpr uint32_t Liga = 0x6C696761; // 'liga'
  constexpr int FeatureListOffset = 6, FeatureRecordSize = 6;
  const uint16_t FeatureList = GSub.U16(FeatureListOffset);
  if (GSub.IsEmpty() || FeatureList == 0)
    return false;
  const uint16_t Count = GSub.U16(FeatureList);
  for (int I = 0; I < Count; ++I)
    if (GSub.U32(FeatureList + 2 + I * FeatureRecordSize) == Liga)
      return true;
  return false;
}

// --- Realization -------------------------------------------------------------------------

QFontDatabase::WritingSystem WritingSystemOf(uint8_t Charset) {
  switch (Charset) {
  case 128:
    return QFontDatabase::Japanese;
  case 129:
  case 130:
    return QFontDatabase::Korean;
  case 134:
    return QFontDatabase::SimplifiedChinese;
  case 136:
    return QFontDatabase::TraditionalChinese;
  case 161:
    return QFontDatabase::Greek;
  case 163:
    return QFontDatabase::Vietnamese;
  case 177:
    return QFontDatabase::Hebrew;
  case 178:
    return QFontDatabase::Arabic;
  case 204:
    return QFontDatabase::Cyrillic;
  case 222:
    return QFontDatabase::Thai;
  // Any sets no preference, so the face is chosen by the request alone.
  default:
    return QFontDatabase::Any;
  }
}

// Faces are looked for at one fixed size, because a font's real size may depend on the cell of the
// face found, and because fallback faces are shared by all sizes.
constexpr int ProbePixelSize = 16;

// Leaves the size unset, which the callers must supply. A weight of 0 or less counts as 400, as in
// ReadMetrics, and others are held to the range from 1 to 1000 that QFont accepts.
QFont RequestedFont(const TQXLogFont& LogFont) {
  QFont Font(SubstituteFaceName(QString::fromStdU16String(LogFont.FaceName)));
  Font.setWeight(
      static_cast<QFont::Weight>(std::clamp(LogFont.Weight > 0 ? LogFont.Weight : 400, 1, 1000)));
  Font.setItalic(LogFont.Italic);
  // Without hinting, glyphs scale evenly with the size, in keeping with the advances that InFace
  // scales from design units.
  Font.setHintingPreference(QFont::PreferNoHinting);
  Font.setStyleStrategy(QFont::PreferOutline);
  return Font;
}

// The em size in pixels: a negative height is the em, a positive one the cell; 0 asks for the
// default size.
double PixelSizeOf(const TQXLogFont& LogFont, const QRawFont& Raw) {
  constexpr double DefaultPixelSize = 16;
  // Converted before the sign changes, so that even the lowest 32-bit height does not overflow.
  if (LogFont.Height < 0)
    return -static_cast<double>(LogFont.Height);
  const TQXCell Cell = CellOf(Raw);
  if (LogFont.Height == 0 || Cell.Ascent + Cell.Descent <= 0)
    return DefaultPixelSize;
  // A cell height of 16 for a face with 2048 units per em, ascent 1854 and descent 434 gives 16 *
  // 2048 / 2288, about 14.3 pixels. The fraction is kept.
  return LogFont.Height * Raw.unitsPerEm() / (Cell.Ascent + Cell.Descent);
}

// Keeps the face at two sizes: Raw at the font's size, and Design at one pixel per design unit,
// from which exact advances are read.
TQXQtFace MakeFace(QRawFont Raw, double PixelSize) {
  TQXQtFace Face;
  // Never 0, since Pixels divides by it.
  Face.UnitsPerEm = Raw.unitsPerEm() > 0 ? Raw.unitsPerEm() : 1000;
  Face.PixelSize = PixelSize;
  Raw.setPixelSize(PixelSize);
  Face.Design = Raw;
  Face.Design.setPixelSize(Face.UnitsPerEm);
  Face.Raw = std::move(Raw);
  return Face;
}

// Characters no face is asked to show: controls, unassigned and surrogates.
bool IsUnshowable(char32_t C) {
  // Stops Resolve from searching all fallback faces for something none can show.
  switch (QChar::category(C)) {
  case QChar::Other_Control:
  case QChar::Other_NotAssigned:
  case QChar::Other_Surrogate:
    return true;
  default:
    return false;
  }
}

// The fonts realized so far and the fallback faces of their requests (by family, weight and
// italic), destroyed with the QGuiApplication (its font engines would not survive it).
using TQXFontKey = std::tuple<std::u16string, int32_t, int32_t, bool, bool, bool, uint8_t>;
using TQXRequestKey = std::tuple<std::u16string, int, bool>;

struct TQXFontCache {
  // Declared before Fonts and therefore destroyed after them, because each font keeps a pointer to
  // its fallbacks.
  std::map<TQXRequestKey, std::unique_ptr<TQXQtFallbackFaces>> Fallbacks;
  std::map<TQXFontKey, std::unique_ptr<TQXQtFont>> Fonts;
};

TQXFontCache* Cache = nullptr;

void DestroyCache() {
  delete Cache;
  // Back to null, so that a later RealizeFont starts a new cache instead of using a deleted one.
  // References to fonts handed out earlier are no longer valid after this.
  Cache = nullptr;
}

// Next matters only when the entry is first made; later calls with the same family, weight and
// slant get the existing object. It sits behind a pointer, so references to it hold while the map
// grows.
TQXQtFallbackFaces& Fallbacks(const QFont& Request, TQXQtFallbackFaces* Next) {
  TQXRequestKey Key{Request.family().toStdU16String(), Request.weight(), Request.italic()};
  std::unique_ptr<TQXQtFallbackFaces>& Faces = Cache->Fallbacks[std::move(Key)];
  if (!Faces)
    Faces = std::make_unique<TQXQtFallbackFaces>(Request, Next);
  return *Faces;
}

// The default face's fallbacks come after the requested face's.
TQXQtFallbackFaces& FallbackFacesFor(const TQXLogFont& LogFont) {
  TQXLogFont DefaultLogFont = LogFont;
  // An empty name makes SubstituteFaceName choose the default face, here in the weight and slant
  // of the request.
  DefaultLogFont.FaceName.clear();
  QFont Request = RequestedFont(LogFont), Default = RequestedFont(DefaultLogFont);
  Request.setPixelSize(ProbePixelSize);
  Default.setPixelSize(ProbePixelSize);
  // Made first, so that the default face's entry has no Next and ends the chain. A requested face
  // that resolves to the same family shares this entry: Arial does when both it and the default
  // are replaced by Liberation Sans.
  TQXQtFallbackFaces& Next = Fallbacks(Default, nullptr);
  return Request.family() == Default.family() ? Next : Fallbacks(Request, &Next);
}

} // namespace

// An installed face is always taken as it is; the table serves only for missing ones. Calibri
// becomes Carlito, or Liberation Sans when Carlito is missing too. When nothing fits, the name is
// returned unchanged and the choice is left to Qt.
QString SubstituteFaceName(const QString& Requested) {
  const QString Face = Requested.isEmpty() ? QString::fromLatin1(DefaultFace) : Requested;
  if (QFontDatabase::hasFamily(Face))
    return Face;
  if (const TQXFaceSubstitution* S = FindSubstitution(Face))
    for (const char* Installed : S->Installed)
      if (Installed && QFontDatabase::hasFamily(QLatin1String(Installed)))
        return QString::fromLatin1(Installed);
  return Face;
}

// With 2048 units per em at 16 pixels, 1139 units are 8.9 pixels and give 9. Halves round away
// from zero, for negative values too.
int32_t TQXQtFace::Pixels(double DesignUnits) const {
  return static_cast<int32_t>(std::lround(DesignUnits * PixelSize / UnitsPerEm));
}

TQXQtFont::TQXQtFont(const TQXLogFont& LogFont, TQXQtFallbackFaces& Fallbacks)
    : FLogFont(LogFont), FLayoutFont(RequestedFont(LogFont)), FSymbols(SymbolMappingOf(LogFont)),
      FFallbacks(&Fallbacks) {
  // The order matters from here on: the face is found at the probe size, its cell then gives the
  // real size, and ReadMetrics needs the primary face at index 0.
  FLayoutFont.setPixelSize(ProbePixelSize);
  // The face for the character set's writing system, unless no installed face has it.
  QRawFont Raw = QRawFont::fromFont(FLayoutFont, WritingSystemOf(LogFont.CharSet));
  if (!IsInstalledFace(Raw))
    Raw = QRawFont::fromFont(FLayoutFont);
  const double PixelSize = PixelSizeOf(LogFont, Raw);
  // QFont takes whole pixel sizes above 0 only, so the layout font is rounded, 14.3 to 14, while
  // the face keeps the exact size.
  FLayoutFont.setPixelSize(std::max(1, static_cast<int>(std::lround(PixelSize))));
  FFaces.push_back(MakeFace(std::move(Raw), PixelSize));
  ReadMetrics();
}

void TQXQtFont::ReadMetrics() {
  // A copy: measuring a character below may add fallback faces, which moves the faces.
  const TQXQtFace Primary = FFaces.front();
  const TQXSfntTable OS2(Primary.Raw, "OS/2"), HHea(Primary.Raw, "hhea"), Post(Primary.Raw, "post");
  const TQXCell Cell = CellOf(Primary.Raw);
  TQXTextMetric& TM = FTextMetric;
  TM.Height = Primary.Pixels(Cell.Ascent + Cell.Descent);
  TM.Ascent = Primary.Pixels(Cell.Ascent);
  // The difference instead of a rounding of its own, so that ascent and descent always add up to
  // the height. At 16 pixels and 1000 units per em, 905 and 212 units round to 14 and 3, but their
  // sum to 18, so the descent becomes 4.
  TM.Descent = TM.Height - TM.Ascent;
  TM.InternalLeading = TM.Height - static_cast<int32_t>(std::lround(Primary.PixelSize));
  const int32_t HHeaHeight = HHea.S16(hhea::Ascender) - HHea.S16(hhea::Descender);
  // The line gap less what the cell already has beyond the horizontal header's height: a gap of
  // 100, a cell of 2300 and a header height of 2250 leave 50 units. Never negative.
  TM.ExternalLeading = std::max(
      0, Primary.Pixels(HHea.S16(hhea::LineGap) - (Cell.Ascent + Cell.Descent - HHeaHeight)));
  // Advance resolves characters through the fallbacks, so the constructor must have set up the
  // faces, the symbol mapping and the fallbacks by now.
  TM.AveCharWidth = OS2.IsEmpty() ? Advance(u'x') : Primary.Pixels(OS2.S16(os2::AvgCharWidth));
  TM.MaxCharWidth = HHea.IsEmpty() ? static_cast<int32_t>(std::lround(Primary.Raw.maxCharWidth()))
                                   : Primary.Pixels(HHea.U16(hhea::AdvanceWidthMax));
  TM.Weight = FLogFont.Weight > 0 ? FLogFont.Weight : 400;
  TM.FirstChar = OS2.U16(os2::FirstCharIndex);
  TM.LastChar = OS2.U16(os2::LastCharIndex);
  // The OS/2 table has these two fields from version 2 on. Without the table the version reads as
  // 0, so the defaults apply here too.
  const bool HasDefaultChars = OS2.U16(os2::Version) >= 2;
  TM.DefaultChar = HasDefaultChars ? OS2.U16(os2::DefaultChar) : 0;
  TM.BreakChar = HasDefaultChars ? OS2.U16(os2::BreakChar) : u' ';
  TM.Italic = FLogFont.Italic;
  TM.Underlined = FLogFont.Underline;
  TM.StruckOut = FLogFont.StrikeOut;
  // The low bit set means a variable pitch; then vector and TrueType.
  constexpr uint8_t VariablePitch = 1, Vector = 2, TrueType = 4;
  TM.PitchAndFamily = (Post.U32(post::IsFixedPitch) ? 0 : VariablePitch) | Vector | TrueType;
  TM.CharSet = FLogFont.CharSet;

  const int32_t Thickness = Post.IsEmpty()
                                ? static_cast<int32_t>(std::lround(Primary.Raw.lineThickness()))
                                : Primary.Pixels(Post.S16(post::UnderlineThickness));
  // Distance below the baseline, positive downwards. The post table counts upwards, hence the
  // change of sign.
  const int32_t Below = Post.IsEmpty()
                            ? static_cast<int32_t>(std::lround(Primary.Raw.underlinePosition()))
                            : -Primary.Pixels(Post.S16(post::UnderlinePosition));
  // At least one pixel, or the line would vanish in small sizes: 50 of 1000 units at 8 pixels
  // round to 0.
  FUnderlineThickness = std::max(1, Thickness);
  FUnderlineOffset = std::max(1, Below);
  FStrikeOutThickness = std::max(1, Primary.Pixels(OS2.S16(os2::StrikeoutSize)));
  // Distance above the baseline; a third of the ascent stands in when the face has no OS/2 table.
  FStrikeOutOffset =
      OS2.IsEmpty() ? TM.Ascent / 3 : Primary.Pixels(OS2.S16(os2::StrikeoutPosition));
  FHasLigatures = HasLigaFeature(Primary.Raw);
  // FOutline stays empty for such a face, as its subscript and superscript sizes come from that
  // table.
  if (OS2.IsEmpty())
    return;
  auto Point = [&](int XOffset, int YOffset) {
    return TPoint{Primary.Pixels(OS2.S16(XOffset)), Primary.Pixels(OS2.S16(YOffset))};
  };
  // The underline position counts upwards here, unlike FUnderlineOffset, so it is negative.
  FOutline = TQXOutlineTextMetric{TM,
                                  Point(os2::SubscriptXSize, os2::SubscriptYSize),
                                  Point(os2::SubscriptXOffset, os2::SubscriptYOffset),
                                  Point(os2::SuperscriptXSize, os2::SuperscriptYSize),
                                  Point(os2::SuperscriptXOffset, os2::SuperscriptYOffset),
                                  FUnderlineThickness,
                                  -FUnderlineOffset};
}

// Resolves all 256 characters that share a high byte, so U+2022 fills U+2000 to U+20FF. This may
// add fallback faces to the font even for characters the text does not use.
const TQXQtFont::TPage& TQXQtFont::FillPage(unsigned Index) const {
  auto Page = std::make_unique<TPage>();
  for (unsigned I = 0; I < 256; ++I) {
    const TQXQtGlyph G = Resolve(static_cast<char32_t>(Index << 8 | I));
    Page->Advance[I] = G.Advance;
    Page->Glyph[I] = G.Glyph;
    Page->Face[I] = G.Face;
  }
  FPages[Index] = std::move(Page);
  return *FPages[Index];
}

// Characters up to U+FFFF come from the pages, those above are resolved one at a time and
// remembered.
TQXQtGlyph TQXQtFont::Glyph(char32_t C) const {
  if (C <= 0xFFFF) {
    const TPage& P = Page(static_cast<char16_t>(C));
    return {P.Advance[C & 0xFF], P.Glyph[C & 0xFF], P.Face[C & 0xFF]};
  }
  auto It = FSupplementary.find(C);
  if (It == FSupplementary.end())
    It = FSupplementary.emplace(C, Resolve(C)).first;
  return It->second;
}

// A symbol-area character the face lacks is shown as the Unicode character it stands for in
// the default face, never in the symbol font's own face: URW's Standard Symbols PS, which
// fontconfig gives for Symbol, lists the Symbol encoding's bytes as Unicode characters
// (U+00A9 is its heart), and Qt merges no other face into it.
TQXQtGlyph TQXQtFont::Resolve(char32_t C) const {
  // Text of Symbol or Wingdings given as Unicode below U+0100 means their own characters, as
  // those bytes do (a Wingdings bullet "\u00FC" is a check mark, not "ü").
  const bool OwnEncoding =
      FSymbols == TQXSymbolMapping::Symbol || FSymbols == TQXSymbolMapping::Wingdings;
  // Byte 0xFC becomes U+F0FC. If the face has no glyph there, UnicodeForSymbol turns it into the
  // check mark U+2714. Controls below 0x20 stay as they are.
  if (OwnEncoding && C >= 0x20 && C <= 0xFF)
    C += SymbolArea;
  // Glyph 0 is a font's missing glyph, so a result of 0 means the face lacks the character and the
  // search goes on.
  if (const uint16_t G = GlyphIndex(0, C))
    return InFace(0, G);
  if (FSymbols != TQXSymbolMapping::None && IsSymbolArea(C)) {
    const char32_t Unicode = UnicodeForSymbol(FSymbols, C);
    return InFallback(FFallbacks->FindInDefaultFace(Unicode), Unicode);
  }
  // Comes after the primary face, so a glyph that face has for such a character is still shown.
  if (IsUnshowable(C))
    return MissingGlyph();
  return InFallback(FFallbacks->Find(C), C);
}

uint16_t TQXQtFont::GlyphIndex(uint8_t Face, char32_t C) const {
  const QList<quint32> Glyphs = FFaces[Face].Raw.glyphIndexesForString(QString::fromUcs4(&C, 1));
  // A character that does not give exactly one glyph counts as missing from the face.
  return Glyphs.size() == 1 ? static_cast<uint16_t>(Glyphs.front()) : 0;
}

TQXQtGlyph TQXQtFont::InFace(uint8_t Face, uint16_t Glyph) const {
  const TQXQtFace& F = FFaces[Face];
  const quint32 Index = Glyph;
  QPointF Design;
  // Design has one pixel per unit, so the advance arrives in design units and is rounded once, in
  // Pixels. Each face uses its own units per em.
  F.Design.advancesForGlyphIndexes(&Index, &Design, 1, QRawFont::UseDesignMetrics);
  return {F.Pixels(Design.x()), Glyph, Face};
}

// The index from the shared fallbacks is turned into one of this font's faces, where the glyph is
// looked up again. No fallback, no free face slot or no glyph all end in the missing glyph.
TQXQtGlyph TQXQtFont::InFallback(std::optional<uint16_t> Fallback, char32_t C) const {
  const std::optional<uint8_t> Face = Fallback ? OwnFace(*Fallback) : std::nullopt;
  const uint16_t G = Face ? GlyphIndex(*Face, C) : 0;
  return G ? InFace(*Face, G) : MissingGlyph();
}

// Maps an index of the shared fallbacks to this font's own copy of the face, made at the font's
// size on first use. In FOwnFaces 0 means not added yet, which is unambiguous because index 0 is
// the primary face. The first fallback used gets index 1, whatever its shared index.
std::optional<uint8_t> TQXQtFont::OwnFace(uint16_t Fallback) const {
  if (Fallback >= FOwnFaces.size())
    FOwnFaces.resize(Fallback + 1u, 0);
  uint8_t& Own = FOwnFaces[Fallback];
  // A glyph stores its face in 8 bits. Once 256 faces are taken, characters that need another one
  // show the missing glyph.
  constexpr size_t MaxFaces = 256;
  if (Own == 0 && FFaces.size() < MaxFaces) {
    FFaces.push_back(MakeFace(FFallbacks->Face(Fallback), PixelSize()));
    Own = static_cast<uint8_t>(FFaces.size() - 1);
  }
  return Own ? std::optional(Own) : std::nullopt;
}

TQXQtGlyph TQXQtFont::MissingGlyph() const {
  // Decided once per font. The primary face is used when no fallback is offered or no slot is left
  // for it.
  if (!FMissingGlyphFace) {
    const std::optional<uint16_t> Fallback = FFallbacks->MissingGlyphFace(FFaces.front().Raw);
    FMissingGlyphFace = Fallback ? OwnFace(*Fallback).value_or(0) : 0;
  }
  return InFace(*FMissingGlyphFace, 0);
}

// Gives one entry for each UTF-16 unit, so results line up with the string. A letter followed by a
// surrogate pair gives three entries: the letter, the pair's glyph with its whole advance, and an
// empty one in the same face. A lone surrogate is looked up by itself.
std::vector<TQXQtGlyph> TQXQtFont::Glyphs(std::u16string_view Str) const {
  std::vector<TQXQtGlyph> Result(Str.size());
  for (size_t I = 0; I < Str.size(); ++I) {
    const char16_t C = Str[I];
    if (IsSecondHalf(Str, I))
      Result[I] = {0, 0, Result[I - 1].Face};
    else if (QChar::isHighSurrogate(C) && I + 1 < Str.size() && QChar::isLowSurrogate(Str[I + 1]))
      Result[I] = Glyph(QChar::surrogateToUcs4(C, Str[I + 1]));
    else
      Result[I] = Glyph(C);
  }
  return Result;
}

// Follows the same pairing as Glyphs. The extra spacing is added once for a pair, with its first
// half.
int64_t TQXQtFont::SurrogateAdvance(std::u16string_view Str, size_t I, int32_t Extra) const {
  if (IsSecondHalf(Str, I))
    return 0;
  if (QChar::isHighSurrogate(Str[I]) && I + 1 < Str.size() && QChar::isLowSurrogate(Str[I + 1]))
    return int64_t{Glyph(QChar::surrogateToUcs4(Str[I], Str[I + 1])).Advance} + Extra;
  return int64_t{Advance(Str[I])} + Extra;
}

// The page of the previous character is kept at hand: text rarely leaves it.
int32_t TQXQtFont::MeasureText(std::u16string_view Str, int32_t Extra, int32_t MaxExtent,
                               int32_t* Fit, int32_t* Dx) const {
  // Larger than any high byte of a 16-bit unit, so the first character always takes one of the
  // slower branches and Current is never used while null.
  constexpr unsigned NoPage = 0x100;
  unsigned PageIndex = NoPage;
  const TPage* Current = nullptr;
  // A long run of a huge font, or the largest extra spacing, passes 32 bits: the extents
  // saturate.
  int64_t Extent = 0;
  size_t Fitting = 0;
  bool Fits = true; // so far every prefix
  for (size_t I = 0; I < Str.size(); ++I) {
    const char16_t C = Str[I];
    if (C >> 8 == PageIndex) {
      // Surrogates never get here, since the branch below leaves PageIndex as it is and no
      // surrogate page is ever kept.
      Extent += int64_t{Current->Advance[C & 0xFF]} + Extra;
    } else if (QChar::isSurrogate(C)) {
      Extent += SurrogateAdvance(Str, I, Extra);
    } else {
      PageIndex = C >> 8;
      Current = &Page(C);
      Extent += int64_t{Current->Advance[C & 0xFF]} + Extra;
    }
    if (Dx)
      Dx[I] = Saturated(Extent);
    // Once a prefix is too wide, counting stops for good, even if negative extra spacing makes a
    // longer one narrow enough again. Extents of 6, 12 and 18 against a limit of 10 give a fit of
    // 1. The second half of a surrogate pair adds nothing, so a pair is counted whole or not at
    // all.
    Fits &= Extent <= MaxExtent;
    Fitting += Fits;
  }
  if (Fit)
    *Fit = static_cast<int32_t>(Fitting);
  return Saturated(Extent);
}

const TQXQtFont& RealizeFont(const TQXLogFont& LogFont) {
  if (!Cache) {
    Cache = new TQXFontCache;
    qAddPostRoutine(DestroyCache);
  }
  // Holds each field of LogFont that the font is built from; a further field that affects the
  // result must join the key, or different requests would share one font.
  TQXFontKey Key{LogFont.FaceName,  LogFont.Height,    LogFont.Weight, LogFont.Italic,
                 LogFont.Underline, LogFont.StrikeOut, LogFont.CharSet};
  auto It = Cache->Fonts.find(Key);
  if (It == Cache->Fonts.end())
    It = Cache->Fonts
             .emplace(std::move(Key),
                      std::make_unique<TQXQtFont>(LogFont, FallbackFacesFor(LogFont)))
             .first;
  // The font is held by pointer, so the reference stays valid as others are added, until the cache
  // is destroyed with the application.
  return *It->second;
}

} // namespace quire
