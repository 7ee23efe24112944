/*
 * Describes how the fields of a TFontInfo are named, defaulted and limited in a QXF stream, as one
 * table of property rows. TextStyleProperties joins the rows from FontOrParaProperties with those
 * listed here and hands out the same table on each call. The name arrays serve the set,
 * enumeration and ModifiedProps rows, and the two size predicates decide which of the rows Size
 * and SizeDouble applies to a given style. SetSingleSymbols feeds an older property into the
 * Protection field.
 */
#include "qxf/QXFTextStyleTable.h"

#include "qxf/QXFInfoProperties.h"

namespace quire {

namespace {

constexpr TQXFIdent FontStyleExNames[] = {QXF_IDENT(qxfsOverline), QXF_IDENT(qxfsAllCaps)};
constexpr TQXFIdent HoverEffectNames[] = {QXF_IDENT(qxheUnderline)};
constexpr TQXFIdent SubSuperScriptNames[] = {QXF_IDENT(qxsssNormal), QXF_IDENT(qxsssSubscript),
                                             QXF_IDENT(qxsssSuperScript)};
// Names for the Protection row. qxprStyleProtect and qxprDoNotAutoSwitch are also what
// SetSingleSymbols turns on, so both properties end in the same field.
constexpr TQXFIdent ProtectOptionNames[] = {
    QXF_IDENT(qxprStyleProtect),    QXF_IDENT(qxprStyleSplitProtect),
    QXF_IDENT(qxprModifyProtect),   QXF_IDENT(qxprDeleteProtect),
    QXF_IDENT(qxprConcateProtect),  QXF_IDENT(qxprQXFInsertProtect),
    QXF_IDENT(qxprDoNotAutoSwitch), QXF_IDENT(qxprParaStartProtect),
    QXF_IDENT(qxprSticking),        QXF_IDENT(qxprSticking2),
    QXF_IDENT(qxprSticking3),       QXF_IDENT(qxprStickToTop),
    QXF_IDENT(qxprStickToBottom)};
constexpr TQXFIdent TextOptionNames[] = {QXF_IDENT(qxteoHTMLCode), QXF_IDENT(qxteoRTFCode),
                                         QXF_IDENT(qxteoDocXCode), QXF_IDENT(qxteoDocXInRunCode),
                                         QXF_IDENT(qxteoHidden)};
constexpr TQXFIdent UnderlineTypeNames[] = {QXF_IDENT(qxutNormal),
                                            QXF_IDENT(qxutThick),
                                            QXF_IDENT(qxutDouble),
                                            QXF_IDENT(qxutDotted),
                                            QXF_IDENT(qxutThickDotted),
                                            QXF_IDENT(qxutDashed),
                                            QXF_IDENT(qxutThickDashed),
                                            QXF_IDENT(qxutLongDashed),
                                            QXF_IDENT(qxutThickLongDashed),
                                            QXF_IDENT(qxutDashDotted),
                                            QXF_IDENT(qxutThickDashDotted),
                                            QXF_IDENT(qxutDashDotDotted),
                                            QXF_IDENT(qxutThickDashDotDotted)};
// Names for the ModifiedProps row, which are finer than the rows of the table: overline and all
// caps share the StyleEx set but have a name each here, and so do the text codes held in Options.
// The size, by contrast, has the one name qxfiSize although both Size and SizeDouble can carry it.
constexpr TQXFIdent FontInfoPropertyNames[] = {QXF_IDENT(qxfiFontName),
                                               QXF_IDENT(qxfiSize),
                                               QXF_IDENT(qxfiCharset),
                                               QXF_IDENT(qxfiUnicode),
                                               QXF_IDENT(qxfiBold),
                                               QXF_IDENT(qxfiItalic),
                                               QXF_IDENT(qxfiUnderline),
                                               QXF_IDENT(qxfiStrikeout),
                                               QXF_IDENT(qxfiOverline),
                                               QXF_IDENT(qxfiAllCaps),
                                               QXF_IDENT(qxfiSubSuperScriptType),
                                               QXF_IDENT(qxfiVShift),
                                               QXF_IDENT(qxfiColor),
                                               QXF_IDENT(qxfiBackColor),
                                               QXF_IDENT(qxfiJump),
                                               QXF_IDENT(qxfiHoverBackColor),
                                               QXF_IDENT(qxfiHoverColor),
                                               QXF_IDENT(qxfiHoverUnderline),
                                               QXF_IDENT(qxfiJumpCursor),
                                               QXF_IDENT(qxfiNextStyleNo),
                                               QXF_IDENT(qxfiProtection),
                                               QXF_IDENT(qxfiCharScale),
                                               QXF_IDENT(qxfiBaseStyleNo),
                                               QXF_IDENT(qxfiBiDiMode),
                                               QXF_IDENT(qxfiCharSpacing),
                                               QXF_IDENT(qxfiHTMLCode),
                                               QXF_IDENT(qxfiRTFCode),
                                               QXF_IDENT(qxfiDocXCode),
                                               QXF_IDENT(qxfiHidden),
                                               QXF_IDENT(qxfiUnderlineType),
                                               QXF_IDENT(qxfiUnderlineColor),
                                               QXF_IDENT(qxfiHoverUnderlineColor),
                                               QXF_IDENT(qxfiCustom),
                                               QXF_IDENT(qxfiCustom2),
                                               QXF_IDENT(qxfiCustom3),
                                               QXF_IDENT(qxfiCustom4),
                                               QXF_IDENT(qxfiCustom5)};

// Whole points are stored as Size; half points need SizeDouble.
bool WholePoints(const TFontInfo& f, const TQXFWriteOptions&) {
  // SizeDouble counts half points, so an even value is a whole number of points: 20 is 10 points
  // and goes out as Size, 21 is 10.5 points and does not. Together with HalfPoints this splits all
  // values in two, so exactly one of the two conditions holds for a style. Change them only as a
  // pair.
  return f.SizeDouble % 2 == 0;
}

// The test is against 0 and not 1 because the C++ remainder takes the sign of the dividend: the
// table allows negative sizes, and -21 % 2 is -1.
bool HalfPoints(const TFontInfo& f, const TQXFWriteOptions&) {
  return f.SizeDouble % 2 != 0;
}

// SingleSymbols, which older files hold, protects the style and keeps it from switching
// automatically.
bool SetSingleSymbols(TFontInfo& f, int64_t Value) {
  // The two options are added to what Protection already holds, so flags set earlier survive. Zero
  // changes nothing; it does not take the options away again.
  if (Value)
    f.Protection = f.Protection | TQXProtectOptions{qxprStyleProtect, qxprDoNotAutoSwitch};
  // No value is refused, as a nonzero one of whatever size just means on.
  return true;
}

} // namespace

const TQXFTableOf<TFontInfo>& TextStyleProperties() {
  using D = TQXFDescribe<TFontInfo>;
  using F = TFontInfo;
  // Built on the first call and kept for the rest of the run, so callers can hold on to the
  // returned reference. The rows stand in stream order, which makes moving one a change to the
  // format. SizeDouble has two rows: the early one carries the default of 20, that is 10 points,
  // and the late one has no default and depends on HalfPoints. Size works in whole points, so its
  // limits are half those of SizeDouble, and it is set through SetSize. The SingleSymbols row has
  // a setter but no field of its own.
  static const TQXFTableOf<F> Table{Join(
      FontOrParaProperties<F>(),
      {D::Named<&F::Charset>("Charset", 1, CharsetIdents()),
       D::Length<&F::SizeDouble>("SizeDouble", 20, -MaxFontSizeDouble, MaxFontSizeDouble),
       D::Text<&F::FontName>("FontName"),
       D::Set<&F::Style>("Style", {}, FontStyleNames),
       D::Length<&F::VShift>("VShift", 0),
       D::Named<&F::Color>("Color", clWindowText, ColorIdents()),
       D::Named<&F::BackColor>("BackColor", clNone, ColorIdents()),
       D::Named<&F::HoverBackColor>("HoverBackColor", clNone, ColorIdents()),
       D::Named<&F::HoverColor>("HoverColor", clNone, ColorIdents()),
       D::Set<&F::HoverEffects>("HoverEffects", {}, HoverEffectNames),
       D::Set<&F::StyleEx>("StyleEx", {}, FontStyleExNames),
       D::Named<&F::JumpCursor>("JumpCursor", crJump, CursorIdents()),
       D::Length<&F::CharScale>("CharScale", 100, 1),
       D::Length<&F::CharSpacing>("CharSpacing", 0),
       D::Enumeration<&F::BiDiMode>("BiDiMode", qxbdUnspecified, BiDiModeNames),
       D::Enumeration<&F::SubSuperScriptType>("SubSuperScriptType", qxsssNormal,
                                              SubSuperScriptNames),
       D::Set<&F::Protection>("Protection", {}, ProtectOptionNames),
       D::Set<&F::Options>("Options", {}, TextOptionNames),
       D::Enumeration<&F::UnderlineType>("UnderlineType", qxutNormal, UnderlineTypeNames),
       D::Named<&F::UnderlineColor>("UnderlineColor", clNone, ColorIdents()),
       D::Named<&F::HoverUnderlineColor>("HoverUnderlineColor", clNone, ColorIdents()),
       D::Integer<&F::ParaStyleTemplateId>("ParaStyleTemplateId", -1),
       D::Integer<&F::NextStyleNo>("NextStyleNo", -1),
       D::Boolean<&F::Unicode>("Unicode", std::nullopt),
       D::Boolean<&F::Jump>("Jump", false),
       D::Length<&F::Size, &F::SetSize>("Size", std::nullopt, -MaxFontSizeDouble / 2,
                                        MaxFontSizeDouble / 2)
           .StoredWhen(Untyped<WholePoints>),
       D::Length<&F::SizeDouble>("SizeDouble", std::nullopt, -MaxFontSizeDouble, MaxFontSizeDouble)
           .StoredWhen(Untyped<HalfPoints>),
       ModifiedProps<F>(FontInfoPropertyNames, "Invalid value of property ModifiedProps (text)"),
       D::ReadOnly<SetSingleSymbols>("SingleSymbols", TQXFCoding::Boolean)})};
  return Table;
}

} // namespace quire
