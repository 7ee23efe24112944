/*
 * Implements paragraph styles and their borders. Borders work out their width and paint themselves
 * as nested rectangles; styles reset, compare and convert their own properties. TParaInfo extends
 * these operations with its template id and its references to other styles. In a merge, an
 * incoming style is compared or scored against local ones while it still holds its old numbers,
 * and TranslateReferences then rewrites them.
 */
#include "styles/QXParaInfo.h"

#include <algorithm>

#include "styles/QXStyleMerge.h"

namespace quire {

// The thick styles count one line of double width and one of single width, hence three widths and
// one gap. With Width 1 and InternalWidth 2, double gives 4, triple 7 and either thick style 5.
TQXStyleLength TQXBorder::GetTotalWidth() const {
  switch (Style) {
  case qxbNone:
    return 0;
  case qxbSingle:
    return Width;
  case qxbDouble:
    return 2 * Width + InternalWidth;
  case qxbTriple:
    return 3 * Width + 2 * InternalWidth;
  case qxbThickInside:
  case qxbThickOutside:
    return 3 * Width + InternalWidth;
  }
  return 0;
}

// Draws outside Inner, using the given LineWidth and Gap rather than the style's own Width and
// InternalWidth. Hidden sides are skipped, but the remaining sides keep their full length, corners
// included.
void TQXBorder::Draw(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TRect& Inner,
                     int32_t LineWidth, int32_t Gap) const {
  // The lines from the outside in, each with its thickness, gaps between them.
  std::vector<int32_t> Lines;
  // A line is at least 1 thick, so a width that scales down to 0 still shows; a negative gap
  // counts as 0.
  const int32_t w = std::max(1, LineWidth), g = std::max(0, Gap);
  switch (Style) {
  case qxbNone:
    return;
  case qxbSingle:
    Lines = {w};
    break;
  case qxbDouble:
    Lines = {w, w};
    break;
  case qxbTriple:
    Lines = {w, w, w};
    break;
  case qxbThickInside:
    Lines = {w, 2 * w};
    break;
  case qxbThickOutside:
    Lines = {2 * w, w};
    break;
  }
  int32_t Total = g * static_cast<int32_t>(Lines.size() - 1);
  for (const int32_t Line : Lines)
    Total += Line;
  int32_t Out = Total; // distance of the current line's outer edge from Inner
  for (const int32_t Line : Lines) {
    const TRect R{Inner.Left - Out, Inner.Top - Out, Inner.Right + Out, Inner.Bottom + Out};
    if (VisibleBorders.Top)
      GI.FillColorRect(Canvas, {R.Left, R.Top, R.Right, R.Top + Line}, Color);
    if (VisibleBorders.Bottom)
      GI.FillColorRect(Canvas, {R.Left, R.Bottom - Line, R.Right, R.Bottom}, Color);
    if (VisibleBorders.Left)
      GI.FillColorRect(Canvas, {R.Left, R.Top, R.Left + Line, R.Bottom}, Color);
    if (VisibleBorders.Right)
      GI.FillColorRect(Canvas, {R.Right - Line, R.Top, R.Right, R.Bottom}, Color);
    Out -= Line + g;
  }
}

void TCustomQXParaInfo::Reset() {
  // The name has to be saved first, because the assignment below replaces the whole object with a
  // default one.
  std::u16string Name = StyleName;
  *this = TCustomQXParaInfo();
  StyleName = std::move(Name);
}

// A property named in Ignore passes whatever its values: with qxpiAlignment in it, styles that
// differ only in alignment are equal. The name check at the end cannot be ignored this way.
bool TCustomQXParaInfo::IsEqual(const TCustomQXParaInfo& v, TQXParaInfoProperties Ignore) const {
  auto Same = [&](TQXParaInfoProperty p, bool Equal) { return Equal || Ignore.Contains(p); };
  // Compares a single option flag, so each flag can be ignored separately although all of them
  // share one set.
  auto SameOption = [&](TQXParaInfoProperty p, TQXParagraphOption o) {
    return Same(p, Options.Contains(o) == v.Options.Contains(o));
  };
  const TQXRect &bo = Background.BorderOffsets, &vbo = v.Background.BorderOffsets;
  const TQXRect &o = Border.BorderOffsets, &vo = v.Border.BorderOffsets;
  const TQXBooleanRect &vis = Border.VisibleBorders, &vvis = v.Border.VisibleBorders;
  return Same(qxpiAlignment, Alignment == v.Alignment) &&
         Same(qxpiFirstIndent, FirstIndent == v.FirstIndent) &&
         Same(qxpiLeftIndent, LeftIndent == v.LeftIndent) &&
         Same(qxpiRightIndent, RightIndent == v.RightIndent) &&
         Same(qxpiSpaceBefore, FSpaceBefore == v.FSpaceBefore) &&
         Same(qxpiSpaceAfter, FSpaceAfter == v.FSpaceAfter) &&
         Same(qxpiLineSpacing, LineSpacing == v.LineSpacing) &&
         Same(qxpiLineSpacingType, LineSpacingType == v.LineSpacingType) &&
         SameOption(qxpiNoWrap, qxpaoNoWrap) && SameOption(qxpiReadOnly, qxpaoReadOnly) &&
         SameOption(qxpiStyleProtect, qxpaoStyleProtect) &&
         SameOption(qxpiDoNotWantReturns, qxpaoDoNotWantReturns) &&
         SameOption(qxpiKeepLinesTogether, qxpaoKeepLinesTogether) &&
         SameOption(qxpiKeepWithNext, qxpaoKeepWithNext) &&
         Same(qxpiBiDiMode, BiDiMode == v.BiDiMode) &&
         Same(qxpiOutlineLevel, OutlineLevel == v.OutlineLevel) && Same(qxpiTabs, Tabs == v.Tabs) &&
         Same(qxpiBackground_Color, Background.Color == v.Background.Color) &&
         Same(qxpiBackground_BO_Left, bo.Left == vbo.Left) &&
         Same(qxpiBackground_BO_Top, bo.Top == vbo.Top) &&
         Same(qxpiBackground_BO_Right, bo.Right == vbo.Right) &&
         Same(qxpiBackground_BO_Bottom, bo.Bottom == vbo.Bottom) &&
         Same(qxpiBorder_Color, Border.Color == v.Border.Color) &&
         Same(qxpiBorder_Style, Border.Style == v.Border.Style) &&
         Same(qxpiBorder_Width, Border.Width == v.Border.Width) &&
         Same(qxpiBorder_InternalWidth, Border.InternalWidth == v.Border.InternalWidth) &&
         Same(qxpiBorder_BO_Left, o.Left == vo.Left) && Same(qxpiBorder_BO_Top, o.Top == vo.Top) &&
         Same(qxpiBorder_BO_Right, o.Right == vo.Right) &&
         Same(qxpiBorder_BO_Bottom, o.Bottom == vo.Bottom) &&
         Same(qxpiBorder_Vis_Left, vis.Left == vvis.Left) &&
         Same(qxpiBorder_Vis_Top, vis.Top == vvis.Top) &&
         Same(qxpiBorder_Vis_Right, vis.Right == vvis.Right) &&
         Same(qxpiBorder_Vis_Bottom, vis.Bottom == vvis.Bottom) && NamesMatch(v);
}

// Has no ignore list and compares options, tabs, border and background whole, so one differing
// flag or offset is enough to make the styles unequal.
bool TCustomQXParaInfo::IsSimpleEqualVisual(const TCustomQXParaInfo& v) const {
  return Alignment == v.Alignment && FirstIndent == v.FirstIndent && LeftIndent == v.LeftIndent &&
         RightIndent == v.RightIndent && FSpaceBefore == v.FSpaceBefore &&
         FSpaceAfter == v.FSpaceAfter && LineSpacing == v.LineSpacing &&
         LineSpacingType == v.LineSpacingType && Options == v.Options && BiDiMode == v.BiDiMode &&
         OutlineLevel == v.OutlineLevel && Tabs == v.Tabs && Border == v.Border &&
         Background == v.Background && NamesMatch(v);
}

void TCustomQXParaInfo::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  auto Convert = [&](TQXStyleLength& v) { v = ConvertStyleLength(v, OldUnits, NewUnits); };
  for (TQXStyleLength* v : {&LeftIndent, &FirstIndent, &RightIndent, &FSpaceBefore, &FSpaceAfter,
                            &Border.Width, &Border.InternalWidth})
    Convert(*v);
  // A percentage is not a length: 150 percent must stay 150 in any units. The other spacing types
  // hold a length in a plain number, hence the Value call.
  if (LineSpacingType != qxlsPercent)
    LineSpacing = ConvertStyleLength(LineSpacing, OldUnits, NewUnits).Value();
  for (TQXRect* r : {&Border.BorderOffsets, &Background.BorderOffsets})
    for (TQXStyleLength* v : {&r->Left, &r->Right, &r->Top, &r->Bottom})
      Convert(*v);
  Tabs.ConvertToDifferentUnits(OldUnits, NewUnits);
}

