/*
 * Holds a table of RTF keywords as records and finds a record by its name. The row makers turn
 * each row into a record that tells the keyword's kind, code, value and the formatting it affects.
 * The first call to either public function copies the table, sorts it and indexes it in one shared
 * object, which stays unchanged from then on. A lookup hashes the keyword's first eight bytes with
 * its length and probes the index until it meets the record or an empty slot. It gives a pointer
 * into the shared object, or null.
 */
#include "rtf/QXRTFKeywords.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace quire {

namespace {

// Row makers, one per kind of record. A "Fixed" property always takes the table's value; the
// others take the keyword's parameter, or Default when it has none.
constexpr TQXRTFsymbol Char(std::string_view Keyword, int Code) {
  // A character's code stands in the field that other kinds use for a property or destination, so
  // the code has a meaning only together with the kind. \tab gives code 9, and \~ gives 160.
  return {Keyword, 0, false, rtf_kwd_Char, Code, rtf_af_None};
}
constexpr TQXRTFsymbol Wide(std::string_view Keyword, int Utf16, int Fallback) {
  // The UTF-16 code goes where a property has its value, with the same flag that Fixed sets, and
  // the 8-bit fallback goes where the code is. Thus \bullet gives value 0x2022 and code 149.
  // Swapping the two arguments would still compile, as both are int. \zwnj and \zwj give 0 as
  // their fallback.
  return {Keyword, Utf16, true, rtf_kwd_WideChar, Fallback, rtf_af_None};
}
constexpr TQXRTFsymbol Special(std::string_view Keyword, TQXRTFSpecCode Code) {
  return {Keyword, 0, false, rtf_kwd_Spec, Code, rtf_af_None};
}
constexpr TQXRTFsymbol Dest(std::string_view Keyword, TQXRTFDestCode Code) {
  // Several names may share a destination: \header and \headerr both give rtf_id_Header, while
  // \headerl and \headerf have codes of their own. A name with rtf_id_Skip is a known one whose
  // content is dropped; that differs from a name missing from the table, for which the lookup
  // gives null.
  return {Keyword, 0, false, rtf_kwd_Dest, Code, rtf_af_None};
}
// Default is the value of the bare keyword. On/off properties give 1, so \b means bold on and \b0
// off; \fs alone means 24 half-points, or 12 points; leaving Default out gives 0, as for \li. Code
// is a plain int so that computed codes fit as well, such as SideCode(rtf_ip_RowPadding,
// rtf_side_Left) for \trpaddl.
constexpr TQXRTFsymbol Prop(std::string_view Keyword, int Code, int Default = 0,
                            TQXRTFKeywordAffect Affect = rtf_af_None) {
  return {Keyword, Default, false, rtf_kwd_Prop, Code, Affect};
}
// Suits keywords whose name already says the value: \qc5 centres just as \qc does. One code then
// serves a group of names, as rtf_ip_Alignment does for \ql, \qr, \qc and \qj. A keyword that a
// parameter of 0 switches off has to be a Prop row instead, since the 0 would be ignored here.
constexpr TQXRTFsymbol Fixed(std::string_view Keyword, int Code, int Value,
                             TQXRTFKeywordAffect Affect = rtf_af_None) {
  return {Keyword, Value, true, rtf_kwd_Prop, Code, Affect};
}
constexpr TQXRTFsymbol CharProp(std::string_view Keyword, int Code, int Default = 0) {
  // The mark lets code that holds a record recognise character formatting without a list of codes.
  // Rows such as \pnb stay unmarked, as they format the number of an old-style list and not the
  // text.
  return Prop(Keyword, Code, Default, rtf_af_CharProp);
}
constexpr TQXRTFsymbol CharFixed(std::string_view Keyword, int Code, int Value) {
  return Fixed(Keyword, Code, Value, rtf_af_CharProp);
}
constexpr TQXRTFsymbol ParaProp(std::string_view Keyword, int Code, int Default = 0) {
  // The paragraph mark also covers the sides of table row and cell borders, such as \trbrdrl and
  // \clbrdrl. They share the rows for border kind, width and colour with paragraph borders:
  // \clbrdrl\brdrs names a side first and then its line. Other table keywords, such as \trowd and
  // \cellx, have no mark.
  return Prop(Keyword, Code, Default, rtf_af_ParaProp);
}
constexpr TQXRTFsymbol ParaFixed(std::string_view Keyword, int Code, int Value) {
  return Fixed(Keyword, Code, Value, rtf_af_ParaProp);
}

// In a Char row, 10 ends the paragraph and 13 breaks the line inside it. In RTF a backslash before
// a raw line feed or carriage return means the same as \par, so the rows for both bytes give LF,
// and CR comes from \line alone.
constexpr int LF = 10, CR = 13;

// The order of the rows does not matter to lookups, as the index is built over a sorted copy. A
// keyword must have one row only: with two of the same name the sort could put either first, so it
// would be uncertain which one a lookup gives. Names are matched byte for byte, so case counts, as
// in \trwWidth. They are written without the backslash and parameter, and a control symbol is a
// name of one byte.
constexpr TQXRTFsymbol Keywords[] = {
    // Characters.
    Char("par", LF),
    Special("sect", rtf_is_SectionEnd), // a paragraph end that ends the section
    Char("\n", LF),
    Char("\r", LF),
    Char("line", CR),
    Char("tab", 9),
    Char("~", 160),
    Char("{", '{'),
    Char("}", '}'),
    Char("\\", '\\'),
    // Characters with a UTF-16 code and an 8-bit fallback.
    Wide("bullet", 0x2022, 149),
    Wide("ldblquote", 0x201C, 147),
    Wide("rdblquote", 0x201D, 148),
    Wide("lquote", 0x2018, 145),
    Wide("rquote", 0x2019, 146),
    Wide("endash", 0x2013, 150),
    Wide("emdash", 0x2014, 151),
    Wide("emspace", 0x2003, 32),
    Wide("enspace", 0x2002, 32),
    Wide("qmspace", 0x2005, 32),
    Wide("-", 0x00AD, 173),
    Wide("_", 0x2011, 45),
    Wide("zwnj", 0x200C, 0),
    Wide("zwj", 0x200D, 0),
    // Special keywords.
    Special("bin", rtf_is_Bin),
    Special("'", rtf_is_Hex),
    Special("*", rtf_is_SkipDest),
    // Destinations whose content is always ignored.
    Dest("buptim", rtf_id_Skip),
    Dest("comment", rtf_id_Skip),
    Dest("creatim", rtf_id_Skip),
    Dest("ftncn", rtf_id_Skip),
    Dest("ftnsep", rtf_id_Skip),
    Dest("ftnsepc", rtf_id_Skip),
    Dest("keywords", rtf_id_Skip),
    Dest("operator", rtf_id_Skip),
    Dest("printim", rtf_id_Skip),
    Dest("private1", rtf_id_Skip),
    Dest("revtim", rtf_id_Skip),
    Dest("rxe", rtf_id_Skip),
    Dest("subject", rtf_id_Skip),
    Dest("tc", rtf_id_Skip),
    Dest("pntext", rtf_id_Skip),
    Dest("listtext", rtf_id_Skip),
    Dest("nonesttables", rtf_id_Skip),
    // Other destinations.
    Dest("fonttbl", rtf_id_FontTable),
    Dest("colortbl", rtf_id_ColorTable),
    Dest("stylesheet", rtf_id_StyleSheet),
    Dest("info", rtf_id_Info),
    Dest("author", rtf_id_Author),
    Dest("title", rtf_id_Title),
    Dest("doccomm", rtf_id_DocComm),
    Dest("pict", rtf_id_Pict),
    Dest("shppict", rtf_id_ShpPict),
    Dest("nonshppict", rtf_id_NonShpPict),
    Dest("object", rtf_id_Object),
    Dest("objdata", rtf_id_ObjData),
    Dest("result", rtf_id_Result),
    Dest("field", rtf_id_Field),
    Dest("fldinst", rtf_id_FldInst),
    Dest("fldrslt", rtf_id_FldRslt),
    Dest("bkmkstart", rtf_id_BmkStart),
    Dest("header", rtf_id_Header),
    Dest("headerr", rtf_id_Header),
    Dest("footer", rtf_id_Footer),
    Dest("footerr", rtf_id_Footer),
    Dest("headerl", rtf_id_HeaderL),
    Dest("footerl", rtf_id_FooterL),
    Dest("headerf", rtf_id_HeaderF),
    Dest("footerf", rtf_id_FooterF),
    Dest("footnote", rtf_id_Footnote),
    Dest("pn", rtf_id_PN),
    Dest("pntxta", rtf_id_PNTextAfter),
    Dest("pntxtb", rtf_id_PNTextBefore),
    Dest("pnseclvl", rtf_id_PNSecLvl),
    Dest("listtable", rtf_id_ListTable),
    Dest("list", rtf_id_List),
    Dest("listname", rtf_id_ListName),
    Dest("listlevel", rtf_id_ListLevel),
    Dest("leveltext", rtf_id_LevelText),
    Dest("levelnumbers", rtf_id_LevelNumbers),
    Dest("listoverridetable", rtf_id_LOTable),
    Dest("listoverride", rtf_id_LO),
    Dest("lfolevel", rtf_id_LOLevel),
    Dest("nesttableprops", rtf_id_NestTableProps),
    Dest("upr", rtf_id_Upr),
    Dest("ud", rtf_id_Ud),
    // Shapes and old drawing objects: only the text of their text boxes is read.
    Dest("shp", rtf_id_Shape),
    Dest("shpgrp", rtf_id_Shape),
    Dest("shpinst", rtf_id_ShapeInstance),
    Dest("shptxt", rtf_id_ShapeText),
    Dest("shprslt", rtf_id_ShapeResult),
    Dest("do", rtf_id_DrawingObject),
    Dest("dptxbxtext", rtf_id_DrawingObjectText),
    // Character formatting.
    CharFixed("ltrch", rtf_ip_CharBiDi, rtf_bidi_LeftToRight),
    CharFixed("rtlch", rtf_ip_CharBiDi, rtf_bidi_RightToLeft),
    CharProp("b", rtf_ip_Bold, 1),
    CharProp("i", rtf_ip_Italic, 1),
    CharProp("strike", rtf_ip_StrikeOut, 1),
    // Double strike-through has no line of its own: a single one shows it.
    CharProp("striked", rtf_ip_StrikeOut, 1),
    CharProp("caps", rtf_ip_AllCaps, 1),
    CharProp("v", rtf_ip_Hidden, 1),
    CharProp("ul", rtf_ip_Underline, 1),
    CharFixed("ulnone", rtf_ip_UnderlineNone, 0),
    CharProp("uld", UnderlineKindCode(rtf_qxut_Dotted), 1),
    CharProp("uldash", UnderlineKindCode(rtf_qxut_Dashed), 1),
    CharProp("uldashd", UnderlineKindCode(rtf_qxut_DashDotted), 1),
    CharProp("uldashdd", UnderlineKindCode(rtf_qxut_DashDotDotted), 1),
    CharProp("uldb", UnderlineKindCode(rtf_qxut_Double), 1),
    CharProp("ulldash", UnderlineKindCode(rtf_qxut_LongDashed), 1),
    CharProp("ulth", UnderlineKindCode(rtf_qxut_Thick), 1),
    CharProp("ulthd", UnderlineKindCode(rtf_qxut_ThickDotted), 1),
    CharProp("ulthdash", UnderlineKindCode(rtf_qxut_ThickDashed), 1),
    CharProp("ulthdashd", UnderlineKindCode(rtf_qxut_ThickDashDotted), 1),
    CharProp("ulthdashdd", UnderlineKindCode(rtf_qxut_ThickDashDotDotted), 1),
    CharProp("ulthldash", UnderlineKindCode(rtf_qxut_ThickLongDashed), 1),
    // Underlines without a kind of their own take the nearest: words only and wavy lines are
    // drawn solid, a heavy wave thick, a double wave double.
    CharProp("ulw", rtf_ip_Underline, 1),
    CharProp("ulwave", rtf_ip_Underline, 1),
    CharProp("ulhwave", UnderlineKindCode(rtf_qxut_Thick), 1),
    CharProp("ululdbwave", UnderlineKindCode(rtf_qxut_Double), 1),
    CharProp("ulc", rtf_ip_UnderlineColor),
    CharProp("fs", rtf_ip_FontSize, 24),
    CharProp("cf", rtf_ip_ForeColor),
    CharProp("chcbpat", rtf_ip_CharBackColor),
    CharProp("highlight", rtf_ip_Highlight),
    CharProp("f", rtf_ip_Font),
    CharProp("af", rtf_ip_AssocFont),
    CharProp("lang", rtf_ip_Language),
    CharProp("plain", rtf_ip_Plain),
    CharProp("uc", rtf_ip_UnicodeSkip, 1),
    CharProp("charscalex", rtf_ip_CharScaleX, 100),
    CharProp("expndtw", rtf_ip_CharSpacing),
    CharFixed("sub", rtf_ip_SScript, rtf_ss_Subscript),
    CharFixed("super", rtf_ip_SScript, rtf_ss_Superscript),
    CharFixed("nosupersub", rtf_ip_SScript, rtf_ss_Normal),
    CharProp("up", rtf_ip_ShiftUp, 6),
    CharProp("dn", rtf_ip_ShiftDown, 6),
    CharProp("fcharset", rtf_ip_FontCharset),
    // Paragraph formatting.
    ParaProp("pard", rtf_ip_ParaReset),
    ParaProp("li", rtf_ip_LeftIndent),
    ParaProp("ri", rtf_ip_RightIndent),
    ParaProp("fi", rtf_ip_FirstIndent),
    ParaProp("sb", rtf_ip_SpaceBefore),
    ParaProp("sa", rtf_ip_SpaceAfter),
    ParaProp("sl", rtf_ip_LineSpacing, 240),
    ParaProp("slmult", rtf_ip_LineSpacingMulti, 1),
    ParaFixed("ql", rtf_ip_Alignment, rtf_al_Left),
    ParaFixed("qr", rtf_ip_Alignment, rtf_al_Right),
    ParaFixed("qc", rtf_ip_Alignment, rtf_al_Center),
    ParaFixed("qj", rtf_ip_Alignment, rtf_al_Justify),
    ParaFixed("ltrpar", rtf_ip_ParaBiDi, rtf_bidi_LeftToRight),
    ParaFixed("rtlpar", rtf_ip_ParaBiDi, rtf_bidi_RightToLeft),
    ParaProp("outlinelevel", rtf_ip_OutlineLevel),
    ParaFixed("keep", rtf_ip_KeepLinesTogether, 1),
    ParaFixed("keepn", rtf_ip_KeepWithNext, 1),
    ParaFixed("widctlpar", rtf_ip_WidowControl, 1),
    ParaFixed("nowidctlpar", rtf_ip_WidowControl, 0),
    ParaFixed("contextualspace", rtf_ip_ContextualSpace, 1),
    ParaProp("cbpat", rtf_ip_ParaBackColor),
    ParaProp("cfpat", rtf_ip_ParaForeColor),
    ParaProp("shading", rtf_ip_ParaShading),
    ParaFixed("brdrnone", rtf_ip_BorderKind, rtf_brdr_None),
    ParaFixed("brdrs", rtf_ip_BorderKind, rtf_brdr_Single),
    ParaFixed("brdrth", rtf_ip_BorderKind, rtf_brdr_Thick),
    ParaFixed("brdrsh", rtf_ip_BorderKind, rtf_brdr_Shadow),
    ParaFixed("brdrdb", rtf_ip_BorderKind, rtf_brdr_Double),
    ParaFixed("brdrdot", rtf_ip_BorderKind, rtf_brdr_Dot),
    ParaFixed("brdrdash", rtf_ip_BorderKind, rtf_brdr_Dash),
    ParaFixed("brdrhair", rtf_ip_BorderKind, rtf_brdr_Hair),
    ParaFixed("brdrdashsm", rtf_ip_BorderKind, rtf_brdr_DashSmall),
    ParaFixed("brdrdashd", rtf_ip_BorderKind, rtf_brdr_DotDash),
    ParaFixed("brdrdashdd", rtf_ip_BorderKind, rtf_brdr_DotDotDash),
    ParaFixed("brdrtriple", rtf_ip_BorderKind, rtf_brdr_Triple),
    ParaFixed("brdrtnthsg", rtf_ip_BorderKind, rtf_brdr_ThickThinSmall),
    ParaFixed("brdrthtnsg", rtf_ip_BorderKind, rtf_brdr_ThinThickSmall),
    ParaFixed("brdrtnthtnsg", rtf_ip_BorderKind, rtf_brdr_ThinThickThinSmall),
    ParaFixed("brdrtnthmg", rtf_ip_BorderKind, rtf_brdr_ThickThinMed),
    ParaFixed("brdrthtnmg", rtf_ip_BorderKind, rtf_brdr_ThinThickMed),
    ParaFixed("brdrtnthtnmg", rtf_ip_BorderKind, rtf_brdr_ThinThickThinMed),
    ParaFixed("brdrtnthlg", rtf_ip_BorderKind, rtf_brdr_ThickThinLarge),
    ParaFixed("brdrthtnlg", rtf_ip_BorderKind, rtf_brdr_ThinThickLarge),
    ParaFixed("brdrtnthtnlg", rtf_ip_BorderKind, rtf_brdr_ThinThickThinLarge),
    ParaFixed("brdrwavy", rtf_ip_BorderKind, rtf_brdr_Wavy),
    ParaFixed("brdrwavydb", rtf_ip_BorderKind, rtf_brdr_DoubleWavy),
    ParaFixed("brdrdashdotstr", rtf_ip_BorderKind, rtf_brdr_Striped),
    ParaFixed("brdremboss", rtf_ip_BorderKind, rtf_brdr_Emboss),
    ParaFixed("brdrengrave", rtf_ip_BorderKind, rtf_brdr_Engrave),
    ParaFixed("brdrinset", rtf_ip_BorderKind, rtf_brdr_Inset),
    ParaFixed("brdroutset", rtf_ip_BorderKind, rtf_brdr_Outset),
    ParaFixed("brdrl", rtf_ip_ParaBorderSide, rtf_side_Left),
    ParaFixed("brdrt", rtf_ip_ParaBorderSide, rtf_side_Top),
    ParaFixed("brdrr", rtf_ip_ParaBorderSide, rtf_side_Right),
    ParaFixed("brdrb", rtf_ip_ParaBorderSide, rtf_side_Bottom),
    ParaProp("brdrw", rtf_ip_BorderWidth),
    ParaProp("brdrcf", rtf_ip_BorderColor),
    ParaProp("brsp", rtf_ip_BorderSpace),
    ParaFixed("trbrdrh", rtf_ip_RowBorderSide, rtf_side_Horizontal),
    ParaFixed("trbrdrv", rtf_ip_RowBorderSide, rtf_side_Vertical),
    ParaFixed("trbrdrl", rtf_ip_RowBorderSide, rtf_side_Left),
    ParaFixed("trbrdrt", rtf_ip_RowBorderSide, rtf_side_Top),
    ParaFixed("trbrdrr", rtf_ip_RowBorderSide, rtf_side_Right),
    ParaFixed("trbrdrb", rtf_ip_RowBorderSide, rtf_side_Bottom),
    ParaFixed("clbrdrl", rtf_ip_CellBorderSide, rtf_side_Left),
    ParaFixed("clbrdrt", rtf_ip_CellBorderSide, rtf_side_Top),
    ParaFixed("clbrdrr", rtf_ip_CellBorderSide, rtf_side_Right),
    ParaFixed("clbrdrb", rtf_ip_CellBorderSide, rtf_side_Bottom),
    ParaProp("absnoovrlp", rtf_ip_NoTableEvents, 1),
    ParaProp("ls", rtf_ip_ListOverride),
    ParaProp("ilvl", rtf_ip_ListLevel),
    ParaProp("tx", rtf_ip_TabPosition),
    ParaFixed("tqr", rtf_ip_TabKind, rtf_tab_Right),
    ParaFixed("tqc", rtf_ip_TabKind, rtf_tab_Center),
    ParaFixed("tqdec", rtf_ip_TabKind, rtf_tab_Decimal),
    ParaFixed("tldot", rtf_ip_TabLeader, rtf_tl_Dot),
    ParaFixed("tlmdot", rtf_ip_TabLeader, rtf_tl_MiddleDot),
    ParaFixed("tlhyph", rtf_ip_TabLeader, rtf_tl_Hyphen),
    ParaFixed("tlul", rtf_ip_TabLeader, rtf_tl_Underline),
    ParaFixed("tlth", rtf_ip_TabLeader, rtf_tl_Thick),
    ParaFixed("tleq", rtf_ip_TabLeader, rtf_tl_Equal),
    ParaFixed("jclisttab", rtf_ip_ListTab, 1),
    // Objects.
    Fixed("objemb", rtf_ip_ObjectType, rtf_obj_Emb),
    Fixed("objlink", rtf_ip_ObjectType, rtf_obj_Link),
    Fixed("objautlink", rtf_ip_ObjectType, rtf_obj_AutLink),
    Fixed("objsub", rtf_ip_ObjectType, rtf_obj_Sub),
    Fixed("objpub", rtf_ip_ObjectType, rtf_obj_Pub),
    Fixed("objicemb", rtf_ip_ObjectType, rtf_obj_ICEmb),
    Fixed("objhtml", rtf_ip_ObjectType, rtf_obj_HTML),
    Fixed("objocx", rtf_ip_ObjectType, rtf_obj_OCX),
    Prop("objw", rtf_ip_ObjectWidth),
    Prop("objh", rtf_ip_ObjectHeight),
    // Document.
    Prop("deflang", rtf_ip_DefLanguage),
    Prop("deff", rtf_ip_DefFont),
    Prop("ansicpg", rtf_ip_AnsiCodePage),
    // The character set of the header: the code page when \ansicpg gives none.
    Fixed("mac", rtf_ip_CharacterSet, 10000),
    Fixed("pc", rtf_ip_CharacterSet, 437),
    Fixed("pca", rtf_ip_CharacterSet, 850),
    Prop("paperw", rtf_ip_PaperWidth, 12240),
    Prop("paperh", rtf_ip_PaperHeight, 15840),
    Prop("margl", rtf_ip_MarginLeft, 1800),
    Prop("margr", rtf_ip_MarginRight, 1800),
    Prop("margt", rtf_ip_MarginTop, 1440),
    Prop("margb", rtf_ip_MarginBottom, 1440),
    Fixed("facingp", rtf_ip_FacingPages, 1),
    Fixed("margmirror", rtf_ip_MirrorMargins, 1),
    Fixed("landscape", rtf_ip_Landscape, 1),
    Prop("viewscale", rtf_ip_ViewScale, 100),
    Prop("viewzk", rtf_ip_ViewZoomKind),
    Prop("pgnstart", rtf_ip_PageNumberStart, 1),
    Fixed("ftnrstcont", rtf_ip_FootnoteRestart, 0),
    Fixed("ftnrestart", rtf_ip_FootnoteRestart, 0),
    Fixed("ftnrstpg", rtf_ip_FootnoteRestart, 1),
    // Section.
    Prop("sectd", rtf_ip_SectionReset),
    Prop("cols", rtf_ip_Columns, 1),
    Fixed("sbknone", rtf_ip_SectionBreak, rtf_sbk_None),
    Fixed("sbkcol", rtf_ip_SectionBreak, rtf_sbk_Column),
    Fixed("sbkeven", rtf_ip_SectionBreak, rtf_sbk_Even),
    Fixed("sbkodd", rtf_ip_SectionBreak, rtf_sbk_Odd),
    Fixed("sbkpage", rtf_ip_SectionBreak, rtf_sbk_Page),
    Prop("pgnx", rtf_ip_PageNumberX, 720),
    Prop("pgny", rtf_ip_PageNumberY, 720),
    Fixed("pgndec", rtf_ip_PageNumberFormat, rtf_pg_Decimal),
    Fixed("pgnucrm", rtf_ip_PageNumberFormat, rtf_pg_UpperRoman),
    Fixed("pgnlcrm", rtf_ip_PageNumberFormat, rtf_pg_LowerRoman),
    Fixed("pgnucltr", rtf_ip_PageNumberFormat, rtf_pg_UpperLetter),
    Fixed("pgnlcltr", rtf_ip_PageNumberFormat, rtf_pg_LowerLetter),
    Prop("headery", rtf_ip_HeaderY, 720),
    Prop("footery", rtf_ip_FooterY, 720),
    Prop("titlepg", rtf_ip_TitlePage, 1),
    // Content and events in the text.
    Prop("u", rtf_ip_Unicode),
    Prop("page", rtf_ip_PageBreak),
    Prop("chftn", rtf_ip_NoteMark),
    Prop("ftnalt", rtf_ip_EndNote),
    Fixed("chbrdr", rtf_ip_CharBorder, 0),
    // Tables.
    Prop("intbl", rtf_ip_InTable, 1),
    Prop("itap", rtf_ip_TableNesting, 1),
    Fixed("cell", rtf_ip_CellEnd, 0),
    Fixed("nestcell", rtf_ip_CellEnd, 1),
    Fixed("row", rtf_ip_RowEnd, 0),
    Fixed("nestrow", rtf_ip_RowEnd, 1),
    Fixed("lastrow", rtf_ip_LastRow, 1),
    Prop("trowd", rtf_ip_RowReset),
    Fixed("trql", rtf_ip_RowAlignment, rtf_al_Left),
    Fixed("trqr", rtf_ip_RowAlignment, rtf_al_Right),
    Fixed("trqc", rtf_ip_RowAlignment, rtf_al_Center),
    Prop("trhdr", rtf_ip_RowHeader, 1),
    Prop("trgaph", rtf_ip_RowGap),
    Prop("trleft", rtf_ip_RowLeft),
    Prop("trrh", rtf_ip_RowHeight),
    Prop("trpaddl", SideCode(rtf_ip_RowPadding, rtf_side_Left)),
    Prop("trpaddr", SideCode(rtf_ip_RowPadding, rtf_side_Right)),
    Prop("trpaddt", SideCode(rtf_ip_RowPadding, rtf_side_Top)),
    Prop("trpaddb", SideCode(rtf_ip_RowPadding, rtf_side_Bottom)),
    Prop("trpaddfl", SideCode(rtf_ip_RowPaddingUnit, rtf_side_Left)),
    Prop("trpaddfr", SideCode(rtf_ip_RowPaddingUnit, rtf_side_Right)),
    Prop("trpaddft", SideCode(rtf_ip_RowPaddingUnit, rtf_side_Top)),
    Prop("trpaddfb", SideCode(rtf_ip_RowPaddingUnit, rtf_side_Bottom)),
    Prop("trspdl", SideCode(rtf_ip_RowSpacing, rtf_side_Left)),
    Prop("trspdr", SideCode(rtf_ip_RowSpacing, rtf_side_Right)),
    Prop("trspdt", SideCode(rtf_ip_RowSpacing, rtf_side_Top)),
    Prop("trspdb", SideCode(rtf_ip_RowSpacing, rtf_side_Bottom)),
    Prop("trspdfl", SideCode(rtf_ip_RowSpacingUnit, rtf_side_Left)),
    Prop("trspdfr", SideCode(rtf_ip_RowSpacingUnit, rtf_side_Right)),
    Prop("trspdft", SideCode(rtf_ip_RowSpacingUnit, rtf_side_Top)),
    Prop("trspdfb", SideCode(rtf_ip_RowSpacingUnit, rtf_side_Bottom)),
    Prop("trwWidth", rtf_ip_RowWidth),
    Prop("trftsWidth", rtf_ip_RowWidthUnit),
    Prop("trkeep", rtf_ip_RowKeep, 1),
    Fixed("clvmgf", rtf_ip_CellVMerge, rtf_cm_First),
    Fixed("clvmrg", rtf_ip_CellVMerge, rtf_cm_Merged),
    Fixed("clmgf", rtf_ip_CellHMerge, rtf_cm_First),
    Fixed("clmrg", rtf_ip_CellHMerge, rtf_cm_Merged),
    Fixed("cltxtbrl", rtf_ip_CellTextFlow, rtf_ctf_TopDown),
    Fixed("cltxbtlr", rtf_ip_CellTextFlow, rtf_ctf_BottomUp),
    Prop("clwWidth", rtf_ip_CellWidth),
    Prop("clftsWidth", rtf_ip_CellWidthUnit),
    Prop("clcbpat", rtf_ip_CellColor),
    Prop("clcbpatraw", rtf_ip_CellColor),
    Prop("clcfpat", rtf_ip_CellForeColor),
    Prop("clshdng", rtf_ip_CellShading),
    Fixed("clvertalt", rtf_ip_CellVAlign, rtf_val_Top),
    Fixed("clvertalc", rtf_ip_CellVAlign, rtf_val_Center),
    Fixed("clvertalb", rtf_ip_CellVAlign, rtf_val_Bottom),
    Prop("cellx", rtf_ip_CellRight),
    Prop("quirecbw", rtf_ip_QuireCellWidth),
    Prop("quirecbh", rtf_ip_QuireCellHeight),
    Prop("quiretbw", rtf_ip_QuireTableWidth),
    Prop("quirecbwtw", rtf_ip_QuireCellWidthTw),
    Prop("quirecbhtw", rtf_ip_QuireCellHeightTw),
    Prop("quiretbwtw", rtf_ip_QuireTableWidthTw),
    // Font table.
    Fixed("fnil", rtf_ip_FontFamily, rtf_ff_Default),
    Fixed("froman", rtf_ip_FontFamily, rtf_ff_Roman),
    Fixed("fswiss", rtf_ip_FontFamily, rtf_ff_Swiss),
    Fixed("fmodern", rtf_ip_FontFamily, rtf_ff_Modern),
    Fixed("fscript", rtf_ip_FontFamily, rtf_ff_Script),
    Fixed("fdecor", rtf_ip_FontFamily, rtf_ff_Decor),
    Fixed("ftech", rtf_ip_FontFamily, rtf_ff_Tech),
    Fixed("fbidi", rtf_ip_FontFamily, rtf_ff_BiDi),
    // Colour table.
    Prop("red", rtf_ip_Red),
    Prop("green", rtf_ip_Green),
    Prop("blue", rtf_ip_Blue),
    // Style sheet.
    ParaProp("s", rtf_ip_StylePara),
    CharProp("cs", rtf_ip_StyleChar),
    Prop("ts", rtf_ip_StyleTable),
    Prop("ds", rtf_ip_StyleSection),
    Prop("sbasedon", rtf_ip_StyleBasedOn),
    Prop("snext", rtf_ip_StyleNext),
    Prop("slink", rtf_ip_StyleLink),
    Prop("additive", rtf_ip_StyleAdditive, 1),
    Prop("shidden", rtf_ip_StyleHidden, 1),
    Prop("sqformat", rtf_ip_StyleQuickAccess, 1),
    // Pictures.
    Prop("picw", rtf_ip_PicWidth),
    Prop("pich", rtf_ip_PicHeight),
    Prop("picwgoal", rtf_ip_PicGoalWidth),
    Prop("pichgoal", rtf_ip_PicGoalHeight),
    Prop("picscalex", rtf_ip_PicScaleX, 100),
    Prop("picscaley", rtf_ip_PicScaleY, 100),
    Prop("wbmbitspixel", rtf_ip_BitmapBitsPixel, 1),
    Prop("wbmplanes", rtf_ip_BitmapPlanes, 1),
    Prop("wbmwidthbytes", rtf_ip_BitmapWidthBytes),
    Fixed("emfblip", rtf_ip_PictureType, rtf_pict_EMF),
    Fixed("pngblip", rtf_ip_PictureType, rtf_pict_PNG),
    Fixed("jpegblip", rtf_ip_PictureType, rtf_pict_JPEG),
    Fixed("macpict", rtf_ip_PictureType, rtf_pict_MacPict),
    Fixed("pmmetafile", rtf_ip_PictureType, rtf_pict_PmMetafile),
    Fixed("dibitmap", rtf_ip_PictureType, rtf_pict_DIB),
    Fixed("wbitmap", rtf_ip_PictureType, rtf_pict_DDB),
    Prop("wmetafile", rtf_ip_WMFMapMode, 1),
    Prop("picbmp", rtf_ip_MetafileWithBitmap, 1),
    // Old-style numbering.
    Prop("pnlvl", rtf_ip_PNLevel),
    Fixed("pnlvlblt", rtf_ip_PNLevelBullet, 1),
    Fixed("pnlvlbody", rtf_ip_PNLevelBody, 1),
    Prop("pnhang", rtf_ip_PNHanging, 1),
    Fixed("pndec", rtf_ip_PNKind, rtf_pn_Decimal),
    Fixed("pnucltr", rtf_ip_PNKind, rtf_pn_UpperLetter),
    Fixed("pnucrm", rtf_ip_PNKind, rtf_pn_UpperRoman),
    Fixed("pnlcltr", rtf_ip_PNKind, rtf_pn_LowerLetter),
    Fixed("pnlcrm", rtf_ip_PNKind, rtf_pn_LowerRoman),
    Prop("pnul", rtf_ip_PNUnderline, 1),
    Prop("pnuld", rtf_ip_PNUnderline, 1),
    Prop("pnuldb", rtf_ip_PNUnderline, 1),
    Prop("pnulw", rtf_ip_PNUnderline, 1),
    Prop("pnuldash", rtf_ip_PNUnderline, 1),
    Prop("pnuldashd", rtf_ip_PNUnderline, 1),
    Prop("pnuldashdd", rtf_ip_PNUnderline, 1),
    Prop("pnulhair", rtf_ip_PNUnderline, 1),
    Prop("pnulth", rtf_ip_PNUnderline, 1),
    Prop("pnulwave", rtf_ip_PNUnderline, 1),
    Fixed("pnulnone", rtf_ip_PNUnderlineNone, 0),
    Prop("pnb", rtf_ip_PNBold, 1),
    Prop("pni", rtf_ip_PNItalic, 1),
    Prop("pnstrike", rtf_ip_PNStrikeOut, 1),
    Prop("pncf", rtf_ip_PNColor),
    Prop("pnf", rtf_ip_PNFont),
    Prop("pnfs", rtf_ip_PNFontSize),
    Prop("pnindent", rtf_ip_PNIndent),
    Prop("pnsp", rtf_ip_PNSpace),
    Fixed("pnqc", rtf_ip_PNAlignment, rtf_al_Center),
    Fixed("pnql", rtf_ip_PNAlignment, rtf_al_Left),
    Fixed("pnqr", rtf_ip_PNAlignment, rtf_al_Right),
    Prop("pnstart", rtf_ip_PNStart, 1),
    // List tables.
    Prop("listid", rtf_ip_ListId),
    Prop("listsimple", rtf_ip_ListSimple, 1),
    Prop("levelstartat", rtf_ip_LevelStartAt, 1),
    Prop("levelnfc", rtf_ip_LevelNumberFormat),
    Prop("leveljc", rtf_ip_LevelJustify),
    Prop("levelold", rtf_ip_LevelOld, 1),
    Prop("levelindent", rtf_ip_LevelIndent),
    Prop("levelspace", rtf_ip_LevelSpace),
    Prop("levelfollow", rtf_ip_LevelFollow),
    Prop("levellegal", rtf_ip_LevelLegal, 1),
    Prop("levelnorestart", rtf_ip_LevelNoRestart, 1),
    Prop("listoverridecount", rtf_ip_OverrideCount),
    Prop("listoverridestartat", rtf_ip_OverrideStartAt, 1),
};

// Taken from the table, so that the sorted copy and the limit check below follow when rows are
// added.
constexpr size_t KeywordCount = std::size(Keywords);

// The first eight bytes of a keyword as one number (zeros beyond its end).
uint64_t PrefixOf(std::string_view Keyword) {
  // Each byte moves the earlier ones up by eight bits, so "par" gives 0x706172 and a short keyword
  // leaves zeros at the top. "brdrdash" fills all 64 bits, and "brdrdashd" gives the same number,
  // as its ninth byte does not count. That is why the index uses the length too.
  uint64_t Prefix = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed, which
  // would set all the higher bits and wipe out the bytes packed before it.
  for (size_t I = 0, End = std::min<size_t>(Keyword.size(), 8); I < End; ++I)
    Prefix = Prefix << 8 | static_cast<unsigned char>(Keyword[I]);
  return Prefix;
}

// The table sorted once, and an open-addressing hash index over it keyed by each keyword's
// prefix and length, so that a lookup mostly costs one multiplication and one comparison of
// numbers.
struct TQXRTFSortedKeywords {
  static constexpr size_t SlotBits = 10;
  // At most 511 keywords fit, which keeps more than half of the 1024 slots empty. The probing
  // loops depend on empty slots: in a full index, the lookup of an unknown keyword would never
  // end. Past the limit, raise SlotBits; 11 allows 1023 keywords.
  static_assert(KeywordCount * 2 < (size_t{1} << SlotBits), "the index must stay sparse");

