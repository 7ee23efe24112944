#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/QXColor.h"
#include "base/QXGraphic.h"
#include "base/QXLengths.h"
#include "base/QXSet.h"
#include "styles/QXCustomInfo.h"
#include "styles/QXFontInfo.h"

namespace quire {

enum TQXListType : uint8_t {
  qxlstBullet,
  qxlstPicture,
  qxlstImageList,
  qxlstDecimal,
  qxlstLowerAlpha,
  qxlstUpperAlpha,
  qxlstLowerRoman,
  qxlstUpperRoman,
  qxlstImageListCounter,
  qxlstUnicodeBullet
};

enum TQXMarkerAlignment : uint8_t { qxmaLeft, qxmaRight, qxmaCenter };

enum TQXListLevelOption : uint8_t { qxloContinuous, qxloLevelReset, qxloLegalStyleNumbering };
using TQXListLevelOptions = TQXSet<TQXListLevelOption, 3>;

// The font of bullet and number markers.
struct TQXMarkerFont {
  std::u16string Name = u"Arial";
  int32_t Size = 8; // points
  TColor Color = clWindowText;
  uint8_t Charset = 1;
  TFontStyles Style;
  int32_t Orientation = 0; // tenths of a degree
  uint8_t Pitch = 0;       // 0 default, 1 variable, 2 fixed
  uint8_t Quality = 0;     // passed to the host's font creation unchanged

  // Pixel height at the style resolution; negative: character height.
  int32_t Height() const { return -MulDiv(Size, StylePPI(), 72); }
  bool IsDefault() const;
  bool IsSimpleEqual(const TQXMarkerFont& Value) const;
};

class TQXListLevel {
public:
  TQXListLevel() = default;
  TQXListLevel(const TQXListLevel& Source) { *this = Source; }
  TQXListLevel& operator=(const TQXListLevel& Source);
  TQXListLevel(TQXListLevel&&) = default;
  TQXListLevel& operator=(TQXListLevel&&) = default;

  TQXListType ListType = qxlstBullet;
  TQXImageList* ImageList = nullptr; // the host's
  int32_t ImageIndex = 0;
  std::u16string FormatString = u"\u00B7"; // bullet text, or the number format
  std::u16string FormatStringW;            // text of a Unicode bullet
  TQXStyleLength LeftIndent = 0;           // left indent of the lines after the first
  TQXStyleLength FirstIndent = 10;         // first-line text position relative to LeftIndent
  TQXStyleLength MarkerIndent = 0;         // marker position from the left edge
  TQXMarkerAlignment MarkerAlignment = qxmaLeft;
  TQXListLevelOptions Options{qxloContinuous, qxloLevelReset};
  int32_t StartFrom = 1;

  // The picture and the font are created on first use.
  const TQXGraphic* GetPicture() const { return FPicture.get(); }
  void SetPicture(std::unique_ptr<TQXGraphic> Picture) { FPicture = std::move(Picture); }
  bool HasFontObject() const { return FFont.has_value(); }
  TQXMarkerFont& Font();
  const TQXMarkerFont& GetFont() const;

  bool HasNumbering() const;
  bool HasVariableWidth() const;
  bool UsesFont() const;
  bool HasPicture() const { return FPicture != nullptr; }

  bool IsSimpleEqual(const TQXListLevel& Value) const;
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

  // The stored codes of the marker texts: FormatString in the system 8-bit code page as
  // hexadecimal, and FormatString and FormatStringW as four hexadecimal digits per UTF-16 unit.
  std::string GetFormatStringCode() const;
  std::string GetFormatStringCodeW() const;
  std::string GetFormatStringWCode() const;
  // Each returns false (changing nothing) when the code is not valid hexadecimal.
  bool SetFormatStringCode(std::string_view Code);
  bool SetFormatStringCodeW(std::string_view Code);
  bool SetFormatStringWCode(std::string_view Code);

private:
  std::unique_ptr<TQXGraphic> FPicture;
  std::optional<TQXMarkerFont> FFont;
};

class TQXListInfo : public TCustomQXInfo {
public:
  TQXListInfo() { StyleName = u"List Style"; }
  // A copy is the same list: it takes the source's id, drawing it first when needed.
  TQXListInfo(const TQXListInfo& Source) { *this = Source; }
  TQXListInfo& operator=(const TQXListInfo& Source);

  std::vector<TQXListLevel> Levels;
  bool OneLevelPreview = false; // user interfaces show only the first level

  // The list's identity, drawn at random (1 .. 2147483646) on first request and kept.
  int32_t GetListID() const;
  void SetListID(int32_t Id) { FListID = Id; }

  // The level a marker of level LevelNo uses: beyond the last level the last one; none for a
  // negative level or a style without levels.
  const TQXListLevel* GetLevel(int LevelNo) const;

  bool HasNumbering() const;
  bool AllNumbered() const;
  bool HasVariableWidth() const;

  // Comparing ids draws them, so that two lists never become different once asked for theirs.
  bool IsSimpleEqual(const TQXListInfo& Value, bool IgnoreReferences, bool IgnoreID) const;
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

  // Merge hooks: lists match without their ids; only the base style is a reference.
  bool IsSimpleEqualEx(const TQXListInfo& Local, const std::vector<int32_t>& Mapping,
                       const std::vector<int32_t>*) const;
  int64_t SimilarityValue(const TQXListInfo& Value, TQXStyleUnits Units) const;
  void TranslateReferences(const std::vector<int32_t>& Mapping, const std::vector<int32_t>*);

private:
  mutable int32_t FListID = 0; // 0: not drawn yet
};

bool LevelsSimpleEqual(const std::vector<TQXListLevel>& a, const std::vector<TQXListLevel>& b);

} // namespace quire
