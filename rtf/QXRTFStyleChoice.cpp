/*
 * Maps RTF character and paragraph properties to style indexes in a sheet. A mode with a specified
 * style answers at once; otherwise an earlier answer is reused from a map, and a new request is
 * turned into a wanted style. That style is either scored against the sheet's styles to find the
 * closest, or reduced to a text key and looked up, with a new style appended when nothing matches.
 * The key indexes go by position and take in just the styles appended since the last lookup, so
 * styles must not be removed, reordered or changed while a chooser is in use.
 */
#include "rtf/QXRTFStyleChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/QXStrings.h"
#include "rtf/QXRTFReader.h"
#include "rtf/QXRTFReaderProperties.h"
#include "rtf/QXRTFStyleComparer.h"
#include "styles/QXSimilarity.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Joins values into a key, each ended by '|'.
class TQXKey {
public:
  // The end mark keeps neighbouring values apart: 1 then 23 gives "1|23|", while 12 then 3 gives
  // "12|3|". Numbers, flags and enumerators all go through int64_t, so a fraction would be lost.
  template <typename T>
  TQXKey& operator<<(const T& Value) {
    // Text is written as character codes, "AB" as "65,66,|", so a '|' inside a font name cannot
    // pass for the end of a value.
    if constexpr (std::is_same_v<T, std::u16string>)
      for (const char16_t c : Value)
        FText += std::to_string(c) + ',';
    else
      FText += std::to_string(static_cast<int64_t>(Value));
    FText += '|';
    return *this;
  }
  // Moves the text out, which is why it can be called on an expiring key alone; the callers do so
  // as their last step.
  std::string Text() && { return std::move(FText); }

private:
  std::string FText;
};

// Packs the four styles into the reader's rtf_fs_ bits, so that two styles can be compared with
// plain bit operations.
uint8_t FontStyleBits(const TFontStyles& Style) {
  return (Style.Contains(fsBold) ? rtf_fs_Bold : 0) |
         (Style.Contains(fsItalic) ? rtf_fs_Italic : 0) |
         (Style.Contains(fsUnderline) ? rtf_fs_Underline : 0) |
         (Style.Contains(fsStrikeOut) ? rtf_fs_StrikeOut : 0);
}

int Sign(int32_t v) {
  return (v > 0) - (v < 0);
}