  // The other arrays refer to this one: Prefixes by the same index, Slots by index + 1 and OneByte
  // by address. A copy of the whole struct would have a OneByte that points into the original, so
  // the struct is passed by reference.
  std::array<TQXRTFsymbol, KeywordCount> Records;
  std::array<uint64_t, KeywordCount> Prefixes{};
  std::array<uint16_t, size_t{1} << SlotBits> Slots{}; // record index + 1; 0: empty
  // Indexed by the byte's unsigned value, hence 256 entries; null means that no keyword has that
  // name, as for x.
  std::array<const TQXRTFsymbol*, 256> OneByte{};      // the keyword of one byte b, if any

  // Multiplying by 2^64 divided by the golden ratio and keeping the top ten bits spreads
  // neighbouring keys: "sa" (0x7361 + 2) starts at slot 108, and "sb", whose key is one higher, at
  // 741. Adding the length separates "brdrdash" from "brdrdashd", which have the same prefix.
  // Different keywords may still share a slot; that costs only further probes, as Find compares
  // prefix and length themselves.
  static size_t SlotOf(uint64_t Prefix, size_t Length) {
    constexpr uint64_t GoldenRatio = 0x9E3779B97F4A7C15;
    return static_cast<size_t>(((Prefix + Length) * GoldenRatio) >> (64 - SlotBits));
  }
  // Wraps from slot 1023 to slot 0; the mask can do this because the number of slots is a power of
  // two.
  static size_t NextSlot(size_t Slot) { return (Slot + 1) & ((size_t{1} << SlotBits) - 1); }

