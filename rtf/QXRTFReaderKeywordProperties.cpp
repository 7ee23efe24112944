/*
 * Applies RTF keywords, already reduced to a property code and a value, to the reader's state.
 * ApplyProperty chooses a handler by the current destination, and ApplyGeneral chooses one by
 * property group where ordinary formatting is allowed. Character, paragraph, section and border
 * settings change the current group's state, while most document settings go to one shared record.
 * Font, style and colour numbers are looked up as the keywords arrive, so their tables need to be
 * read before the text that uses them. FinalizeParaProps later settles what depends on the whole
 * paragraph: tab order and the list override.
 */
#include <algorithm>

#include "base/QXTextEncoding.h"
#include "rtf/QXRTFReader.h"
#include "styles/QXFontInfo.h"

namespace quire {

namespace {

// Compares positions only, so a stable sort keeps tabs at the same position in the order they were
// read.
bool ByPosition(const TQXRTFTab& a, const TQXRTFTab& b) {
  return a.FPositionTw < b.FPositionTw;
}

} // namespace

TQXRTFErrorCode TQXRTFReader::ApplyProperty(int Code, int32_t Value) {
  const TQXRTFPropGroup Group = PropGroup(Code);
  // Character formatting in the text is the most common property by far.
  if (Group == rtf_pg_Char && FRTFState->rds == rdsNorm) {
    ApplyCharProperty(Code, Value);
    return rtf_ec_OK;
  }
  // Tested ahead of the switch so that a Unicode character reaches HandleUnicode even in
  // destinations whose other keywords are dropped below.
  if (Code == rtf_ip_Unicode)
    return HandleUnicode(Value);
  switch (FRTFState->rds) {
  case rdsFontTable:
    ApplyFontTableProperty(Code, Value);
    break;
  case rdsColorTable:
    if (Group == rtf_pg_ColorTable)
      ApplyColorTableProperty(Code, Value);
    break;
  // A style entry describes its look with ordinary character and paragraph keywords, so these go
  // to the state of the entry's group, while style keywords fill the entry itself.
  case rdsStyleSheetEntry:
    if (Group == rtf_pg_Style)
      ApplyStyleEntryProperty(Code, Value);
    else if (Group == rtf_pg_Char || Group == rtf_pg_Para)
      return ApplyGeneral(Code, Value);
    break;
  case rdsPict:
    if (Group == rtf_pg_Picture)
      ApplyPictureProperty(Code, Value);
    break;
  case rdsObject:
    if (Group == rtf_pg_Object)
      ApplyObjectProperty(Code, Value);
    break;
  case rdsPN:
    if (Group == rtf_pg_Numbering)
      ApplyNumberingProperty(Code, Value);
    break;
  case rdsList:
    ApplyListProperty(Code, Value);
    break;
  case rdsListLevel:
    ApplyListLevelProperty(Code, Value);
    break;
  case rdsLO:
    ApplyOverrideProperty(Code, Value);
    break;
  case rdsLOLevel:
    ApplyOverrideLevelProperty(Code, Value);
    break;
  // Keywords placed directly in these destinations are dropped, so they cannot change any
  // formatting.
  case rdsShpPict:
  case rdsStyleSheet:
  case rdsInfo:
  case rdsPNSecLvl:
  case rdsListTable:
  case rdsLOTable:
    break;
  default:
    return ApplyGeneral(Code, Value);
  }
  return rtf_ec_OK;
}

TQXRTFErrorCode TQXRTFReader::ApplyGeneral(int Code, int32_t Value) {
  switch (PropGroup(Code)) {
  case rtf_pg_Char:
    ApplyCharProperty(Code, Value);
    break;
  case rtf_pg_Para:
    ApplyParaProperty(Code, Value);
    break;
  case rtf_pg_Document:
    ApplyDocProperty(Code, Value);
    break;
  case rtf_pg_Section:
    ApplySectProperty(Code, Value);
    break;
  case rtf_pg_Text:
    ApplyTextProperty(Code, Value);
    break;
  case rtf_pg_Table:
    ApplyTableProperty(Code, Value);
    break;
  case rtf_pg_Style:
    ApplyStyleProperty(Code, Value);
    break;
  default:
    // Keywords of a table, picture, object or list outside their destination.
    break;
  }
  return rtf_ec_OK;
}

void TQXRTFReader::ApplyCharProperty(int Code, int32_t Value) {
  TQXRTFCharProperties& Props = FRTFState->FCharProps;
  // The underline kinds have consecutive codes in the order of TQXRTFUnderlineType: the code two
  // above rtf_ip_UnderlineKind gives type 2. The two lists must stay in step. A value of 0 clears
  // the underline but leaves the type alone.
  if (Code >= rtf_ip_UnderlineKind && Code <= rtf_ip_UnderlineKindLast) {
    Props.SetStyleBit(rtf_fs_Underline, Value > 0);
    if (Value > 0)
      Props.FUnderlineType = static_cast<TQXRTFUnderlineType>(Code - rtf_ip_UnderlineKind);
    return;
  }
  switch (Code) {
  case rtf_ip_CharBiDi:
    Props.FBiDiMode = static_cast<TQXRTFBiDiMode>(Value);
    break;
  case rtf_ip_Bold:
    Props.SetStyleBit(rtf_fs_Bold, Value != 0);
    break;
  case rtf_ip_Italic:
    Props.SetStyleBit(rtf_fs_Italic, Value != 0);
    break;
  case rtf_ip_StrikeOut:
    Props.SetStyleBit(rtf_fs_StrikeOut, Value != 0);
    break;
  case rtf_ip_AllCaps:
    Props.FStyleEx = Value != 0 ? rtf_fsex_AllCaps : 0;
    break;
  case rtf_ip_Hidden:
    Props.FHidden = Value != 0;
    break;
  case rtf_ip_Underline:
    Props.SetStyleBit(rtf_fs_Underline, Value != 0);
    Props.FUnderlineType = rtf_qxut_Normal;
    break;
  case rtf_ip_UnderlineNone:
    Props.SetStyleBit(rtf_fs_Underline, false);
    break;
  // An index missing from the colour table keeps the previous colour, here and in the other colour
  // cases that fall back on their own field.
  case rtf_ip_UnderlineColor:
    Props.FUnderlineColor = BackgroundColor(Value).value_or(Props.FUnderlineColor);
    break;
  case rtf_ip_FontSize:
    Props.FSizeDouble = std::clamp(Value, 0, MaxFontSizeDouble);
    break;
  case rtf_ip_ForeColor:
    Props.FColor = TableColor(Value).value_or(Props.FColor);
    break;
  // Highlight and background share FBackColor, and the highlight wins: after a highlight of 7, a
  // background keyword is ignored until the highlight returns to 0 or the properties are reset to
  // a state without one.
  case rtf_ip_CharBackColor:
    if (Props.FHighlight <= 0)
      Props.FBackColor = BackgroundColor(Value).value_or(Props.FBackColor);
    break;
  case rtf_ip_Highlight:
    Props.FHighlight = Value;
    // In the other modes only the highlight index is recorded. With the colour table, an unknown
    // index clears the background instead of keeping the old one.
    if (ConvertHighlight == rtf_hl_FixedColors)
      Props.FBackColor = RTFHighlightColor(Value);
    else if (ConvertHighlight == rtf_hl_ColorTable)
      Props.FBackColor = BackgroundColor(Value).value_or(clNone);
    break;
  case rtf_ip_Font:
    Props.FFontIndex = FontIndexOf(Value);
    break;
  case rtf_ip_Language:
    Props.FLanguage = Value;
    break;
  case rtf_ip_Plain:
    Props.Reset(FRTFState->DefFontIndex, FRTFState->FDefLanguage);
    break;
  // Counts the ANSI characters that stand in for a Unicode character and are skipped after it, so
  // a negative count is taken as 0.
  case rtf_ip_UnicodeSkip:
    Props.FSkipAnsiCount = std::max(Value, 0);
    break;
  case rtf_ip_CharScaleX:
    Props.FCharScaleX = Value;
    break;
  case rtf_ip_CharSpacing:
    Props.FCharSpacingTw = Value;
    break;
  case rtf_ip_SScript:
    Props.FSScriptType = static_cast<TQXRTFSScriptType>(Value);
    break;
  case rtf_ip_ShiftUp:
    Props.FVShiftPt = Value;
    break;
  case rtf_ip_ShiftDown:
    // Down is stored as a negative shift, so 6 becomes -6. Negating INT32_MIN would overflow, so
    // it becomes INT32_MAX.
    Props.FVShiftPt = Value == INT32_MIN ? INT32_MAX : -Value;
    break;
  default:
    // \af: the associated font of complex-script text, which is not told apart here; \fcharset
    // outside the font table.
    break;
  }
}

// Paragraph properties may be shared with enclosing groups, and Mutable gives this group its own
// copy to write to. The reset is handled first because it needs no copy of the old values.
void TQXRTFReader::ApplyParaProperty(int Code, int32_t Value) {
  if (Code == rtf_ip_ParaReset) {
    FRTFState->FParaProps.Reset();
    return;
  }
  TQXRTFParaProperties& Props = FRTFState->FParaProps.Mutable();
  switch (Code) {
  case rtf_ip_LeftIndent:
    Props.FLeftIndentTw = Value;
    // Set even when the value is 0, which tells an explicit zero indent from one that was never
    // given.
    Props.FIndentsGiven = true;
    break;
  case rtf_ip_RightIndent:
    Props.FRightIndentTw = Value;
    Props.FIndentsGiven = true;
    break;
  case rtf_ip_FirstIndent:
    Props.FFirstIndentTw = Value;
    Props.FIndentsGiven = true;
    break;
  case rtf_ip_SpaceBefore:
    Props.FSpaceBeforeTw = Value;
    break;
  case rtf_ip_SpaceAfter:
    Props.FSpaceAfterTw = Value;
    break;
  case rtf_ip_LineSpacing:
    Props.FLineSpacing = Value;
    // The multiple flag starts over with each line spacing, so it has to follow the spacing: 480
    // and then a flag of 1 keeps both, while the reverse order ends with a flag of 0.
    Props.FLineSpacingMulti = 0;
    break;
  case rtf_ip_LineSpacingMulti:
    Props.FLineSpacingMulti = Value;
    break;
  case rtf_ip_Alignment:
    Props.FAlignment = static_cast<TQXRTFAlignment>(Value);
    break;
  case rtf_ip_ParaBiDi:
    Props.FBiDiMode = static_cast<TQXRTFBiDiMode>(Value);
    break;
  case rtf_ip_OutlineLevel:
    Props.FOutlineLevel = Value;
    break;
  case rtf_ip_KeepLinesTogether:
    Props.FKeepLinesTogether = true;
    break;
  case rtf_ip_KeepWithNext:
    Props.FKeepWithNext = true;
    break;
  case rtf_ip_WidowControl:
    Props.FWidowControl = Value != 0;
    break;
  case rtf_ip_ContextualSpace:
    Props.FContextualSpace = true;
    break;
  case rtf_ip_ParaBackColor:
    Props.FColor = BackgroundColor(Value).value_or(Props.FColor);
    break;
  case rtf_ip_ParaForeColor:
    Props.ForeColor = TableColor(Value).value_or(Props.ForeColor);
    break;
  case rtf_ip_ParaShading:
    Props.Shading = Value;
    break;
  case rtf_ip_NoTableEvents:
    Props.NoTableEv = Value != 0;
    break;
  case rtf_ip_ListOverride:
    Props.FListOverrideNumber = Value;
    break;
  case rtf_ip_ListLevel:
    Props.FListLevel = std::clamp<int32_t>(Value, 0, MaxRTFListLevels - 1);
    break;
  case rtf_ip_TabPosition:
    Props.AddTab(Value);
    break;
  // Kind and leader come before the position in RTF, so they wait in FNextTab until the position
  // keyword adds the tab.
  case rtf_ip_TabKind:
    Props.FNextTab.FAlign = static_cast<TQXRTFTabAlign>(Value);
    break;
  case rtf_ip_TabLeader:
    Props.FNextTab.FLeader = static_cast<TQXRTFTabLeader>(Value);
    break;
  case rtf_ip_ListTab:
    Props.FNextTabIsListTab = true;
    break;
  default:
    ApplyBorderProperty(Code, Value);
    break;
  }
}

// Works in two steps: a side keyword selects the paragraph, row or cell border and its side, and
// later keywords set kind, width, colour and space there. For example, a top cell side followed by
// a width of 15 gives the next cell's top border 15 twips. The current side is kept in the
// paragraph properties for row and cell borders too.
void TQXRTFReader::ApplyBorderProperty(int Code, int32_t Value) {
  TQXRTFReaderState& State = *FRTFState;
  const auto Side = static_cast<TQXRTFBorderSide>(Value);
  switch (Code) {
  case rtf_ip_ParaBorderSide:
    State.FCurrentBorderType = rtf_bt_Para;
    State.FParaProps.Mutable().FCurBorderSide = Side;
    return;
  case rtf_ip_RowBorderSide:
    State.FCurrentBorderType = rtf_bt_Row;
    State.FParaProps.Mutable().FCurBorderSide = Side;
    return;
  case rtf_ip_CellBorderSide:
    State.FCurrentBorderType = rtf_bt_Cell;
    State.FParaProps.Mutable().FCurBorderSide = Side;
    return;
  default:
    break;
  }
  TQXRTFBorder* Border =
      State.FCurrentBorderType == rtf_bt_Para   ? &State.FParaProps.Mutable().FBorder
      : State.FCurrentBorderType == rtf_bt_Row  ? &State.FRowProps.Mutable().FBorder
      : State.FCurrentBorderType == rtf_bt_Cell ? &State.FRowProps.Mutable().FNextCell.FBorder
                                                : nullptr;
  // A character border, or no selection yet, has no target here. Its keywords are dropped rather
  // than changing the paragraph border selected earlier.
  if (!Border)
    return;
  const TQXRTFBorderSide Current = State.FParaProps->FCurBorderSide;
  TQXRTFBorderSideProps& Props = Border->FSides[Current];
  switch (Code) {
  case rtf_ip_BorderKind:
    Border->SetKind(Current, static_cast<TQXRTFBorderType>(Value));
    break;
  case rtf_ip_BorderWidth:
    Props.FWidthTw = Value;
    break;
  case rtf_ip_BorderColor:
    Props.FColor = TableColor(Value).value_or(Props.FColor);
    break;
  case rtf_ip_BorderSpace:
    Props.FSpaceTw = Value;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplyDocProperty(int Code, int32_t Value) {
  TQXRTFDocProperties& Doc = FDocProps;
  switch (Code) {
  case rtf_ip_DefLanguage:
    FRTFState->FDefLanguage = Value;
    break;
  case rtf_ip_DefFont:
    // The default font counts only in main text at the outermost level, as SetDefaultFont changes
    // the states of all open groups.
    if (GroupDepth() <= 1 && FRTFState->rds == rdsNorm)
      SetDefaultFont(Value);
    break;
  case rtf_ip_AnsiCodePage:
    FCodePage = std::max(Value, 0);
    break;
  case rtf_ip_CharacterSet:
    FCharacterSetCodePage = Value;
    break;
  case rtf_ip_PaperWidth:
    Doc.FPaperWidthTw = Value;
    break;
  case rtf_ip_PaperHeight:
    Doc.FPaperHeightTw = Value;
    break;
  case rtf_ip_MarginLeft:
    Doc.FLeftMarginTw = Value;
    break;
  case rtf_ip_MarginRight:
    Doc.FRightMarginTw = Value;
    break;
  case rtf_ip_MarginTop:
    Doc.FTopMarginTw = Value;
    break;
  case rtf_ip_MarginBottom:
    Doc.FBottomMarginTw = Value;
    break;
  case rtf_ip_FacingPages:
    Doc.FFacingPages = true;
    break;
  case rtf_ip_MirrorMargins:
    Doc.FMirrorMargins = true;
    break;
  case rtf_ip_Landscape:
    Doc.FLandscape = true;
    break;
  case rtf_ip_ViewScale:
    Doc.FViewScale = Value;
    break;
  case rtf_ip_ViewZoomKind:
    // Only these two zoom kinds are kept; any other value is stored as none.
    Doc.FZoomKind = Value == rtf_zk_FullPage || Value == rtf_zk_BestFit
                        ? static_cast<TQXRTFZoomKind>(Value)
                        : rtf_zk_None;
    break;
  case rtf_ip_PageNumberStart:
    Doc.FPageNumberStart = Value;
    break;
  case rtf_ip_FootnoteRestart:
    Doc.FFootnotePageRestart = Value != 0;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplySectProperty(int Code, int32_t Value) {
  TQXRTFSectProperties& Sect = FRTFState->FSectProps;
  switch (Code) {
  case rtf_ip_SectionReset:
    Sect = TQXRTFSectProperties();
    break;
  case rtf_ip_Columns:
    // A section has at least one column, so 0 and negative counts become 1.
    Sect.FColumnCount = std::max(Value, 1);
    break;
  case rtf_ip_SectionBreak:
    Sect.FSectionBreakType = static_cast<TQXRTFSectionBreakType>(Value);
    break;
  case rtf_ip_PageNumberX:
    Sect.FPageNumberXTw = Value;
    break;
  case rtf_ip_PageNumberY:
    Sect.FPageNumberYTw = Value;
    break;
  case rtf_ip_PageNumberFormat:
    Sect.FPageNumberFormat = static_cast<TQXRTFPageNumberFormat>(Value);
    break;
  case rtf_ip_HeaderY:
    Sect.FHeaderYTw = Value;
    break;
  case rtf_ip_FooterY:
    Sect.FFooterYTw = Value;
    break;
  case rtf_ip_TitlePage:
    Sect.FHasTitlePage = Value != 0;
    break;
  default:
    break;
  }
}

void TQXRTFReader::StartSection() {
  // The main text starts the section: a header, footer or note of the new section read
  // before its first paragraph leaves the start pending.
  if (FRTFState->rds != rdsNorm || FRTFState->FHFType != rtf_hf_MainText || FRTFState->FInNote)
    return;
  FSectionEnded = false;
  // A section with no break or a column break starts without an event. The remaining types are all
  // reported as the same required page break, without telling which type it was.
  const TQXRTFSectionBreakType Break = FRTFState->FSectProps.FSectionBreakType;
  if (Break != rtf_sbk_None && Break != rtf_sbk_Column && OnRequiredPageBreak)
    Fire(OnRequiredPageBreak);
}

void TQXRTFReader::ApplyTextProperty(int Code, int32_t) {
  TQXRTFReaderState& State = *FRTFState;
  // Handled before the destination test because it reports nothing; it only steers the border
  // keywords that follow.
  if (Code == rtf_ip_CharBorder) {
    State.FCurrentBorderType = rtf_bt_Char;
    return;
  }
  if (State.rds != rdsNorm)
    return;
  switch (Code) {
  case rtf_ip_PageBreak:
    if (OnRequiredPageBreak) {
      // Text before the break must reach the handler first, or it would land after the break.
      FlushText();
      Fire(OnRequiredPageBreak);
    }
    break;
  case rtf_ip_NoteMark:
    if (OnNote) {
      FlushText();
      BeforeReport();
      Fire(OnNote, rtf_ne_Character, Position);
      // Text after the note mark goes on in the same paragraph.
      Position = rtf_ts_ContinuePara;
    }
    break;
  case rtf_ip_EndNote:
    if (State.FInNote) {
      FlushText();
      Fire(OnNote, rtf_ne_EndNote, Position);
    }
    break;
  default:
    break;
  }
}

// Stores the index of the style in the style sheet rather than its number. The style type goes
// into the lookup to keep paragraph and character styles apart.
void TQXRTFReader::ApplyStyleProperty(int Code, int32_t Value) {
  if (Code == rtf_ip_StylePara)
    FRTFState->FParaProps.Mutable().FStyleSheetIndex = FStyleSheet.IndexOf(Value, rtf_sst_Par);
  else if (Code == rtf_ip_StyleChar)
    FRTFState->FCharProps.FStyleSheetIndex = FStyleSheet.IndexOf(Value, rtf_sst_Char);
}

void TQXRTFReader::ApplyStyleEntryProperty(int Code, int32_t Value) {
  // A negative index means that no style entry is open, so there is nothing to fill.
  if (FStyleEntryIndex < 0)
    return;
  TQXRTFStyleSheetEntry& Entry = FStyleSheet.Entry(FStyleEntryIndex);
  const auto SetNumber = [&](TQXRTFStyleSheetType Type) {
    Entry.FNumber = Value;
    Entry.FStyleType = Type;
  };
  switch (Code) {
  case rtf_ip_StylePara:
    SetNumber(rtf_sst_Par);
    break;
  case rtf_ip_StyleChar:
    SetNumber(rtf_sst_Char);
    break;
  case rtf_ip_StyleTable:
    SetNumber(rtf_sst_Table);
    break;
  case rtf_ip_StyleSection:
    SetNumber(rtf_sst_Sect);
    break;
  // This number and the next two stay as written in the file, since the style they name may not
  // have been read yet.
  case rtf_ip_StyleBasedOn:
    Entry.FBasedOn = Value;
    break;
  case rtf_ip_StyleNext:
    Entry.FNext = Value;
    break;
  case rtf_ip_StyleLink:
    Entry.FLink = Value;
    break;
  case rtf_ip_StyleAdditive:
    Entry.FAdditive = Value != 0;
    break;
  case rtf_ip_StyleHidden:
    Entry.FHidden = Value != 0;
    break;
  case rtf_ip_StyleQuickAccess:
    Entry.FQuickAccess = Value != 0;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplyFontTableProperty(int Code, int32_t Value) {
  if (Code == rtf_ip_Font) {
    // A font's name follows its keywords, so it is complete only when the next font starts. It has
    // to be stored before Add, because CompleteFontName writes to the last font in the table.
    CompleteFontName();
    FFontTable.Add(Value);
    return;
  }
  TQXRTFFont* Font = FFontTable.Last();
  if (!Font)
    return;
  if (Code == rtf_ip_FontCharset)
    Font->Charset = RTFFontCharset(Value);
  else if (Code == rtf_ip_FontFamily)
    Font->Family = static_cast<TQXRTFFontFamily>(Value);
}

void TQXRTFReader::ApplyColorTableProperty(int Code, int32_t Value) {
  // Component codes are consecutive from rtf_ip_Red, so red is 0 and the next code is 1.
  FColorTable.SetComponent(Code - rtf_ip_Red, Value);
}

std::optional<TColor> TQXRTFReader::TableColor(int32_t Index) const {
  return FColorTable.At(Index);
}

// Index 0 means no fill for a background, whereas TableColor looks up entry 0 like any other. For
// index 2 both give the same result.
std::optional<TColor> TQXRTFReader::BackgroundColor(int32_t Index) const {
  return Index == 0 ? std::optional<TColor>(clNone) : FColorTable.At(Index);
}

// Translates a font number from the file into a table index. An unknown number gives the default
// font's index, which is itself negative while no default has been found.
int32_t TQXRTFReader::FontIndexOf(int32_t Number) const {
  const int32_t Index = FFontTable.IndexOfNumber(Number);
  return Index >= 0 ? Index : FRTFState->DefFontIndex;
}

void TQXRTFReader::SetDefaultFont(int32_t Number) {
  const int32_t Index = FFontTable.IndexOfNumber(Number);
  // States saved before the font table was known take the default font too.
  const auto Update = [&](TQXRTFReaderState& State) {
    State.DefFontNumber = Number;
    State.DefFontIndex = Index;
    // Only states without a font take the default; a font already chosen in a group stays.
    if (State.FCharProps.FFontIndex < 0)
      State.FCharProps.FFontIndex = Index;
  };
  // Covers the outermost state through the current group: with cGroup at 2, states 0, 1 and 2 are
  // updated.
  std::for_each(SaveList.begin(), SaveList.begin() + static_cast<std::ptrdiff_t>(cGroup) + 1,
                Update);
}

// The name is decoded with the code page of the font's own charset, so this must wait until the
// charset keyword has been read. The collected text is cleared even when the table has no font, so
// that it cannot run into the next name.
void TQXRTFReader::CompleteFontName() {
  if (TQXRTFFont* Font = FFontTable.Last())
    Font->Name = CompleteRTFFontName(
        FFontName.Text(CharsetToCodePage(Font->Charset, DefaultCodePage())), Font->Charset);
  FFontName.Clear();
  FFontNameEnded = false;
}

void TQXRTFReader::FinalizeParaProps() {
  // A paragraph shared with enclosing groups is only copied when finalizing changes it.
  const TQXRTFParaProperties& Props = *FRTFState->FParaProps;
  // A negative override number means that the paragraph has no list, which is stored as index -1.
  const int32_t Index = Props.FListOverrideNumber >= 0
                            ? FListOverrideTable.IndexOfNumber(Props.FListOverrideNumber)
                            : -1;
  const bool Sorted = std::is_sorted(Props.FTabs.begin(), Props.FTabs.end(), ByPosition);
  if (Sorted && Index == Props.FListOverrideIndex)
    return;
  // Mutable may detach this group from the shared copy that Props refers to, so only Finalized is
  // used from here on.
  TQXRTFParaProperties& Finalized = FRTFState->FParaProps.Mutable();
  std::stable_sort(Finalized.FTabs.begin(), Finalized.FTabs.end(), ByPosition);
  Finalized.FListOverrideIndex = Index;
}

} // namespace quire
