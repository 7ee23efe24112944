/*
 * Converts the style sheet's lengths between units, finds tab stops, fills in the default styles
 * and decides which text styles react to hovering. Lengths are stored in the sheet's Units, which
 * the conversion helpers read at the time of the call, so Units and the stored numbers must change
 * together. Horizontal and vertical device conversions share one routine, and the tab search
 * builds on the horizontal one.
 */
#include "styles/QXStyle.h"

#include <algorithm>

#include "base/QXPictureService.h"
#include "base/QXScreenAndDevice.h"

namespace quire {

// A collection without an owning sheet works in pixels.
TQXStyleUnits SheetUnits(const TQXStyle* Sheet) {
  return Sheet ? Sheet->Units : qxstuPixels;
}

bool SheetDefaultUnicodeStyles(const TQXStyle* Sheet) {
  return !Sheet || Sheet->DefaultUnicodeStyles;
}

// Member initializers have run by now, so the text style reset can already read JumpCursor.
TQXStyle::TQXStyle() {
  ResetTextStyles();
  ResetParaStyles();
}

TQXScreenPixels TQXStyle::GetAsPixels(TQXStyleLength v) const {
  return TQXScreenPixels(ConvertStyleLength(v, Units, qxstuPixels).Value());
}

int32_t TQXStyle::GetAsTwips(TQXStyleLength v) const {
  return ConvertStyleLength(v, Units, qxstuTwips).Value();
}

TQXStyleLength TQXStyle::PixelsToUnits(TQXScreenPixels Pixels) const {
  return ConvertStyleLength(Pixels.Value(), qxstuPixels, Units);
}

TQXStyleLength TQXStyle::TwipsToUnits(int32_t Twips) const {
  return ConvertStyleLength(Twips, qxstuTwips, Units);
}

TQXStyleLength TQXStyle::GetAsDifferentUnits(TQXStyleLength v, TQXStyleUnits NewUnits) const {
  return ConvertStyleLength(v, Units, NewUnits);
}

TQXDevicePixels TQXStyle::DevicePixels(TQXStyleLength v, const TQXScreenAndDevice* sad,
                                       bool Vertical) const {
  // Without a device, the device is the style resolution itself.
  if (!sad)
    return TQXDevicePixels(GetAsPixels(v).Value());
  int Device = Vertical ? sad->ppiyDevice : sad->ppixDevice;
  // Twips need only the device's resolution, while pixel lengths are rescaled from screen to
  // device: 48 pixels at 96 per inch become 300 at 600 per inch.
  if (Units == qxstuTwips)
    return TQXDevicePixels(TwipsToPixels(v.Value(), Device));
  int Screen = Vertical ? sad->ppiyScreen : sad->ppixScreen;
  return TQXDevicePixels(RoundHalfEven(static_cast<double>(v.Value()) / Screen * Device));
}

TQXDevicePixels TQXStyle::GetAsDevicePixelsX(TQXStyleLength v,
                                             const TQXScreenAndDevice* sad) const {
  return DevicePixels(v, sad, false);
}

TQXDevicePixels TQXStyle::GetAsDevicePixelsY(TQXStyleLength v,
                                             const TQXScreenAndDevice* sad) const {
  return DevicePixels(v, sad, true);
}

void TQXStyle::ConvertToDifferentUnits(TQXStyleUnits NewUnits) {
  if (NewUnits == Units)
    return;
  // Units must change last, because GetAsDifferentUnits and the calls below take it as the old
  // unit.
  DefTabWidth = GetAsDifferentUnits(DefTabWidth, NewUnits);
  TextStyles.ConvertToDifferentUnits(Units, NewUnits);
  ParaStyles.ConvertToDifferentUnits(Units, NewUnits);
  ListStyles.ConvertToDifferentUnits(Units, NewUnits);
  Units = NewUnits;
}

TQXTabStop TQXStyle::GetNextTab(int ParaNo, int32_t X, int32_t RightIndent, int32_t LeftIndent,
                                TQXBiDiMode DefBiDiMode, const TQXScreenAndDevice* sad) const {
  // A ParaNo out of range reads the substitute style.
  const TParaInfo& Para = ParaStyles[ParaNo];
  bool RightToLeft =
      (DefBiDiMode != qxbdUnspecified ? DefBiDiMode : Para.BiDiMode) == qxbdRightToLeft;
  // Tabs and the indent stop lie from the text origin, the document's left margin, as X does.
  const int32_t Origin = sad ? sad->LeftMargin.Value() : 0;
  int32_t IndentStop = Saturated(int64_t{Origin} + LeftIndent);
  // Right-to-left text is searched in coordinates measured from the right indent, and Result
  // shifts the answer back. With Origin 0, RightIndent 30, LeftIndent 10 and no tabs, X 0 becomes
  // 20, the indent stop is 30 and the returned position is 10.
  if (RightToLeft) {
    X = Saturated(int64_t{X} + RightIndent - LeftIndent);
    IndentStop = Saturated(int64_t{Origin} + RightIndent);
  }
  auto Result = [&](TQXTabStop Stop) {
    if (RightToLeft)
      Stop.Position = Saturated(int64_t{Stop.Position} - RightIndent + LeftIndent);
    return Stop;
  };
  int32_t LastTab = 0;
  // The first position beyond X wins, so this relies on Tabs being in ascending order.
  for (const TQXTabInfo& Tab : Para.Tabs) {
    int32_t Position = Saturated(int64_t{Origin} + GetAsDevicePixelsX(Tab.Position, sad).Value());
    // The comparison with Position is strict, so a tab exactly at the indent wins and keeps its
    // alignment and leader.
    if (X < IndentStop && IndentStop < Position)
      return Result({qxtaLeft, u"", IndentStop});
    if (X < Position)
      return Result({Tab.Align, Tab.Leader, Position});
    LastTab = Position;
  }
  if (X < IndentStop && (Para.Tabs.Count() == 0 || LastTab < IndentStop))
    return Result({qxtaLeft, u"", IndentStop});
  // At least 1, since a tiny default width can round to 0 and Step is a divisor below.
  int32_t Step = std::max(1, GetAsDevicePixelsX(DefTabWidth, sad).Value());
  // The stop is strictly after X: with Origin 0 and Step 48, X 48 gives 2 steps and position 96.
  // An X left of the origin gets the origin itself.
  const int64_t Steps = X < Origin ? 0 : (int64_t{X} - Origin) / Step + 1;
  return Result({qxtaLeft, u"", Saturated(Origin + Steps * Step)});
}

void TQXStyle::ResetTextStyles() {
  TextStyles.Clear();
  struct TDefault {
    const char16_t* Name;
    TFontStyles Style;
    TColor Color;
    bool Jump;
  };
  // The order fixes the style numbers, from 0 for normal text to 5 for the second jump style.
  static const TDefault Defaults[] = {
      {u"Normal text", {}, clWindowText, false},  {u"Heading", {fsBold}, 0xFF0000, false},
      {u"Subheading", {fsBold}, 0x800000, false}, {u"Keywords", {fsItalic}, 0x000080, false},
      {u"Jump 1", {fsUnderline}, 0x008000, true}, {u"Jump 2", {fsUnderline}, 0x008000, true}};
  for (const TDefault& d : Defaults) {
    TFontInfo& f = TextStyles.Add();
    f.StyleName = d.Name;
    f.Style = d.Style;
    f.Color = d.Color;
    f.Jump = d.Jump;
    if (d.Jump)
      f.JumpCursor = JumpCursor;
  }
}

void TQXStyle::ResetParaStyles() {
  ParaStyles.Clear();
  ParaStyles.Add();
  TParaInfo& Centered = ParaStyles.Add();
  Centered.StyleName = u"Centered";
  Centered.Alignment = qxaCenter;
}

const TQXGraphic* TQXStyle::GetInvalidPicture() {
  // A null result is not remembered as final, so the next call asks the service again. The sheet
  // owns the picture.
  if (!FInvalidPicture)
    FInvalidPicture = PictureService().CreateInvalidPicture();
  return FInvalidPicture.get();
}

TColor TQXStyle::GetHoverColor(int StyleNo) const {
  TColor c = TextStyles[StyleNo].HoverColor;
  return c != clNone ? c : HoverColor;
}

bool TQXStyle::StyleHoverSensitive(int StyleNo) {
  const TFontInfo& f = TextStyles[StyleNo];
  // A hover background counts only when it differs from the normal one, unlike the other colours,
  // which count when set.
  bool Sensitive = GetHoverColor(StyleNo) != clNone || f.HoverBackColor != f.BackColor ||
                   f.HoverUnderlineColor != clNone || !f.HoverEffects.Empty();
  // The handler gets the computed answer by reference and may turn it either way.
  if (OnStyleHoverSensitive)
    OnStyleHoverSensitive(*this, StyleNo, Sensitive);
  return Sensitive;
}

} // namespace quire
