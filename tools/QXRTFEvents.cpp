/*
 * Runs the RTF reader over a string of bytes and records what it reports as lines of text.
 * TQXRTFEventListing hooks itself to the reader's events; each handler appends to the shared
 * stream Out, and most take the formatting from the reader's state at that moment. Values equal to
 * their defaults are mostly left out, which keeps lines short. After the read, Result adds the
 * document line, the lists and the error code, so the handlers must be connected before reading
 * and Result called after it.
 */
#include "tools/QXRTFEvents.h"

#include <cstdio>
#include <iterator>

#include "base/QXTextEncoding.h"
#include "rtf/QXRTFReader.h"
#include "tools/QXClassicStream.h"

namespace quire {

namespace {

// The name tables from here on are indexed by the numeric value of the reader's enumerations, so
// the order of the strings must follow the order of the enumerators. A new enumerator in the
// middle needs a new string at the same place.
constexpr std::string_view PositionNames[] = {"cont", "line", "para"};
constexpr std::string_view AlignmentNames[] = {"left", "right", "center", "justify"};
constexpr std::string_view UnderlineNames[] = {"normal",
                                               "thick",
                                               "double",
                                               "dotted",
                                               "thick-dotted",
                                               "dashed",
                                               "thick-dashed",
                                               "long-dashed",
                                               "thick-long-dashed",
                                               "dash-dotted",
                                               "thick-dash-dotted",
                                               "dash-dot-dotted",
                                               "thick-dash-dot-dotted"};
constexpr std::string_view TableEventNames[] = {"start", "end", "forced-end", "row-end",
                                                "cell-end"};
constexpr std::string_view HeaderFooterNames[] = {
    "main", "header", "footer", "header-left", "footer-left", "header-first", "footer-first"};
constexpr std::string_view NoteEventNames[] = {"character", "start", "endnote", "end"};
constexpr std::string_view SeqNames[] = {"decimal", "lower-alpha", "upper-alpha", "lower-roman",
                                         "upper-roman"};
constexpr std::string_view PictureTypeNames[] = {"emf",        "png", "jpeg", "macpict",
                                                 "pmmetafile", "wmf", "dib",  "ddb"};
constexpr std::string_view ListTypeNames[] = {"default",     "decimal",      "upper-letter",
                                              "upper-roman", "lower-letter", "lower-roman",
                                              "bullet",      "none"};
constexpr std::string_view ObjectTypeNames[] = {"emb", "link",  "autlink", "sub",
                                                "pub", "icemb", "html",    "ocx"};
constexpr std::string_view FollowNames[] = {"tab", "space", "none"};
constexpr std::string_view SectionBreakNames[] = {"none", "column", "even", "odd", "page"};
constexpr std::string_view PageNumberNames[] = {"decimal", "upper-roman", "lower-roman",
                                                "upper-letter", "lower-letter"};
constexpr std::string_view BorderSideNames[] = {"l", "t", "r", "b", "h", "v"};
constexpr std::string_view StyleTypeNames[] = {"char", "par", "sect", "table"};

// Takes the table by reference to learn its length N, so an index past the end prints "?" instead
// of reading outside the array. A negative value converted to size_t becomes huge and ends up
// there too.
template <size_t N>
std::string_view NameOf(const std::string_view (&Names)[N], size_t Index) {
  return Index < N ? Names[Index] : std::string_view("?");
}

// UTF-8 in quotes with quotes, backslashes and control characters escaped.
std::string Quoted(std::u16string_view Text) {
  std::string Result = "\"";
  for (char c : Utf16ToUtf8(Text)) {
    // Plain char may be signed, in which case a UTF-8 byte such as 0xC3 would be negative and pass
    // the test for control characters below. As unsigned char it is 195 and is copied unchanged.
    const auto Byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      Result += '\\';
      Result += c;
    } else if (Byte < 0x20 || Byte == 0x7F) {
      // The escape takes four characters and a terminator, so eight bytes are enough: a line feed
      // becomes \x0A.
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\x%02X", Byte);
      Result += Escape;
    } else {
      Result += c;
    }
  }
  return Result + '"';
}

// The lowest byte is red, so the value 0x0000FF prints as #FF0000 and 0xFF0000 as #0000FF. A
// system colour has no fixed RGB value and is printed as "sys" with its low byte.
std::string ColorText(TColor Color) {
  char Text[16];
  if (IsSystemColor(Color))
    std::snprintf(Text, sizeof Text, "sys%u", Color & 0xFF);
  else
    std::snprintf(Text, sizeof Text, "#%02X%02X%02X", Color & 0xFF, Color >> 8 & 0xFF,
                  Color >> 16 & 0xFF);
  return Text;
}

// Holds the reader by reference and gives it handlers that capture this object. The reader must
// therefore outlive the listing's use of it, and the listing must stay at the same address and
// alive while the reader can still raise events.
class TQXRTFEventListing {
public:
  explicit TQXRTFEventListing(TQXRTFReader& Reader) : R(Reader) { Connect(); }