// A paragraph border from the RTF sides: the kind, width and colour of the first side that has
// a kind (top, left, bottom, right), visible on the sides that have one.
TQXBorder ConvertBorder(const TQXRTFBorder& RTF, const TQXStyle& Sheet) {
  TQXBorder Border;
  const auto Side = [&](TQXRTFBorderSide s) -> const TQXRTFBorderSideProps& {
    return RTF.FSides[s];
  };
  // The order here is left, right, top, bottom, as in the offsets below, and differs from the
  // order in which the leading side is searched.
  Border.VisibleBorders = {Side(rtf_side_Left).FBorderType != rtf_brdr_None,
                           Side(rtf_side_Right).FBorderType != rtf_brdr_None,
                           Side(rtf_side_Top).FBorderType != rtf_brdr_None,
                           Side(rtf_side_Bottom).FBorderType != rtf_brdr_None};
  // Offsets are taken from all four sides before the early return, so a border without any kind
  // still carries its spacing.
  Border.BorderOffsets = {StyleLengthOf(Sheet, Side(rtf_side_Left).FSpaceTw),
                          StyleLengthOf(Sheet, Side(rtf_side_Right).FSpaceTw),
                          StyleLengthOf(Sheet, Side(rtf_side_Top).FSpaceTw),
                          StyleLengthOf(Sheet, Side(rtf_side_Bottom).FSpaceTw)};
  std::optional<TQXRTFBorderSide> First;
  for (const TQXRTFBorderSide s : {rtf_side_Top, rtf_side_Left, rtf_side_Bottom, rtf_side_Right})
    if (!First && Side(s).FBorderType != rtf_brdr_None)
      First = s;
  if (!First)
    return Border;
  const TQXRTFBorderSideProps& P = Side(*First);
  const bool Far = *First == rtf_side_Right || *First == rtf_side_Bottom;
  const int32_t W = P.FWidthTw;
  const auto Units = [&](int32_t Twips) { return StyleLengthOf(Sheet, Twips); };
  // Internal receives the width already converted to sheet units, not the RTF twips, so rounding
  // in the conversion carries over into the gap.
  const auto Set = [&](TQXBorderStyle Style, TQXStyleLength Width, auto Internal) {
    Border.Style = Style;
    Border.Width = Width;
    Border.InternalWidth = Internal(Width);
  };
  // The internal width from the converted width c.
  const auto Keep = [](TQXStyleLength) { return TQXStyleLength(1); };
  // For a converted width of 3 this gives 5, and Thrice gives 8.
  const auto Twice = [](TQXStyleLength c) { return TQXStyleLength(2 * c.Value() - 1); };
  const auto Thrice = [](TQXStyleLength c) { return TQXStyleLength(3 * c.Value() - 1); };
  // Adds half the width, rounded up: 3 gives 3 + 2 = 5, where ThickMed gives 6 + 2 = 8.
  const auto ThickSmall = [](TQXStyleLength c) {
    return TQXStyleLength(c.Value() + (c.Value() + 1) / 2);
  };
  const auto ThickMed = [](TQXStyleLength c) {
    return TQXStyleLength(2 * c.Value() + (c.Value() + 1) / 2);
  };
  // thin-thick kinds draw their thick line inside on the far sides, thick-thin ones outside.
  const TQXBorderStyle ThinThick = Far ? qxbThickInside : qxbThickOutside;
  const TQXBorderStyle ThickThin = Far ? qxbThickOutside : qxbThickInside;
  // Halves are rounded away from zero, so a width of 15 twips gives 8.
  const int32_t Half = static_cast<int32_t>(std::lround(W / 2.0));
  switch (P.FBorderType) {
  case rtf_brdr_None:
    break;
  case rtf_brdr_Thick:
    Set(qxbSingle, Units(2 * W), Keep);
    break;
  case rtf_brdr_Hair:
    // The width is one sheet unit whatever the RTF width says; it does not pass through Units.
    Set(qxbSingle, 1, Keep);
    break;
  case rtf_brdr_Double:
  case rtf_brdr_DoubleWavy:
    Set(qxbDouble, Units(W), Twice);
    break;
  case rtf_brdr_Triple:
    Set(qxbTriple, Units(W), Twice);
    break;
  case rtf_brdr_ThinThickSmall:
    Set(ThinThick, Units(Half), ThickSmall);
    break;
  case rtf_brdr_ThickThinSmall:
    // Three eighths of the width plus 15 twips: a width of 40 gives 15 + 15 = 30.
    Set(ThickThin, Units(static_cast<int32_t>(std::lround(W * 3 / 8.0)) + 15), ThickSmall);
    break;
  case rtf_brdr_ThinThickThinSmall:
    Set(qxbTriple, Units(static_cast<int32_t>(std::lround(W / 3.0))), Twice);
    break;
  case rtf_brdr_ThinThickMed:
    Set(ThinThick, Units(Half), ThickMed);
    break;
  case rtf_brdr_ThickThinMed:
    Set(ThickThin, Units(Half), ThickMed);
    break;
  case rtf_brdr_ThinThickThinMed:
    Set(qxbTriple, Units(Half), Thrice);
    break;
  case rtf_brdr_ThinThickLarge:
  case rtf_brdr_ThickThinLarge:
    // The large kinds fix the line at 15 twips and put the RTF width into the gap instead, so
    // these functions ignore the converted width they are handed.
    Set(P.FBorderType == rtf_brdr_ThinThickLarge ? ThinThick : ThickThin, Units(15),
        [&](TQXStyleLength) { return Units(W + 15); });
    break;
  case rtf_brdr_ThinThickThinLarge:
    Set(qxbTriple, Units(15), [&](TQXStyleLength) { return Units(W); });
    break;
  default: // single, shadowed, dotted, dashed, wavy, striped, embossed, engraved, inset, outset
    Set(qxbSingle, Units(W), Keep);
    break;
  }
  // A side without a colour (no \brdrcf, or the table's automatic first entry) is drawn in
  // the automatic colour, as the text is; none would hide the border.
  Border.Color = P.FColor == clNone ? clWindowText : P.FColor;
  return Border;
}

TQXTabInfo ConvertTab(const TQXRTFTab& Tab, const TQXStyle& Sheet) {
  TQXTabInfo Result;
  Result.Position = StyleLengthOf(Sheet, Tab.FPositionTw);
  // Decimal tabs become right-aligned ones, and kinds other than right, decimal and center fall
  // back to left.
  Result.Align = Tab.FAlign == rtf_tab_Right || Tab.FAlign == rtf_tab_Decimal ? qxtaRight
                 : Tab.FAlign == rtf_tab_Center                               ? qxtaCenter
                                                                              : qxtaLeft;
  switch (Tab.FLeader) {
  case rtf_tl_Dot:
    Result.Leader = u".";
    break;
  case rtf_tl_MiddleDot:
    Result.Leader = u"\u00B7";
    break;
  case rtf_tl_Hyphen:
    Result.Leader = u"-";
    break;
  case rtf_tl_Underline:
    Result.Leader = u"_";
    break;
  case rtf_tl_Equal:
    Result.Leader = u"=";
    break;
  default:
    break;
  }
  return Result;
}

} // namespace

