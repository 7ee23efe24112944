#include "qxf/QXFStyleCollections.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/QXPictureService.h"
#include "qxf/QXFDescribe.h"
#include "qxf/QXFPropertyTable.h"

namespace quire {

namespace {

// ---------------------------------------------------------------------------------------------
// What the tables of the style classes share.

constexpr TQXFIdent BiDiModeNames[] = {QXF_IDENT(qxbdUnspecified), QXF_IDENT(qxbdLeftToRight),
                                       QXF_IDENT(qxbdRightToLeft)};
constexpr TQXFIdent FontStyleNames[] = {QXF_IDENT(fsBold), QXF_IDENT(fsItalic),
                                        QXF_IDENT(fsUnderline), QXF_IDENT(fsStrikeOut)};

// The properties of every style class.
template <typename T>
TQXFTable InfoProperties() {
  using D = TQXFDescribe<T>;
  return {D::template Integer<&T::BaseStyleNo>("BaseStyleNo", -1),
          D::template Text<&T::StyleName>("StyleName"),
          D::template Boolean<&T::Standard>("Standard", true)};
}

template <typename T>
bool StoresStyleTemplate(const T& Style, const TQXFWriteOptions& Options) {
  return Options.SaveStyleTemplates && Style.StyleTemplateId > 0;
}

// The properties of text and paragraph styles.
template <typename T>
TQXFTable FontOrParaProperties() {
  return Join(InfoProperties<T>(), {TQXFDescribe<T>::template Integer<&T::StyleTemplateId>(
                                        "StyleTemplateId", std::nullopt)
                                        .StoredWhen(Untyped<&StoresStyleTemplate<T>>)});
}

template <typename T>
bool StoresModifiedProps(const T& Style, const TQXFWriteOptions& Options) {
  return Options.SaveStyleTemplates && !Style.ModifiedProperties.Empty();
}

// Stored with style templates only; a value that is not a set is an error.
template <typename T>
TQXFProperty ModifiedProps(TQXFNameTable Names, std::string_view InvalidValueError) {
  return TQXFDescribe<T>::template Set<&T::ModifiedProperties>("ModifiedProps", {}, Names)
      .StoredWhen(Untyped<&StoresModifiedProps<T>>)
      .FailingWith(InvalidValueError);
}

// ---------------------------------------------------------------------------------------------
// Text styles.

constexpr TQXFIdent FontStyleExNames[] = {QXF_IDENT(qxfsOverline), QXF_IDENT(qxfsAllCaps)};
constexpr TQXFIdent HoverEffectNames[] = {QXF_IDENT(qxheUnderline)};
constexpr TQXFIdent SubSuperScriptNames[] = {QXF_IDENT(qxsssNormal), QXF_IDENT(qxsssSubscript),
                                             QXF_IDENT(qxsssSuperScript)};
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
  return f.SizeDouble % 2 == 0;
}

bool HalfPoints(const TFontInfo& f, const TQXFWriteOptions&) {
  return f.SizeDouble % 2 != 0;
}

// SingleSymbols, which older files hold, protects the style and keeps it from switching
// automatically.
bool SetSingleSymbols(TFontInfo& f, int64_t Value) {
  if (Value)
    f.Protection = f.Protection | TQXProtectOptions{qxprStyleProtect, qxprDoNotAutoSwitch};
  return true;
}

const TQXFTableOf<TFontInfo>& TextStyleProperties() {
  using D = TQXFDescribe<TFontInfo>;
  using F = TFontInfo;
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

// ---------------------------------------------------------------------------------------------
// Paragraph styles.

constexpr TQXFIdent AlignmentNames[] = {QXF_IDENT(qxaLeft), QXF_IDENT(qxaRight),
                                        QXF_IDENT(qxaCenter), QXF_IDENT(qxaJustify)};
constexpr TQXFIdent LineSpacingTypeNames[] = {QXF_IDENT(qxlsPercent), QXF_IDENT(qxlsSpaceBetween),
                                              QXF_IDENT(qxlsLineHeightAtLeast),
                                              QXF_IDENT(qxlsLineHeightExact)};
constexpr TQXFIdent ParagraphOptionNames[] = {QXF_IDENT(qxpaoNoWrap),
                                              QXF_IDENT(qxpaoReadOnly),
                                              QXF_IDENT(qxpaoStyleProtect),
                                              QXF_IDENT(qxpaoDoNotWantReturns),
                                              QXF_IDENT(qxpaoKeepLinesTogether),
                                              QXF_IDENT(qxpaoKeepWithNext),
                                              QXF_IDENT(qxpaoWidowOrphanControl)};
constexpr TQXFIdent BorderStyleNames[] = {QXF_IDENT(qxbNone),        QXF_IDENT(qxbSingle),
                                          QXF_IDENT(qxbDouble),      QXF_IDENT(qxbTriple),
                                          QXF_IDENT(qxbThickInside), QXF_IDENT(qxbThickOutside)};
constexpr TQXFIdent TabAlignNames[] = {QXF_IDENT(qxtaLeft), QXF_IDENT(qxtaRight),
                                       QXF_IDENT(qxtaCenter)};
constexpr TQXFIdent ParaInfoPropertyNames[] = {QXF_IDENT(qxpiFirstIndent),
                                               QXF_IDENT(qxpiLeftIndent),
                                               QXF_IDENT(qxpiRightIndent),
                                               QXF_IDENT(qxpiSpaceBefore),
                                               QXF_IDENT(qxpiSpaceAfter),
                                               QXF_IDENT(qxpiAlignment),
                                               QXF_IDENT(qxpiNextParaNo),
                                               QXF_IDENT(qxpiDefStyleNo),
                                               QXF_IDENT(qxpiLineSpacing),
                                               QXF_IDENT(qxpiLineSpacingType),
                                               QXF_IDENT(qxpiBackground_Color),
                                               QXF_IDENT(qxpiBackground_BO_Left),
                                               QXF_IDENT(qxpiBackground_BO_Top),
                                               QXF_IDENT(qxpiBackground_BO_Right),
                                               QXF_IDENT(qxpiBackground_BO_Bottom),
                                               QXF_IDENT(qxpiBorder_Color),
                                               QXF_IDENT(qxpiBorder_Style),
                                               QXF_IDENT(qxpiBorder_Width),
                                               QXF_IDENT(qxpiBorder_InternalWidth),
                                               QXF_IDENT(qxpiBorder_BO_Left),
                                               QXF_IDENT(qxpiBorder_BO_Top),
                                               QXF_IDENT(qxpiBorder_BO_Right),
                                               QXF_IDENT(qxpiBorder_BO_Bottom),
                                               QXF_IDENT(qxpiBorder_Vis_Left),
                                               QXF_IDENT(qxpiBorder_Vis_Top),
                                               QXF_IDENT(qxpiBorder_Vis_Right),
                                               QXF_IDENT(qxpiBorder_Vis_Bottom),
                                               QXF_IDENT(qxpiNoWrap),
                                               QXF_IDENT(qxpiReadOnly),
                                               QXF_IDENT(qxpiStyleProtect),
                                               QXF_IDENT(qxpiDoNotWantReturns),
                                               QXF_IDENT(qxpiKeepLinesTogether),
                                               QXF_IDENT(qxpiKeepWithNext),
                                               QXF_IDENT(qxpiTabs),
                                               QXF_IDENT(qxpiBiDiMode),
                                               QXF_IDENT(qxpiOutlineLevel),
                                               QXF_IDENT(qxpiCustom),
                                               QXF_IDENT(qxpiCustom2),
                                               QXF_IDENT(qxpiCustom3),
                                               QXF_IDENT(qxpiCustom4),
                                               QXF_IDENT(qxpiCustom5)};

// Left, Right, Top, Bottom: the stream order of both rectangles.
const TQXFTableOf<TQXRect>& RectProperties() {
  using D = TQXFDescribe<TQXRect>;
  using R = TQXRect;
  static const TQXFTableOf<R> Table{
      {D::Integer<&R::Left>("Left", 0), D::Integer<&R::Right>("Right", 0),
       D::Integer<&R::Top>("Top", 0), D::Integer<&R::Bottom>("Bottom", 0)}};
  return Table;
}

const TQXFTableOf<TQXBooleanRect>& BooleanRectProperties() {
  using D = TQXFDescribe<TQXBooleanRect>;
  using R = TQXBooleanRect;
  static const TQXFTableOf<R> Table{
      {D::Boolean<&R::Left>("Left", true), D::Boolean<&R::Right>("Right", true),
       D::Boolean<&R::Top>("Top", true), D::Boolean<&R::Bottom>("Bottom", true)}};
  return Table;
}

const TQXFTableOf<TQXBorder>& BorderProperties() {
  using D = TQXFDescribe<TQXBorder>;
  using B = TQXBorder;
  static const TQXFTableOf<B> Table{
      {D::Length<&B::Width>("Width", 1), D::Length<&B::InternalWidth>("InternalWidth", 1),
       D::Named<&B::Color>("Color", clWindowText, ColorIdents()),
       D::Enumeration<&B::Style>("Style", qxbNone, BorderStyleNames),
       D::Object<&B::VisibleBorders>("VisibleBorders", BooleanRectProperties()),
       D::Object<&B::BorderOffsets>("BorderOffsets", RectProperties())}};
  return Table;
}

const TQXFTableOf<TQXBackgroundRect>& BackgroundProperties() {
  using D = TQXFDescribe<TQXBackgroundRect>;
  using B = TQXBackgroundRect;
  static const TQXFTableOf<B> Table{
      {D::Named<&B::Color>("Color", clNone, ColorIdents()),
       D::Object<&B::BorderOffsets>("BorderOffsets", RectProperties())}};
  return Table;
}

const TQXFTableOf<TQXTabInfo>& TabProperties() {
  using D = TQXFDescribe<TQXTabInfo>;
  using Tab = TQXTabInfo;
  static const TQXFTableOf<Tab> Table{
      {D::Enumeration<&Tab::Align>("Align", qxtaLeft, TabAlignNames),
       D::Length<&Tab::Position>("Position", std::nullopt), D::Text<&Tab::Leader>("Leader")}};
  return Table;
}

// Tabs are added one by one, each at its place by position.
void ReplaceTabs(TParaInfo& p, std::vector<TQXTabInfo> Tabs) {
  p.Tabs.Clear();
  for (const TQXTabInfo& t : Tabs)
    p.Tabs.Add(t);
}

const TQXFTableOf<TParaInfo>& ParaStyleProperties() {
  using D = TQXFDescribe<TParaInfo>;
  using P = TParaInfo;
  static const TQXFTableOf<P> Table{Join(
      FontOrParaProperties<P>(),
      {D::Length<&P::FirstIndent>("FirstIndent", 0), D::Length<&P::LeftIndent>("LeftIndent", 0),
       D::Length<&P::RightIndent>("RightIndent", 0),
       // Spacing has accessors of its own: it is never negative.
       D::Length<&P::SpaceBefore, &P::SetSpaceBefore>("SpaceBefore", 0),
       D::Length<&P::SpaceAfter, &P::SetSpaceAfter>("SpaceAfter", 0),
       D::Enumeration<&P::Alignment>("Alignment", qxaLeft, AlignmentNames),
       D::Object<&P::Border>("Border", BorderProperties()),
       D::Object<&P::Background>("Background", BackgroundProperties()),
       D::Length<&P::LineSpacing>("LineSpacing", 100),
       D::Enumeration<&P::LineSpacingType>("LineSpacingType", qxlsPercent, LineSpacingTypeNames),
       D::Set<&P::Options>("Options", {}, ParagraphOptionNames),
       D::Enumeration<&P::BiDiMode>("BiDiMode", qxbdUnspecified, BiDiModeNames),
       D::Integer<&P::OutlineLevel>("OutlineLevel", 0),
       D::Collection<&P::Tabs, ReplaceTabs>("Tabs", TabProperties()),
       D::Integer<&P::NextParaNo>("NextParaNo", -1), D::Integer<&P::DefStyleNo>("DefStyleNo", -1),
       ModifiedProps<P>(ParaInfoPropertyNames,
                        "Invalid value of property ModifiedProps (paragraph)")})};
  return Table;
}

// ---------------------------------------------------------------------------------------------
// List styles.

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
  return -MulDiv(f.Size, FontHeightPPI, 72);
}

bool SetMarkerFontHeight(TQXMarkerFont& f, int64_t Height) {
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
  if (Packed.empty() || static_cast<uint8_t>(Packed[0]) >= Packed.size())
    return false;
  std::string_view ClassName = Packed.substr(1, static_cast<uint8_t>(Packed[0]));
  std::unique_ptr<TQXGraphic> Picture =
      PictureService().Create(ClassName, Packed.substr(1 + ClassName.size()));
  if (!Picture)
    return false;
  l.SetPicture(std::move(Picture));
  return true;
}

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

void ReplaceLevels(TQXListInfo& l, std::vector<TQXListLevel> Levels) {
  l.Levels = std::move(Levels);
}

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

// ---------------------------------------------------------------------------------------------

template <typename TItem, typename TStyles>
std::string Encode(const TStyles& Styles, const TQXFTableOf<TItem>& Table,
                   TQXFWriteOptions Options) {
  std::string Block;
  TQXFPropertyWriter Stream(Block);
  TQXFStyleWriter w{Stream, Options};
  std::vector<std::reference_wrapper<const TItem>> Items;
  for (int i = 0; i < Styles.Count(); ++i)
    Items.push_back(Styles[i]);
  WriteItems<TItem>(Items, Table.Properties, w);
  return Block;
}

// The styles are read into a collection of the same sheet, so that a malformed block leaves
// Into as it was.
template <typename TItem, typename TStyles>
void Decode(std::string_view Block, const TQXFTableOf<TItem>& Table, TStyles& Into,
            TQXFWarnings& Warnings) {
  TQXFPropertyReader Stream(Block);
  TQXFStyleReader r{Stream, Warnings};
  TStyles Read(Into.Owner());
  ReadItems(Table.Properties, r, [&Read]() -> TItem& { return Read.Add(); });
  Into.TakeFrom(Read);
}

} // namespace

std::string EncodeTextStyles(const TFontInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, TextStyleProperties(), {SaveStyleTemplates});
}

std::string EncodeParaStyles(const TParaInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, ParaStyleProperties(), {SaveStyleTemplates});
}

std::string EncodeListStyles(const TQXListInfos& Styles) {
  return Encode(Styles, ListStyleProperties(), {});
}

void DecodeTextStyles(std::string_view Block, TFontInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, TextStyleProperties(), Into, Warnings);
}

void DecodeParaStyles(std::string_view Block, TParaInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ParaStyleProperties(), Into, Warnings);
}

void DecodeListStyles(std::string_view Block, TQXListInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ListStyleProperties(), Into, Warnings);
}

} // namespace quire