void TParaInfo::Reset() {
  // Builds a complete TParaInfo because the inherited Reset would leave the fields added by this
  // class untouched. The name is moved into Fresh before the assignment, so it survives.
  TParaInfo Fresh;
  Fresh.StyleName = std::move(StyleName);
  *this = std::move(Fresh);
}

// Ignore can excuse the next paragraph style and the default text style, but a different
// StyleTemplateId makes the styles unequal.
bool TParaInfo::IsEqual(const TParaInfo& v, TQXParaInfoProperties Ignore) const {
  return TCustomQXParaInfo::IsEqual(v, Ignore) &&
         (NextParaNo == v.NextParaNo || Ignore.Contains(qxpiNextParaNo)) &&
         (DefStyleNo == v.DefStyleNo || Ignore.Contains(qxpiDefStyleNo)) &&
         StyleTemplateId == v.StyleTemplateId;
}

bool TParaInfo::IsSimpleEqual(const TParaInfo& v, bool IgnoreReferences) const {
  return IsSimpleEqualVisual(v) && StyleTemplateId == v.StyleTemplateId &&
         (IgnoreReferences || (NextParaNo == v.NextParaNo && DefStyleNo == v.DefStyleNo));
}

// Reference numbers of the incoming style belong to its own sheet, so they are compared only after
// mapping. If DefStyleNo is 1 and the text style mapping sends 1 to 4, Local must have 4. This
// style must not have been translated yet, or its numbers would be mapped twice.
bool TParaInfo::IsSimpleEqualEx(const TParaInfo& Local, const std::vector<int32_t>& Mapping,
                                const std::vector<int32_t>* TextStyleMapping) const {
  return IsSimpleEqual(Local, true) && ReferenceMatches(NextParaNo, Local.NextParaNo, Mapping) &&
         MappedDefStyleNo(TextStyleMapping) == Local.DefStyleNo;
}