namespace {

// The multiplication follows the exclusive or, so the same values in another order generally give
// another hash.
size_t Mixed(size_t Hash, int64_t Value) {
  return (Hash ^ static_cast<size_t>(Value)) * 1099511628211ull;
}

} // namespace

// Covers just part of the character properties. Requests that differ in a field left out, such as
// the character scale, get the same hash and are told apart by the map's equality test. A field
// added here must also count in that test, or equal requests could hash differently.
size_t TQXRTFRunRequestHash::operator()(const TQXRTFRunRequestView& R) const {
  const TQXRTFCharProperties& P = R.Props;
  size_t Hash = 14695981039346656037ull;
  for (const int64_t Value :
       {int64_t{P.FSizeDouble}, int64_t{P.FColor}, int64_t{P.FBackColor}, int64_t{P.FFontIndex},
        int64_t{P.FStyle}, int64_t{P.FStyleEx}, int64_t{P.FVShiftPt}, int64_t{P.FUnderlineType},
        int64_t{P.FHidden}, int64_t{R.Kind.InLink} * 4 + R.Kind.Unicode * 2 + R.Kind.NoteMark})
    Hash = Mixed(Hash, Value);
  return Hash;
}

// Tabs count by their number alone and borders not at all, which keeps hashing cheap; paragraphs
// that differ just there collide and are separated by comparison.
size_t TQXRTFParaRequestHash::operator()(const TQXRTFParaProperties& P) const {
  size_t Hash = 14695981039346656037ull;
  for (const int64_t Value :
       {int64_t{P.FLeftIndentTw}, int64_t{P.FRightIndentTw}, int64_t{P.FFirstIndentTw},
        int64_t{P.FSpaceBeforeTw}, int64_t{P.FSpaceAfterTw}, int64_t{P.FAlignment},
        int64_t{P.FLineSpacing}, static_cast<int64_t>(P.FTabs.size())})
    Hash = Mixed(Hash, Value);
  return Hash;
}

// The limit is applied after the conversion, in sheet units, so an extreme RTF value ends at plus
// or minus MaxStyleLength.
TQXStyleLength StyleLengthOf(const TQXStyle& Sheet, int32_t Twips) {
  const int32_t Units = Sheet.TwipsToUnits(Twips).Value();
  return TQXStyleLength(std::clamp(Units, -MaxStyleLength, MaxStyleLength));
}

TQXRTFStyleChooser::TQXRTFStyleChooser(const TQXRTFReaderProperties& Settings, TQXStyle& Sheet,
                                       TQXRTFStyleAdded Added)
    : FSettings(Settings), FSheet(Sheet), FAdded(std::move(Added)) {}

// Builds the style that would match the run exactly, without touching the sheet. The sheet must
// hold at least one text style, because style 0 supplies the font name and charset when the run
// names no font and its index is not in the font table.
TFontInfo TQXRTFStyleChooser::NewTextStyle(const TQXRTFReader& Reader,
                                           const TQXRTFCharProperties& Props,
                                           const TQXRTFRunKind& Kind) const {
  TFontInfo Style(Kind.Unicode);
  Style.Standard = false;
  Style.Jump = Kind.InLink;
  const TQXRTFFont* Font = Reader.FontTable().At(Props.FFontIndex);
  const TFontInfo& First = FSheet.TextStyles[0];
  Style.FontName = !Props.FFontName.empty() ? Props.FFontName : Font ? Font->Name : First.FontName;
  int32_t Charset = Font ? Font->Charset : First.Charset;
  // Tests the name given in the run's own properties, not the one resolved from the font table; a
  // symbol font found through the table keeps the table's charset.
  if (Props.FFontName == u"Symbol" || Props.FFontName == u"Wingdings")
    Charset = 2;
  else if (Charset == 254 || Charset == 77)
    Charset = 0;
  // Comes after the corrections above, so for Unicode runs the configured charset replaces even
  // the one set for symbol fonts.
  if (Kind.Unicode && FSettings.UseCharsetForUnicode)
    Charset = FSettings.CharsetForUnicode;
  Style.Charset = static_cast<uint8_t>(std::clamp(Charset, 0, 255));
  Style.SizeDouble = std::clamp(Props.FSizeDouble, 1, MaxFontSizeDouble);
  if (Props.HasStyle(rtf_fs_Bold))
    Style.Style.Include(fsBold);
  if (Props.HasStyle(rtf_fs_Italic))
    Style.Style.Include(fsItalic);
  if (Props.HasStyle(rtf_fs_Underline))
    Style.Style.Include(fsUnderline);
  if (Props.HasStyle(rtf_fs_StrikeOut))
    Style.Style.Include(fsStrikeOut);
  if (Props.FStyleEx & rtf_fsex_AllCaps)
    Style.StyleEx.Include(qxfsAllCaps);
  Style.Color = Props.FColor;
  Style.BackColor = Props.FBackColor;
  Style.CharScale = Props.FCharScaleX;
  Style.CharSpacing = StyleLengthOf(FSheet, Props.FCharSpacingTw);
  Style.SubSuperScriptType = static_cast<TQXSubSuperScriptType>(Props.FSScriptType);
  // The shift is stored relative to the font size: a value of 6 with FSizeDouble 24 gives 6 * 100
  // / 24 = 25. The lower bound of 1 prevents a division by zero, as the size is used here before
  // any clamping.
  Style.VShift = Saturated(std::llround(Props.FVShiftPt * 100.0 / std::max(1, Props.FSizeDouble)));
  Style.UnderlineType = static_cast<TQXUnderlineType>(Props.FUnderlineType);
  Style.UnderlineColor = Props.FUnderlineColor;
  if (Props.FHidden)
    Style.Options.Include(qxteoHidden);
  if (Kind.NoteMark)
    Style.Protection = {qxprDoNotAutoSwitch};
  return Style;
}

