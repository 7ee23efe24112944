/*
 * Applies table keywords to the row, cell and paragraph properties of the current group and
 * reports tables, cells and rows through OnTable. Cell keywords gather in FNextCell until the
 * keyword for the right edge adds a cell to the row. EndCell and EndRow first put the paragraph in
 * a table and then let AdjustNesting bring FCurrentNestingLevel to the paragraph's level, so
 * tables are opened before their cells are reported. CloseTables ends tables without asking the
 * handlers.
 */
#include <algorithm>
#include <cstdlib>

#include "rtf/QXRTFReader.h"

namespace quire {

namespace {

// An inch has 1440 twips, and 1440 / 96 = 15.
constexpr int32_t TwipsPerPixel = 15; // at 96 pixels per inch
// With any other unit the padding or spacing value is stored but not used.
constexpr int32_t TwipsUnit = 3;      // of \trpaddf* and \trspdf*

// Callers must widen before they multiply: 2000000000 * 15 fits in 64 bits and is then limited to
// INT32_MAX, while a 32-bit product would overflow.
int32_t Saturate(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX));
}

// This editor's widths: in pixels when positive, kept as they are otherwise.
int32_t PixelWidthToTwips(int32_t Pixels) {
  // 100 pixels become 1500 twips; 0 and -50 come back unchanged.
  return Pixels <= 0 ? Pixels : Saturate(int64_t{Pixels} * TwipsPerPixel);
}

// \cell and \row make their paragraph part of a table.
void MarkInTable(TQXRTFCopyOnWrite<TQXRTFParaProperties>& Para) {
  if (Para->FInTable)
    return;
  TQXRTFParaProperties& Props = Para.Mutable();
  Props.FInTable = true;
  // A level already deeper than 1 is kept; only 0 or less is raised to the outermost table.
  Props.FNestingLevel = std::max(Props.FNestingLevel, 1);
}

} // namespace

void TQXRTFReader::ApplyTableProperty(int Code, int32_t Value) {
  TQXRTFReaderState& State = *FRTFState;
  switch (Code) {
  case rtf_ip_InTable: {
    TQXRTFParaProperties& Para = State.FParaProps.Mutable();
    Para.FInTable = Value != 0;
    Para.FNestingLevel = std::max(Para.FNestingLevel, 1);
    return;
  }
  case rtf_ip_TableNesting: {
    TQXRTFParaProperties& Para = State.FParaProps.Mutable();
    Para.FNestingLevel = std::clamp(Value, 0, MaxTableNesting);
    // Level and flag change together: level 0 takes the paragraph out of the table, and too large
    // a value is limited to MaxTableNesting.
    Para.FInTable = Para.FNestingLevel > 0;
    return;
  }
  case rtf_ip_CellEnd:
    if (State.rds == rdsNorm)
      EndCell();
    return;
  case rtf_ip_RowEnd:
    if (State.rds == rdsNorm)
      EndRow();
    return;
  case rtf_ip_RowReset:
    State.FRowProps.Reset();
    return;
  default:
    break;
  }
  // Relies on the order of the codes: everything from rtf_ip_RowPadding up to, but not including,
  // rtf_ip_RowWidth must be a padding or spacing code.
  if (Code >= rtf_ip_RowPadding && Code < rtf_ip_RowWidth) {
    ApplyRowPadding(Code, Value);
    return;
  }
  TQXRTFRowProperties& Row = State.FRowProps.Mutable();
  // RTF gives a cell's properties before its right edge, so they describe the cell that is still
  // to be added.
  TQXRTFCellProperties& Cell = Row.FNextCell;
  switch (Code) {
  case rtf_ip_LastRow:
    Row.FLastRow = true;
    break;
  case rtf_ip_RowAlignment:
    Row.FAlignment = static_cast<TQXRTFAlignment>(Value);
    // Tells an explicit alignment from the default, which could have the same value.
    Row.FAlignmentDefined = true;
    break;
  case rtf_ip_RowHeader:
    Row.FHeading = Value != 0;
    break;
  case rtf_ip_RowGap:
    Row.FGapHTw = Value;
    break;
  case rtf_ip_RowLeft:
    Row.FLeftTw = Value;
    break;
  case rtf_ip_RowHeight:
    // In RTF a negative height means an exact one; only the size is kept here. The 64-bit step is
    // needed because the absolute value of INT32_MIN does not fit in 32 bits.
    Row.FHeightTw = Saturate(std::llabs(int64_t{Value}));
    break;
  case rtf_ip_RowWidth:
    Row.FPreferredWidth.FValue = Value;
    // Value and unit are separate keywords that may come in either order, so the width is worked
    // out again after each.
    Row.FBestWidth = Row.FPreferredWidth.Width();
    break;
  case rtf_ip_RowWidthUnit:
    Row.FPreferredWidth.FUnit = Value;
    Row.FBestWidth = Row.FPreferredWidth.Width();
    break;
  case rtf_ip_RowKeep:
    Row.FKeepTogether = Value != 0;
    break;
  case rtf_ip_CellVMerge:
    TQXRTFCellProperties::Merge(Cell.FVMerge, static_cast<TQXRTFCellMerge>(Value));
    break;
  case rtf_ip_CellHMerge:
    TQXRTFCellProperties::Merge(Cell.FHMerge, static_cast<TQXRTFCellMerge>(Value));
    break;
  case rtf_ip_CellTextFlow:
    Cell.FTextFlow = static_cast<TQXRTFCellTextFlow>(Value);
    break;
  case rtf_ip_CellWidth:
    Cell.FPreferredWidth.FValue = Value;
    Cell.FBestWidth = Cell.FPreferredWidth.Width();
    break;
  case rtf_ip_CellWidthUnit:
    Cell.FPreferredWidth.FUnit = Value;
    Cell.FBestWidth = Cell.FPreferredWidth.Width();
    break;
  case rtf_ip_CellColor:
    // Without a usable colour the cell keeps the one it has.
    Cell.FColor = BackgroundColor(Value).value_or(Cell.FColor);
    break;
  case rtf_ip_CellForeColor:
    Cell.FForeColor = TableColor(Value).value_or(Cell.FForeColor);
    break;
  case rtf_ip_CellShading:
    Cell.FShading = Value;
    break;
  case rtf_ip_CellVAlign:
    Cell.FVAlign = static_cast<TQXRTFVAlign>(Value);
    break;
  case rtf_ip_CellRight:
    Row.AddCell(Value);
    break;
  case rtf_ip_QuireCellWidth:
  case rtf_ip_QuireCellWidthTw:
    Row.FQuireSpecial = true;
    // This is the same field the standard width keywords set, so the keyword that comes last wins.
    Cell.FBestWidth = Code == rtf_ip_QuireCellWidth ? PixelWidthToTwips(Value) : Value;
    break;
  case rtf_ip_QuireCellHeight:
  case rtf_ip_QuireCellHeightTw:
    Row.FQuireSpecial = true;
    // Unlike a width, a negative height is scaled too: -20 pixels become -300 twips.
    Cell.FBestHeight =
        Code == rtf_ip_QuireCellHeight ? Saturate(int64_t{Value} * TwipsPerPixel) : Value;
    break;
  case rtf_ip_QuireTableWidth:
  case rtf_ip_QuireTableWidthTw:
    Row.FQuireSpecial = true;
    Row.FBestWidth = Code == rtf_ip_QuireTableWidth ? PixelWidthToTwips(Value) : Value;
    break;
  default:
    break;
  }
}

