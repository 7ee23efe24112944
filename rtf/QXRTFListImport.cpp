/*
 * Maps the lists of an RTF document to list styles of a style sheet and tells which style and
 * level a paragraph's marker uses. For list table numbering, Marker resolves the override to a
 * list, and ListStyleOf reuses an equal style or adds one built by Level. OldStyleMarker does the
 * same for numbering stored with the paragraph itself. UpdateLevel takes a marker already chosen
 * and fits its level to the first paragraph that gives indents. The sets and maps of the object
 * last from paragraph to paragraph, so that later ones find the same styles and a start value is
 * applied once.
 */
#include "rtf/QXRTFListImport.h"

#include <algorithm>

#include "base/QXTextEncoding.h"
#include "core/QXMarkerItemInfo.h"
#include "rtf/QXRTFReader.h"
#include "rtf/QXRTFStyleChoice.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// The font of a list level's or an old-style numbering's markers.
TQXMarkerFont MarkerFontOf(const TQXRTFReader& Reader, const TQXRTFCustomMarkerProperties& RTF) {
  TQXMarkerFont Font;
  if (const TQXRTFFont* RTFFont = Reader.FontTable().At(RTF.FFontIndex)) {
    Font.Name = RTFFont->Name;
    Font.Charset = static_cast<uint8_t>(std::clamp(RTFFont->Charset, 0, 255));
  }
  // The size is in half-points, so 24 becomes 12; values below 2 would give 0 and are raised to 1.
  Font.Size = std::max(1, RTF.FFontSize / 2);
  Font.Color = RTF.FColor == clNone ? clWindowText : RTF.FColor;
  if (RTF.FFontStyle & rtf_fs_Bold)
    Font.Style.Include(fsBold);
  if (RTF.FFontStyle & rtf_fs_Italic)
    Font.Style.Include(fsItalic);
  if (RTF.FFontStyle & rtf_fs_Underline)
    Font.Style.Include(fsUnderline);
  return Font;
}

TQXListType ListTypeOf(TQXRTFParaListType Type) {
  switch (Type) {
  case rtf_pn_LowerLetter:
    return qxlstLowerAlpha;
  case rtf_pn_UpperLetter:
    return qxlstUpperAlpha;
  case rtf_pn_LowerRoman:
    return qxlstLowerRoman;
  case rtf_pn_UpperRoman:
    return qxlstUpperRoman;
  case rtf_pn_Bullet:
    return qxlstBullet;
  default:
    return qxlstDecimal;
  }
}

// A level text as a number format: each placeholder of level n's number becomes "%n:s" (for
// the first level "%s").
std::u16string NumberFormat(const std::u16string& Text) {
  std::u16string Format;
  // Character codes below 10 stand for level indexes, not text: code 0, a dot and code 1 become
  // "%s.%1:s".
  for (const char16_t c : Text) {
    if (c < 10)
      Format += c == 0 ? std::u16string(u"%s") : u"%" + std::u16string(1, u'0' + c) + u":s";
    else
      Format += c;
  }
  return Format;
}

} // namespace

TQXListLevel TQXRTFListImport::Level(const TQXRTFReader& Reader,
                                     const TQXRTFListLevel97& RTF) const {
  TQXListLevel Level;
  Level.ListType = ListTypeOf(RTF.FListType);
  TQXMarkerFont& Font = Level.Font();
  Font = MarkerFontOf(Reader, RTF);
  if (Level.ListType == qxlstBullet) {
    // A private-use character of a symbol font is that font's 8-bit character; other text is
    // a Unicode bullet.
    const std::u16string& Text = RTF.FTextW;
    const bool Symbol = Font.Name == u"Symbol", Wingdings = Font.Name == u"Wingdings";
    const char16_t c = Text.size() == 1 ? Text[0] : 0;
    // 0xF0B7 in Symbol becomes 0xB7. Text that is not exactly one character leaves c at 0, which
    // lies in neither range.
    if ((Symbol && c >= 0xF0A1 && c <= 0xF0FE) || (Wingdings && c >= 0xF021 && c <= 0xF0FF)) {
      Level.FormatString = std::u16string(1, static_cast<char16_t>(c - 0xF000));
    } else if (!Text.empty()) {
      Level.ListType = qxlstUnicodeBullet;
      Level.FormatStringW = Text;
    }
  } else {
    Level.FormatString = NumberFormat(RTF.FTextW);
  }
  Level.MarkerAlignment = RTF.FAlignment == rtf_al_Right    ? qxmaRight
                          : RTF.FAlignment == rtf_al_Center ? qxmaCenter
                                                            : qxmaLeft;
  // The first-line indent is relative to the left one: 720 and -360 twips put the marker at 360. A
  // tab position of 0 counts as no tab; a tab at 1080 gives a first indent of 360.
  Level.LeftIndent = StyleLengthOf(FSheet, RTF.FLeftIndentTw);
  Level.MarkerIndent = StyleLengthOf(FSheet, RTF.FLeftIndentTw + RTF.FFirstIndentTw);
  Level.FirstIndent = RTF.FTabPosTw != 0 ? StyleLengthOf(FSheet, RTF.FTabPosTw - RTF.FLeftIndentTw)
                                         : TQXStyleLength(0);
  Level.StartFrom = RTF.FStart;
  if (RTF.FNoRestart)
    Level.Options.Exclude(qxloLevelReset);
  if (RTF.FLegal)
    Level.Options.Include(qxloLegalStyleNumbering);
  return Level;
}