  // The order of the steps must stay: copy, sort, then index. Slots and OneByte record where a
  // keyword stands, so sorting afterwards would leave them pointing at other keywords.
  TQXRTFSortedKeywords() {
    std::copy(std::begin(Keywords), std::end(Keywords), Records.begin());
    // This is byte order, with capitals before small letters. It shows in the span that
    // RTFKeywordTable gives; Find does not need it.
    std::sort(Records.begin(), Records.end(),
              [](const TQXRTFsymbol& a, const TQXRTFsymbol& b) { return a.Keyword < b.Keyword; });
    for (size_t I = 0; I < Records.size(); ++I) {
      const std::string_view Keyword = Records[I].Keyword;
      Prefixes[I] = PrefixOf(Keyword);
      if (Keyword.size() == 1)
        OneByte[static_cast<unsigned char>(Keyword[0])] = &Records[I];
      // "brdrdashdd" and "brdrdashsm" start at the same slot, having the same first eight bytes
      // and the same length. The second, sorted later, moves on to the next empty slot, and Find
      // walks the same path.
      size_t Slot = SlotOf(Prefixes[I], Keyword.size());
      while (Slots[Slot] != 0)
        Slot = NextSlot(Slot);
      // One more than the index, so that the first record is not taken for an empty slot.
      Slots[Slot] = static_cast<uint16_t>(I + 1);
    }
  }