// Two styles count as equal when their keys are equal, so a property that should keep styles apart
// has to be listed here. Font names are put in upper case to ignore case, and spacing is compared
// in twips rather than in the sheet's units.
std::string TQXRTFStyleChooser::TextKey(const TFontInfo& S) const {
  TQXKey Key;
  Key << UpperCaseText(S.FontName) << S.SizeDouble << S.Color << S.BackColor
      << FontStyleBits(S.Style) << S.BiDiMode << S.Charset << S.CharScale
      << FSheet.GetAsTwips(S.CharSpacing) << S.SubSuperScriptType << S.VShift << S.Protection.Bits()
      << S.UnderlineType << S.UnderlineColor << S.Unicode << S.Options.Contains(qxteoHidden)
      << S.StyleEx.Bits() << S.Jump;
  return std::move(Key).Text();
}

int TQXRTFStyleChooser::FindText(const std::string& Key, const TQXRTFCharProperties& Props) {
  // The number of stored keys is also the index of the first style not yet seen. With 5 keys and 7
  // styles, just styles 5 and 6 are keyed, which also picks up styles added elsewhere since the
  // last call.
  for (int i = static_cast<int>(FTextKeys.size()); i < FSheet.TextStyles.Count(); ++i) {
    FTextKeys.push_back(TextKey(FSheet.TextStyles[i]));
    FTextByKey[FTextKeys.back()].push_back(i);
  }
  const auto Found = FTextByKey.find(Key);
  if (Found == FTextByKey.end())
    return -1;
  // Styles with the same key may still differ in what the key leaves out. The comparer can refuse
  // one and let the next be tried; without a comparer the lowest index wins.
  const TQXRTFStyleComparer* Comparer = FSettings.FStyleComparer.get();
  for (const int i : Found->second)
    if (!Comparer || Comparer->AreMatched(FSheet.TextStyles[i], Props))
      return i;
  return -1;
}

int TQXRTFStyleChooser::TextStyle(const TQXRTFReader& Reader, const TQXRTFCharProperties& Props,
                                  const TQXRTFRunKind& Kind) {
  // The specified number is cut to the last style, so a setting of 9 in a sheet of 4 styles gives
  // 3.
  if (FSettings.TextStyleMode == qxrsUseSpecified)
    return std::min(FSettings.TextStyleNo(), FSheet.TextStyles.Count() - 1);
  if (const auto Known = FTextByRun.find(TQXRTFRunRequestView{Props, Kind});
      Known != FTextByRun.end())
    return Known->second;
  const int Chosen = ChooseTextStyle(Reader, Props, Kind);
  // The answer is kept for the chooser's lifetime, so a later change to the settings does not
  // affect runs already seen.
  FTextByRun.emplace(TQXRTFRunRequest{Props, Kind}, Chosen);
  return Chosen;
}