// Both indexes must be valid; Marker checks them before the call. The result is cached, so the
// levels are converted and compared once for each key.
int TQXRTFListImport::ListStyleOf(const TQXRTFReader& Reader, int32_t ListIndex,
                                  int32_t OverrideIndex) {
  const TQXRTFListOverride97& Override =
      Reader.ListOverrideTable().Items()[static_cast<size_t>(OverrideIndex)];
  // An override that formats levels of its own shows a list of its own.
  const bool Formats = std::any_of(Override.FLevels.begin(), Override.FLevels.end(),
                                   [](const auto& Level) { return Level.FFormat.has_value(); });
  // With -1 the overrides that format nothing share one style per list: overrides 0 and 1 of list
  // 3 both use the key {3, -1}.
  const std::pair<int32_t, int32_t> Key{ListIndex, Formats ? OverrideIndex : -1};
  if (const auto Found = FListStyles.find(Key); Found != FListStyles.end())
    return Found->second;
  const TQXRTFList97& RTF = Reader.ListTable().FItems.at(static_cast<size_t>(ListIndex));
  std::vector<TQXListLevel> Levels;
  for (size_t i = 0; i < RTF.FLevels.size(); ++i) {
    const bool Formatted = i < Override.FLevels.size() && Override.FLevels[i].FFormat;
    Levels.push_back(Level(Reader, Formatted ? *Override.FLevels[i].FFormat : RTF.FLevels[i]));
  }
  // An equal list style no other list took, else a new one.
  int ListNo = -1;
  for (int i = 0; i < FSheet.ListStyles.Count() && ListNo < 0; ++i) {
    const TQXListInfo& Style = FSheet.ListStyles[i];
    // Only the list's own levels are compared, so a sheet style with more levels can match. Styles
    // in FTaken are passed over to keep different lists from ending up in one style.
    const bool Equal =
        !FTaken.count(i) && Style.Levels.size() >= Levels.size() &&
        std::equal(Levels.begin(), Levels.end(), Style.Levels.begin(),
                   [](const TQXListLevel& a, const TQXListLevel& b) { return a.IsSimpleEqual(b); });
    if (Equal)
      ListNo = i;
  }
  if (ListNo < 0)
    ListNo = AddListStyle(std::move(Levels));
  FTaken.insert(ListNo);
  FListStyles[Key] = ListNo;
  return ListNo;
}

TQXRTFMarkerChoice TQXRTFListImport::Marker(const TQXRTFReader& Reader, int32_t OverrideIndex,
                                            int32_t LevelNo) {
  const auto& Overrides = Reader.ListOverrideTable().Items();
  if (OverrideIndex < 0 || static_cast<size_t>(OverrideIndex) >= Overrides.size())
    return {};
  const TQXRTFListOverride97& Override = Overrides[static_cast<size_t>(OverrideIndex)];
  const int32_t ListIndex = Reader.ListTable().IndexOfId(Override.FListId);
  if (ListIndex < 0 || Reader.ListTable().FItems[static_cast<size_t>(ListIndex)].FLevels.empty())
    return {};
  TQXRTFMarkerChoice Choice;
  Choice.ListNo = ListStyleOf(Reader, ListIndex, OverrideIndex);
  // The count comes from the sheet's style, which may have more levels than the RTF list. In a
  // style of nine levels, level number 12 becomes 8.
  const int32_t Levels = static_cast<int32_t>(FSheet.ListStyles[Choice.ListNo].Levels.size());
  Choice.Level = std::clamp(LevelNo, 0, Levels - 1);
  if (static_cast<size_t>(Choice.Level) < Override.FLevels.size()) {
    const TQXRTFListOverrideLevel97& Start = Override.FLevels[static_cast<size_t>(Choice.Level)];
    // The insertion succeeds once per override and level, so the numbering restarts at the first
    // use and later paragraphs go on counting. It is tested last, so that a level without a start
    // value is not recorded.
    if (Start.FUseStart && FStarted.insert({OverrideIndex, Choice.Level}).second) {
      Choice.Reset = true;
      // A formatted level starts where its format says.
      Choice.StartFrom = Start.FFormat ? Start.FFormat->FStart : Start.FStart;
    }
  }
  return Choice;
}

