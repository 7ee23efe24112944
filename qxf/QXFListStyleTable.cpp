/*
 * Builds the tables by which a list style is written to and read from a property stream. They
 * nest: the style's table holds a collection described by the level table, which in turn holds the
 * marker font's table as an object. Members that cannot be stored as they stand go through
 * function pairs here, one producing the stored form and one checking and applying it. The small
 * predicates decide if a property is written at all. Each table is a function-local static, built
 * on first use and shared from then on.
 */
#include "qxf/QXFListStyleTable.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/QXPictureService.h"
#include "qxf/QXFInfoProperties.h"

namespace quire {

namespace {

constexpr TQXFIdent ListTypeNames[] = {
    QXF_IDENT(qxlstBullet),       QXF_IDENT(qxlstPicture),    QXF_IDENT(qxlstImageList),
    QXF_IDENT(qxlstDecimal),      QXF_IDENT(qxlstLowerAlpha), QXF_IDENT(qxlstUpperAlpha),
    QXF_IDENT(qxlstLowerRoman),   QXF_IDENT(qxlstUpperRoman), QXF_IDENT(qxlstImageListCounter),
    QXF_IDENT(qxlstUnicodeBullet)};
constexpr TQXFIdent MarkerAlignmentNames[] = {QXF_IDENT(qxmaLeft), QXF_IDENT(qxmaRight),
                                              QXF_IDENT(qxmaCenter)};
constexpr TQXFIdent ListLevelOptionNames[] = {QXF_IDENT(qxloContinuous), QXF_IDENT(qxloLevelReset),
                                              QXF_IDENT(qxloLegalStyleNumbering)};

// Marker fonts store the pixel height at 96 pixels per inch, not the point size.
constexpr int FontHeightPPI = 96;

int64_t MarkerFontHeight(const TQXMarkerFont& f) {
  // The minus sign marks a character height. MulDiv rounds: size 8 gives 10.67 and so -11, which
  // SetMarkerFontHeight turns back into (11 * 72 + 48) / 96 = 8.
  return -MulDiv(f.Size, FontHeightPPI, 72);
}

bool SetMarkerFontHeight(TQXMarkerFont& f, int64_t Height) {
  // This bound comes first because it also keeps llabs and the product below from overflowing, and
  // the resulting size within 32 bits.
  if (!std::in_range<int32_t>(Height))
    return false;
  // A positive height (of the character cell) is taken as the character height.
  f.Size = static_cast<int32_t>((std::llabs(Height) * 72 + FontHeightPPI / 2) / FontHeightPPI);
  return true;
}

bool NotDefaultSize(const TQXMarkerFont& f, const TQXFWriteOptions&) {
  return f.Size != 8;
}

const TQXFTableOf<TQXMarkerFont>& MarkerFontProperties() {
  using D = TQXFDescribe<TQXMarkerFont>;
  using M = TQXMarkerFont;
  static const TQXFTableOf<M> Table{
      {D::Named<&M::Charset>("Charset", 1, CharsetIdents()),
       D::Named<&M::Color>("Color", clWindowText, ColorIdents()),
       D::Computed<MarkerFontHeight, SetMarkerFontHeight>("Height", std::nullopt)
           .StoredWhen(Untyped<NotDefaultSize>),
       D::Text<&M::Name>("Name", u"Arial"), D::Integer<&M::Orientation>("Orientation", 0),
       D::Named<&M::Pitch>("Pitch", 0, FontPitchIdents()),
       D::Set<&M::Style>("Style", {}, FontStyleNames),
       D::Named<&M::Quality>("Quality", 0, FontQualityIdents())}};
  return Table;
}

// A level picture is stored as its class name (a short string) followed by its bytes.
std::string PackPicture(const TQXListLevel& l) {
  std::string Packed;
  TQXFPropertyWriter(Packed).WriteShortString(l.GetPicture()->ClassName());
  return Packed + l.GetPicture()->Data();
}

bool UnpackPicture(TQXListLevel& l, std::string_view Packed) {
  // The first byte is the name's length and must be smaller than the whole: a name of 7 needs at
  // least 8 bytes, the picture data then being empty. The cast keeps lengths above 127 from
  // turning negative where char is signed.
  if (Packed.empty() || static_cast<uint8_t>(Packed[0]) >= Packed.size())
    return false;
  std::string_view ClassName = Packed.substr(1, static_cast<uint8_t>(Packed[0]));
  std::unique_ptr<TQXGraphic> Picture =
      PictureService().Create(ClassName, Packed.substr(1 + ClassName.size()));
  // The level is touched only once a picture exists, so a failed read leaves the one it had.
  if (!Picture)
    return false;
  l.SetPicture(std::move(Picture));
  return true;
}

// PackPicture dereferences GetPicture(), so the Picture property depends on this test being true
// before it is written.
bool HasPicture(const TQXListLevel& l, const TQXFWriteOptions&) {
  return l.HasPicture();
}

bool HasFont(const TQXListLevel& l, const TQXFWriteOptions&) {
  return l.HasFontObject();
}

bool HasFormatStringW(const TQXListLevel& l, const TQXFWriteOptions&) {
  return !l.FormatStringW.empty();
}

bool NotBullet(const TQXListLevel& l, const TQXFWriteOptions&) {
  // U+00B7 is the middle dot. Both FormatStringCode and FormatStringCodeW hang on this test, so
  // they are written together or not at all.
  return l.FormatString != u"\u00B7";
}

// Image lists belong to the host; no owner resolves their tags yet.
bool IgnoreImageListTag(TQXListLevel&, int64_t) {
  return true;
}

const TQXFTableOf<TQXListLevel>& ListLevelProperties() {
  using D = TQXFDescribe<TQXListLevel>;
  using L = TQXListLevel;
  static const TQXFTableOf<L> Table{
      {D::Enumeration<&L::ListType>("ListType", qxlstBullet, ListTypeNames),
       D::Integer<&L::StartFrom>("StartFrom", 1), D::Integer<&L::ImageIndex>("ImageIndex", 0),
       D::Length<&L::LeftIndent>("LeftIndent", 0), D::Length<&L::FirstIndent>("FirstIndent", 10),
       D::Length<&L::MarkerIndent>("MarkerIndent", 0),
       D::Enumeration<&L::MarkerAlignment>("MarkerAlignment", qxmaLeft, MarkerAlignmentNames),
       D::Binary<PackPicture, UnpackPicture>("Picture").StoredWhen(Untyped<HasPicture>),
       D::Object<&L::GetFont, &L::Font>("Font", MarkerFontProperties())
           .StoredWhen(Untyped<HasFont>),
       D::Set<&L::Options>("Options", {qxloContinuous, qxloLevelReset}, ListLevelOptionNames),
       D::Code<&L::GetFormatStringWCode, &L::SetFormatStringWCode>("FormatStringWCode")
           .StoredWhen(Untyped<HasFormatStringW>),
       D::Code<&L::GetFormatStringCode, &L::SetFormatStringCode>("FormatStringCode")
           .StoredWhen(Untyped<NotBullet>),
       D::Code<&L::GetFormatStringCodeW, &L::SetFormatStringCodeW>("FormatStringCodeW")
           .StoredWhen(Untyped<NotBullet>),
       D::ReadOnly<IgnoreImageListTag>("ILTag", TQXFCoding::Integer)}};
  return Table;
}

// The collection arrives complete and takes the place of the old levels; nothing is appended or
// merged.
void ReplaceLevels(TQXListInfo& l, std::vector<TQXListLevel> Levels) {
  l.Levels = std::move(Levels);
}

} // namespace

const TQXFTableOf<TQXListInfo>& ListStyleProperties() {
  using D = TQXFDescribe<TQXListInfo>;
  using L = TQXListInfo;
  static const TQXFTableOf<L> Table{
      Join(InfoProperties<L>(),
           {D::Collection<&L::Levels, ReplaceLevels>("Levels", ListLevelProperties()),
            D::Boolean<&L::OneLevelPreview>("OneLevelPreview", false),
            D::Integer<&L::GetListID, &L::SetListID>("LstID", std::nullopt)})};
  return Table;
}

} // namespace quire