int TQXRTFStyleChooser::ChooseTextStyle(const TQXRTFReader& Reader,
                                        const TQXRTFCharProperties& Props,
                                        const TQXRTFRunKind& Kind) {
  TFontInfo Wanted = NewTextStyle(Reader, Props, Kind);
  if (FSettings.TextStyleMode == qxrsUseClosest)
    return ClosestTextStyle(Wanted, Props, Kind.InLink);
  // The key includes the link flag, so this first search finds link styles for link runs and
  // ordinary styles for the others.
  int Found = FindText(TextKey(Wanted), Props);
  // Outside hyperlinks, link styles may serve too when the settings allow them.
  if (Found < 0 && !Kind.InLink && FSettings.UseHypertextStyles) {
    TFontInfo Link = Wanted;
    Link.Jump = true;
    Found = FindText(TextKey(Link), Props);
  }
  if (Found >= 0)
    return Found;
  // The comparer completes the style before it is stored. Its key is not recorded here; the next
  // FindText computes it from the style as it stands in the sheet.
  if (FSettings.FStyleComparer)
    FSettings.FStyleComparer->AssignFromRTF(Wanted, Props);
  FAdded(FSheet.TextStyles.Add() = std::move(Wanted));
  // The new style is taken to be the last one, so the FAdded callback must not append text styles
  // itself.
  return FSheet.TextStyles.Count() - 1;
}

// Adds up points for each permitted style and keeps the highest total. The comparison is strict,
// so the lower index wins a tie, and style 0 is returned when no style passes the filter or none
// scores above zero.
int TQXRTFStyleChooser::ClosestTextStyle(const TFontInfo& Wanted, const TQXRTFCharProperties& Props,
                                         bool InLink) const {
  const int32_t WantedSpacingTw = FSheet.GetAsTwips(Wanted.CharSpacing);
  const uint8_t WantedBits = FontStyleBits(Wanted.Style);
  int Best = 0;
  int64_t BestScore = 0;
  for (int i = 0; i < FSheet.TextStyles.Count(); ++i) {
    const TFontInfo& S = FSheet.TextStyles[i];
    // These are hard conditions that no score can outweigh: the Unicode flag must agree, a link
    // run needs a link style, and an ordinary run accepts one just when the settings allow it.
    if (S.Unicode != Wanted.Unicode || (S.Jump && !InLink && !FSettings.UseHypertextStyles) ||
        (!S.Jump && InLink) || !FSettings.AllowsStyle(i, true))
      continue;
    const uint8_t Bits = FontStyleBits(S.Style);
    int64_t Score = 0;
    if (SameText(S.FontName, Wanted.FontName))
      Score += 10000;
    // A charset of 1 on either side earns a quarter of the points for an exact match.
    Score += S.Charset == Wanted.Charset             ? 50000
             : S.Charset == 1 || Wanted.Charset == 1 ? 12500
                                                     : 0;
    Score += SimilarityOfValues(Wanted.SizeDouble, S.SizeDouble, 5000);
    Score += SimilarityOfColors(S.Color, Wanted.Color, 3333, 3000) +
             SimilarityOfColors(S.BackColor, Wanted.BackColor, 10000, 50000) +
             SimilarityOfColors(S.UnderlineColor, Wanted.UnderlineColor, 10000, 50000);
    if (S.StyleEx.Contains(qxfsAllCaps) == Wanted.StyleEx.Contains(qxfsAllCaps))
      Score += 50000;
    for (const uint8_t Bit : {rtf_fs_Bold, rtf_fs_Italic, rtf_fs_Underline, rtf_fs_StrikeOut})
      if ((Bits & Bit) == (WantedBits & Bit))
        Score += 50000;
    // Both being underlined has just earned 50000; a different kind of line takes half of that
    // back.
    if ((Bits & WantedBits & rtf_fs_Underline) && S.UnderlineType != Wanted.UnderlineType)
      Score -= 25000;
    // Rewards agreement on being plain or not. For a bold run, an italic style matches two bits
    // and gets this bonus, 150000 in all, level with a plain style that matches three bits without
    // it.
    if ((Bits == 0) == (WantedBits == 0))
      Score += 50000;
    // A scale of 80 against 100 gives 0.8 * 300 = 240 points; a difference above 100 turns the
    // value negative.
    Score += std::lround((1 - std::abs(S.CharScale - Wanted.CharScale) / 100.0) * 300);
    Score += SimilarityOfValues(WantedSpacingTw, FSheet.GetAsTwips(S.CharSpacing), 10000);
    if (S.Options.Contains(qxteoHidden) == Wanted.Options.Contains(qxteoHidden))
      Score += 5000;
    if (S.SubSuperScriptType == Wanted.SubSuperScriptType)
      Score += 50000;
    // Raised, lowered and unshifted text count as three separate directions, and amounts are
    // compared just within the same one.
    Score += Sign(S.VShift) == Sign(Wanted.VShift)
                 ? SimilarityOfValues(S.VShift, Wanted.VShift, 50000)
                 : -50000;
    // The cut to a quarter applies to the points gathered so far; protection and the comparer's
    // value are added afterwards at full weight, so moving these steps would change the ranking.
    if (S.StyleEx.Contains(qxfsOverline) || S.StyleEx.Contains(qxfsAllCaps))
      Score /= 4;
    if (S.Protection == Wanted.Protection)
      Score += 100000;
    if (FSettings.FStyleComparer)
      Score += FSettings.FStyleComparer->SimilarityValue(S, Props);
    if (Score > BestScore) {
      Best = i;
      BestScore = Score;
    }
  }
  return Best;
}