int64_t TParaInfo::SimilarityValue(const TParaInfo& v, TQXStyleUnits) const {
  // Paragraph styles are matched on how many of their visible properties agree, the
  // alignment weighing most, then indents, spacing and line spacing.
  auto Bonus = [](bool Equal, int64_t Weight) { return Equal ? Weight : 0; };
  // Each property earns its full weight or nothing; an indent that is off by one scores like any
  // other difference. The maximum is 103000. Alignment weighs most but does not outweigh
  // everything else: a style that matches in all but alignment gets 53000, more than the 50000 for
  // alignment alone. Line spacing needs both value and type to agree, since the same number means
  // different things in different types.
  return Bonus(Alignment == v.Alignment, 50000) + Bonus(LeftIndent == v.LeftIndent, 10000) +
         Bonus(FirstIndent == v.FirstIndent, 10000) + Bonus(RightIndent == v.RightIndent, 10000) +
         Bonus(SpaceBefore() == v.SpaceBefore(), 5000) +
         Bonus(SpaceAfter() == v.SpaceAfter(), 5000) +
         Bonus(LineSpacing == v.LineSpacing && LineSpacingType == v.LineSpacingType, 5000) +
         Bonus(Border == v.Border, 2000) + Bonus(Background == v.Background, 2000) +
         Bonus(Options == v.Options, 1000) + Bonus(BiDiMode == v.BiDiMode, 1000) +
         Bonus(OutlineLevel == v.OutlineLevel, 1000) + Bonus(Tabs == v.Tabs, 1000);
}

// Base and next style are paragraph styles and go through Mapping, while DefStyleNo is a text
// style and uses the other mapping. Call it once per merged style, because a second call would
// treat the new numbers as old ones.
void TParaInfo::TranslateReferences(const std::vector<int32_t>& Mapping,
                                    const std::vector<int32_t>* TextStyleMapping) {
  BaseStyleNo = MapStyleReference(BaseStyleNo, Mapping);
  NextParaNo = MapStyleReference(NextParaNo, Mapping);
  DefStyleNo = MappedDefStyleNo(TextStyleMapping);
}

// Without a text style mapping the number is kept as it is. IsSimpleEqualEx and
// TranslateReferences share this, so the number compared is the one later stored.
int32_t TParaInfo::MappedDefStyleNo(const std::vector<int32_t>* TextStyleMapping) const {
  return TextStyleMapping ? MapStyleReference(DefStyleNo, *TextStyleMapping) : DefStyleNo;
}

} // namespace quire
