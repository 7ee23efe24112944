/*
 * Describes a paragraph style as data: the names its properties have in a stream, their defaults
 * and the members that hold them. Arrays pair enumerators with their spelling, and small tables
 * for rectangles, borders, backgrounds and tabs are nested in the table that callers get. The
 * generic routines of QXFPropertyTable walk that table, writing entries in their order and finding
 * them by name when reading. Tables are local statics built on the first call, so an inner one is
 * complete before the outer one refers to it.
 */
#include "qxf/QXFParaStyleTable.h"

#include <utility>
#include <vector>

#include "qxf/QXFInfoProperties.h"

namespace quire {

namespace {

// The spelling of the enumerator is what goes into a stream, so renaming one in C++ makes the old
// name unknown when written documents are read. TQXFNameTable keeps a span over such an array, not
// a copy, so the arrays need static storage.
constexpr TQXFIdent AlignmentNames[] = {QXF_IDENT(qxaLeft), QXF_IDENT(qxaRight),
                                        QXF_IDENT(qxaCenter), QXF_IDENT(qxaJustify)};
// The defaults 100 and qxlsPercent in ParaStyleProperties form a pair; changing one alone would
// alter the meaning of styles in which both were left out.
constexpr TQXFIdent LineSpacingTypeNames[] = {QXF_IDENT(qxlsPercent), QXF_IDENT(qxlsSpaceBetween),
                                              QXF_IDENT(qxlsLineHeightAtLeast),
                                              QXF_IDENT(qxlsLineHeightExact)};
// In a set the enumerator is a bit number, but the stream holds names, so the bits may be
// renumbered without harm to written documents as long as the names stay.
constexpr TQXFIdent ParagraphOptionNames[] = {QXF_IDENT(qxpaoNoWrap),
                                              QXF_IDENT(qxpaoReadOnly),
                                              QXF_IDENT(qxpaoStyleProtect),
                                              QXF_IDENT(qxpaoDoNotWantReturns),
                                              QXF_IDENT(qxpaoKeepLinesTogether),
                                              QXF_IDENT(qxpaoKeepWithNext),
                                              QXF_IDENT(qxpaoWidowOrphanControl),
                                              QXF_IDENT(qxpaoContextualSpacing)};
constexpr TQXFIdent BorderStyleNames[] = {QXF_IDENT(qxbNone),        QXF_IDENT(qxbSingle),
                                          QXF_IDENT(qxbDouble),      QXF_IDENT(qxbTriple),
                                          QXF_IDENT(qxbThickInside), QXF_IDENT(qxbThickOutside)};
constexpr TQXFIdent TabAlignNames[] = {QXF_IDENT(qxtaLeft), QXF_IDENT(qxtaRight),
                                       QXF_IDENT(qxtaCenter)};
// There are 41 names, more than 32 bits can flag, so a set of them needs a 64-bit mask.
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
  // A side of 0 is left out when writing: offsets of Left 5 and three zeros inside a border give
  // the single property Border.BorderOffsets.Left with the value 5.
  static const TQXFTableOf<R> Table{
      {D::Integer<&R::Left>("Left", 0), D::Integer<&R::Right>("Right", 0),
       D::Integer<&R::Top>("Top", 0), D::Integer<&R::Bottom>("Bottom", 0)}};
  return Table;
}

const TQXFTableOf<TQXBooleanRect>& BooleanRectProperties() {
  using D = TQXFDescribe<TQXBooleanRect>;
  using R = TQXBooleanRect;
  // Sides default to true, so the ones written are those switched off: Top false alone gives
  // Border.VisibleBorders.Top as vaFalse.
  static const TQXFTableOf<R> Table{
      {D::Boolean<&R::Left>("Left", true), D::Boolean<&R::Right>("Right", true),
       D::Boolean<&R::Top>("Top", true), D::Boolean<&R::Bottom>("Bottom", true)}};
  return Table;
}

const TQXFTableOf<TQXBorder>& BorderProperties() {
  using D = TQXFDescribe<TQXBorder>;
  using B = TQXBorder;
  // A Width or InternalWidth of 1 is not written, while 0 is. Reading sets nothing for a property
  // it does not meet, so a TQXBorder about to be filled must already hold these defaults.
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
  // BorderOffsets shares its name and table with the one in TQXBorder; the path keeps them apart,
  // as Background.BorderOffsets.Left and Border.BorderOffsets.Left.
  static const TQXFTableOf<B> Table{
      {D::Named<&B::Color>("Color", clNone, ColorIdents()),
       D::Object<&B::BorderOffsets>("BorderOffsets", RectProperties())}};
  return Table;
}

const TQXFTableOf<TQXTabInfo>& TabProperties() {
  using D = TQXFDescribe<TQXTabInfo>;
  using Tab = TQXTabInfo;
  // Position is given no default, so it is written even at 0, whereas a left-aligned tab goes
  // without Align. A tab is an item of a collection, not a nested object, so these names carry no
  // path.
  static const TQXFTableOf<Tab> Table{
      {D::Enumeration<&Tab::Align>("Align", qxtaLeft, TabAlignNames),
       D::Length<&Tab::Position>("Position", std::nullopt), D::Text<&Tab::Leader>("Leader")}};
  return Table;
}

// Tabs are added one by one, each at its place by position.
void ReplaceTabs(TParaInfo& p, std::vector<TQXTabInfo> Tabs) {
  // Tabs the style already holds would otherwise stay and mix with those read; a collection in the
  // stream stands for the full list.
  p.Tabs.Clear();
  for (const TQXTabInfo& t : Tabs)
    p.Tabs.Add(t);
}

} // namespace

const TQXFTableOf<TParaInfo>& ParaStyleProperties() {
  using D = TQXFDescribe<TParaInfo>;
  using P = TParaInfo;
  // The entries of FontOrParaProperties come first, since Join appends, and the order here is the
  // order of writing. Reading looks names up, so moving an entry changes the output but not what
  // can be read. A style with NextParaNo -1 and OutlineLevel 0 carries neither property.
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

} // namespace quire
