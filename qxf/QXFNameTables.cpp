/*
 * Translates between numbers and the identifiers that stand for them: colours, character sets,
 * cursors, font pitches and font qualities. Each set is a constant array wrapped in a
 * TQXFNameTable, and callers get it through an accessor function. Lookup is a linear search in
 * either direction and yields an empty optional when nothing matches, so the caller has to deal
 * with unnamed values and unknown names.
 */
#include "qxf/QXFNameTables.h"

#include <algorithm>

#include "base/QXColor.h"

namespace quire {

namespace {

// Only A to Z change, whatever the locale; bytes above 127 pass through as they are, so non-ASCII
// letters must match exactly.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Colours are stored as signed 32-bit integers, so system colours have negative values.
constexpr TQXFIdent Color(TColor Value, std::string_view Name) {
  return {static_cast<int32_t>(Value), Name};
}

// Red is in the lowest byte: 0x0000FF is clRed and 0xFF0000 is clBlue. System colour 25 has no
// entry, so NameOf finds no name for it. If two entries had the same value, NameOf would give the
// first.
constexpr TQXFIdent Colors[] = {
    Color(0x000000, "clBlack"),
    Color(0x000080, "clMaroon"),
    Color(0x008000, "clGreen"),
    Color(0x008080, "clOlive"),
    Color(0x800000, "clNavy"),
    Color(0x800080, "clPurple"),
    Color(0x808000, "clTeal"),
    Color(0x808080, "clGray"),
    Color(0xC0C0C0, "clSilver"),
    Color(0x0000FF, "clRed"),
    Color(0x00FF00, "clLime"),
    Color(0x00FFFF, "clYellow"),
    Color(0xFF0000, "clBlue"),
    Color(0xFF00FF, "clFuchsia"),
    Color(0xFFFF00, "clAqua"),
    Color(0xFFFFFF, "clWhite"),
    Color(0xC0DCC0, "clMoneyGreen"),
    Color(0xF0CAA6, "clSkyBlue"),
    Color(0xF0FBFF, "clCream"),
    Color(0xA4A0A0, "clMedGray"),
    Color(clNone, "clNone"),
    Color(0x20000000, "clDefault"),
    Color(SystemColor(0), "clScrollBar"),
    Color(SystemColor(1), "clBackground"),
    Color(SystemColor(2), "clActiveCaption"),
    Color(SystemColor(3), "clInactiveCaption"),
    Color(SystemColor(4), "clMenu"),
    Color(SystemColor(5), "clWindow"),
    Color(SystemColor(6), "clWindowFrame"),
    Color(SystemColor(7), "clMenuText"),
    Color(SystemColor(8), "clWindowText"),
    Color(SystemColor(9), "clCaptionText"),
    Color(SystemColor(10), "clActiveBorder"),
    Color(SystemColor(11), "clInactiveBorder"),
    Color(SystemColor(12), "clAppWorkSpace"),
    Color(SystemColor(13), "clHighlight"),
    Color(SystemColor(14), "clHighlightText"),
    Color(SystemColor(15), "clBtnFace"),
    Color(SystemColor(16), "clBtnShadow"),
    Color(SystemColor(17), "clGrayText"),
    Color(SystemColor(18), "clBtnText"),
    Color(SystemColor(19), "clInactiveCaptionText"),
    Color(SystemColor(20), "clBtnHighlight"),
    Color(SystemColor(21), "cl3DDkShadow"),
    Color(SystemColor(22), "cl3DLight"),
    Color(SystemColor(23), "clInfoText"),
    Color(SystemColor(24), "clInfoBk"),
    Color(SystemColor(26), "clHotLight"),
    Color(SystemColor(27), "clGradientActiveCaption"),
    Color(SystemColor(28), "clGradientInactiveCaption"),
    Color(SystemColor(29), "clMenuHighlight"),
    Color(SystemColor(30), "clMenuBar"),
};

// The numbers have gaps, so an entry's position says nothing about its value and the lookup must
// compare values.
constexpr TQXFIdent Charsets[] = {
    {0, "ANSI_CHARSET"},     {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},     {128, "SHIFTJIS_CHARSET"},   {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},  {134, "GB2312_CHARSET"},     {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},  {162, "TURKISH_CHARSET"},    {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"},     {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},   {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

// Apart from crDefault the values are negative, and -5 has no entry.
constexpr TQXFIdent Cursors[] = {
    {0, "crDefault"},   {-2, "crArrow"},      {-3, "crCross"},      {-4, "crIBeam"},
    {-6, "crSizeNESW"}, {-7, "crSizeNS"},     {-8, "crSizeNWSE"},   {-9, "crSizeWE"},
    {-10, "crUpArrow"}, {-11, "crHourGlass"}, {-12, "crDrag"},      {-13, "crNoDrop"},
    {-14, "crHSplit"},  {-15, "crVSplit"},    {-16, "crMultiDrag"}, {-17, "crSQLWait"},
    {-18, "crNo"},      {-19, "crAppStart"},  {-20, "crHelp"},      {-21, "crHandPoint"},
    {-22, "crSizeAll"},
};

constexpr TQXFIdent FontPitches[] = {{0, "fpDefault"}, {1, "fpVariable"}, {2, "fpFixed"}};

constexpr TQXFIdent FontQualities[] = {
    {0, "fqDefault"},          {1, "fqDraft"},       {2, "fqProof"},
    {3, "fqNonAntialiased"},   {4, "fqAntialiased"}, {5, "fqClearType"},
    {6, "fqClearTypeNatural"},
};

} // namespace

bool SameIdent(std::string_view a, std::string_view b) {
  // With both ends given, std::equal returns false for different lengths, so "clBlack" does not
  // match a longer name that begins with it.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Value is 64 bits wide so that a number beyond 32 bits is compared whole and finds nothing,
// instead of being cut down to a value that has a name. The view returned points to the table's
// own text.
std::optional<std::string_view> TQXFNameTable::NameOf(int64_t Value) const {
  auto Found = std::find_if(FIdents.begin(), FIdents.end(),
                            [Value](const TQXFIdent& i) { return i.Value == Value; });
  return Found != FIdents.end() ? std::optional(Found->Name) : std::nullopt;
}

// Case is ignored, so "CLRED" gives 255; the name must match as a whole, and spaces are not
// trimmed.
std::optional<int32_t> TQXFNameTable::ValueOf(std::string_view Name) const {
  auto Found = std::find_if(FIdents.begin(), FIdents.end(),
                            [Name](const TQXFIdent& i) { return SameIdent(i.Name, Name); });
  return Found != FIdents.end() ? std::optional(Found->Value) : std::nullopt;
}

const TQXFNameTable& ColorIdents() {
  // Being constexpr, the table needs no start-up code, so it can be used while other statics are
  // still being built.
  static constexpr TQXFNameTable Table{Colors};
  return Table;
}

const TQXFNameTable& CharsetIdents() {
  static constexpr TQXFNameTable Table{Charsets};
  return Table;
}

const TQXFNameTable& CursorIdents() {
  static constexpr TQXFNameTable Table{Cursors};
  return Table;
}

const TQXFNameTable& FontPitchIdents() {
  static constexpr TQXFNameTable Table{FontPitches};
  return Table;
}

const TQXFNameTable& FontQualityIdents() {
  static constexpr TQXFNameTable Table{FontQualities};
  return Table;
}

} // namespace quire