// The levels are in place before the event runs, so its handler sees the finished style. The index
// goes into FAdded because UpdateLevel changes no styles but those.
int TQXRTFListImport::AddListStyle(std::vector<TQXListLevel> Levels) {
  TQXListInfo& Style = FSheet.ListStyles.Add();
  Style.Standard = false;
  Style.Levels = std::move(Levels);
  const int ListNo = FSheet.ListStyles.Count() - 1;
  FAdded.insert(ListNo);
  FAddedEvent(Style);
  return ListNo;
}

// Looks for the override's own format first, then for the level of the list. Unlike in Marker,
// LevelNo is not clamped: a number past the last level gives nullptr. The pointer leads into the
// reader's tables and must not outlive them.
const TQXRTFListLevel97* TQXRTFListImport::RTFLevel(const TQXRTFReader& Reader,
                                                    int32_t OverrideIndex, int32_t LevelNo) {
  const auto& Overrides = Reader.ListOverrideTable().Items();
  if (OverrideIndex < 0 || static_cast<size_t>(OverrideIndex) >= Overrides.size() || LevelNo < 0)
    return nullptr;
  const TQXRTFListOverride97& Override = Overrides[static_cast<size_t>(OverrideIndex)];
  const size_t Level = static_cast<size_t>(LevelNo);
  if (Level < Override.FLevels.size() && Override.FLevels[Level].FFormat)
    return &*Override.FLevels[Level].FFormat;
  const int32_t ListIndex = Reader.ListTable().IndexOfId(Override.FListId);
  if (ListIndex < 0)
    return nullptr;
  const auto& Levels = Reader.ListTable().FItems[static_cast<size_t>(ListIndex)].FLevels;
  return Level < Levels.size() ? &Levels[Level] : nullptr;
}

// Styles that were in the sheet before the import stay untouched. The insertion into FAdjusted is
// the last test, so a paragraph without indents of its own does not use up the level's single
// adjustment.
void TQXRTFListImport::UpdateLevel(const TQXRTFReader& Reader, const TQXRTFParaProperties& Para,
                                   const TQXMarkerItemInfo& Marker, const TFontInfo* FirstText) {
  if (!Para.FIndentsGiven || !FAdded.count(Marker.ListNo) ||
      Marker.ListNo >= FSheet.ListStyles.Count() ||
      !FAdjusted.insert({Marker.ListNo, Marker.Level}).second)
    return;
  auto& Levels = FSheet.ListStyles[Marker.ListNo].Levels;
  const TQXRTFListLevel97* RTF = RTFLevel(Reader, Para.FListOverrideIndex, Para.FListLevel);
  if (Marker.Level < 0 || static_cast<size_t>(Marker.Level) >= Levels.size() || !RTF)
    return;
  TQXListLevel& Level = Levels[static_cast<size_t>(Marker.Level)];
  const int32_t Left = Para.FBiDiMode == rtf_bidi_RightToLeft ? Para.FRightIndentTw
                                                              : Para.FLeftIndentTw,
                First = Para.FFirstIndentTw;
  // The text after the marker starts at the list tab; a hanging indent before it comes first.
  int32_t Tab = Para.FMarkerTabTw != NoMarkerTab ? Para.FMarkerTabTw : RTF->FTabPosTw;
  // With Left 720, First -360 and no tab, Tab becomes 720: the marker stands at 360, the text at
  // the left indent, and FirstIndent is 0.
  if (First < 0 && (Tab == 0 || Tab > Left))
    Tab = Left;
  // The distance from marker to text must be taken before the indents are overwritten. Without a
  // tab it is kept: at a distance of 24, a new marker and left indent both at 40 give a first
  // indent of 24.
  const TQXStyleLength ToText = Level.LeftIndent + Level.FirstIndent - Level.MarkerIndent;
  Level.MarkerIndent = StyleLengthOf(FSheet, Left + First);
  Level.LeftIndent = StyleLengthOf(FSheet, Left);
  Level.FirstIndent =
      Tab != 0 ? StyleLengthOf(FSheet, Tab - Left) : ToText + Level.MarkerIndent - Level.LeftIndent;
  if (!FirstText || (RTF->FFixedProperties & rtf_mfp_FontSize))
    return;
  TQXMarkerFont& Font = Level.Font();
  Font.Size = std::max(1, FirstText->SizeDouble / 2);
  Font.Style = FirstText->Style;
  Font.Color = FirstText->Color;
  // A negative index means that the level names no font, so the text's font is taken; a font the
  // level does name keeps its name and charset.
  if (RTF->FFontIndex < 0) {
    Font.Name = FirstText->FontName;
    Font.Charset = FirstText->Charset;
  }
}

