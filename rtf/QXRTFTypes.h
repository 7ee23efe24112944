#pragma once

#include <cstdint>
#include <string_view>

namespace quire {

// How a read ended.
enum TQXRTFErrorCode : uint8_t {
  rtf_ec_OK,
  rtf_ec_StackUnderflow, // a '}' without '{'
  rtf_ec_StackOverflow,  // groups nested deeper than the reader keeps states for
  rtf_ec_UnmatchedBrace, // the input ended inside a group
  rtf_ec_InvalidHex,     // a bad digit after \'
  rtf_ec_BadTable,       // a keyword record of unknown kind
  rtf_ec_Assertion,      // an impossible input mode
  rtf_ec_EndOfFile,      // the input ended right after a backslash
  rtf_ec_FileOpenError,
  rtf_ec_Exception,      // any other failure while reading
  rtf_ec_InvalidPicture, // a picture inside a picture, bad hexadecimal in object data
  rtf_ec_Aborted         // an event handler raised an exception
};
// The name of an error code as the code writes it ("rtf_ec_OK", ...); "?" for another value.
std::string_view RTFErrorCodeName(TQXRTFErrorCode Code);

// Where the characters of the current group go.
enum TRTFrds : uint8_t {
  rdsNorm,
  rdsSkip,
  rdsFontTable,
  rdsStyleSheet,
  rdsColorTable,
  rdsStyleSheetEntry,
  rdsPict,
  rdsShpPict,
  rdsObject,
  rdsObjData,
  rdsBmkStart,
  rdsInfo,
  rdsAuthor,
  rdsTitle,
  rdsDocComm,
  rdsField,
  rdsFldInst,
  rdsPN,
  rdsPNTextAfter,
  rdsPNTextBefore,
  rdsPNSecLvl,
  rdsListTable,
  rdsList,
  rdsListLevel,
  rdsListName,
  rdsListLevelText,
  rdsListLevelNumbers,
  rdsLOTable,
  rdsLO,
  rdsLOLevel,
  rdsUpr,
  rdsShapeInstance, // a shape's properties, around the text of its text box
  rdsDrawingObject  // an old drawing object's, the same
};

// How the next input bytes are read.
enum TRTFris : uint8_t { risNorm, risHex };

// Where reported text goes relative to what was reported before.
enum TQXRTFTextPosition : uint8_t { rtf_ts_ContinuePara, rtf_ts_NewLine, rtf_ts_NewPara };

enum TQXRTFKeywordType : uint8_t {
  rtf_kwd_Char,
  rtf_kwd_WideChar,
  rtf_kwd_Dest,
  rtf_kwd_Prop,
  rtf_kwd_Spec
};

// Which formatting a property keyword changes; text pending with the old formatting is reported
// before a keyword that changes character formatting.
enum TQXRTFKeywordAffect : uint8_t {
  rtf_af_None,
  rtf_af_CharProp,
  rtf_af_ParaProp,
  rtf_af_BothProps
};

// Which border the border keywords describe.
enum TQXRTFCurrentBorderType : uint8_t {
  rtf_bt_Char,
  rtf_bt_Para,
  rtf_bt_Row,
  rtf_bt_Cell,
  rtf_bt_Other
};

// Border kinds, in the order of the keywords brdrnone ... brdroutset.
enum TQXRTFBorderType : uint8_t {
  rtf_brdr_None,
  rtf_brdr_Single,
  rtf_brdr_Thick,
  rtf_brdr_Shadow,
  rtf_brdr_Double,
  rtf_brdr_Dot,
  rtf_brdr_Dash,
  rtf_brdr_Hair,
  rtf_brdr_DashSmall,
  rtf_brdr_DotDash,
  rtf_brdr_DotDotDash,
  rtf_brdr_Triple,
  rtf_brdr_ThickThinSmall,
  rtf_brdr_ThinThickSmall,
  rtf_brdr_ThinThickThinSmall,
  rtf_brdr_ThickThinMed,
  rtf_brdr_ThinThickMed,
  rtf_brdr_ThinThickThinMed,
  rtf_brdr_ThickThinLarge,
  rtf_brdr_ThinThickLarge,
  rtf_brdr_ThinThickThinLarge,
  rtf_brdr_Wavy,
  rtf_brdr_DoubleWavy,
  rtf_brdr_Striped,
  rtf_brdr_Emboss,
  rtf_brdr_Engrave,
  rtf_brdr_Inset,
  rtf_brdr_Outset
};

// Border sides; rows also have inner horizontal and vertical borders.
enum TQXRTFBorderSide : uint8_t {
  rtf_side_Left,
  rtf_side_Top,
  rtf_side_Right,
  rtf_side_Bottom,
  rtf_side_Horizontal,
  rtf_side_Vertical
};
inline constexpr int RTFBorderSideCount = 6;

enum TQXRTFAlignment : uint8_t { rtf_al_Left, rtf_al_Right, rtf_al_Center, rtf_al_Justify };

enum TQXRTFBiDiMode : uint8_t { rtf_bidi_Unspecified, rtf_bidi_LeftToRight, rtf_bidi_RightToLeft };

enum TQXRTFSScriptType : uint8_t { rtf_ss_Normal, rtf_ss_Subscript, rtf_ss_Superscript };

enum TQXRTFUnderlineType : uint8_t {
  rtf_qxut_Normal,
  rtf_qxut_Thick,
  rtf_qxut_Double,
  rtf_qxut_Dotted,
  rtf_qxut_ThickDotted,
  rtf_qxut_Dashed,
  rtf_qxut_ThickDashed,
  rtf_qxut_LongDashed,
  rtf_qxut_ThickLongDashed,
  rtf_qxut_DashDotted,
  rtf_qxut_ThickDashDotted,
  rtf_qxut_DashDotDotted,
  rtf_qxut_ThickDashDotDotted
};

// How \highlight becomes a background colour.
enum TQXRTFHighlight : uint8_t { rtf_hl_Ignore, rtf_hl_FixedColors, rtf_hl_ColorTable };

enum TQXRTFSectionBreakType : uint8_t {
  rtf_sbk_None,
  rtf_sbk_Column,
  rtf_sbk_Even,
  rtf_sbk_Odd,
  rtf_sbk_Page
};

enum TQXRTFPageNumberFormat : uint8_t {
  rtf_pg_Decimal,
  rtf_pg_UpperRoman,
  rtf_pg_LowerRoman,
  rtf_pg_UpperLetter,
  rtf_pg_LowerLetter
};

enum TQXRTFZoomKind : uint8_t { rtf_zk_None, rtf_zk_FullPage, rtf_zk_BestFit };

enum TQXRTFFontFamily : uint8_t {
  rtf_ff_Default,
  rtf_ff_Roman,
  rtf_ff_Swiss,
  rtf_ff_Modern,
  rtf_ff_Script,
  rtf_ff_Decor,
  rtf_ff_Tech,
  rtf_ff_BiDi
};

enum TQXRTFStyleSheetType : uint8_t { rtf_sst_Char, rtf_sst_Par, rtf_sst_Sect, rtf_sst_Table };

enum TQXRTFCellMerge : uint8_t { rtf_cm_None, rtf_cm_First, rtf_cm_Merged };

enum TQXRTFVAlign : uint8_t { rtf_val_Top, rtf_val_Bottom, rtf_val_Center };

enum TQXRTFCellTextFlow : uint8_t { rtf_ctf_Normal, rtf_ctf_TopDown, rtf_ctf_BottomUp };

enum TQXRTFPictureType : uint8_t {
  rtf_pict_EMF,
  rtf_pict_PNG,
  rtf_pict_JPEG,
  rtf_pict_MacPict,
  rtf_pict_PmMetafile,
  rtf_pict_WMF,
  rtf_pict_DIB,
  rtf_pict_DDB
};

enum TQXRTFObjectType : uint8_t {
  rtf_obj_Emb,
  rtf_obj_Link,
  rtf_obj_AutLink,
  rtf_obj_Sub,
  rtf_obj_Pub,
  rtf_obj_ICEmb,
  rtf_obj_HTML,
  rtf_obj_OCX
};

// Header and footer kinds; rtf_hf_MainText outside them.
enum TQXRTFHeaderFooterType : uint8_t {
  rtf_hf_MainText,
  rtf_hf_Header,
  rtf_hf_Footer,
  rtf_hf_HeaderL,
  rtf_hf_FooterL,
  rtf_hf_HeaderF,
  rtf_hf_FooterF
};
inline constexpr int RTFHeaderFooterKindCount = 6;

enum TQXRTFNoteEventType : uint8_t { rtf_ne_Character, rtf_ne_Start, rtf_ne_EndNote, rtf_ne_End };

enum TQXRTFTableEventKind : uint8_t {
  qxf_tbl_TableStart,
  qxf_tbl_TableEnd,
  qxf_tbl_TableForcedEnd,
  qxf_tbl_RowEnd,
  qxf_tbl_CellEnd
};

enum TQXRTFProgressStage : uint8_t { qxprtfprStarting, qxprtfprRunning, qxprtfprEnding };

enum TQXRTFSeqType : uint8_t {
  rtf_seqDecimal,
  rtf_seqLowerAlpha,
  rtf_seqUpperAlpha,
  rtf_seqLowerRoman,
  rtf_seqUpperRoman
};

// Numbering kinds of old-style numbering and of list levels.
enum TQXRTFParaListType : uint8_t {
  rtf_pn_Default,
  rtf_pn_Decimal,
  rtf_pn_UpperLetter,
  rtf_pn_UpperRoman,
  rtf_pn_LowerLetter,
  rtf_pn_LowerRoman,
  rtf_pn_Bullet,
  rtf_pn_None
};

// What follows a list level's marker.
enum TQXRTFLevelFollow : uint8_t { rtf_lf_Tab, rtf_lf_Space, rtf_lf_None };

enum TQXRTFTabAlign : uint8_t { rtf_tab_Left, rtf_tab_Right, rtf_tab_Center, rtf_tab_Decimal };

enum TQXRTFTabLeader : uint8_t {
  rtf_tl_None,
  rtf_tl_Dot,
  rtf_tl_MiddleDot,
  rtf_tl_Hyphen,
  rtf_tl_Underline,
  rtf_tl_Thick,
  rtf_tl_Equal
};

// Bits of TQXRTFCharProperties::FStyle and of marker font styles.
enum TQXRTFFontStyleBit : uint8_t {
  rtf_fs_Bold = 1,
  rtf_fs_Italic = 2,
  rtf_fs_Underline = 4,
  rtf_fs_StrikeOut = 8
};
// Bits of TQXRTFCharProperties::FStyleEx.
enum TQXRTFFontStyleExBit : uint8_t { rtf_fsex_AllCaps = 1 };

} // namespace quire
