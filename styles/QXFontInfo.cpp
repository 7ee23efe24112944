/*
 * Compares text styles, scores how alike they are, and adapts them when units or style numbers
 * change. IsEqual goes property by property and can be told to ignore some, while the
 * IsSimpleEqual group compares whole sets of flags and treats references to other styles
 * separately. The similarity methods give a score that grows with likeness, for picking a closest
 * style. TFontInfo's tests and score start from those of TCustomQXFontInfo and add the hyperlink,
 * Unicode and reference fields.
 */
#include "styles/QXFontInfo.h"

#include <cmath>
#include <cstdlib>

#include "base/QXStrings.h"
#include "styles/QXSimilarity.h"
#include "styles/QXStyleMerge.h"

namespace quire {

void TCustomQXFontInfo::Reset() {
  // The assignment below overwrites every field of this class, so the name is saved first and put
  // back.
  std::u16string Name = StyleName;
  *this = TCustomQXFontInfo();
  StyleName = std::move(Name);
}

// An ignored property counts as equal, whatever its values. The name has no such property: it
// matters only while CompareStyleNames is on, and then cannot be ignored.
bool TCustomQXFontInfo::IsEqual(const TCustomQXFontInfo& v, TQXFontInfoProperties Ignore) const {
  auto Same = [&](TQXFontInfoProperty p, bool Equal) { return Equal || Ignore.Contains(p); };
  auto SameFlag = [&](TQXFontInfoProperty p, TFontStyle s) {
    return Same(p, Style.Contains(s) == v.Style.Contains(s));
  };
  auto SameOption = [&](TQXFontInfoProperty p, TQXTextOption o) {
    return Same(p, Options.Contains(o) == v.Options.Contains(o));
  };
  // Both DocX options answer to the single property qxfiDocXCode, so they are cut out together and
  // must both agree.
  auto DocX = [](const TCustomQXFontInfo& f) {
    return f.Options & TQXTextOptions{qxteoDocXCode, qxteoDocXInRunCode};
  };
  return Same(qxfiSize, SizeDouble == v.SizeDouble) && Same(qxfiCharset, Charset == v.Charset) &&
         SameFlag(qxfiBold, fsBold) && SameFlag(qxfiItalic, fsItalic) &&
         SameFlag(qxfiUnderline, fsUnderline) && SameFlag(qxfiStrikeout, fsStrikeOut) &&
         Same(qxfiOverline, StyleEx.Contains(qxfsOverline) == v.StyleEx.Contains(qxfsOverline)) &&
         Same(qxfiAllCaps, StyleEx.Contains(qxfsAllCaps) == v.StyleEx.Contains(qxfsAllCaps)) &&
         Same(qxfiFontName, SameText(FontName, v.FontName)) &&
         Same(qxfiVShift, VShift == v.VShift) && Same(qxfiColor, Color == v.Color) &&
         Same(qxfiBackColor, BackColor == v.BackColor) &&
         Same(qxfiHoverColor, HoverColor == v.HoverColor) &&
         Same(qxfiHoverBackColor, HoverBackColor == v.HoverBackColor) &&
         Same(qxfiHoverUnderline, HoverEffects == v.HoverEffects) &&
         Same(qxfiJumpCursor, JumpCursor == v.JumpCursor) &&
         Same(qxfiProtection, Protection == v.Protection) && SameOption(qxfiHidden, qxteoHidden) &&
         SameOption(qxfiRTFCode, qxteoRTFCode) && SameOption(qxfiHTMLCode, qxteoHTMLCode) &&
         Same(qxfiDocXCode, DocX(*this) == DocX(v)) &&
         Same(qxfiCharScale, CharScale == v.CharScale) &&
         Same(qxfiCharSpacing, CharSpacing == v.CharSpacing) &&
         Same(qxfiBiDiMode, BiDiMode == v.BiDiMode) &&
         Same(qxfiSubSuperScriptType, SubSuperScriptType == v.SubSuperScriptType) &&
         Same(qxfiUnderlineType, UnderlineType == v.UnderlineType) &&
         Same(qxfiUnderlineColor, UnderlineColor == v.UnderlineColor) &&
         Same(qxfiHoverUnderlineColor, HoverUnderlineColor == v.HoverUnderlineColor) &&
         Same(qxfiBaseStyleNo, BaseStyleNo == v.BaseStyleNo) && NamesMatch(v);
}

// Stricter than IsEqual on flags: Style, StyleEx and Options must match as whole sets, so a
// difference in an option that IsEqual does not test still fails here. BaseStyleNo takes no part.
bool TCustomQXFontInfo::IsSimpleEqualVisual(const TCustomQXFontInfo& v) const {
  return SizeDouble == v.SizeDouble && Charset == v.Charset && Style == v.Style &&
         StyleEx == v.StyleEx && SameText(FontName, v.FontName) && VShift == v.VShift &&
         Color == v.Color && BackColor == v.BackColor && HoverColor == v.HoverColor &&
         HoverEffects == v.HoverEffects && HoverBackColor == v.HoverBackColor &&
         HoverUnderlineColor == v.HoverUnderlineColor && JumpCursor == v.JumpCursor &&
         Protection == v.Protection && Options == v.Options && CharScale == v.CharScale &&
         CharSpacing == v.CharSpacing && BiDiMode == v.BiDiMode &&
         SubSuperScriptType == v.SubSuperScriptType && UnderlineType == v.UnderlineType &&
         UnderlineColor == v.UnderlineColor && NamesMatch(v);
}

// CharSpacing is the one field converted; SizeDouble and VShift keep their numbers in either unit.
void TCustomQXFontInfo::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  CharSpacing = ConvertStyleLength(CharSpacing, OldUnits, NewUnits);
}

