/*
 * Checks the table of RTF keywords and the lookup built on it. One test looks at the order of the
 * rows, one looks up each row and then strings that must not be found, and one compares chosen
 * rows field by field. The last test leaves the table and asks PropGroup which group a property
 * code belongs to. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rtf/QXRTFKeywords.h"

using namespace quire;

namespace {

TEST(RTFKeywordTableTest, IsSortedWithoutDuplicates) {
  const auto Table = RTFKeywordTable();
  // A floor rather than an exact count, so rows can be added without touching the test, while an
  // empty table, which would pass the order check below, fails here.
  EXPECT_GT(Table.size(), 390u);
  // The predicate describes a pair in the wrong order, so the search has to run to the end. With
  // >= instead of > two equal neighbours count as wrong too.
  EXPECT_TRUE(std::adjacent_find(Table.begin(), Table.end(), [](const auto& a, const auto& b) {
                return a.Keyword >= b.Keyword;
              }) == Table.end());
}

TEST(RTFKeywordTableTest, FindsEveryKeywordAndNothingElse) {
  for (const TQXRTFsymbol& Record : RTFKeywordTable()) {
    SCOPED_TRACE(std::string(Record.Keyword));
    // Compares addresses, not contents: the lookup has to return the row inside the table itself,
    // not a copy of it.
    EXPECT_EQ(FindRTFKeyword(Record.Keyword), &Record);
  }
  // Near misses of real keywords: "B" and "Par" differ in case only, "pa" is a prefix of "par" and
  // "parx" goes beyond it. A lookup that ignores case or compares only part of the name fails
  // here.
  for (const char* Unknown : {"", "B", "Par", "pa", "parx", "rtf", "zzzz", "trwwidth"})
    EXPECT_EQ(FindRTFKeyword(Unknown), nullptr) << Unknown;
}

// Rows of the table as the reader needs them: kind, code, default, whether the default is
// always used, and what formatting the keyword changes.
TEST(RTFKeywordTableTest, RecordsCarryTheirMeaning) {
  struct TCase {
    const char* Keyword;
    TQXRTFKeywordType Kind;
    int Code;
    int32_t Default;
    bool PassDefault;
    TQXRTFKeywordAffect Affect;
  };
  // Char rows hold their character in Code, while WideChar rows hold the Unicode character in
  // Default, such as 0x2014 for the em dash.
  const TCase Cases[] = {
      {"par", rtf_kwd_Char, '\n', 0, false, rtf_af_None},
      {"\n", rtf_kwd_Char, '\n', 0, false, rtf_af_None},
      {"line", rtf_kwd_Char, '\r', 0, false, rtf_af_None},
      {"~", rtf_kwd_Char, 160, 0, false, rtf_af_None},
      {"emdash", rtf_kwd_WideChar, 151, 0x2014, true, rtf_af_None},
      {"zwj", rtf_kwd_WideChar, 0, 0x200D, true, rtf_af_None},
      {"'", rtf_kwd_Spec, rtf_is_Hex, 0, false, rtf_af_None},
      {"*", rtf_kwd_Spec, rtf_is_SkipDest, 0, false, rtf_af_None},
      {"pict", rtf_kwd_Dest, rtf_id_Pict, 0, false, rtf_af_None},
      {"headerr", rtf_kwd_Dest, rtf_id_Header, 0, false, rtf_af_None},
      {"nonesttables", rtf_kwd_Dest, rtf_id_Skip, 0, false, rtf_af_None},
      {"b", rtf_kwd_Prop, rtf_ip_Bold, 1, false, rtf_af_CharProp},
      {"fs", rtf_kwd_Prop, rtf_ip_FontSize, 24, false, rtf_af_CharProp},
      {"uldb", rtf_kwd_Prop, UnderlineKindCode(rtf_qxut_Double), 1, false, rtf_af_CharProp},
      {"qc", rtf_kwd_Prop, rtf_ip_Alignment, rtf_al_Center, true, rtf_af_ParaProp},
      {"brdroutset", rtf_kwd_Prop, rtf_ip_BorderKind, 27, true, rtf_af_ParaProp},
      {"clvertalb", rtf_kwd_Prop, rtf_ip_CellVAlign, 1, true, rtf_af_None},
      {"nestcell", rtf_kwd_Prop, rtf_ip_CellEnd, 1, true, rtf_af_None},
      {"trpaddfb", rtf_kwd_Prop, SideCode(rtf_ip_RowPaddingUnit, rtf_side_Bottom), 0, false,
       rtf_af_None},
      {"paperh", rtf_kwd_Prop, rtf_ip_PaperHeight, 15840, false, rtf_af_None},
      {"wbmplanes", rtf_kwd_Prop, rtf_ip_BitmapPlanes, 1, false, rtf_af_None},
      {"quiretbwtw", rtf_kwd_Prop, rtf_ip_QuireTableWidthTw, 0, false, rtf_af_None},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Keyword);
    const TQXRTFsymbol* Record = FindRTFKeyword(Case.Keyword);
    // An assertion, since the lines below dereference Record. It leaves the whole test, so rows
    // after a missing keyword are not checked in that run.
    ASSERT_NE(Record, nullptr);
    EXPECT_EQ(Record->Kind, Case.Kind);
    EXPECT_EQ(Record->Code, Case.Code);
    EXPECT_EQ(Record->DefaultParam, Case.Default);
    EXPECT_EQ(Record->PassDefault, Case.PassDefault);
    EXPECT_EQ(Record->Affect, Case.Affect);
  }
}

// The first and last code of each group belong to it.
TEST(RTFKeywordTableTest, PropertyCodesFallIntoTheirGroups) {
  // The character and paragraph groups are probed at two codes, the other groups at one.
  const std::pair<int, TQXRTFPropGroup> Cases[] = {
      {rtf_ip_CharBiDi, rtf_pg_Char},          {rtf_ip_FontCharset, rtf_pg_Char},
      {rtf_ip_ParaReset, rtf_pg_Para},         {rtf_ip_ListTab, rtf_pg_Para},
      {rtf_ip_DefLanguage, rtf_pg_Document},   {rtf_ip_SectionReset, rtf_pg_Section},
      {rtf_ip_Unicode, rtf_pg_Text},           {rtf_ip_QuireTableWidthTw, rtf_pg_Table},
      {rtf_ip_FontFamily, rtf_pg_FontTable},   {rtf_ip_Blue, rtf_pg_ColorTable},
      {rtf_ip_StyleQuickAccess, rtf_pg_Style}, {rtf_ip_MetafileWithBitmap, rtf_pg_Picture},
      {rtf_ip_ObjectHeight, rtf_pg_Object},    {rtf_ip_PNStart, rtf_pg_Numbering},
      {rtf_ip_OverrideStartAt, rtf_pg_List},
  };
  for (const auto& [Code, Group] : Cases)
    EXPECT_EQ(PropGroup(Code), Group) << Code;
}

} // namespace