  // Meant to be called once, after the read: the document line counts fonts, colours and lists,
  // which are taken from the reader's tables as they stand now. Each call would append these lines
  // again.
  std::string Result(TQXRTFErrorCode Code) {
    WriteDocument();
    Out << "result " << RTFErrorCodeName(Code) << '\n';
    return Out.str();
  }

private:
  void Connect();
  void WriteText(std::string_view Kind, std::u16string_view Text, TQXRTFTextPosition Position,
                 int CodePage);
  void WriteCharProps();
  void WriteParaProps();
  void WriteBorder(const TQXRTFBorder& Border);
  void WriteField();
  void WritePicture(const TQXRTFPicture* Picture, const TQXGraphic* Graphic,
                    TQXRTFTextPosition Position, const std::u16string& FileName);
  void WriteRow();
  void WriteStyleSheet();
  void WriteDocument();
  void WriteSection();
  void WriteLists();
  // A list level's line, after Heading.
  void WriteLevel(const std::string& Heading, const TQXRTFListLevel97& Level);
  void WriteMarker(const TQXRTFCustomMarkerProperties& Marker);

  TQXRTFReader& R;
  TQXClassicStream Out;
  TQXRTFSectProperties FLastSection; // written before the first text it applies to
};

// Installs one handler per event. A handler writes a whole line, so no event can end up in the
// middle of another's line.
void TQXRTFEventListing::Connect() {
  R.OnNewText = [this](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition Position) {
    // The bytes mean nothing without their code page, so it is asked for while the event is being
    // handled, used for the conversion and also printed.
    const int CodePage = R.GetTextCodePage();
    WriteText("text", AnsiToUnicode(Text, CodePage), Position, CodePage);
  };
  R.OnNewUnicodeText = [this](TQXRTFReader&, std::u16string_view Text,
                              TQXRTFTextPosition Position) {
    // Unicode text needs no conversion; the 0 makes WriteText leave out "cp=".
    WriteText("utext", Text, Position, 0);
  };
  R.OnNewPicture = [this](TQXRTFReader&, TQXRTFPicture* Picture,
                          std::unique_ptr<TQXGraphic>& Graphic, TQXRTFTextPosition Position,
                          const std::u16string& FileName, bool& Inserted) {
    // Must come before the reset below, since it reads the class, size and data of the graphic.
    WritePicture(Picture, Graphic.get(), Position, FileName);
    // A picture with an alternative is only taken when it could be decoded.
    Inserted = Graphic && (Graphic->IsDecoded() || !Picture || !Picture->FShpPict);
    // The listing keeps no pictures, so the graphic is freed here whether or not it was reported
    // as inserted.
    Graphic.reset();
  };
  R.OnNewObject = [this](TQXRTFReader&, TQXRTFObject& Object, TQXRTFTextPosition Position, bool&) {
    Out << "object " << NameOf(PositionNames, Position)
        << " type=" << NameOf(ObjectTypeNames, Object.FType) << " size=" << Object.FWidthTw << 'x'
        << Object.FHeightTw << " data=" << Object.FData.size() << '\n';
  };
  R.OnUpdateMarker = [this](TQXRTFReader&) { Out << "update-marker\n"; };
  R.OnTable = [this](TQXRTFReader&, TQXRTFTableEventKind Kind, bool&) {
    // The row's properties are added only for a row end, on the same line; the other table events
    // print just their name and the nesting level.
    Out << "table " << NameOf(TableEventNames, Kind) << " open=" << R.CurrentNestingLevel();
    if (Kind == qxf_tbl_RowEnd)
      WriteRow();
    Out << '\n';
  };
  R.OnRequiredPageBreak = [this](TQXRTFReader&) { Out << "page-break\n"; };
  R.OnHeaderFooter = [this](TQXRTFReader&, TQXRTFHeaderFooterType Kind, bool Starting,
                            bool& Supported) {
    Out << "header-footer " << NameOf(HeaderFooterNames, Kind) << (Starting ? " start" : " end")
        << '\n';
    // Set for each kind, at the start as well as at the end.
    Supported = true;
  };
  R.OnNote = [this](TQXRTFReader&, TQXRTFNoteEventType What, TQXRTFTextPosition Position) {
    Out << "note " << NameOf(NoteEventNames, What) << ' ' << NameOf(PositionNames, Position)
        << '\n';
  };
  R.OnBookmarkStart = [this](TQXRTFReader&, const std::u16string& Name) {
    Out << "bookmark " << Quoted(Name) << '\n';
  };
  R.OnNewSeq = [this](TQXRTFReader&, TQXRTFTextPosition Position, const std::u16string& Name,
                      TQXRTFSeqType Type, bool Reset, int32_t Start) {
    Out << "seq " << NameOf(PositionNames, Position) << " name=" << Quoted(Name)
        << " kind=" << NameOf(SeqNames, Type);
    // The start value is printed only together with a reset; without one it is left out even if it
    // is not zero.
    if (Reset)
      Out << " reset=" << Start;
    Out << '\n';
  };
  R.OnStyleSheet = [this](TQXRTFReader&) { WriteStyleSheet(); };
  R.OnEndParsing = [this](TQXRTFReader&) { Out << "end-parsing\n"; };
}

// Builds the line for both kinds of text event: position, code page, quoted text, character
// formatting, then paragraph formatting and field where they apply.
void TQXRTFEventListing::WriteText(std::string_view Kind, std::u16string_view Text,
                                   TQXRTFTextPosition Position, int CodePage) {
  // WriteSection may put out a line of its own, so it has to run before the first word of this
  // one.
  WriteSection();
  Out << Kind << ' ' << NameOf(PositionNames, Position);
  if (CodePage != 0)
    Out << " cp=" << CodePage;
  Out << ' ' << Quoted(Text);
  WriteCharProps();
  // Paragraph formatting is written only with the text that opens a paragraph. Text marked "cont"
  // or "line" does not repeat it.
  if (Position == rtf_ts_NewPara)
    WriteParaProps();
  WriteField();
  Out << '\n';
}

void TQXRTFEventListing::WriteCharProps() {
  // This is the reader's current state and not a copy, so the method describes the text only when
  // called from within its event.
  const TQXRTFCharProperties& C = R.RTFState().FCharProps;
  const TQXRTFFont* Font = R.FontTable().At(C.FFontIndex);
  // A font name set directly wins over the font table. When there is neither a name nor a table
  // entry for the index, no font is printed.
  if (!C.FFontName.empty())
    Out << " font=" << Quoted(C.FFontName);
  else if (Font)
    Out << " font=" << Quoted(Font->Name);
  Out << " size=" << C.FSizeDouble;
  if (C.HasStyle(rtf_fs_Bold))
    Out << " b";
  if (C.HasStyle(rtf_fs_Italic))
    Out << " i";
  if (C.HasStyle(rtf_fs_Underline))
    Out << " u=" << NameOf(UnderlineNames, C.FUnderlineType);
  if (C.HasStyle(rtf_fs_StrikeOut))
    Out << " strike";
  if (C.FStyleEx & rtf_fsex_AllCaps)
    Out << " caps";
  if (C.FHidden)
    Out << " hidden";
  // Anything that is neither normal nor subscript is printed as "super".
  if (C.FSScriptType != rtf_ss_Normal)
    Out << (C.FSScriptType == rtf_ss_Subscript ? " sub" : " super");
  if (C.FVShiftPt != 0)
    Out << " shift=" << C.FVShiftPt;
  // The default differs by colour: text is compared with clWindowText, but background and
  // underline with clNone.
  if (C.FColor != clWindowText)
    Out << " color=" << ColorText(C.FColor);
  if (C.FBackColor != clNone)
    Out << " back=" << ColorText(C.FBackColor);
  if (C.FUnderlineColor != clNone)
    Out << " ulc=" << ColorText(C.FUnderlineColor);
  if (C.FCharScaleX != 100)
    Out << " scale=" << C.FCharScaleX;
  if (C.FCharSpacingTw != 0)
    Out << " spacing=" << C.FCharSpacingTw;
  if (C.FBiDiMode != rtf_bidi_Unspecified)
    Out << (C.FBiDiMode == rtf_bidi_RightToLeft ? " rtl" : " ltr");
  if (C.FStyleSheetIndex >= 0)
    Out << " cs=" << C.FStyleSheetIndex;
}

void TQXRTFEventListing::WriteParaProps() {
  const TQXRTFParaProperties& P = *R.RTFState().FParaProps;
  // The properties are collected apart from Out so that the brackets can be left out when nothing
  // differs from the defaults.
  TQXClassicStream Para;
  if (P.FAlignment != rtf_al_Left)
    Para << " align=" << NameOf(AlignmentNames, P.FAlignment);
  // These five share one rule: zero is the default and is not printed, while negative values, such
  // as a hanging first line, are.
  const std::pair<const char*, int32_t> Lengths[] = {{"li", P.FLeftIndentTw},
                                                     {"ri", P.FRightIndentTw},
                                                     {"fi", P.FFirstIndentTw},
                                                     {"sb", P.FSpaceBeforeTw},
                                                     {"sa", P.FSpaceAfterTw}};
  for (const auto& [Name, Value] : Lengths)
    if (Value != 0)
      Para << ' ' << Name << '=' << Value;
  // Only 240 with a multiplier of 1 counts as the default. 360 with the multiplier set prints
  // "sl=360*", and 240 without it still prints "sl=240".
  if (P.FLineSpacing != 240 || P.FLineSpacingMulti != 1)
    Para << " sl=" << P.FLineSpacing << (P.FLineSpacingMulti ? "*" : "");
  if (P.FBiDiMode == rtf_bidi_RightToLeft)
    Para << " rtl";
  if (P.TableLevel() > 0)
    Para << " table=" << P.TableLevel();
  // Zero is a valid override number and is printed; a negative one means the paragraph is in no
  // list.
  if (P.FListOverrideNumber >= 0)
    Para << " ls=" << P.FListOverrideNumber << ':' << P.FListOverrideIndex
         << " ilvl=" << P.FListLevel;
  // The marker texts are held as UTF-8, while Quoted takes UTF-16 and converts back, hence the
  // conversion here.
  if (P.FMarkerProps)
    Para << " pn=" << P.FMarkerProps->FLevel << ':'
         << NameOf(ListTypeNames, P.FMarkerProps->FListType) << ':' << P.FMarkerProps->FStart << ':'
         << Quoted(Utf8ToUtf16(P.FMarkerProps->FTextBefore)) << ':'
         << Quoted(Utf8ToUtf16(P.FMarkerProps->FTextAfter));
  if (P.FStyleSheetIndex >= 0)
    Para << " style=" << P.FStyleSheetIndex;
  if (P.FKeepLinesTogether)
    Para << " keep";
  if (P.FKeepWithNext)
    Para << " keepn";
  if (P.FWidowControl)
    Para << " widctlpar";
  if (P.FColor != clNone)
    Para << " bg=" << ColorText(P.FColor);
  if (!P.FTabs.empty()) {
    Para << " tabs=";
    for (const TQXRTFTab& Tab : P.FTabs) {
      // Comparing addresses finds the first tab, which gets no comma. FAlign picks one letter, so
      // a tab at 720 with alignment 1 prints "720r".
      Para << (&Tab == &P.FTabs.front() ? "" : ",") << Tab.FPositionTw << "lrcd"[Tab.FAlign];
      // The value for no leader has no character of its own, so the index is shifted by one: a
      // leader of 1 prints "." and a leader of 2 prints "*".
      if (Tab.FLeader != rtf_tl_None)
        Para << ".*-_T="[Tab.FLeader - 1];
    }
  }
  // Each property begins with a space, so the first character is dropped inside the brackets: "
  // li=720 sb=120" becomes "[li=720 sb=120]".
  const std::string Text = Para.str();
  if (!Text.empty())
    Out << " [" << Text.substr(1) << ']';
  WriteBorder(P.FBorder);
}

// Serves paragraphs, rows and cells alike. Sides without a line are skipped even if they have a
// colour or space.
void TQXRTFEventListing::WriteBorder(const TQXRTFBorder& Border) {
  for (size_t Side = 0; Side < Border.FSides.size(); ++Side) {
    const TQXRTFBorderSideProps& S = Border.FSides[Side];
    if (S.FBorderType == rtf_brdr_None)
      continue;
    // Side 1 with type 1 and width 15 prints "brdrt=1,15". The position in FSides selects the
    // letter, so it must keep the order of BorderSideNames.
    Out << " brdr" << NameOf(BorderSideNames, Side) << '=' << int{S.FBorderType} << ','
        << S.FWidthTw;
    if (S.FColor != clNone)
      Out << ',' << ColorText(S.FColor);
    if (S.FSpaceTw != 0)
      Out << ",sp" << S.FSpaceTw;
  }
}

void TQXRTFEventListing::WriteField() {
  if (const TQXRTFField* Field = R.RTFState().FField)
    Out << " field=" << Quoted(Field->FFieldCode);
}

// Either pointer may be null: without a graphic the class is "none", and without a picture record
// the type, suggested size and scale are left out.
void TQXRTFEventListing::WritePicture(const TQXRTFPicture* Picture, const TQXGraphic* Graphic,
                                      TQXRTFTextPosition Position, const std::u16string& FileName) {
  Out << "picture " << NameOf(PositionNames, Position);
  if (Graphic)
    Out << " class=" << Graphic->ClassName() << " decoded=" << Graphic->IsDecoded()
        << " pixels=" << Graphic->Width() << 'x' << Graphic->Height()
        << " bytes=" << Graphic->Data().size();
  else
    Out << " class=none";
  if (Picture) {
    Out << " type=" << NameOf(PictureTypeNames, Picture->FType)
        << " suggested=" << Picture->SuggestedWidthTw << 'x' << Picture->SuggestedHeightTw;
    // Both scales are printed as soon as one differs from 100, so 100 by 50 gives "scale=100x50".
    if (Picture->FPicScaleX != 100 || Picture->FPicScaleY != 100)
      Out << " scale=" << Picture->FPicScaleX << 'x' << Picture->FPicScaleY;
    if (Picture->FShpPict)
      Out << " shppict";
  }
  if (!FileName.empty())
    Out << " file=" << Quoted(FileName);
  WriteField();
  Out << '\n';
}

// Continues the "table row-end" line begun by the handler, which also ends it, so no line break is
// written here.
void TQXRTFEventListing::WriteRow() {
  const TQXRTFRowProperties& Row = *R.RTFState().FRowProps;
  Out << " cells=";
  for (const TQXRTFCellProperties& Cell : Row.FCells) {
    // Commas separate cells and slashes the details of one cell. Two cells ending at 2000 and
    // 4000, the first with a horizontal merge value of 1, print "2000/m10,4000".
    Out << (&Cell == &Row.FCells.front() ? "" : ",") << Cell.FRightBoundaryTw;
    if (Cell.FHMerge != rtf_cm_None || Cell.FVMerge != rtf_cm_None)
      Out << "/m" << int{Cell.FHMerge} << int{Cell.FVMerge};
    if (Cell.FBestWidth != 0)
      Out << "/w" << Cell.FBestWidth;
    if (Cell.FColor != clNone)
      Out << "/bg" << ColorText(Cell.FColor);
    if (Cell.FVAlign != rtf_val_Top)
      Out << "/v" << int{Cell.FVAlign};
    if (Cell.FTextFlow != rtf_ctf_Normal)
      Out << "/flow" << int{Cell.FTextFlow};
    if (Cell.FBestHeight != 0)
      Out << "/h" << Cell.FBestHeight;
  }
  if (Row.FLeftTw != 0)
    Out << " left=" << Row.FLeftTw;
  if (Row.FGapHTw != 0)
    Out << " gap=" << Row.FGapHTw;
  if (Row.FBestWidth != 0)
    Out << " width=" << Row.FBestWidth;
  if (Row.FLastRow)
    Out << " lastrow";
  if (Row.FHeading)
    Out << " header";
  if (Row.FQuireSpecial)
    Out << " quire";
  if (Row.FAlignmentDefined)
    Out << " align=" << NameOf(AlignmentNames, Row.FAlignment);
  // The use flag decides and not the amount, so a padding explicitly set to 0 is still listed.
  for (size_t Side = 0; Side < Row.FPaddingsTw.size(); ++Side)
    if (Row.FUsePaddings[Side])
      Out << " pad" << NameOf(BorderSideNames, Side) << '=' << Row.FPaddingsTw[Side];
  WriteBorder(Row.FBorder);
  // Cell borders follow in a second pass, because their spaces and commas would break up the cell
  // list above. Cells are numbered from 1, and those without borders are skipped.
  for (size_t Cell = 0; Cell < Row.FCells.size(); ++Cell)
    if (!Row.FCells[Cell].FBorder.IsEmpty()) {
      Out << " cell" << Cell + 1 << ':';
      WriteBorder(Row.FCells[Cell].FBorder);
    }
}

// Lists the whole style sheet in one event, a heading with the count and then an indented line per
// style in table order.
void TQXRTFEventListing::WriteStyleSheet() {
  const auto& Entries = R.StyleSheet().Items();
  Out << "stylesheet entries=" << Entries.size() << '\n';
  for (const TQXRTFStyleSheetEntry& Entry : Entries)
    Out << "  style " << NameOf(StyleTypeNames, Entry.FStyleType) << ' ' << Entry.FNumber << ' '
        << Quoted(Entry.FName) << " based-on=" << Entry.FBasedOnIndex
        << " next=" << Entry.FNextIndex << " link=" << Entry.FLinkIndex
        << " size=" << Entry.FCharProps.FSizeDouble
        << (Entry.FCharProps.HasStyle(rtf_fs_Bold) ? " b" : "")
        << (Entry.FQuickAccess ? " quick" : "") << '\n';
}

void TQXRTFEventListing::WriteDocument() {
  const TQXRTFDocProperties& D = R.DocProps();
  // Two of the properties below are compared with a freshly constructed object, so the listing
  // follows the defaults of the type instead of repeating their numbers.
  const TQXRTFDocProperties Default;
  Out << "document paper=" << D.FPaperWidthTw << 'x' << D.FPaperHeightTw
      << " margins=" << D.FLeftMarginTw << ',' << D.FRightMarginTw << ',' << D.FTopMarginTw << ','
      << D.FBottomMarginTw;
  if (D.FLandscape)
    Out << " landscape";
  if (D.FFacingPages)
    Out << " facing";
  if (D.FMirrorMargins)
    Out << " mirror";
  if (D.FViewScale != Default.FViewScale)
    Out << " viewscale=" << D.FViewScale;
  if (D.FPageNumberStart != Default.FPageNumberStart)
    Out << " pgnstart=" << D.FPageNumberStart;
  if (!D.FTitle.empty())
    Out << " title=" << Quoted(D.FTitle);
  if (!D.FAuthor.empty())
    Out << " author=" << Quoted(D.FAuthor);
  if (!D.FComments.empty())
    Out << " comments=" << Quoted(D.FComments);
  Out << " fonts=" << R.FontTable().Items().size() << " colors=" << R.ColorTable().Items().size()
      << " lists=" << R.ListTable().FItems.size()
      << " overrides=" << R.ListOverrideTable().Items().size() << '\n';
  // The document line is complete by now; the lists go on lines of their own after it.
  WriteLists();
}

// Writes a line only when the section properties differ from those last written. FLastSection
// starts out default-constructed, so text in a section with all defaults has no section line
// before it.
void TQXRTFEventListing::WriteSection() {
  const TQXRTFSectProperties& S = R.RTFState().FSectProps;
  if (S == FLastSection)
    return;
  // Must be stored before the next text event, or the same section would be written again for each
  // piece of text.
  FLastSection = S;
  Out << "section cols=" << S.FColumnCount
      << " break=" << NameOf(SectionBreakNames, S.FSectionBreakType) << " pgn=" << S.FPageNumberXTw
      << ',' << S.FPageNumberYTw << ',' << NameOf(PageNumberNames, S.FPageNumberFormat)
      << " header-y=" << S.FHeaderYTw << " footer-y=" << S.FFooterYTw
      << (S.FHasTitlePage ? " title-page" : "") << '\n';
}

// Writes the part that a list level shares with its marker properties. It leaves the line open for
// WriteLevel to finish.
void TQXRTFEventListing::WriteMarker(const TQXRTFCustomMarkerProperties& Marker) {
  Out << " type=" << NameOf(ListTypeNames, Marker.FListType) << " start=" << Marker.FStart;
  if (Marker.FAlignment != rtf_al_Left)
    Out << " align=" << NameOf(AlignmentNames, Marker.FAlignment);
  if (const TQXRTFFont* Font = R.FontTable().At(Marker.FFontIndex))
    Out << " font=" << Quoted(Font->Name);
  // The size counts only when the flag marks it as fixed, so it is not judged by its value.
  if (Marker.FFixedProperties & rtf_mfp_FontSize)
    Out << " size=" << Marker.FFontSize;
  if (Marker.FFontStyle & rtf_fs_Bold)
    Out << " b";
  if (Marker.FFontStyle & rtf_fs_Italic)
    Out << " i";
  if (Marker.FColor != clNone)
    Out << " color=" << ColorText(Marker.FColor);
  // Indent and space are printed as a pair when either is not zero.
  if (Marker.FIndentTw != 0 || Marker.FSpaceTw != 0)
    Out << " indent=" << Marker.FIndentTw << " space=" << Marker.FSpaceTw;
}

// Lists come first with their levels, then the overrides, which refer to a list by its id.
void TQXRTFEventListing::WriteLists() {
  for (const TQXRTFList97& List : R.ListTable().FItems) {
    Out << "list id=" << List.FId << " name=" << Quoted(List.FName)
        << (List.FSimple ? " simple" : "") << '\n';
    for (const TQXRTFListLevel97& Level : List.FLevels)
      WriteLevel("  level", Level);
  }
  for (const TQXRTFListOverride97& Override : R.ListOverrideTable().Items()) {
    Out << "override ls=" << Override.FNumber << " list=" << Override.FListId
        << " count=" << Override.FOverrideCount;
    // Each level adds one number to the override's line; the word before it tells whether its
    // start value is in use.
    for (const TQXRTFListOverrideLevel97& Level : Override.FLevels)
      Out << (Level.FUseStart ? " start=" : " level=") << Level.FStart;
    Out << '\n';
    // Levels with a format of their own get a full line after the override's. They are numbered
    // from 0 and the others are skipped, so a format on the third level alone prints "format 2".
    for (size_t i = 0; i < Override.FLevels.size(); ++i)
      if (const auto& Format = Override.FLevels[i].FFormat)
        WriteLevel("  format " + std::to_string(i), *Format);
  }
}

// Ends the line begun by Heading; WriteMarker fills in the middle.
void TQXRTFEventListing::WriteLevel(const std::string& Heading, const TQXRTFListLevel97& Level) {
  Out << Heading;
  WriteMarker(Level);
  Out << " text=" << Quoted(Level.FTextW) << " numbers=" << Quoted(Utf8ToUtf16(Level.FNumbers))
      << " follow=" << NameOf(FollowNames, Level.FFollow) << " li=" << Level.FLeftIndentTw
      << " fi=" << Level.FFirstIndentTw << " tab=" << Level.FTabPosTw
      << (Level.FLegal ? " legal" : "") << (Level.FNoRestart ? " no-restart" : "") << '\n';
}

} // namespace

// The base path and the handlers are set before the read, which uses them. A read that ends with
// an error still returns the events raised up to then, closed by the name of that error.
std::string DumpRTFEvents(std::string_view Bytes, const std::string& BasePath) {
  TQXRTFReader Reader;
  Reader.BasePath = BasePath;
  TQXRTFEventListing Listing(Reader);
  const TQXRTFErrorCode Code = Reader.ReadFromBytes(Bytes);
  return Listing.Result(Code);
}

} // namespace quire