// Builds the paragraph style that the RTF values ask for, in sheet units and without changing the
// sheet. Both the exact search and the closest search start from it.
TParaInfo TQXRTFStyleChooser::NewParaStyle(const TQXRTFParaProperties& Props) const {
  TParaInfo Style;
  Style.Standard = false;
  const auto Units = [this](int32_t Twips) { return StyleLengthOf(FSheet, Twips); };
  // The cast carries the number over unchanged, so the RTF and style alignments must keep their
  // values in step.
  Style.Alignment = static_cast<TQXAlignment>(Props.FAlignment);
  Style.FirstIndent = Units(Props.FFirstIndentTw);
  Style.LeftIndent = Units(Props.FLeftIndentTw);
  Style.RightIndent = Units(Props.FRightIndentTw);
  Style.SetSpaceBefore(Units(Props.FSpaceBeforeTw));
  Style.SetSpaceAfter(Units(Props.FSpaceAfterTw));
  if (!Props.FBorder.IsEmpty()) {
    Style.Border = ConvertBorder(Props.FBorder, FSheet);
    Style.Background.BorderOffsets = Style.Border.BorderOffsets;
    // The text keeps clear of the border's lines.
    const TQXStyleLength D = Style.Border.GetTotalWidth() - 1;
    const TQXRect& O = Style.Border.BorderOffsets;
    Style.LeftIndent = std::max(Style.LeftIndent, O.Left + D);
    Style.RightIndent = std::max(Style.RightIndent, O.Right + D);
    Style.SetSpaceBefore(std::max(Style.SpaceBefore(), O.Top + D));
    Style.SetSpaceAfter(std::max(Style.SpaceAfter(), O.Bottom + D));
  }
  Style.OutlineLevel = Props.FOutlineLevel;
  // Only an explicit right-to-left paragraph has a direction.
  Style.BiDiMode = Props.FBiDiMode == rtf_bidi_RightToLeft ? qxbdRightToLeft : qxbdUnspecified;
  // In 64 bits: \sl takes any 32-bit value.
  const int64_t Sl = Props.FLineSpacing;
  const int32_t Ppi = StylePPI();
  // A multiple is counted in 240ths of a line, so 360 gives 360 * 100 / 240 = 150 percent.
  // Otherwise a negative value is an exact height, a positive one a minimum, and zero or an exact
  // height of at most 3 pixels becomes 100 percent. At 96 pixels per inch, -60 gives 4 pixels and
  // stays exact, while -59 is cut down to 3 and does not.
  if (Props.FLineSpacingMulti != 0) {
    Style.LineSpacingType = qxlsPercent;
    Style.LineSpacing = Saturated(Sl * 100 / 240);
  } else if (Sl <= 0 && -Sl * Ppi / 1440 > 3) {
    Style.LineSpacingType = qxlsLineHeightExact;
    Style.LineSpacing = Units(Saturated(-Sl)).Value();
  } else if (Sl <= 0) {
    Style.LineSpacingType = qxlsPercent;
    Style.LineSpacing = 100;
  } else {
    Style.LineSpacingType = qxlsLineHeightAtLeast;
    Style.LineSpacing = Units(Saturated(Sl)).Value();
  }
  Style.Background.Color = Props.FColor;
  if (Props.FKeepLinesTogether)
    Style.Options.Include(qxpaoKeepLinesTogether);
  if (Props.FKeepWithNext)
    Style.Options.Include(qxpaoKeepWithNext);
  if (Props.FWidowControl)
    Style.Options.Include(qxpaoWidowOrphanControl);
  if (Props.FContextualSpace)
    Style.Options.Include(qxpaoContextualSpacing);
  // Tabs are copied even when the sheet replaces tabs with spaces; ParaKey then leaves them out of
  // the comparison.
  for (const TQXRTFTab& Tab : Props.FTabs)
    Style.Tabs.Add(ConvertTab(Tab, FSheet));
  return Style;
}

