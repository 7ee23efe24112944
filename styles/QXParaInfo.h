#pragma once

#include <vector>

#include "base/QXColor.h"
#include "base/QXGraphicInterface.h"
#include "base/QXLengths.h"
#include "base/QXSet.h"
#include "styles/QXCustomInfo.h"
#include "styles/QXTabInfo.h"

namespace quire {

enum TQXAlignment : uint8_t { qxaLeft, qxaRight, qxaCenter, qxaJustify };

enum TQXLineSpacingType : uint8_t {
  qxlsPercent,
  qxlsSpaceBetween,
  qxlsLineHeightAtLeast,
  qxlsLineHeightExact
};

enum TQXParagraphOption : uint8_t {
  qxpaoNoWrap,
  qxpaoReadOnly,
  qxpaoStyleProtect,
  qxpaoDoNotWantReturns,
  qxpaoKeepLinesTogether,
  qxpaoKeepWithNext,
  qxpaoWidowOrphanControl,
  // No space between this paragraph and a neighbour of the same paragraph style.
  qxpaoContextualSpacing
};
using TQXParagraphOptions = TQXSet<TQXParagraphOption, 8>;

enum TQXParaInfoProperty : uint8_t {
  qxpiFirstIndent,
  qxpiLeftIndent,
  qxpiRightIndent,
  qxpiSpaceBefore,
  qxpiSpaceAfter,
  qxpiAlignment,
  qxpiNextParaNo,
  qxpiDefStyleNo,
  qxpiLineSpacing,
  qxpiLineSpacingType,
  qxpiBackground_Color,
  qxpiBackground_BO_Left,
  qxpiBackground_BO_Top,
  qxpiBackground_BO_Right,
  qxpiBackground_BO_Bottom,
  qxpiBorder_Color,
  qxpiBorder_Style,
  qxpiBorder_Width,
  qxpiBorder_InternalWidth,
  qxpiBorder_BO_Left,
  qxpiBorder_BO_Top,
  qxpiBorder_BO_Right,
  qxpiBorder_BO_Bottom,
  qxpiBorder_Vis_Left,
  qxpiBorder_Vis_Top,
  qxpiBorder_Vis_Right,
  qxpiBorder_Vis_Bottom,
  qxpiNoWrap,
  qxpiReadOnly,
  qxpiStyleProtect,
  qxpiDoNotWantReturns,
  qxpiKeepLinesTogether,
  qxpiKeepWithNext,
  qxpiTabs,
  qxpiBiDiMode,
  qxpiOutlineLevel,
  qxpiCustom,
  qxpiCustom2,
  qxpiCustom3,
  qxpiCustom4,
  qxpiCustom5
};
using TQXParaInfoProperties = TQXSet<TQXParaInfoProperty, 41>;

struct TQXRect {
  TQXStyleLength Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const TQXRect&) const = default;
};

struct TQXBooleanRect {
  bool Left = true, Right = true, Top = true, Bottom = true;
  bool operator==(const TQXBooleanRect&) const = default;
};

enum TQXBorderStyle : uint8_t {
  qxbNone,
  qxbSingle,
  qxbDouble,
  qxbTriple,
  qxbThickInside,
  qxbThickOutside
};

class TQXBorder {
public:
  TQXStyleLength Width = 1;
  TQXStyleLength InternalWidth = 1; // gap between the lines of a double or triple border
  TColor Color = clWindowText;
  TQXBorderStyle Style = qxbNone;
  TQXBooleanRect VisibleBorders;
  TQXRect BorderOffsets; // distance between the text and the border line

  // Width of all the border's lines and gaps together.
  TQXStyleLength GetTotalWidth() const;
  // Draws the border's lines on its visible sides outward from Inner (canvas pixels), LineWidth
  // and Gap being Width and InternalWidth in pixels.
  void Draw(TQXGraphicInterface& GI, TQXCanvas* Canvas, const TRect& Inner, int32_t LineWidth,
            int32_t Gap) const;
  bool operator==(const TQXBorder&) const = default;
};

class TQXBackgroundRect {
public:
  TColor Color = clNone;
  TQXRect BorderOffsets;
  bool operator==(const TQXBackgroundRect&) const = default;
};

class TCustomQXParaInfo : public TCustomFontOrParaQXInfo {
public:
  TCustomQXParaInfo() { StyleName = u"Paragraph Style"; }

  TQXStyleLength FirstIndent = 0; // relative to LeftIndent
  TQXStyleLength LeftIndent = 0;
  TQXStyleLength RightIndent = 0;
  TQXAlignment Alignment = qxaLeft;
  TQXBorder Border;
  TQXBackgroundRect Background;
  int32_t LineSpacing = 100; // percent for qxlsPercent, else a style length
  TQXLineSpacingType LineSpacingType = qxlsPercent;
  TQXParagraphOptions Options;
  TQXBiDiMode BiDiMode = qxbdUnspecified;
  int32_t OutlineLevel = 0; // 0 = body text, 1.. = heading level
  TQXTabInfos Tabs;

  TQXStyleLength SpaceBefore() const { return FSpaceBefore; }
  TQXStyleLength SpaceAfter() const { return FSpaceAfter; }
  // Spacing is never negative: a negative value stores 0.
  void SetSpaceBefore(TQXStyleLength v) { FSpaceBefore = v < 0 ? 0 : v; }
  void SetSpaceAfter(TQXStyleLength v) { FSpaceAfter = v < 0 ? 0 : v; }

  void Reset();
  bool IsEqual(const TCustomQXParaInfo& Value, TQXParaInfoProperties IgnoreList) const;
  void ConvertToDifferentUnits(TQXStyleUnits OldUnits, TQXStyleUnits NewUnits);

protected:
  bool IsSimpleEqualVisual(const TCustomQXParaInfo& Value) const;

private:
  TQXStyleLength FSpaceBefore = 0;
  TQXStyleLength FSpaceAfter = 0;
};

// A paragraph style of a style sheet.
class TParaInfo : public TCustomQXParaInfo {
public:
  int32_t NextParaNo = -1; // style after Enter; -1 = the same
  int32_t DefStyleNo = -1; // text style used in this paragraph; -1 = none
  TQXParaInfoProperties ModifiedProperties;

  void Reset();
  bool IsEqual(const TParaInfo& Value, TQXParaInfoProperties IgnoreList) const;
  bool IsSimpleEqual(const TParaInfo& Value, bool IgnoreReferences) const;
  // The default text style is compared as a copy appended by the merge would hold it.
  bool IsSimpleEqualEx(const TParaInfo& Local, const std::vector<int32_t>& Mapping,
                       const std::vector<int32_t>* TextStyleMapping) const;
  int64_t SimilarityValue(const TParaInfo& Value, TQXStyleUnits Units) const;
  void TranslateReferences(const std::vector<int32_t>& Mapping,
                           const std::vector<int32_t>* TextStyleMapping);

private:
  // DefStyleNo in the numbering of the text styles it is merged into; as it is without a
  // text style mapping.
  int32_t MappedDefStyleNo(const std::vector<int32_t>* TextStyleMapping) const;
};

} // namespace quire
