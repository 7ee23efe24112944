#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rtf/QXRTFTypes.h"

namespace quire {

// Destinations a destination keyword may open (the code of rtf_kwd_Dest records).
enum TQXRTFDestCode : uint8_t {
  rtf_id_Skip,
  rtf_id_FontTable,
  rtf_id_ColorTable,
  rtf_id_StyleSheet,
  rtf_id_Info,
  rtf_id_Author,
  rtf_id_Title,
  rtf_id_DocComm,
  rtf_id_Pict,
  rtf_id_ShpPict,
  rtf_id_NonShpPict,
  rtf_id_Object,
  rtf_id_ObjData,
  rtf_id_Result,
  rtf_id_Field,
  rtf_id_FldInst,
  rtf_id_FldRslt,
  rtf_id_BmkStart,
  rtf_id_Header,
  rtf_id_Footer,
  rtf_id_HeaderL,
  rtf_id_FooterL,
  rtf_id_HeaderF,
  rtf_id_FooterF,
  rtf_id_Footnote,
  rtf_id_PN,
  rtf_id_PNTextAfter,
  rtf_id_PNTextBefore,
  rtf_id_PNSecLvl,
  rtf_id_ListTable,
  rtf_id_List,
  rtf_id_ListName,
  rtf_id_ListLevel,
  rtf_id_LevelText,
  rtf_id_LevelNumbers,
  rtf_id_LOTable,
  rtf_id_LO,
  rtf_id_LOLevel,
  rtf_id_NestTableProps,
  rtf_id_Upr,
  rtf_id_Ud,
  rtf_id_Shape,
  rtf_id_ShapeInstance,
  rtf_id_ShapeText,
  rtf_id_ShapeResult,
  rtf_id_DrawingObject,
  rtf_id_DrawingObjectText
};

// The special keywords (the code of rtf_kwd_Spec records).
enum TQXRTFSpecCode : uint8_t { rtf_is_Bin, rtf_is_Hex, rtf_is_SkipDest, rtf_is_SectionEnd };

// What a property keyword changes (the code of rtf_kwd_Prop records), grouped by the object it
// applies to; TQXRTFPropGroup tells the groups apart. Codes followed by "+ side" or "+ kind" are
// the first of a block of consecutive codes, one per border side or underline kind.
enum TQXRTFPropCode : uint16_t {
  // Character formatting.
  rtf_ip_CharBiDi,
  rtf_ip_Bold,
  rtf_ip_Italic,
  rtf_ip_StrikeOut,
  rtf_ip_AllCaps,
  rtf_ip_Hidden,
  rtf_ip_Underline,
  rtf_ip_UnderlineNone,
  rtf_ip_UnderlineKind, // + kind
  rtf_ip_UnderlineKindLast = rtf_ip_UnderlineKind + rtf_qxut_ThickDashDotDotted,
  rtf_ip_UnderlineColor,
  rtf_ip_FontSize,
  rtf_ip_ForeColor,
  rtf_ip_CharBackColor,
  rtf_ip_Highlight,
  rtf_ip_Font,
  rtf_ip_AssocFont,
  rtf_ip_Language,
  rtf_ip_Plain,
  rtf_ip_UnicodeSkip,
  rtf_ip_CharScaleX,
  rtf_ip_CharSpacing,
  rtf_ip_SScript,
  rtf_ip_ShiftUp,
  rtf_ip_ShiftDown,
  rtf_ip_FontCharset,
  // Paragraph formatting.
  rtf_ip_ParaReset,
  rtf_ip_LeftIndent,
  rtf_ip_RightIndent,
  rtf_ip_FirstIndent,
  rtf_ip_SpaceBefore,
  rtf_ip_SpaceAfter,
  rtf_ip_LineSpacing,
  rtf_ip_LineSpacingMulti,
  rtf_ip_Alignment,
  rtf_ip_ParaBiDi,
  rtf_ip_OutlineLevel,
  rtf_ip_KeepLinesTogether,
  rtf_ip_KeepWithNext,
  rtf_ip_WidowControl,
  rtf_ip_ContextualSpace,
  rtf_ip_ParaBackColor,
  rtf_ip_ParaForeColor,
  rtf_ip_ParaShading,
  rtf_ip_BorderKind,
  rtf_ip_ParaBorderSide,
  rtf_ip_RowBorderSide,
  rtf_ip_CellBorderSide,
  rtf_ip_BorderWidth,
  rtf_ip_BorderColor,
  rtf_ip_BorderSpace,
  rtf_ip_NoTableEvents,
  rtf_ip_ListOverride,
  rtf_ip_ListLevel,
  rtf_ip_TabPosition,
  rtf_ip_TabKind,
  rtf_ip_TabLeader,
  rtf_ip_ListTab,
  // Document properties.
  rtf_ip_DefLanguage,
  rtf_ip_DefFont,
  rtf_ip_AnsiCodePage,
  rtf_ip_CharacterSet,
  rtf_ip_PaperWidth,
  rtf_ip_PaperHeight,
  rtf_ip_MarginLeft,
  rtf_ip_MarginRight,
  rtf_ip_MarginTop,
  rtf_ip_MarginBottom,
  rtf_ip_FacingPages,
  rtf_ip_MirrorMargins,
  rtf_ip_Landscape,
  rtf_ip_ViewScale,
  rtf_ip_ViewZoomKind,
  rtf_ip_PageNumberStart,
  rtf_ip_FootnoteRestart,
  // Section properties.
  rtf_ip_SectionReset,
  rtf_ip_Columns,
  rtf_ip_SectionBreak,
  rtf_ip_PageNumberX,
  rtf_ip_PageNumberY,
  rtf_ip_PageNumberFormat,
  rtf_ip_HeaderY,
  rtf_ip_FooterY,
  rtf_ip_TitlePage,
  // Keywords that produce content or events in the text.
  rtf_ip_Unicode,
  rtf_ip_PageBreak,
  rtf_ip_NoteMark,
  rtf_ip_EndNote,
  rtf_ip_CharBorder,
  // Tables: rows and cells.
  rtf_ip_InTable,
  rtf_ip_TableNesting,
  rtf_ip_CellEnd,
  rtf_ip_RowEnd,
  rtf_ip_LastRow,
  rtf_ip_RowReset,
  rtf_ip_RowAlignment,
  rtf_ip_RowHeader,
  rtf_ip_RowGap,
  rtf_ip_RowLeft,
  rtf_ip_RowHeight,
  rtf_ip_RowPadding,                             // + side
  rtf_ip_RowPaddingUnit = rtf_ip_RowPadding + 4, // + side
  rtf_ip_RowSpacing = rtf_ip_RowPaddingUnit + 4, // + side
  rtf_ip_RowSpacingUnit = rtf_ip_RowSpacing + 4, // + side
  rtf_ip_RowWidth = rtf_ip_RowSpacingUnit + 4,
  rtf_ip_RowWidthUnit,
  rtf_ip_RowKeep,
  rtf_ip_CellVMerge,
  rtf_ip_CellHMerge,
  rtf_ip_CellTextFlow,
  rtf_ip_CellWidth,
  rtf_ip_CellWidthUnit,
  rtf_ip_CellColor,
  rtf_ip_CellForeColor,
  rtf_ip_CellShading,
  rtf_ip_CellVAlign,
  rtf_ip_CellRight,
  rtf_ip_QuireCellWidth,
  rtf_ip_QuireCellHeight,
  rtf_ip_QuireTableWidth,
  rtf_ip_QuireCellWidthTw,
  rtf_ip_QuireCellHeightTw,
  rtf_ip_QuireTableWidthTw,
  // Font table.
  rtf_ip_FontFamily,
  // Colour table.
  rtf_ip_Red,
  rtf_ip_Green,
  rtf_ip_Blue,
  // Style sheet entries.
  rtf_ip_StylePara,
  rtf_ip_StyleChar,
  rtf_ip_StyleTable,
  rtf_ip_StyleSection,
  rtf_ip_StyleBasedOn,
  rtf_ip_StyleNext,
  rtf_ip_StyleLink,
  rtf_ip_StyleAdditive,
  rtf_ip_StyleHidden,
  rtf_ip_StyleQuickAccess,
  // Pictures.
  rtf_ip_PicWidth,
  rtf_ip_PicHeight,
  rtf_ip_PicGoalWidth,
  rtf_ip_PicGoalHeight,
  rtf_ip_PicScaleX,
  rtf_ip_PicScaleY,
  rtf_ip_BitmapBitsPixel,
  rtf_ip_BitmapPlanes,
  rtf_ip_BitmapWidthBytes,
  rtf_ip_PictureType,
  rtf_ip_WMFMapMode,
  rtf_ip_MetafileWithBitmap,
  // Objects.
  rtf_ip_ObjectType,
  rtf_ip_ObjectWidth,
  rtf_ip_ObjectHeight,
  // Old-style numbering.
  rtf_ip_PNLevel,
  rtf_ip_PNLevelBullet,
  rtf_ip_PNLevelBody,
  rtf_ip_PNHanging,
  rtf_ip_PNKind,
  rtf_ip_PNUnderline,
  rtf_ip_PNUnderlineNone,
  rtf_ip_PNBold,
  rtf_ip_PNItalic,
  rtf_ip_PNStrikeOut,
  rtf_ip_PNColor,
  rtf_ip_PNFont,
  rtf_ip_PNFontSize,
  rtf_ip_PNIndent,
  rtf_ip_PNSpace,
  rtf_ip_PNAlignment,
  rtf_ip_PNStart,
  // List tables.
  rtf_ip_ListId,
  rtf_ip_ListSimple,
  rtf_ip_LevelStartAt,
  rtf_ip_LevelNumberFormat,
  rtf_ip_LevelJustify,
  rtf_ip_LevelOld,
  rtf_ip_LevelIndent,
  rtf_ip_LevelSpace,
  rtf_ip_LevelFollow,
  rtf_ip_LevelLegal,
  rtf_ip_LevelNoRestart,
  rtf_ip_OverrideCount,
  rtf_ip_OverrideStartAt
};

// The object a property keyword applies to.
enum TQXRTFPropGroup : uint8_t {
  rtf_pg_Char,
  rtf_pg_Para,
  rtf_pg_Document,
  rtf_pg_Section,
  rtf_pg_Text,
  rtf_pg_Table,
  rtf_pg_FontTable,
  rtf_pg_ColorTable,
  rtf_pg_Style,
  rtf_pg_Picture,
  rtf_pg_Object,
  rtf_pg_Numbering,
  rtf_pg_List
};

namespace keywords_detail {

struct TQXRTFGroupStart {
  int FirstCode;
  TQXRTFPropGroup Group;
};

// The first code of each group, in code order.
inline constexpr TQXRTFGroupStart GroupStarts[] = {
    {rtf_ip_ParaReset, rtf_pg_Para},       {rtf_ip_DefLanguage, rtf_pg_Document},
    {rtf_ip_SectionReset, rtf_pg_Section}, {rtf_ip_Unicode, rtf_pg_Text},
    {rtf_ip_InTable, rtf_pg_Table},        {rtf_ip_FontFamily, rtf_pg_FontTable},
    {rtf_ip_Red, rtf_pg_ColorTable},       {rtf_ip_StylePara, rtf_pg_Style},
    {rtf_ip_PicWidth, rtf_pg_Picture},     {rtf_ip_ObjectType, rtf_pg_Object},
    {rtf_ip_PNLevel, rtf_pg_Numbering},    {rtf_ip_ListId, rtf_pg_List},
};

inline constexpr int PropCodeCount = rtf_ip_OverrideStartAt + 1;

// The group of every code, looked up once per property keyword.
inline constexpr std::array<TQXRTFPropGroup, PropCodeCount> Groups = [] {
  std::array<TQXRTFPropGroup, PropCodeCount> Table{};
  for (int Code = 0; Code < PropCodeCount; ++Code)
    for (const TQXRTFGroupStart& Start : GroupStarts)
      if (Code >= Start.FirstCode)
        Table[Code] = Start.Group;
  return Table;
}();

} // namespace keywords_detail

inline TQXRTFPropGroup PropGroup(int Code) {
  return Code >= 0 && Code < keywords_detail::PropCodeCount ? keywords_detail::Groups[Code]
                                                            : rtf_pg_Char;
}

// The code of an underline kind keyword, and of a row padding or spacing keyword for Side.
constexpr int UnderlineKindCode(TQXRTFUnderlineType Kind) {
  return static_cast<int>(rtf_ip_UnderlineKind) + static_cast<int>(Kind);
}
constexpr int SideCode(TQXRTFPropCode First, TQXRTFBorderSide Side) {
  return static_cast<int>(First) + static_cast<int>(Side);
}

// One keyword (without its backslash): its default parameter, whether the default is used even
// when a parameter is given, its kind, its code (meaning depends on the kind: the character
// produced, the 8-bit fallback of a wide character, a TQXRTFDestCode, TQXRTFPropCode or
// TQXRTFSpecCode) and what formatting it changes.
struct TQXRTFsymbol {
  std::string_view Keyword;
  int32_t DefaultParam;
  bool PassDefault;
  TQXRTFKeywordType Kind;
  int32_t Code;
  TQXRTFKeywordAffect Affect;
};

// The keyword table, sorted by keyword (ordinal byte comparison).
std::span<const TQXRTFsymbol> RTFKeywordTable();
// The record of Keyword (case-sensitive); nullptr when the keyword is unknown.
const TQXRTFsymbol* FindRTFKeyword(std::string_view Keyword);

} // namespace quire