void TQXRTFReader::ApplyRowPadding(int Code, int32_t Value) {
  TQXRTFRowProperties& Row = FRTFState->FRowProps.Mutable();
  // The tests go upward through four consecutive groups of codes, and the distance from the start
  // of a group is the index into its array. Both the order of the groups and the order within them
  // matter.
  if (Code < rtf_ip_RowPaddingUnit)
    Row.FPaddingsTw[Code - rtf_ip_RowPadding] = Value;
  else if (Code < rtf_ip_RowSpacing)
    Row.FUsePaddings[Code - rtf_ip_RowPaddingUnit] = Value == TwipsUnit;
  else if (Code < rtf_ip_RowSpacingUnit)
    Row.FSpacingsTw[Code - rtf_ip_RowSpacing] = Value;
  else
    Row.FUseSpacings[Code - rtf_ip_RowSpacingUnit] = Value == TwipsUnit;
}

// The paragraph must be in the table before AdjustNesting reads its level, and its text must be
// reported before the cell's end. FEndingCell is set just while that last paragraph is reported.
void TQXRTFReader::EndCell() {
  MarkInTable(FRTFState->FParaProps);
  AdjustNesting();
  FEndingCell = true;
  ReportParagraphEnd(rtf_ts_NewPara);
  FEndingCell = false;
  FireTable(qxf_tbl_CellEnd);
}

void TQXRTFReader::EndRow() {
  MarkInTable(FRTFState->FParaProps);
  AdjustNesting();
  // Text still waiting at the end of a row belongs to no cell, so it is dropped instead of
  // reported.
  Text.clear();
  TextW.clear();
  FireTable(qxf_tbl_RowEnd);
  Position = rtf_ts_NewPara;
}

// Going from level 1 to 3 fires two starts, and going back to 1 offers two ends. Starts do not
// depend on the handler's answer, and NoTableEv holds back ends only.
void TQXRTFReader::AdjustNesting() {
  const TQXRTFParaProperties& Para = *FRTFState->FParaProps;
  const int32_t Level = Para.TableLevel();
  for (; FCurrentNestingLevel < Level; ++FCurrentNestingLevel)
    FireTable(qxf_tbl_TableStart);
  if (Para.NoTableEv)
    return;
  // A handler can refuse an end by clearing Processed. The level then stays, and SettleParagraph
  // offers the end again while the levels differ.
  while (FCurrentNestingLevel > Level && FireTable(qxf_tbl_TableEnd))
    --FCurrentNestingLevel;
}

// The answer is ignored here, so the loop is sure to come down to Level even if handlers refuse.
void TQXRTFReader::CloseTables(int32_t Level) {
  for (; FCurrentNestingLevel > Level; --FCurrentNestingLevel)
    FireTable(qxf_tbl_TableForcedEnd);
}

bool TQXRTFReader::FireTable(TQXRTFTableEventKind Kind) {
  // An event that no handler refuses counts as processed, which lets the nesting go on.
  bool Processed = true;
  Fire(OnTable, Kind, Processed);
  return Processed;
}

} // namespace quire
