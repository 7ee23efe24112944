/*
 * Implements list styles, their levels and the marker fonts. A list style compares, converts and
 * classifies itself by asking its levels, and a level does the same with its font and picture. The
 * font object and the list id come into being only on demand, so the code reads them through
 * GetFont and GetListID. The last methods let the style merge compare, score and renumber lists.
 */
#include "styles/QXListInfo.h"

#include <algorithm>
#include <random>

#include "base/QXHex.h"
#include "base/QXStrings.h"
#include "base/QXTextEncoding.h"
#include "styles/QXStyleMerge.h"

namespace quire {

bool TQXMarkerFont::IsDefault() const {
  return IsSimpleEqual(TQXMarkerFont());
}

bool TQXMarkerFont::IsSimpleEqual(const TQXMarkerFont& v) const {
  return Size == v.Size && Style == v.Style && Color == v.Color && Charset == v.Charset &&
         SameText(Name, v.Name);
}

// Written by hand because the picture is uniquely owned and has to be cloned. The copy constructor
// also goes through here, so a new field must be added to this list or copies will keep its
// default.
TQXListLevel& TQXListLevel::operator=(const TQXListLevel& s) {
  if (this == &s)
    return *this;
  ListType = s.ListType;
  ImageList = s.ImageList;
  ImageIndex = s.ImageIndex;
  FormatString = s.FormatString;
  FormatStringW = s.FormatStringW;
  LeftIndent = s.LeftIndent;
  FirstIndent = s.FirstIndent;
  MarkerIndent = s.MarkerIndent;
  MarkerAlignment = s.MarkerAlignment;
  Options = s.Options;
  StartFrom = s.StartFrom;
  FPicture = s.FPicture ? s.FPicture->Clone() : nullptr;
  FFont = s.FFont;
  return *this;
}

TQXMarkerFont& TQXListLevel::Font() {
  if (!FFont)
    FFont.emplace();
  return *FFont;
}

// Reading never creates the font object, so HasFontObject stays false. The shared default stands
// in for it, which makes a level without a font equal to one whose font holds default values.
const TQXMarkerFont& TQXListLevel::GetFont() const {
  static const TQXMarkerFont Default;
  return FFont ? *FFont : Default;
}

bool TQXListLevel::HasNumbering() const {
  return HasVariableWidth() || ListType == qxlstImageListCounter;
}

// Relies on the decimal, alphabetic and roman types being contiguous in TQXListType; a type
// inserted between them would count as text numbering.
bool TQXListLevel::HasVariableWidth() const {
  return ListType >= qxlstDecimal && ListType <= qxlstUpperRoman;
}

bool TQXListLevel::UsesFont() const {
  return ListType == qxlstBullet || ListType == qxlstUnicodeBullet || HasVariableWidth();
}

// StartFrom matters only for numbered levels: two bullets that start from 1 and 5 are still equal.
// Pictures must be both absent or both present and the same.
bool TQXListLevel::IsSimpleEqual(const TQXListLevel& v) const {
  bool SamePictures =
      FPicture && v.FPicture ? FPicture->IsSame(*v.FPicture) : !FPicture && !v.FPicture;
  return ListType == v.ListType && (!HasNumbering() || StartFrom == v.StartFrom) &&
         ImageList == v.ImageList && ImageIndex == v.ImageIndex && FormatString == v.FormatString &&
         FormatStringW == v.FormatStringW && LeftIndent == v.LeftIndent &&
         FirstIndent == v.FirstIndent && MarkerIndent == v.MarkerIndent &&
         MarkerAlignment == v.MarkerAlignment && GetFont().IsSimpleEqual(v.GetFont()) &&
         Options == v.Options && SamePictures;
}

void TQXListLevel::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  for (TQXStyleLength* v : {&LeftIndent, &FirstIndent, &MarkerIndent})
    *v = ConvertStyleLength(*v, OldUnits, NewUnits);
}

// Goes through the system 8-bit code page, so characters outside it are not preserved;
// GetFormatStringCodeW encodes the same text without that loss.
std::string TQXListLevel::GetFormatStringCode() const {
  return BytesToHex(UnicodeToAnsi(FormatString, SystemCodePage));
}

std::string TQXListLevel::GetFormatStringCodeW() const {
  return Utf16ToHex(FormatString);
}

std::string TQXListLevel::GetFormatStringWCode() const {
  return Utf16ToHex(FormatStringW);
}

