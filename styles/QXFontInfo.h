#pragma once

#include <vector>

#include "base/QXColor.h"
#include "base/QXLengths.h"
#include "base/QXSet.h"
#include "styles/QXCustomInfo.h"

namespace quire {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TQXSet<TFontStyle, 4>;

enum TQXFontStyleEx : uint8_t { qxfsOverline, qxfsAllCaps };
using TQXFontStylesEx = TQXSet<TQXFontStyleEx, 2>;

enum TQXHoverEffect : uint8_t { qxheUnderline };
using TQXHoverEffects = TQXSet<TQXHoverEffect, 1>;

enum TQXSubSuperScriptType : uint8_t { qxsssNormal, qxsssSubscript, qxsssSuperScript };

enum TQXProtectOption : uint8_t {
  qxprStyleProtect,
  qxprStyleSplitProtect,
  qxprModifyProtect,
  qxprDeleteProtect,
  qxprConcateProtect,
  qxprQXFInsertProtect,
  qxprDoNotAutoSwitch,
  qxprParaStartProtect,
  qxprSticking,
  qxprSticking2,
  qxprSticking3,
  qxprStickToTop,
  qxprStickToBottom
};
using TQXProtectOptions = TQXSet<TQXProtectOption, 13>;

enum TQXTextOption : uint8_t {
  qxteoHTMLCode,
  qxteoRTFCode,
  qxteoDocXCode,
  qxteoDocXInRunCode,
  qxteoHidden
};
using TQXTextOptions = TQXSet<TQXTextOption, 5>;

enum TQXUnderlineType : uint8_t {
  qxutNormal,
  qxutThick,
  qxutDouble,
  qxutDotted,
  qxutThickDotted,
  qxutDashed,
  qxutThickDashed,
  qxutLongDashed,
  qxutThickLongDashed,
  qxutDashDotted,
  qxutThickDashDotted,
  qxutDashDotDotted,
  qxutThickDashDotDotted
};

enum TQXFontInfoProperty : uint8_t {
  qxfiFontName,
  qxfiSize,
  qxfiCharset,
  qxfiUnicode,
  qxfiBold,
  qxfiItalic,
  qxfiUnderline,
  qxfiStrikeout,
  qxfiOverline,
  qxfiAllCaps,
  qxfiSubSuperScriptType,
  qxfiVShift,
  qxfiColor,
  qxfiBackColor,
  qxfiJump,
  qxfiHoverBackColor,
  qxfiHoverColor,
  qxfiHoverUnderline,
  qxfiJumpCursor,
  qxfiNextStyleNo,
  qxfiProtection,
  qxfiCharScale,
  qxfiBaseStyleNo,
  qxfiBiDiMode,
  qxfiCharSpacing,
  qxfiHTMLCode,
  qxfiRTFCode,
  qxfiDocXCode,
  qxfiHidden,
  qxfiUnderlineType,
  qxfiUnderlineColor,
  qxfiHoverUnderlineColor,
  qxfiCustom,
  qxfiCustom2,
  qxfiCustom3,
  qxfiCustom4,
  qxfiCustom5
};
using TQXFontInfoProperties = TQXSet<TQXFontInfoProperty, 37>;

inline constexpr int crJump = 101;       // hand
inline constexpr int crLineSelect = 106; // line-select arrow
inline constexpr int crIBeamSide = 107;  // I-beam lying on its side

// The largest font size documents may give, in half-points (1638 points); larger sizes are cut
// to it when read.
inline constexpr int32_t MaxFontSizeDouble = 3276;

// The visual properties of a text style, in the order they are written to files.
class TCustomQXFontInfo : public TCustomFontOrParaQXInfo {
public:
  TCustomQXFontInfo() { StyleName = u"Font Style"; }

  uint8_t Charset = 1;     // 1: the platform's default character set
  int32_t SizeDouble = 20; // half-points
  std::u16string FontName = u"Arial";
  TFontStyles Style;
  int32_t VShift = 0; // percent of the font height, positive raises
  TColor Color = clWindowText;
  TColor BackColor = clNone;
  TColor HoverBackColor = clNone;
  TColor HoverColor = clNone;
  TQXHoverEffects HoverEffects;
  TQXFontStylesEx StyleEx;
  int16_t JumpCursor = crJump;
  int32_t CharScale = 100; // horizontal glyph scale, percent
  TQXStyleLength CharSpacing = 0;
  TQXBiDiMode BiDiMode = qxbdUnspecified;
  TQXSubSuperScriptType SubSuperScriptType = qxsssNormal;
  TQXProtectOptions Protection;
  TQXTextOptions Options;
  TQXUnderlineType UnderlineType = qxutNormal;
  TColor UnderlineColor = clNone; // none: the text colour
  TColor HoverUnderlineColor = clNone;
  int32_t ParaStyleTemplateId = -1;

  int32_t Size() const { return SizeDouble / 2; }
  void SetSize(int32_t Points) { SizeDouble = Points * 2; }

  // Restores the defaults of every property; the name stays.
  void Reset();
  bool IsEqual(const TCustomQXFontInfo& Value, TQXFontInfoProperties IgnoreList) const;
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

protected:
  // Every visual property compared exactly, as merging needs.
  bool IsSimpleEqualVisual(const TCustomQXFontInfo& Value) const;
  int64_t VisualSimilarity(const TCustomQXFontInfo& Value, TQXStyleUnits Units) const;
};

// A text style of a style sheet.
class TFontInfo : public TCustomQXFontInfo {
public:
  explicit TFontInfo(bool UnicodeDefault = true) : Unicode(UnicodeDefault) {}

  int32_t NextStyleNo = -1; // style after Enter; -1 = the same
  bool Unicode;             // item text is stored as UTF-16, else 8-bit in the charset's code page
  bool Jump = false;        // items in this style are hypertext links
  TQXFontInfoProperties ModifiedProperties; // changed relative to the style template

  void Reset();
  bool IsEqual(const TFontInfo& Value, TQXFontInfoProperties IgnoreList) const;
  bool IsSimpleEqual(const TFontInfo& Value, bool IgnoreReferences) const;
  // Called on an incoming style with a local one and the mapping built so far.
  bool IsSimpleEqualEx(const TFontInfo& Local, const std::vector<int32_t>& Mapping,
                       const std::vector<int32_t>*) const;
  // How much the incoming Value resembles this style; higher is more similar.
  int64_t SimilarityValue(const TFontInfo& Value, TQXStyleUnits Units) const;
  // Translates references through a merge mapping (-1 when unmapped).
  void TranslateReferences(const std::vector<int32_t>& Mapping, const std::vector<int32_t>*);
};

} // namespace quire