// Flags that agree earn fixed bonuses, and numbers and colours are scored by their own weights.
// The sum only has meaning next to the score of another candidate for the same style, with the
// same Units.
int64_t TCustomQXFontInfo::VisualSimilarity(const TCustomQXFontInfo& v, TQXStyleUnits Units) const {
  // Integer division makes this 66 for twips and 1000 for other units, so one twip of spacing
  // weighs less.
  int32_t CharSpacingWeight = 1000 / (Units == qxstuTwips ? 15 : 1);
  int64_t Score =
      SimilarityOfValues(v.SizeDouble, SizeDouble, 5000) +
      SimilarityOfValues(v.VShift, VShift, 1000) + SimilarityOfValues(v.CharScale, CharScale, 300) +
      SimilarityOfValues(v.CharSpacing.Value(), CharSpacing.Value(), CharSpacingWeight) +
      SimilarityOfColors(v.Color, Color, 3333, 3000) +
      SimilarityOfColors(v.BackColor, BackColor, 10000, 50000);
  auto Bonus = [](bool Equal, int64_t Weight) { return Equal ? Weight : 0; };
  Score += Bonus(BiDiMode == v.BiDiMode, 1000) +
           Bonus(SubSuperScriptType == v.SubSuperScriptType, 50000) +
           Bonus(SameText(FontName, v.FontName), 10000);
  for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    Score += Bonus(Style.Contains(s) == v.Style.Contains(s), 50000);
  for (TQXFontStyleEx s : {qxfsOverline, qxfsAllCaps})
    Score += Bonus(StyleEx.Contains(s) == v.StyleEx.Contains(s), 50000);
  auto Plain = [](const TCustomQXFontInfo& f) { return f.Style.Empty() && f.StyleEx.Empty(); };
  // Having any effect at all counts once more. Bold against plain loses 100000, for the bold flag
  // and for this; bold italic against italic loses just 50000.
  Score += Bonus(Plain(*this) == Plain(v), 50000);
  // Different protection is a penalty, not a missed bonus, and costs as much as two differing font
  // flags.
  Score -= Bonus(Protection != v.Protection, 100000);
  auto SameOption = [&](TQXTextOption o) { return Options.Contains(o) == v.Options.Contains(o); };
  Score += Bonus(SameOption(qxteoHTMLCode), 50000) + Bonus(SameOption(qxteoRTFCode), 50000) +
           Bonus(SameOption(qxteoDocXCode) && SameOption(qxteoDocXInRunCode), 50000) +
           Bonus(SameOption(qxteoHidden), 5000);
  // Charset 1 on just one side earns a quarter of a full match; on both sides it is an ordinary
  // match.
  if (Charset == v.Charset)
    Score += 50000;
  else if (Charset == 1 || v.Charset == 1)
    Score += 12500;
  return Score;
}