bool TQXListLevel::SetFormatStringCode(std::string_view Code) {
  std::optional<std::string> Bytes = HexToBytes(Code);
  if (Bytes)
    FormatString = AnsiToUnicode(*Bytes, SystemCodePage);
  return Bytes.has_value();
}

bool TQXListLevel::SetFormatStringCodeW(std::string_view Code) {
  std::optional<std::u16string> Text = HexToUtf16(Code);
  if (Text)
    FormatString = *Text;
  return Text.has_value();
}

bool TQXListLevel::SetFormatStringWCode(std::string_view Code) {
  std::optional<std::u16string> Text = HexToUtf16(Code);
  if (Text)
    FormatStringW = *Text;
  return Text.has_value();
}

TQXListInfo& TQXListInfo::operator=(const TQXListInfo& s) {
  TCustomQXInfo::operator=(s);
  Levels = s.Levels;
  OneLevelPreview = s.OneLevelPreview;
  // Asking the source through GetListID draws its id if it has none yet. Copying FListID directly
  // could pass on 0, and the two lists would later draw different ids.
  FListID = s.GetListID();
  return *this;
}

int32_t TQXListInfo::GetListID() const {
  static std::mt19937 Generator{std::random_device{}()};
  // The range starts at 1 because 0 marks an id not drawn yet; SetListID(0) therefore makes the
  // next request draw a new one.
  std::uniform_int_distribution<int32_t> Draw(1, 2147483646);
  if (FListID == 0)
    FListID = Draw(Generator);
  return FListID;
}

const TQXListLevel* TQXListInfo::GetLevel(int LevelNo) const {
  // The negative check must come first: converted to size_t, -1 would become huge and be clamped
  // to the last level. With three levels, LevelNo 5 gives Levels[2].
  if (LevelNo < 0 || Levels.empty())
    return nullptr;
  return &Levels[std::min<size_t>(LevelNo, Levels.size() - 1)];
}

bool TQXListInfo::HasNumbering() const {
  return std::any_of(Levels.begin(), Levels.end(), [](auto& l) { return l.HasNumbering(); });
}

// True for a style without levels, unlike HasNumbering.
bool TQXListInfo::AllNumbered() const {
  return std::all_of(Levels.begin(), Levels.end(), [](auto& l) { return l.HasNumbering(); });
}

bool TQXListInfo::HasVariableWidth() const {
  return std::any_of(Levels.begin(), Levels.end(), [](auto& l) { return l.HasVariableWidth(); });
}

bool LevelsSimpleEqual(const std::vector<TQXListLevel>& a, const std::vector<TQXListLevel>& b) {
  // Passing both end iterators makes lists of different length unequal instead of reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto& x, auto& y) { return x.IsSimpleEqual(y); });
}

bool TQXListInfo::IsSimpleEqual(const TQXListInfo& v, bool IgnoreReferences, bool IgnoreID) const {
  return OneLevelPreview == v.OneLevelPreview && LevelsSimpleEqual(Levels, v.Levels) &&
         (IgnoreID || GetListID() == v.GetListID()) &&
         (IgnoreReferences || BaseStyleNo == v.BaseStyleNo) && NamesMatch(v);
}

void TQXListInfo::ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits) {
  for (TQXListLevel& l : Levels)
    l.ConvertToDifferentUnits(OldUnits, NewUnits);
}

bool TQXListInfo::IsSimpleEqualEx(const TQXListInfo& Local, const std::vector<int32_t>&,
                                  const std::vector<int32_t>*) const {
  return IsSimpleEqual(Local, true, true);
}

int64_t TQXListInfo::SimilarityValue(const TQXListInfo& v, TQXStyleUnits) const {
  // Lists are matched on their levels: each equal level at the same depth counts.
  int64_t Score = 0;
  // Two equal levels score 2000, plus 100 if both lists have the same number of levels. The 100 is
  // less than one level's worth, so it only decides between lists with equally many matching
  // levels.
  for (size_t i = 0; i < std::min(Levels.size(), v.Levels.size()); ++i)
    Score += Levels[i].IsSimpleEqual(v.Levels[i]) ? 1000 : 0;
  return Score + (Levels.size() == v.Levels.size() ? 100 : 0);
}

void TQXListInfo::TranslateReferences(const std::vector<int32_t>& Mapping,
                                      const std::vector<int32_t>*) {
  BaseStyleNo = MapStyleReference(BaseStyleNo, Mapping);
}

} // namespace quire