  // The result points into Records and lives as long as this object. When "brdrdashdd" is looked
  // up, a slot with "brdrdashd" is passed over because of its length, and one with "brdrdashsm"
  // because "sm" differs from "dd" after the eighth byte.
  const TQXRTFsymbol* Find(std::string_view Keyword) const {
    // One-byte names, such as \b and \f, need no hash. The test for an empty keyword has to come
    // before its first byte is read, and the cast keeps the array index from being negative where
    // char is signed.
    if (Keyword.size() <= 1)
      return Keyword.empty() ? nullptr : OneByte[static_cast<unsigned char>(Keyword[0])];
    const uint64_t Prefix = PrefixOf(Keyword);
    // Nothing is removed from the index once it is built, so the first empty slot proves that the
    // keyword is not there.
    for (size_t Slot = SlotOf(Prefix, Keyword.size()); Slots[Slot] != 0; Slot = NextSlot(Slot)) {
      // Undoes the constructor's + 1; the loop's test has ruled out 0, so this cannot wrap. In the
      // condition below, the length test has to stay before substr(8), which throws on a string
      // shorter than eight bytes.
      const size_t I = Slots[Slot] - 1u;
      // A keyword of up to eight bytes is its prefix; longer ones are told apart by the rest.
      if (Prefixes[I] == Prefix && Records[I].Keyword.size() == Keyword.size() &&
          (Keyword.size() <= 8 || Records[I].Keyword.substr(8) == Keyword.substr(8)))
        return &Records[I];
    }
    return nullptr;
  }
};

const TQXRTFSortedKeywords& SortedKeywords() {
  // Built on the first call and then shared; C++ initialises a local static once, even when
  // several threads arrive together. Returning a reference keeps OneByte valid and the records in
  // place, so a caller may keep a record's address until the program's statics are destroyed.
  static const TQXRTFSortedKeywords Sorted;
  return Sorted;
}

} // namespace

// Views the sorted records without copying them, so they come in byte order and not in the order
// of the source table.
std::span<const TQXRTFsymbol> RTFKeywordTable() {
  return SortedKeywords().Records;
}

// Keyword is the bare name: "li" is found, while "li720" is not, so the parameter has to be split
// off first. Null means that the table has no such keyword, which callers have to expect, as it
// holds only a part of RTF.
const TQXRTFsymbol* FindRTFKeyword(std::string_view Keyword) {
  return SortedKeywords().Find(Keyword);
}

} // namespace quire