void TFontInfo::Reset() {
  // A whole TFontInfo is built so that the fields this class adds are reset too. Unicode is handed
  // to the constructor, and the name is moved over before the assignment replaces it.
  TFontInfo Fresh(Unicode);
  Fresh.StyleName = std::move(StyleName);
  *this = std::move(Fresh);
}

// The two style template ids are compared outside Same, so no Ignore set can make styles with
// different templates equal.
bool TFontInfo::IsEqual(const TFontInfo& v, TQXFontInfoProperties Ignore) const {
  auto Same = [&](TQXFontInfoProperty p, bool Equal) { return Equal || Ignore.Contains(p); };
  return TCustomQXFontInfo::IsEqual(v, Ignore) && Same(qxfiJump, Jump == v.Jump) &&
         Same(qxfiUnicode, Unicode == v.Unicode) &&
         Same(qxfiNextStyleNo, NextStyleNo == v.NextStyleNo) &&
         StyleTemplateId == v.StyleTemplateId && ParaStyleTemplateId == v.ParaStyleTemplateId;
}

bool TFontInfo::IsSimpleEqual(const TFontInfo& v, bool IgnoreReferences) const {
  return IsSimpleEqualVisual(v) && Jump == v.Jump && Unicode == v.Unicode &&
         StyleTemplateId == v.StyleTemplateId && ParaStyleTemplateId == v.ParaStyleTemplateId &&
         (IgnoreReferences || NextStyleNo == v.NextStyleNo);
}

// NextStyleNo is left out of the plain comparison and checked through Mapping instead, as equal
// styles may refer to the same next style by different numbers.
bool TFontInfo::IsSimpleEqualEx(const TFontInfo& Local, const std::vector<int32_t>& Mapping,
                                const std::vector<int32_t>*) const {
  return IsSimpleEqual(Local, true) && ReferenceMatches(NextStyleNo, Local.NextStyleNo, Mapping);
}

int64_t TFontInfo::SimilarityValue(const TFontInfo& v, TQXStyleUnits Units) const {
  int64_t Score = VisualSimilarity(v, Units);
  // Hover colours, hover effects and the cursor count only when both styles are hyperlinks. A
  // hyperlink against an ordinary style gets the visual score alone, with no penalty for the
  // difference.
  if (!Jump || !v.Jump)
    return Score;
  if (HoverEffects == v.HoverEffects)
    Score += 10000;
  // Each hover colour's score is halved, so it weighs less than the same likeness in the normal
  // colours.
  Score += SimilarityOfColors(v.HoverColor, HoverColor, 3333, 3000) / 2 +
           SimilarityOfColors(v.HoverBackColor, HoverBackColor, 10000, 50000) / 2;
  if (JumpCursor == v.JumpCursor)
    Score += 5000;
  return Score;
}

// Rewrites the references in place, so it must run once per style: a second call would map numbers
// that are already mapped.
void TFontInfo::TranslateReferences(const std::vector<int32_t>& Mapping,
                                    const std::vector<int32_t>*) {
  BaseStyleNo = MapStyleReference(BaseStyleNo, Mapping);
  NextStyleNo = MapStyleReference(NextStyleNo, Mapping);
}

} // namespace quire
