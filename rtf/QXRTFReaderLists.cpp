/*
 * Stores what list keywords say about a paragraph's marker, the lists and their levels, and the
 * overrides. Each Apply method takes a property code with its value and writes to the marker or to
 * the element added last to its table, so that element must exist before its keywords come;
 * otherwise the value is dropped. ReadingListLevel decides for the property and text methods alike
 * whether a level belongs to the list table or to an override. The texts of levels and markers are
 * first gathered in FDestText and FDestBytes, and the End methods cut them to size and store them.
 */
#include <algorithm>

#include "rtf/QXRTFReader.h"
#include "styles/QXFontInfo.h"

namespace quire {

namespace {

// These lie just past the range 0 to 9 that rtf_ip_PNLevel is clamped to, so a numbered level can
// never be taken for either.
constexpr int32_t BodyLevel = 10, BulletLevel = 11;

// \leveljc: 0 left, 1 centred, 2 right.
TQXRTFAlignment LevelAlignment(int32_t Value) {
  return Value == 1 ? rtf_al_Center : Value == 2 ? rtf_al_Right : rtf_al_Left;
}

TQXRTFLevelFollow LevelFollow(int32_t Value) {
  // An unknown value counts as a tab, the same as 0.
  return Value == 1 ? rtf_lf_Space : Value == 2 ? rtf_lf_None : rtf_lf_Tab;
}

// The text before the ';' that ends a level's text or numbers.
std::string BeforeTerminator(std::string_view Text) {
  // The last ';' is the terminator, so earlier ones stay: "a;b;" gives "a;b". Without a ';' rfind
  // returns npos and substr keeps the whole text.
  return std::string(Text.substr(0, Text.rfind(';')));
}

} // namespace

void TQXRTFReader::ApplyNumberingProperty(int Code, int32_t Value) {
  if (!FMarkerProps)
    return;
  TQXRTFMarkerProperties& Marker = *FMarkerProps;
  switch (Code) {
  case rtf_ip_PNLevel:
    // Clamping keeps a number from reaching BodyLevel or BulletLevel: 11 becomes 9.
    Marker.FLevel = std::clamp(Value, 0, 9);
    break;
  case rtf_ip_PNLevelBullet:
    // A bullet fixes the list type together with the level, while the body level leaves the type
    // as it is.
    Marker.FLevel = BulletLevel;
    Marker.FListType = rtf_pn_Bullet;
    break;
  case rtf_ip_PNLevelBody:
    Marker.FLevel = BodyLevel;
    break;
  case rtf_ip_PNHanging:
    Marker.FHanging = Value != 0;
    break;
  case rtf_ip_PNKind:
    Marker.FListType = static_cast<TQXRTFParaListType>(Value);
    break;
  case rtf_ip_PNUnderline:
  case rtf_ip_PNUnderlineNone:
    // The "none" code clears the bit whatever its value; the other code clears it only with the
    // value 0.
    Marker.SetFontStyleBit(rtf_fs_Underline, Code == rtf_ip_PNUnderline && Value != 0);
    break;
  case rtf_ip_PNBold:
    Marker.SetFontStyleBit(rtf_fs_Bold, Value != 0);
    break;
  case rtf_ip_PNItalic:
    Marker.SetFontStyleBit(rtf_fs_Italic, Value != 0);
    break;
  case rtf_ip_PNStrikeOut:
    Marker.SetFontStyleBit(rtf_fs_StrikeOut, Value != 0);
    break;
  case rtf_ip_PNColor:
    // When the table yields no colour for the index, the marker keeps the one it has.
    if (const auto Color = TableColor(Value))
      Marker.SetColor(*Color);
    break;
  case rtf_ip_PNFont:
    Marker.SetFontIndex(FontIndexOf(Value));
    break;
  case rtf_ip_PNFontSize:
    Marker.SetFontSize(std::clamp(Value, 0, MaxFontSizeDouble));
    break;
  case rtf_ip_PNIndent:
    Marker.FIndentTw = Value;
    break;
  case rtf_ip_PNSpace:
    Marker.FSpaceTw = Value;
    break;
  case rtf_ip_PNAlignment:
    Marker.FAlignment = static_cast<TQXRTFAlignment>(Value);
    break;
  case rtf_ip_PNStart:
    Marker.FStart = Value;
    break;
  default:
    break;
  }
}

// Changes the list added last; before the first list there is nothing to change.
void TQXRTFReader::ApplyListProperty(int Code, int32_t Value) {
  if (FListTable.FItems.empty())
    return;
  TQXRTFList97& List = FListTable.FItems.back();
  if (Code == rtf_ip_ListId)
    List.FId = Value;
  else if (Code == rtf_ip_ListSimple)
    List.FSimple = Value != 0;
}

void TQXRTFReader::ApplyListLevelProperty(int Code, int32_t Value) {
  TQXRTFListLevel97* Level = ReadingListLevel();
  if (!Level)
    return;
  // The underline kinds are a contiguous range of codes, tested here because they share one
  // action. Every kind ends as the same underline bit, so the kind itself is not kept.
  if (Code >= rtf_ip_UnderlineKind && Code <= rtf_ip_UnderlineKindLast) {
    Level->SetFontStyleBit(rtf_fs_Underline, Value > 0);
    return;
  }
  switch (Code) {
  case rtf_ip_LevelStartAt:
    Level->FStart = Value;
    break;
  case rtf_ip_LevelNumberFormat:
    Level->FListType = LevelNumberFormatToListType(Value);
    break;
  case rtf_ip_LevelJustify:
    Level->FAlignment = LevelAlignment(Value);
    break;
  case rtf_ip_LevelOld:
    Level->FOldStyle = Value != 0;
    break;
  case rtf_ip_LevelIndent:
    Level->FIndentTw = Value;
    break;
  case rtf_ip_LevelSpace:
    Level->FSpaceTw = Value;
    break;
  case rtf_ip_LevelFollow:
    Level->FFollow = LevelFollow(Value);
    break;
  case rtf_ip_LevelLegal:
    Level->FLegal = Value != 0;
    break;
  case rtf_ip_LevelNoRestart:
    Level->FNoRestart = Value != 0;
    break;
  case rtf_ip_Font:
    Level->SetFontIndex(FontIndexOf(Value));
    break;
  case rtf_ip_FontSize:
    Level->SetFontSize(std::clamp(Value, 0, MaxFontSizeDouble));
    break;
  case rtf_ip_Bold:
    Level->SetFontStyleBit(rtf_fs_Bold, Value != 0);
    break;
  case rtf_ip_Italic:
    Level->SetFontStyleBit(rtf_fs_Italic, Value != 0);
    break;
  case rtf_ip_StrikeOut:
    Level->SetFontStyleBit(rtf_fs_StrikeOut, Value != 0);
    break;
  case rtf_ip_Underline:
  case rtf_ip_UnderlineNone:
    Level->SetFontStyleBit(rtf_fs_Underline, Code == rtf_ip_Underline && Value != 0);
    break;
  case rtf_ip_ForeColor:
    if (const auto Color = TableColor(Value))
      Level->SetColor(*Color);
    break;
  case rtf_ip_LeftIndent:
    Level->FLeftIndentTw = Value;
    break;
  case rtf_ip_FirstIndent:
    Level->FFirstIndentTw = Value;
    break;
  case rtf_ip_TabPosition:
    Level->FTabPosTw = Value;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplyOverrideProperty(int Code, int32_t Value) {
  if (FListOverrideTable.Items().empty())
    return;
  TQXRTFListOverride97& Override = FListOverrideTable.Last();
  if (Code == rtf_ip_ListId)
    Override.FListId = Value;
  else if (Code == rtf_ip_OverrideCount)
    Override.FOverrideCount = Value;
  else if (Code == rtf_ip_ListOverride)
    Override.FNumber = Value;
}

// The two keywords may come in either order, since the start number is stored whether or not
// FUseStart is set.
void TQXRTFReader::ApplyOverrideLevelProperty(int Code, int32_t Value) {
  if (FListOverrideTable.Items().empty() || FListOverrideTable.Items().back().FLevels.empty())
    return;
  TQXRTFListOverrideLevel97& Level = FListOverrideTable.Last().FLevels.back();
  if (Code == rtf_ip_OverrideStartAt)
    Level.FUseStart = Value != 0;
  else if (Code == rtf_ip_LevelStartAt)
    Level.FStart = Value;
}

// Gives the level that keywords and level texts now describe. With FLevelOfOverride set it is the
// format held by the last level of the last override; that format is optional, so the result can
// be null even when the override level exists, and callers must test it.
const TQXRTFListLevel97* TQXRTFReader::ReadingListLevel() const {
  if (!FLevelOfOverride)
    return FListTable.LastLevel();
  const auto& Overrides = FListOverrideTable.Items();
  if (Overrides.empty() || Overrides.back().FLevels.empty())
    return nullptr;
  const std::optional<TQXRTFListLevel97>& Format = Overrides.back().FLevels.back().FFormat;
  return Format ? &*Format : nullptr;
}

// Stores the level's text twice: as UTF-16 cut by its length character, and as bytes cut by the
// terminator.
void TQXRTFReader::EndLevelText() {
  TQXRTFListLevel97* Level = ReadingListLevel();
  if (!Level)
    return;
  // The first character is the length of the text that follows it.
  const std::u16string& Text = FDestText.Text(LevelTextCodePage());
  // With the characters 3, 'a', 'b', 'c', ';' the count 3 keeps "abc" and drops the ';'. A count
  // beyond the end is limited by substr, and a text of the count alone gives an empty string. An
  // empty text has no count to read and leaves FTextW unchanged.
  if (!Text.empty())
    Level->FTextW = Text.substr(1, Text[0]);
  // Skips the length byte and cuts at the ';' instead of counting: the bytes 2, 0, '.', ';' leave
  // 0 and '.'. The byte 0 is a level placeholder, not an end of string, so the length has to come
  // from the view.
  if (!FDestBytes.empty())
    Level->FText = BeforeTerminator(std::string_view(FDestBytes).substr(1));
}

// Unlike the level text, the numbers have no length byte in front, so everything before the ';' is
// kept. In RTF each byte is the position of a level placeholder in the level's text.
void TQXRTFReader::EndLevelNumbers() {
  if (TQXRTFListLevel97* Level = ReadingListLevel())
    Level->FNumbers = BeforeTerminator(FDestBytes);
}

void TQXRTFReader::EndMarkerText(std::string& Text) {
  // The caller chooses which marker string is filled; a longer text is cut to the maximum number
  // of bytes.
  Text = FDestBytes.substr(0, MaxRTFMarkerTextLength);
}

} // namespace quire