namespace {

// An old-style numbering's 8-bit text: a symbol font's bytes are its characters, other text is
// in the font's code page.
std::u16string MarkerText(const TQXRTFReader& Reader, const std::string& Text,
                          const TQXMarkerFont& Font) {
  if (Font.Charset == 2 || Font.Name == u"Symbol" || Font.Name == u"Wingdings") {
    std::u16string Characters;
    // The unsigned type prevents sign extension: byte 0xB7 becomes character 0x00B7, not 0xFFB7.
    for (const unsigned char c : Text)
      Characters += static_cast<char16_t>(c);
    return Characters;
  }
  return Reader.AnsiToUnicode(Text, CharsetToCodePage(Font.Charset, Reader.GetTextCodePage()));
}

} // namespace

// Para.FMarkerProps must be set, as it is read without a test. The styles chosen here have a
// single level, so the choice names level 0, and the numbering's own level only picks the slot
// that remembers the style.
TQXRTFMarkerChoice TQXRTFListImport::OldStyleMarker(const TQXRTFReader& Reader,
                                                    const TQXRTFParaProperties& Para) {
  const TQXRTFMarkerProperties& Pn = *Para.FMarkerProps;
  const size_t Slot = static_cast<size_t>(std::clamp(Pn.FLevel, 1, 11) - 1);
  TQXListLevel Level;
  TQXMarkerFont& Font = Level.Font();
  Font = MarkerFontOf(Reader, Pn);
  const std::u16string Before = MarkerText(Reader, Pn.FTextBefore, Font);
  const bool Bullet =
      Pn.FLevel == 11 ||
      (Pn.FLevel == 10 && (Pn.FListType == rtf_pn_Default || Pn.FListType == rtf_pn_Bullet)) ||
      Pn.FListType == rtf_pn_Bullet;
  Level.ListType = Bullet ? qxlstBullet : ListTypeOf(Pn.FListType);
  // The texts "(" and ")" around a number give "(%s)"; a bullet uses the text before alone.
  Level.FormatString = Bullet ? Before : Before + u"%s" + MarkerText(Reader, Pn.FTextAfter, Font);
  Level.MarkerAlignment = Pn.FAlignment == rtf_al_Right    ? qxmaRight
                          : Pn.FAlignment == rtf_al_Center ? qxmaCenter
                                                           : qxmaLeft;
  // The indents in twips, from the paragraph's and the numbering's.
  const int32_t Left = Para.FLeftIndentTw, First = Para.FFirstIndentTw;
  int32_t Marker = Left + First;
  // ToText is measured from the left indent. With First -360, FIndentTw 360 and FSpaceTw 100, a
  // hanging numbering gives 100 and any other gives 0.
  const int32_t ToText = Pn.FHanging ? std::max(Pn.FSpaceTw, First + Pn.FIndentTw)
                                     : std::max(0, std::max(Pn.FIndentTw, Pn.FSpaceTw) + First);
  // A right-aligned marker is placed where the text starts, a centred one halfway there: with Left
  // 720, First -360 and ToText 0 they go to 720 and 540 instead of 360.
  if (Level.MarkerAlignment == qxmaRight)
    Marker = ToText + Left;
  else if (Level.MarkerAlignment == qxmaCenter)
    Marker = (ToText + Left + Marker) / 2;
  Level.LeftIndent = StyleLengthOf(FSheet, Left);
  Level.MarkerIndent = StyleLengthOf(FSheet, Marker);
  Level.FirstIndent = StyleLengthOf(FSheet, ToText);
  Level.StartFrom = Pn.FStart;
  // Numbers continue in the level's list style; a bullet keeps it only while it looks the same
  // (each paragraph gives its own bullet text).
  if (const int Previous = FOldStyleLists[Slot];
      Previous >= 0 && (!Bullet || FSheet.ListStyles[Previous].Levels[0].IsSimpleEqual(Level)))
    return {Previous, 0, Pn.FStart, false};
  // An equal list style of one level, else a new one.
  int ListNo = -1;
  for (int i = 0; i < FSheet.ListStyles.Count() && ListNo < 0; ++i) {
    const TQXListInfo& Style = FSheet.ListStyles[i];
    if (Style.Levels.size() == 1 && Style.Levels[0].IsSimpleEqual(Level))
      ListNo = i;
  }
  if (ListNo < 0)
    ListNo = AddListStyle({std::move(Level)});
  // The slot now points to this style, so the next paragraph of the level is compared with it. The
  // numbering restarts here, while the return above continues it.
  FOldStyleLists[Slot] = ListNo;
  return {ListNo, 0, Pn.FStart, true};
}

} // namespace quire
