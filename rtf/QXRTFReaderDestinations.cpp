/*
 * Switches the current group from one RTF destination to another and finishes a destination when
 * its group closes. ChangeDest acts on a destination code: it checks the enclosing destination,
 * prepares what the new one fills and sets rds in the current state, or sets rdsSkip when the
 * destination is misplaced or unwanted. PopState handles '}': it reports pending text, ends what
 * closes with the group, and only then steps back to the outer state. Collecting destinations
 * share FDestText and FDestBytes, which StartCollecting empties, so the End methods must read them
 * before another destination starts collecting.
 */
#include "rtf/QXRTFReader.h"

namespace quire {

namespace {

TQXRTFHeaderFooterType HeaderFooterKind(TQXRTFDestCode Code) {
  switch (Code) {
  case rtf_id_Header:
    return rtf_hf_Header;
  case rtf_id_Footer:
    return rtf_hf_Footer;
  case rtf_id_HeaderL:
    return rtf_hf_HeaderL;
  case rtf_id_FooterL:
    return rtf_hf_FooterL;
  case rtf_id_HeaderF:
    return rtf_hf_HeaderF;
  default:
    return rtf_hf_FooterF;
  }
}

// Destinations that open only inside one other: the destination and its parent.
struct TQXNestedDestination {
  TQXRTFDestCode Code;
  TRTFrds Parent;
  TRTFrds Destination;
};

// A code may have several rows with different parents: rtf_id_ListLevel opens inside rdsList for
// the list table and inside rdsLOLevel for an override. The last row, from rdsNorm to rdsNorm,
// lets nested table properties be read as normal content but has them skipped elsewhere.
constexpr TQXNestedDestination NestedDestinations[] = {
    {rtf_id_FontTable, rdsNorm, rdsFontTable},
    {rtf_id_ColorTable, rdsNorm, rdsColorTable},
    {rtf_id_Info, rdsNorm, rdsInfo},
    {rtf_id_Author, rdsInfo, rdsAuthor},
    {rtf_id_Title, rdsInfo, rdsTitle},
    {rtf_id_DocComm, rdsInfo, rdsDocComm},
    {rtf_id_ShpPict, rdsNorm, rdsShpPict},
    {rtf_id_ObjData, rdsObject, rdsObjData},
    {rtf_id_BmkStart, rdsNorm, rdsBmkStart},
    {rtf_id_PN, rdsNorm, rdsPN},
    {rtf_id_PNTextAfter, rdsPN, rdsPNTextAfter},
    {rtf_id_PNTextBefore, rdsPN, rdsPNTextBefore},
    {rtf_id_PNSecLvl, rdsNorm, rdsPNSecLvl},
    {rtf_id_ListTable, rdsNorm, rdsListTable},
    {rtf_id_List, rdsListTable, rdsList},
    {rtf_id_ListName, rdsList, rdsListName},
    {rtf_id_ListLevel, rdsList, rdsListLevel},
    {rtf_id_ListLevel, rdsLOLevel, rdsListLevel}, // an override's format of the level
    {rtf_id_LevelText, rdsListLevel, rdsListLevelText},
    {rtf_id_LevelNumbers, rdsListLevel, rdsListLevelNumbers},
    {rtf_id_LOTable, rdsNorm, rdsLOTable},
    {rtf_id_LO, rdsLOTable, rdsLO},
    {rtf_id_LOLevel, rdsLO, rdsLOLevel},
    {rtf_id_NestTableProps, rdsNorm, rdsNorm},
};

// The entry of Code opening inside Parent; else the first of Code (whose parent it is not).
const TQXNestedDestination* FindNested(TQXRTFDestCode Code, TRTFrds Parent) {
  const TQXNestedDestination* First = nullptr;
  for (const TQXNestedDestination& Nested : NestedDestinations) {
    if (Nested.Code != Code)
      continue;
    if (Nested.Parent == Parent)
      return &Nested;
    if (!First)
      First = &Nested;
  }
  return First;
  return nullptr;
}

} // namespace

TQXRTFErrorCode TQXRTFReader::ChangeDest(TQXRTFDestCode Code) {
  TQXRTFReaderState& State = *FRTFState;
  // The destination around the new one. StartCollecting below overwrites State.rds, so the cases
  // of the switch must test this copy.
  const TRTFrds Rds = State.rds;
  // A code without a row gives null, and the switch alone decides. Example: rtf_id_Title inside
  // rdsInfo starts collecting as rdsTitle; inside rdsNorm its row names another parent, so the
  // group is skipped and the switch is not reached.
  if (const TQXNestedDestination* Nested = FindNested(Code, Rds)) {
    if (Rds != Nested->Parent) {
      SkipDestination();
      return rtf_ec_OK;
    }
    StartCollecting(Nested->Destination);
  }
  switch (Code) {
  case rtf_id_Skip:
    SkipDestination();
    break;
  case rtf_id_FontTable:
    FFontTable.Clear();
    FFontName.Clear();
    FFontNameEnded = false;
    break;
  case rtf_id_ColorTable:
    FColorTable.Clear();
    break;
  case rtf_id_StyleSheet:
    if (Rds != rdsNorm || !OnStyleSheet) {
      SkipDestination();
      break;
    }
    FStyleSheet.Clear();
    State.rds = rdsStyleSheet;
    break;
  case rtf_id_Pict:
    // A picture opened inside a picture is an error, while other misplaced destinations are just
    // skipped.
    if (Rds == rdsPict)
      return rtf_ec_InvalidPicture;
    if ((Rds == rdsNorm || Rds == rdsShpPict) && OnNewPicture)
      StartPicture();
    else
      SkipDestination();
    break;
  case rtf_id_ShpPict:
    FlushText();
    ShpPictInserted = false;
    break;
  case rtf_id_NonShpPict:
    // The alternative to an rtf_id_ShpPict group: it is read only when ShpPictInserted is clear.
    // Clearing the flag afterwards keeps one inserted picture from suppressing later alternatives.
    if (Rds != rdsNorm || ShpPictInserted)
      SkipDestination();
    ShpPictInserted = false;
    break;
  case rtf_id_Object:
    if (Rds != rdsNorm) {
      SkipDestination();
    } else if (OnNewObject && !FObject) {
      FlushText();
      FObject = std::make_unique<TQXRTFObject>();
      FObjectDepth = GroupDepth();
      ObjectInserted = false;
      State.rds = rdsObject;
    }
    break;
  case rtf_id_ObjData:
    // Data starts on a high nibble, so an odd digit left from earlier data cannot shift the bytes.
    PicHexStrt = true;
    break;
  case rtf_id_Result:
    if (Rds == rdsObject && !ObjectInserted)
      State.rds = rdsNorm;
    else if (Rds != rdsNorm)
      SkipDestination();
    break;
  case rtf_id_Field:
    if (Rds == rdsNorm || Rds == rdsFldInst)
      StartField();
    else
      SkipDestination();
    break;
  case rtf_id_FldInst:
    // An instruction counts only directly inside its field. The resets below let a second
    // instruction group in the same field start afresh.
    if (Rds != rdsField || !State.FField) {
      SkipDestination();
      break;
    }
    State.FField->FInstruction.Clear();
    State.FField->FFieldCode.clear();
    State.FField->FInstructionDone = false;
    State.rds = rdsFldInst;
    break;
  case rtf_id_FldRslt:
    if (Rds != rdsField || !State.FField || State.FField->FFieldInserted)
      SkipDestination();
    else
      State.rds = State.FField->FEnclosingRds;
    break;
  case rtf_id_BmkStart:
    FlushText();
    break;
  case rtf_id_Header:
  case rtf_id_Footer:
  case rtf_id_HeaderL:
  case rtf_id_FooterL:
  case rtf_id_HeaderF:
  case rtf_id_FooterF:
    StartHeaderFooter(HeaderFooterKind(Code));
    break;
  case rtf_id_Footnote:
    StartNote();
    break;
  case rtf_id_PN:
    FMarkerProps.emplace();
    break;
  case rtf_id_ListTable:
    FListTable.FItems.clear();
    break;
  case rtf_id_List:
    FListTable.FItems.emplace_back();
    break;
  case rtf_id_ListLevel:
    // Rds still names the parent here. The parent check also guarantees that the back() calls
    // below find an element, since rdsList and rdsLOLevel are entered only after one was added.
    FLevelOfOverride = Rds == rdsLOLevel;
    if (FLevelOfOverride)
      FListOverrideTable.Last().FLevels.back().FFormat.emplace();
    else if (FListTable.FItems.back().FLevels.size() < MaxRTFListLevels)
      FListTable.FItems.back().FLevels.emplace_back();
    else
      SkipDestination();
    break;
  case rtf_id_LOTable:
    FListOverrideTable.Clear();
    break;
  case rtf_id_LO:
    FListOverrideTable.Add();
    break;
  case rtf_id_LOLevel:
    if (FListOverrideTable.Last().FLevels.size() < MaxRTFListLevels)
      FListOverrideTable.Last().FLevels.emplace_back();
    else
      SkipDestination();
    break;
  case rtf_id_Upr:
    // The first part of the group stays in rdsUpr. Nested groups inherit the remembered
    // destination, and rtf_id_Ud switches back to it, so only that alternative is read as content.
    State.FUprEnclosingRds = Rds;
    State.rds = rdsUpr;
    break;
  case rtf_id_Ud:
    if (Rds == rdsUpr)
      State.rds = State.FUprEnclosingRds;
    break;
  case rtf_id_Shape:
    // A shape's text is read once: from its text box, else from its result.
    if (Rds == rdsNorm)
      FShapeTextRead = false;
    break;
  case rtf_id_ShapeInstance:
    if (Rds == rdsNorm || Rds == rdsShapeInstance)
      State.rds = rdsShapeInstance;
    else
      SkipDestination();
    break;
  case rtf_id_DrawingObject:
    if (Rds == rdsNorm)
      State.rds = rdsDrawingObject;
    else
      SkipDestination();
    break;
  case rtf_id_ShapeText:
  case rtf_id_DrawingObjectText:
    if (Rds != (Code == rtf_id_ShapeText ? rdsShapeInstance : rdsDrawingObject)) {
      SkipDestination();
      break;
    }
    // Only a shape's text box sets the flag; the text of a drawing object leaves it as it was.
    FShapeTextRead = FShapeTextRead || Code == rtf_id_ShapeText;
    State.rds = rdsNorm;
    break;
  case rtf_id_ShapeResult:
    if (FShapeTextRead)
      SkipDestination();
    break;
  default:
    break;
  }
  return rtf_ec_OK;
}

void TQXRTFReader::StartCollecting(TRTFrds Destination) {
  FDestText.Clear();
  FDestBytes.clear();
  FRTFState->rds = Destination;
}

void TQXRTFReader::StartHeaderFooter(TQXRTFHeaderFooterType Kind) {
  TQXRTFReaderState& State = *FRTFState;
  // The header and footer kinds index FHFRead from rtf_hf_Header, so their enum values must stay
  // consecutive from there.
  bool& Read = FHFRead[Kind - rtf_hf_Header];
  if (State.rds != rdsNorm || State.FInNote || State.FHFType != rtf_hf_MainText || Read) {
    SkipDestination();
    return;
  }
  // Marked before the handler answers, so a kind that it refuses is not offered again while the
  // flag stays set.
  Read = true;
  FlushText();
  bool Supported = false;
  Fire(OnHeaderFooter, Kind, true, Supported);
  if (!Supported) {
    SkipDestination();
    return;
  }
  State.FHFType = Kind;
  // The outer level and position are kept in this group's state, where EndHeaderFooter finds them
  // before the pop. Example: a header met at table level 2 is read from level 0, and level 2
  // returns at its end.
  State.FOuterNestingLevel = FCurrentNestingLevel;
  State.FOuterPosition = Position;
  State.FParaProps.Mutable().FInTable = false;
  FCurrentNestingLevel = 0;
  Position = rtf_ts_NewPara;
}

void TQXRTFReader::StartNote() {
  TQXRTFReaderState& State = *FRTFState;
  if (!OnNote || State.rds != rdsNorm || State.FInNote || State.FHFType != rtf_hf_MainText) {
    SkipDestination();
    return;
  }
  // Text before the note must reach the handler before the start event, with the position it had
  // in the outer paragraph.
  FlushText();
  Fire(OnNote, rtf_ne_Start, Position);
  State.FOuterNestingLevel = FCurrentNestingLevel;
  State.FParaProps.Mutable().FInTable = false;
  State.FInNote = true;
  FCurrentNestingLevel = 0;
  Position = rtf_ts_NewPara;
}

void TQXRTFReader::StartField() {
  TQXRTFReaderState& State = *FRTFState;
  if (State.rds == rdsNorm)
    FlushText();
  auto Field = std::make_unique<TQXRTFField>();
  Field->FEnclosingRds = State.rds;
  Field->FParent = State.FField;
  if (State.rds == rdsFldInst) {
    Field->FEnclosingInstruction = InstructionField();
    SeparateButtonText(Field->FEnclosingInstruction);
  }
  // Ties the field to this group for EndFields. FFields owns the field; this state and the nested
  // groups that copy it hold only a plain pointer.
  Field->FOwnerDepth = GroupDepth();
  State.FField = Field.get();
  State.rds = rdsField;
  FFields.push_back(std::move(Field));
}

TQXRTFErrorCode TQXRTFReader::PopState() {
  SkipNext = 0;
  const size_t Depth = GroupDepth();
  if (Depth == 0)
    return rtf_ec_StackUnderflow;
  const TQXRTFReaderState& Outer = SaveList[Depth - 1];
  const TRTFrds Inner = FRTFState->rds;
  // Headers, footers and notes are read in rdsNorm like the text around them, so comparing rds
  // would not show their end. These flags do, and they must be taken before the pop.
  const bool ClosesNote = FRTFState->FInNote && !Outer.FInNote;
  const bool ClosesHeaderFooter =
      FRTFState->FHFType != rtf_hf_MainText && Outer.FHFType == rtf_hf_MainText;
  // Reported while the closing group's formatting is still current; after the pop the text would
  // get the outer formatting.
  if (Inner == rdsNorm)
    FlushText();
  // A group that only changes formatting inside a destination does not end it. Example: closing a
  // bold group within a title compares rdsTitle with rdsTitle and does nothing; closing the title
  // group compares it with rdsInfo and stores the title.
  if (Inner != Outer.rds)
    EndDestination(Inner);
  if (ClosesHeaderFooter)
    EndHeaderFooter();
  if (ClosesNote)
    EndNote();
  EndFields(Depth);
  // A picture or object whose group turned into another destination is dropped unfinished.
  if (FPicture && FPictureDepth >= Depth)
    FPicture.reset();
  if (FObject && FObjectDepth >= Depth)
    FObject.reset();
  const bool LeavesNumbering = Inner == rdsPN && Outer.rds != rdsPN;
  FRTFState = &SaveList[--cGroup];
  // Set after the pop, as the closing group's paragraph properties are lost with it. The paragraph
  // gets its own copy, so a later rtf_id_PN that resets FMarkerProps leaves it unchanged.
  if (LeavesNumbering && FMarkerProps)
    FRTFState->FParaProps.Mutable().FMarkerProps =
        std::make_shared<const TQXRTFMarkerProperties>(*FMarkerProps);
  // Unlike the end of a header or footer, the end of a note is fired after the pop, so the handler
  // sees the state of the text around the note.
  if (ClosesNote)
    Fire(OnNote, rtf_ne_End, Position);
  return rtf_ec_OK;
}

void TQXRTFReader::EndDestination(TRTFrds Destination) {
  const int CodePage = GetCurrentCodePage();
  switch (Destination) {
  case rdsFontTable:
    CompleteFontName();
    SetDefaultFont(FRTFState->DefFontNumber);
    break;
  case rdsStyleSheet:
    // References between styles are resolved once all entries are read and before the handler sees
    // the sheet.
    FStyleSheet.ResolveReferences();
    Fire(OnStyleSheet);
    break;
  case rdsStyleSheetEntry:
    EndStyleSheetEntry();
    break;
  case rdsPict:
    EndPicture();
    break;
  case rdsObject:
    FObject.reset();
    break;
  case rdsObjData:
    EndObjectData();
    break;
  case rdsBmkStart:
    Fire(OnBookmarkStart, FDestText.Text(CodePage));
    break;
  case rdsAuthor:
    EndInfo(FDocProps.FAuthor);
    break;
  case rdsTitle:
    EndInfo(FDocProps.FTitle);
    break;
  case rdsDocComm:
    EndInfo(FDocProps.FComments);
    break;
  case rdsFldInst:
    EndFieldInstruction();
    break;
  case rdsListName:
    if (!FListTable.FItems.empty())
      FListTable.FItems.back().FName = CompleteRTFStyleName(FDestText.Text(DefaultCodePage()));
    break;
  case rdsListLevelText:
    EndLevelText();
    break;
  case rdsListLevelNumbers:
    EndLevelNumbers();
    break;
  case rdsPNTextAfter:
  case rdsPNTextBefore:
    if (FMarkerProps)
      EndMarkerText(Destination == rdsPNTextAfter ? FMarkerProps->FTextAfter
                                                  : FMarkerProps->FTextBefore);
    break;
  default:
    break;
  }
}

void TQXRTFReader::EndStyleSheetEntry() {
  // Negative when no entry is being read, which is also how this method leaves it, so an entry is
  // stored once.
  if (FStyleEntryIndex < 0)
    return;
  TQXRTFStyleSheetEntry& Entry = FStyleSheet.Entry(FStyleEntryIndex);
  // The entry's formatting is what its keywords left in the closing group's state, so this must
  // run before the pop.
  Entry.FCharProps = FRTFState->FCharProps;
  Entry.FParaProps = *FRTFState->FParaProps;
  Entry.FName = CompleteRTFStyleName(FDestText.Text(DefaultCodePage()));
  FStyleEntryIndex = -1;
}

// Information and names are written in the document's code page, not in a font's.
void TQXRTFReader::EndInfo(std::u16string& Property) {
  // Appends, so two title groups "A" and "B" give "AB".
  Property += FDestText.Text(DefaultCodePage());
}

void TQXRTFReader::EndHeaderFooter() {
  FlushText();
  // Tables still open inside the header or footer are closed before its end event and before the
  // outer level returns.
  CloseTables(0);
  bool Supported = true;
  Fire(OnHeaderFooter, FRTFState->FHFType, false, Supported);
  FCurrentNestingLevel = FRTFState->FOuterNestingLevel;
  Position = FRTFState->FOuterPosition;
}

void TQXRTFReader::EndNote() {
  FlushText();
  CloseTables(0);
  FCurrentNestingLevel = FRTFState->FOuterNestingLevel;
  // Text after the note goes on in the paragraph that holds it, so no outer position is saved for
  // notes.
  Position = rtf_ts_ContinuePara;
}

void TQXRTFReader::EndFields(size_t Depth) {
  // Ends the innermost field first. With Depth 3, fields opened at depth 3 or deeper end, while
  // one opened at depth 2 stays open for its own group.
  while (!FFields.empty() && FFields.back()->FOwnerDepth >= Depth) {
    EndField(*FFields.back());
    FFields.pop_back();
  }
}

} // namespace quire