// An empty key marks a style that must not be reused for RTF text, since its options would
// restrict or alter the paragraph in ways the RTF did not ask for.
std::string TQXRTFStyleChooser::ParaKey(const TParaInfo& S) const {
  for (const TQXParagraphOption Refused :
       {qxpaoNoWrap, qxpaoReadOnly, qxpaoStyleProtect, qxpaoDoNotWantReturns})
    if (S.Options.Contains(Refused))
      return {};
  TQXKey Key;
  const auto Twips = [this](TQXStyleLength v) { return FSheet.GetAsTwips(v); };
  Key << S.Alignment << Twips(S.LeftIndent) << Twips(S.RightIndent) << Twips(S.FirstIndent)
      << Twips(S.SpaceBefore()) << Twips(S.SpaceAfter()) << S.LineSpacingType
      << (S.LineSpacingType == qxlsPercent ? S.LineSpacing : Twips(TQXStyleLength(S.LineSpacing)))
      << S.OutlineLevel << S.Background.Color << S.BiDiMode
      << S.Options.Contains(qxpaoKeepLinesTogether) << S.Options.Contains(qxpaoKeepWithNext)
      << S.Options.Contains(qxpaoWidowOrphanControl) << S.Options.Contains(qxpaoContextualSpacing);
  const TQXBorder& B = S.Border;
  Key << B.Style;
  // Without a border its width, colour and offsets have no say, so leftover offsets do not keep
  // two styles apart. For a single line the internal width is replaced by 0 for the same reason.
  if (B.Style != qxbNone) {
    Key << Twips(B.Width) << (B.Style == qxbSingle ? 0 : Twips(B.InternalWidth)) << B.Color
        << B.VisibleBorders.Left << B.VisibleBorders.Right << B.VisibleBorders.Top
        << B.VisibleBorders.Bottom;
    for (const TQXRect& R : {B.BorderOffsets, S.Background.BorderOffsets})
      Key << Twips(R.Left) << Twips(R.Right) << Twips(R.Top) << Twips(R.Bottom);
  }
  if (FSheet.SpacesInTab == 0) {
    Key << S.Tabs.Count();
    for (int i = 0; i < S.Tabs.Count(); ++i)
      Key << Twips(S.Tabs[i].Position) << S.Tabs[i].Align << S.Tabs[i].Leader;
  }
  return std::move(Key).Text();
}

// Works like FindText, but has no comparer to consult, so one index per key is enough.
int TQXRTFStyleChooser::FindPara(const std::string& Key) {
  for (int i = static_cast<int>(FParaKeys.size()); i < FSheet.ParaStyles.Count(); ++i) {
    // The key is stored even when empty, because the length of this list tells which style comes
    // next; just the lookup map leaves such styles out. On duplicate keys try_emplace keeps the
    // first style.
    FParaKeys.push_back(ParaKey(FSheet.ParaStyles[i]));
    if (!FParaKeys.back().empty())
      FParaByKey.try_emplace(FParaKeys.back(), i);
  }
  const auto Found = FParaByKey.find(Key);
  return Found == FParaByKey.end() ? -1 : Found->second;
}

int TQXRTFStyleChooser::ParaStyle(const TQXRTFParaProperties& Props) {
  if (FSettings.ParaStyleMode == qxrsUseSpecified)
    return std::min(FSettings.ParaStyleNo(), FSheet.ParaStyles.Count() - 1);
  // Equal requests are answered here without building a style or a key, which matters as runs of
  // paragraphs often share their properties.
  if (const auto Known = FParaByRequest.find(Props); Known != FParaByRequest.end())
    return Known->second;
  const int Chosen = ChooseParaStyle(Props);
  FParaByRequest.emplace(Props, Chosen);
  return Chosen;
}

int TQXRTFStyleChooser::ChooseParaStyle(const TQXRTFParaProperties& Props) {
  TParaInfo Wanted = NewParaStyle(Props);
  if (FSettings.ParaStyleMode == qxrsUseClosest)
    return ClosestParaStyle(Props, Wanted);
  if (const int Found = FindPara(ParaKey(Wanted)); Found >= 0)
    return Found;
  const TParaInfo& Added = FSheet.ParaStyles.Add() = std::move(Wanted);
  FAdded(Added);
  // Searching again enters the new style into the index at once and returns its position, without
  // assuming that it is still the last one after the callback.
  return FindPara(ParaKey(Added));
}

// Scores like ClosestTextStyle, with the first style winning a tie and style 0 as the fallback.
// Most values come straight from the RTF properties; the wanted style supplies just the alignment
// and the border width.
int TQXRTFStyleChooser::ClosestParaStyle(const TQXRTFParaProperties& Props,
                                         const TParaInfo& Wanted) const {
  const auto Twips = [this](TQXStyleLength v) { return FSheet.GetAsTwips(v); };
  const bool RTFBorder = !Props.FBorder.IsEmpty();
  int Best = 0;
  int64_t BestScore = 0;
  for (int i = 0; i < FSheet.ParaStyles.Count(); ++i) {
    if (!FSettings.AllowsStyle(i, false))
      continue;
    const TParaInfo& S = FSheet.ParaStyles[i];
    const int32_t B = S.Border.GetTotalWidth().Value();
    int64_t Score = 0;
    if (S.Alignment == Wanted.Alignment)
      Score += 50000;
    for (const TQXParagraphOption Refused :
         {qxpaoNoWrap, qxpaoReadOnly, qxpaoStyleProtect, qxpaoDoNotWantReturns})
      if (S.Options.Contains(Refused)) {
        // The penalty is taken once, however many of these options the style has; such a style can
        // still win if the others score lower.
        Score -= 100000;
        break;
      }
    // The RTF values are any 32-bit numbers: the sums are cut to 32 bits.
    const auto Bordered = [B](int32_t Twips) { return Saturated(int64_t{B} + Twips); };
    Score += SimilarityOfValues(Bordered(Props.FLeftIndentTw), Twips(S.LeftIndent), 66) +
             SimilarityOfValues(Bordered(Props.FRightIndentTw), Twips(S.RightIndent), 66) +
             SimilarityOfValues(Props.FFirstIndentTw, Twips(S.FirstIndent), 66) +
             SimilarityOfValues(Bordered(Props.FSpaceBeforeTw), Twips(S.SpaceBefore()), 66) +
             SimilarityOfValues(Bordered(Props.FSpaceAfterTw), Twips(S.SpaceAfter()), 66);
    Score += SimilarityOfColors(S.Background.Color, Props.FColor, 10000, 50000);
    if (S.OutlineLevel == Props.FOutlineLevel)
      Score += 50000;
    if (S.Options.Contains(qxpaoKeepLinesTogether) == Props.FKeepLinesTogether)
      Score += 500;
    if (S.Options.Contains(qxpaoKeepWithNext) == Props.FKeepWithNext)
      Score += 500;
    if (S.Options.Contains(qxpaoWidowOrphanControl) == Props.FWidowControl)
      Score += 500;
    if (S.Options.Contains(qxpaoContextualSpacing) == Props.FContextualSpace)
      Score += 500;
    // Line spacing, L in the style's terms.
    const bool Multiple = Props.FLineSpacingMulti != 0;
    const int32_t Sl = Props.FLineSpacing;
    const int32_t L = Multiple ? Saturated(int64_t{Sl} * 100 / 240) : Sl;
    // Spacing of a different type costs 20000 when one side is a percentage and 15000 when a
    // minimum meets an exact height. A value of 0 belongs to neither sign, so it is compared as a
    // length with both height types.
    switch (S.LineSpacingType) {
    case qxlsPercent:
      Score += Multiple ? SimilarityOfValues(L, S.LineSpacing, 5000) : -20000;
      break;
    case qxlsLineHeightAtLeast:
      Score += Multiple ? -20000
               : Sl < 0 ? -15000
                        : SimilarityOfValues(L, Twips(TQXStyleLength(S.LineSpacing)), 333);
      break;
    case qxlsLineHeightExact:
      // Exact heights are negative in RTF, so -240 is compared as 240. The negation runs in 64
      // bits because the lowest 32-bit value has no positive counterpart.
      Score += Multiple ? -20000
               : Sl > 0 ? -15000
                        : SimilarityOfValues(Saturated(-int64_t{L}),
                                             Twips(TQXStyleLength(S.LineSpacing)), 333);
      break;
    default:
      break;
    }
    if (!RTFBorder && S.Border.Style == qxbNone)
      Score += 20000;
    if (RTFBorder)
      Score += SimilarityOfValues(Twips(Wanted.Border.Width), Twips(S.Border.Width), 66);
    // Tabs.
    if (FSheet.SpacesInTab == 0) {
      const int n = static_cast<int>(Props.FTabs.size()), m = S.Tabs.Count(), k = std::min(n, m);
      // Tabs are compared by their place in the list, so one extra tab at the front shifts the
      // pairs that follow.
      for (int t = 0; t < k; ++t) {
        const TQXTabInfo Tab = ConvertTab(Props.FTabs[t], FSheet);
        Score += SimilarityOfValues(Props.FTabs[t].FPositionTw, Twips(S.Tabs[t].Position), 13);
        Score +=
            (Tab.Align == S.Tabs[t].Align ? 100 : 0) + (Tab.Leader == S.Tabs[t].Leader ? 50 : 0);
      }
      // Equal counts add nothing and each tab without a partner costs 400: with 3 tabs against 1
      // this is 800 - 400 - 1200 = -800.
      Score += 800 * k - 400 * m - 400 * n;
    }
    if (Score > BestScore) {
      Best = i;
      BestScore = Score;
    }
  }
  return Best;
}

} // namespace quire
