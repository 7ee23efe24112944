/*
 * Feeds short RTF strings to TQXRTFReader and checks what comes back: text runs with their
 * formatting and position, events for tables, notes, headers and bookmarks, list tables, progress
 * and error codes. Many tests go through Record, which returns the runs and the result and can be
 * given a function that sets handlers on the reader. Tests that look at tables or document
 * properties after a read own their reader. Events builds on Record and logs handler calls in
 * order. Where one run ends and the next begins is part of many expectations.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/QXTextEncoding.h"
#include "tests/rtf/RTFTestSupport.h"

using namespace quire;
using rtftest::Record;
using rtftest::TRTFRecording;

namespace {

// Two fonts and a colour table (1 red, 2 blue) before the keywords under test, then one run.
std::string WithTables(const std::string& Keywords) {
  // Font 5 is the second entry, so its index 1 differs from its number. The lone semicolon at the
  // start of the colour table makes entry 0 the automatic colour, which puts red at 1 and blue at
  // 2. The space before x only ends the last keyword and is not part of the text.
  return "{\\rtf1{\\fonttbl{\\f0 Alpha;}{\\f5 Beta;}}{\\colortbl;\\red255\\green0\\blue0;"
         "\\red0\\green0\\blue255;}" +
         Keywords + " x}";
}

// A TColor has red in its lowest byte and blue in its highest, the reverse of the usual RRGGBB
// notation.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

// Get is a plain function pointer to one of the getters below. They all return int64_t, so a
// single table can hold flags, sizes, colours and enumeration values.
struct TCharCase {
  const char* Keywords;
  int64_t (*Get)(const TQXRTFCharProperties&);
  int64_t Expected;
};

int64_t Bold(const TQXRTFCharProperties& C) {
  return C.HasStyle(rtf_fs_Bold);
}
int64_t Italic(const TQXRTFCharProperties& C) {
  return C.HasStyle(rtf_fs_Italic);
}
int64_t Strike(const TQXRTFCharProperties& C) {
  return C.HasStyle(rtf_fs_StrikeOut);
}
int64_t Underline(const TQXRTFCharProperties& C) {
  // The type alone does not tell whether text is underlined, so -1 stands for a style that is
  // switched off.
  return C.HasStyle(rtf_fs_Underline) ? C.FUnderlineType : -1;
}
int64_t Caps(const TQXRTFCharProperties& C) {
  return C.FStyleEx;
}
int64_t Hidden(const TQXRTFCharProperties& C) {
  return C.FHidden;
}
int64_t Size(const TQXRTFCharProperties& C) {
  return C.FSizeDouble;
}
int64_t Color(const TQXRTFCharProperties& C) {
  return C.FColor;
}
int64_t Back(const TQXRTFCharProperties& C) {
  return C.FBackColor;
}
int64_t UnderlineColor(const TQXRTFCharProperties& C) {
  return C.FUnderlineColor;
}
int64_t Font(const TQXRTFCharProperties& C) {
  return C.FFontIndex;
}
int64_t Language(const TQXRTFCharProperties& C) {
  return C.FLanguage;
}
int64_t Scale(const TQXRTFCharProperties& C) {
  return C.FCharScaleX;
}
int64_t Spacing(const TQXRTFCharProperties& C) {
  return C.FCharSpacingTw;
}
int64_t Script(const TQXRTFCharProperties& C) {
  return C.FSScriptType;
}
int64_t Shift(const TQXRTFCharProperties& C) {
  return C.FVShiftPt;
}
int64_t Direction(const TQXRTFCharProperties& C) {
  return C.FBiDiMode;
}
int64_t SkipCount(const TQXRTFCharProperties& C) {
  return C.FSkipAnsiCount;
}

TEST(RTFReaderTest, CharacterKeywordsSetTheirProperty) {
  const TCharCase Cases[] = {
      {"\\b", Bold, 1},
      {"\\b\\b0", Bold, 0},
      {"\\i", Italic, 1},
      {"\\strike", Strike, 1},
      {"\\ul", Underline, rtf_qxut_Normal},
      {"\\uldb", Underline, rtf_qxut_Double},
      {"\\ulthdashdd", Underline, rtf_qxut_ThickDashDotDotted},
      {"\\ulw", Underline, rtf_qxut_Normal},
      {"\\ulwave", Underline, rtf_qxut_Normal},
      {"\\ulhwave", Underline, rtf_qxut_Thick},
      {"\\ululdbwave", Underline, rtf_qxut_Double},
      {"\\striked1", Strike, 1},
      {"\\striked1\\striked0", Strike, 0},
      {"\\uld0", Underline, -1},
      {"\\ul\\ulnone", Underline, -1},
      {"\\caps", Caps, rtf_fsex_AllCaps},
      {"\\v", Hidden, 1},
      {"\\fs36", Size, 36},
      {"\\fs", Size, 24},
      {"\\fs99999", Size, 3276},
      {"\\cf1", Color, Red},
      {"\\cf2\\cf0", Color, clWindowText},
      {"\\cf9", Color, clWindowText},
      {"\\chcbpat2", Back, Blue},
      {"\\chcbpat2\\chcbpat0", Back, clNone},
      {"\\highlight7", Back, 0x00FFFF},
      {"\\highlight7\\chcbpat2", Back, 0x00FFFF},
      {"\\ulc1", UnderlineColor, Red},
      {"\\f5", Font, 1},
      {"\\f5\\f77", Font, 0},
      {"\\lang1049", Language, 1049},
      {"\\charscalex", Scale, 100},
      {"\\charscalex150", Scale, 150},
      {"\\expndtw-10", Spacing, -10},
      {"\\sub", Script, rtf_ss_Subscript},
      {"\\super\\nosupersub", Script, rtf_ss_Normal},
      {"\\up", Shift, 6},
      {"\\dn3", Shift, -3},
      {"\\rtlch", Direction, rtf_bidi_RightToLeft},
      {"\\uc3", SkipCount, 3},
      {"\\uc3\\b\\plain", SkipCount, 3},
      {"\\b\\f5\\plain", Bold, 0},
      {"\\b\\f5\\plain", Font, 0},
  };
  for (const TCharCase& Case : Cases) {
    SCOPED_TRACE(Case.Keywords);
    const TRTFRecording Recording = Record(WithTables(Case.Keywords));
    // The getter below reads Runs[0], so an empty list has to stop the test here. One run also
    // shows that the keywords before the text produce no runs of their own.
    ASSERT_EQ(Recording.Runs.size(), 1u);
    EXPECT_EQ(Case.Get(Recording.Runs[0].Char), Case.Expected);
  }
}

struct TParaCase {
  const char* Keywords;
  int64_t (*Get)(const TQXRTFParaProperties&);
  int64_t Expected;
};

int64_t LeftIndent(const TQXRTFParaProperties& P) {
  return P.FLeftIndentTw;
}
int64_t RightIndent(const TQXRTFParaProperties& P) {
  return P.FRightIndentTw;
}
int64_t FirstIndent(const TQXRTFParaProperties& P) {
  return P.FFirstIndentTw;
}
int64_t SpaceBefore(const TQXRTFParaProperties& P) {
  return P.FSpaceBeforeTw;
}
int64_t SpaceAfter(const TQXRTFParaProperties& P) {
  return P.FSpaceAfterTw;
}
int64_t LineSpacing(const TQXRTFParaProperties& P) {
  // Packs two fields into one number: \sl360\slmult1 gives 360 * 10 + 1 = 3601. This works as long
  // as the second field stays a single digit.
  return P.FLineSpacing * 10 + P.FLineSpacingMulti;
}
int64_t Alignment(const TQXRTFParaProperties& P) {
  return P.FAlignment;
}
int64_t ParaDirection(const TQXRTFParaProperties& P) {
  return P.FBiDiMode;
}
int64_t Outline(const TQXRTFParaProperties& P) {
  return P.FOutlineLevel;
}
int64_t Keep(const TQXRTFParaProperties& P) {
  // Both flags in one number: 11 means both are set, 10 or 1 only one of them.
  return P.FKeepLinesTogether * 10 + P.FKeepWithNext;
}
int64_t ParaColor(const TQXRTFParaProperties& P) {
  return P.FColor;
}
int64_t TableLevel(const TQXRTFParaProperties& P) {
  return P.TableLevel();
}
int64_t ListOverride(const TQXRTFParaProperties& P) {
  return P.FListOverrideNumber;
}
int64_t ListLevel(const TQXRTFParaProperties& P) {
  return P.FListLevel;
}
int64_t MarkerTab(const TQXRTFParaProperties& P) {
  return P.FMarkerTabTw;
}
int64_t NoTableEvents(const TQXRTFParaProperties& P) {
  return P.NoTableEv;
}
int64_t TopBorder(const TQXRTFParaProperties& P) {
  const TQXRTFBorderSideProps& Top = P.FBorder.FSides[rtf_side_Top];
  // The type counts in thousands and the width in twips, so a double border of 30 twips gives
  // rtf_brdr_Double * 1000 + 30. Widths have to stay below 1000 to remain readable.
  return Top.FBorderType * 1000 + Top.FWidthTw;
}

TEST(RTFReaderTest, ParagraphKeywordsSetTheirProperty) {
  // \sl without a number means 240, and \qj3 ignores its number. \itap0 takes back \intbl, and an
  // excessive level is cut to MaxTableNesting. After \jclisttab the next \tx sets the marker tab.
  // \brdrs does not replace a double border already chosen for the side, and without a side before
  // it leaves the top border as it was.
  const TParaCase Cases[] = {
      {"\\li720", LeftIndent, 720},
      {"\\ri-20", RightIndent, -20},
      {"\\fi-360", FirstIndent, -360},
      {"\\sb120", SpaceBefore, 120},
      {"\\sa60", SpaceAfter, 60},
      {"\\sl", LineSpacing, 2400},
      {"\\sl360", LineSpacing, 3600},
      {"\\sl360\\slmult1", LineSpacing, 3601},
      {"\\qc", Alignment, rtf_al_Center},
      {"\\qj3", Alignment, rtf_al_Justify},
      {"\\qr\\pard", Alignment, rtf_al_Left},
      {"\\rtlpar", ParaDirection, rtf_bidi_RightToLeft},
      {"\\outlinelevel2", Outline, 2},
      {"\\keep\\keepn", Keep, 11},
      {"\\cbpat2", ParaColor, Blue},
      {"\\intbl", TableLevel, 1},
      {"\\itap3", TableLevel, 3},
      {"\\intbl\\itap0", TableLevel, 0},
      {"\\itap1000000", TableLevel, TQXRTFReader::MaxTableNesting},
      {"\\ls2\\ilvl1", ListOverride, 2},
      {"\\ls2\\ilvl1", ListLevel, 1},
      {"\\jclisttab\\tx720", MarkerTab, 720},
      {"\\absnoovrlp1", NoTableEvents, 1},
      {"\\brdrt\\brdrs", TopBorder, rtf_brdr_Single * 1000 + 10},
      {"\\brdrt\\brdrdb\\brdrw30\\brdrs", TopBorder, rtf_brdr_Double * 1000 + 30},
      {"\\brdrs", TopBorder, 0},
  };
  for (const TParaCase& Case : Cases) {
    SCOPED_TRACE(Case.Keywords);
    const TRTFRecording Recording = Record(WithTables(Case.Keywords));
    ASSERT_EQ(Recording.Runs.size(), 1u);
    EXPECT_EQ(Case.Get(Recording.Runs[0].Para), Case.Expected);
  }
}

TEST(RTFReaderTest, TabsAreSortedWithTheirKindAndLeader) {
  // A kind and a leader apply to the next \tx only: 3000 takes the right alignment and the dots,
  // after which 1000 is a plain left tab again. The positions arrive as 3000, 1000, 2000 and have
  // to come out in ascending order.
  const TRTFRecording Recording =
      Record(WithTables("\\tqr\\tldot\\tx3000\\tx1000\\tqc\\tleq\\tx2000"));
  ASSERT_EQ(Recording.Runs.size(), 1u);
  const std::vector<TQXRTFTab> Expected = {{1000, rtf_tab_Left, rtf_tl_None},
                                           {2000, rtf_tab_Center, rtf_tl_Equal},
                                           {3000, rtf_tab_Right, rtf_tl_Dot}};
  EXPECT_EQ(Recording.Runs[0].Para.FTabs, Expected);
}

TEST(RTFReaderTest, GroupsRestoreTheFormattingTheyChanged) {
  const TRTFRecording Recording = Record("{\\rtf1 plain {\\b\\fs40 bold {\\i both}} plain again}");
  EXPECT_EQ(Recording.Texts(), "plain |bold |both| plain again");
  ASSERT_EQ(Recording.Runs.size(), 4u);
  EXPECT_FALSE(Recording.Runs[0].Char.HasStyle(rtf_fs_Bold));
  EXPECT_TRUE(Recording.Runs[1].Char.HasStyle(rtf_fs_Bold));
  EXPECT_TRUE(Recording.Runs[2].Char.HasStyle(rtf_fs_Italic));
  // The inner group sets only italic; size 40 is inherited from the group around it.
  EXPECT_EQ(Recording.Runs[2].Char.FSizeDouble, 40);
  // Compares the whole set of properties, so anything a closing brace fails to restore shows up,
  // not just bold or size.
  EXPECT_EQ(Recording.Runs[3].Char, Recording.Runs[0].Char);
  EXPECT_EQ(Recording.Runs[3].Position, rtf_ts_ContinuePara);
}

TEST(RTFReaderTest, UnknownDestinationsAreSkippedOnlyAfterAnAsterisk) {
  const std::pair<const char*, const char*> Cases[] = {
      {"a{\\*\\unknownword text}b", "ab"},
      {"a{\\unknownword text}b", "atext|b"},
      {"a{\\*\\unknown {\\b nested} groups}b", "ab"},
      {"a{\\*\\generator Writer 1.0;}b", "ab"},
      {"a{\\comment always}{\\tc always}{\\keywords always}b", "ab"},
      {"a{\\*\\b known}b", "a|known|b"},
      {"a{\\*\\bkmkend mark}b", "ab"},
      {"a{\\upr{eight}{\\*\\ud{wide}}}b", "awide|b"},
  };
  for (const auto& [Body, Expected] : Cases) {
    SCOPED_TRACE(Body);
    EXPECT_EQ(Record(std::string("{\\rtf1 ") + Body + "}").Texts(), Expected);
  }
}

TEST(RTFReaderTest, ParagraphEndsAndLineBreaksSetThePosition) {
  // A position says how a run begins, so the effect of \par shows on the run after it. The second
  // \par and the second of the adjacent \line keywords give empty runs; without them the blank
  // paragraph and the blank line would be lost.
  const TRTFRecording Recording = Record("{\\rtf1 one\\par\\par two\\line three\\line\\line four}");
  EXPECT_EQ(Recording.Texts(), "one||two|three||four");
  std::vector<TQXRTFTextPosition> Positions;
  for (const auto& Run : Recording.Runs)
    Positions.push_back(Run.Position);
  EXPECT_EQ(Positions,
            (std::vector<TQXRTFTextPosition>{rtf_ts_NewPara, rtf_ts_NewPara, rtf_ts_NewPara,
                                             rtf_ts_NewLine, rtf_ts_NewLine, rtf_ts_NewLine}));
}

TEST(RTFReaderTest, EveryRunHasOneFormatting) {
  // Of the two spaces after \v0 the first ends the keyword and the second belongs to the text,
  // hence the leading space in " seen again".
  const TRTFRecording Recording = Record("{\\rtf1 seen \\v hidden\\v0  seen again}");
  EXPECT_EQ(Recording.Texts(), "seen |hidden| seen again");
  EXPECT_TRUE(Recording.Runs[1].Char.FHidden);
}

TEST(RTFReaderTest, ReadsEndWithTheirErrorCode) {
  // Reading ends with the brace that closes the outermost group, so whatever follows does no harm,
  // while a closing brace with no group open is an underflow. 2000 nested groups go beyond the
  // allowed depth. \bin announces 99999999 bytes where only a few follow, so the input ends inside
  // open groups. Odd hex digits in text and in picture or object data have separate codes.
  const std::pair<std::string, TQXRTFErrorCode> Cases[] = {
      {"{\\rtf1 fine}", rtf_ec_OK},
      {"{\\rtf1 fine} trailing data and an extra }", rtf_ec_OK},
      {"no group at all", rtf_ec_OK},
      {"", rtf_ec_OK},
      {"}{\\rtf1 x}", rtf_ec_StackUnderflow},
      {"fragment} with an extra brace", rtf_ec_StackUnderflow},
      {"{\\rtf1 " + std::string(2000, '{'), rtf_ec_StackOverflow},
      {"{\\rtf1 open {\\b group", rtf_ec_UnmatchedBrace},
      {"{\\rtf1 {\\pict\\pngblip\\bin99999999 12}}", rtf_ec_UnmatchedBrace},
      {"{\\rtf1 \\'4x}", rtf_ec_InvalidHex},
      {"{\\rtf1 x\\", rtf_ec_EndOfFile},
      {"{\\rtf1 {\\pict\\pngblip 00{\\pict 00}}}", rtf_ec_InvalidPicture},
      {"{\\rtf1 {\\object{\\*\\objdata 0g}}}", rtf_ec_InvalidPicture},
  };
  for (const auto& [Rtf, Expected] : Cases) {
    // Only the start of the input goes into the trace, because one case consists of 2000 braces.
    SCOPED_TRACE(Rtf.substr(0, 60));
    EXPECT_EQ(Record(Rtf, true,
                     [](TQXRTFReader& Reader) {
                       Reader.OnNewPicture = [](TQXRTFReader&, TQXRTFPicture*,
                                                std::unique_ptr<TQXGraphic>&, TQXRTFTextPosition,
                                                const std::u16string&, bool&) {};
                       Reader.OnNewObject = [](TQXRTFReader&, TQXRTFObject&, TQXRTFTextPosition,
                                               bool&) {};
                     })
                  .Result,
              Expected);
  }
}

TEST(RTFReaderTest, TextBeforeAFailureIsReported) {
  // Text waiting to be reported when the input fails must still come out, even from a group that
  // was never closed. After the bad hex digits nothing more is read, so "after" does not appear.
  EXPECT_EQ(Record("{\\rtf1 before {\\b open").Texts(), "before |open");
  EXPECT_EQ(Record("{\\rtf1 before \\'zz after}").Texts(), "before ");
  EXPECT_EQ(Record("{\\rtf1 before\\").Texts(), "before");
}

TEST(RTFReaderTest, AnExceptionInAHandlerAbortsTheRead) {
  // The exception does not leave the read; it comes back as an error code like other failures, so
  // callers need no try block for their handlers.
  const TRTFRecording Recording =
      Record("{\\rtf1 one\\par two\\par three}", true, [](TQXRTFReader& Reader) {
        Reader.OnNewText = [](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
          if (Text == "two")
            throw std::runtime_error("refused");
        };
      });
  EXPECT_EQ(Recording.Result, rtf_ec_Aborted);
}

TEST(RTFReaderTest, AMissingFileCannotBeOpened) {
  TQXRTFReader Reader;
  EXPECT_EQ(Reader.ReadFromFile("tests/fixtures/rtf/no such file.rtf"), rtf_ec_FileOpenError);
  // The same reader opens an existing file next, which shows that the earlier error does not
  // stick.
  EXPECT_EQ(Reader.ReadFromFile("tests/fixtures/rtf/group-restore.rtf"), rtf_ec_OK);
}

TEST(RTFReaderTest, AStreamIsReadFromItsPosition) {
  std::istringstream Stream("ignored{\\rtf1 read}");
  // Seven is the length of "ignored". A reader that rewound the stream would report that word as
  // text too.
  Stream.seekg(7);
  TQXRTFReader Reader;
  std::string Texts;
  Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
    Texts += Text;
  };
  EXPECT_EQ(Reader.ReadFromStream(Stream), rtf_ec_OK);
  EXPECT_EQ(Texts, "read");
}

TEST(RTFReaderTest, AReaderIsReusableAndKeepsTheTablesOfItsLastRead) {
  TQXRTFReader Reader;
  std::vector<std::string> Texts;
  Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
    Texts.emplace_back(Text);
  };
  // The space before y follows a brace, not a keyword, so it is text and the second run is " y".
  const std::string Rtf = "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\paperw100 {\\f1 x} y}";
  ASSERT_EQ(Reader.ReadFromBytes(Rtf), rtf_ec_OK);
  ASSERT_EQ(Reader.ReadFromBytes("{\\rtf1{\\fonttbl{\\f0 C;}} z}"), rtf_ec_OK);
  EXPECT_EQ(Texts, (std::vector<std::string>{"x", " y", " z"}));
  // The second read starts from empty tables: font B is gone, and the paper width of 100 is back
  // at its default of 12240.
  ASSERT_EQ(Reader.FontTable().Items().size(), 1u);
  EXPECT_EQ(Reader.FontTable().Items()[0].Name, u"C");
  EXPECT_EQ(Reader.DocProps().FPaperWidthTw, 12240);
}

TEST(RTFReaderTest, DocumentKeywordsWithoutParameterTakeTheirDefault) {
  TQXRTFReader Reader;
  // A given 0 is not the same as a missing number: \margt0 sets the margin to 0, while \margl
  // without a number takes 1800.
  ASSERT_EQ(Reader.ReadFromBytes("{\\rtf1\\paperw100\\paperh\\margl\\margt0\\viewscale}"),
            rtf_ec_OK);
  EXPECT_EQ(Reader.DocProps().FPaperWidthTw, 100);
  EXPECT_EQ(Reader.DocProps().FPaperHeightTw, 15840);
  EXPECT_EQ(Reader.DocProps().FLeftMarginTw, 1800);
  EXPECT_EQ(Reader.DocProps().FTopMarginTw, 0);
  EXPECT_EQ(Reader.DocProps().FViewScale, 100);
}

TEST(RTFReaderTest, TranslatedKeywordsBecomeText) {
  const TRTFRecording Recording =
      Record("{\\rtf1 a\\mine b\\par c}", true, [](TQXRTFReader& Reader) {
        // The handler is asked about keywords before the reader acts on them. What it puts into
        // Text stands in place of the keyword, and DoDefault set to false suppresses the usual
        // action. Here \par starts no paragraph, so "b" and "c" stay in one run.
        Reader.OnTranslateKeyword = [](TQXRTFReader&, std::string_view Keyword, int32_t, bool,
                                       std::string& Text, bool& DoDefault) {
          if (Keyword == "mine")
            Text = "<mine>";
          DoDefault = Keyword != "par";
        };
      });
  EXPECT_EQ(Recording.Texts(), "a<mine>bc");
}

TEST(RTFReaderTest, UnknownKeywordsCanBeClaimedForTheCharacterProperties) {
  const TRTFRecording Recording =
      Record("{\\rtf1 a\\big b\\other c}", true, [](TQXRTFReader& Reader) {
        // The reader asks this handler about keywords it does not know, and the handler may change
        // the properties directly. \other is not claimed, yet a new run begins there as well, and
        // size 72 from \big still applies to it.
        Reader.OnCharKeyword = [](TQXRTFReader&, TQXRTFCharProperties& Props,
                                  std::string_view Keyword, int32_t, bool, bool& Claimed) {
          Claimed = Keyword == "big";
          if (Claimed)
            Props.FSizeDouble = 72;
        };
      });
  EXPECT_EQ(Recording.Texts(), "a|b|c");
  EXPECT_EQ(Recording.Runs[1].Char.FSizeDouble, 72);
  EXPECT_EQ(Recording.Runs[2].Char.FSizeDouble, 72);
}

// Events other than text, in order.
std::vector<std::string> Events(const std::string& Rtf, bool RefuseTableEnds = false) {
  std::vector<std::string> Log;
  // Record finishes the read before it returns, so the handlers can hold references to Log and to
  // each other's locals without outliving them.
  Record(Rtf, true, [&](TQXRTFReader& Reader) {
    Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
      Log.push_back("text " + std::string(Text));
    };
    Reader.OnTable = [&, RefuseTableEnds](TQXRTFReader&, TQXRTFTableEventKind Kind,
                                          bool& Processed) {
      // The names are picked by the numeric value of the event kind, so their order has to follow
      // the enumeration.
      static const char* Names[] = {"start", "end", "forced-end", "row", "cell"};
      Log.push_back(Names[Kind]);
      // Only an ordinary table end can be refused; a forced end is still answered with true.
      Processed = !(RefuseTableEnds && Kind == qxf_tbl_TableEnd);
    };
    Reader.OnNote = [&](TQXRTFReader&, TQXRTFNoteEventType What, TQXRTFTextPosition) {
      static const char* Names[] = {"note-mark", "note-start", "endnote", "note-end"};
      Log.push_back(Names[What]);
    };
    Reader.OnHeaderFooter = [&](TQXRTFReader&, TQXRTFHeaderFooterType Kind, bool Starting,
                                bool& Supported) {
      Log.push_back((Starting ? "hf-start " : "hf-end ") + std::to_string(Kind));
      // Declining this kind makes the reader leave out the content, which the test of notes and
      // headers relies on.
      Supported = Kind != rtf_hf_FooterF;
    };
    Reader.OnRequiredPageBreak = [&](TQXRTFReader&) { Log.push_back("page"); };
    Reader.OnBookmarkStart = [&](TQXRTFReader&, const std::u16string& Name) {
      Log.push_back("bookmark " + Utf16ToUtf8(Name));
    };
  });
  return Log;
}

TEST(RTFReaderTest, TablesOpenAndCloseAroundTheirParagraphs) {
  // Table events follow from changes in the nesting level of paragraphs. \pard leaves the table,
  // so its end comes before "c". \itap2 opens two tables at once, \itap1 closes the inner one, and
  // the outer one, still open when the document ends, gets a forced end.
  EXPECT_EQ(
      Events("{\\rtf1 a\\par\\intbl b\\cell\\row\\pard c}"),
      (std::vector<std::string>{"text a", "start", "text b", "cell", "row", "end", "text c"}));
  EXPECT_EQ(Events("{\\rtf1\\intbl\\itap2 deep\\nestcell\\nestrow\\itap1 x\\cell\\row}"),
            (std::vector<std::string>{"start", "start", "text deep", "cell", "row", "end", "text x",
                                      "cell", "row", "forced-end"}));
}

TEST(RTFReaderTest, HandlersSeeTheEnclosingGroupsAndTheCellEnd) {
  std::vector<std::string> Seen;
  Record("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt {\\b t}}}\\intbl c\\cell\\cell}",
         true, [&](TQXRTFReader& Reader) {
           Reader.OnNewText = [&](TQXRTFReader& Sender, std::string_view Text, TQXRTFTextPosition) {
             // The saved states belong to the enclosing groups, with the nearest one last. The "t"
             // lies in four groups: the document, the field, its result and the bold group. back()
             // needs at least one saved state, which the document group provides here.
             const auto Saved = Sender.SavedStates();
             Seen.push_back(std::string(Text) + " depth=" + std::to_string(Saved.size()) +
                            " outer-field=" + Utf16ToUtf8(Saved.back().FieldCode()) +
                            " ending-cell=" + std::to_string(Sender.EndingCell()));
           };
         });
  // Text is reported when \cell arrives, so the handler already sees the cell ending. The second
  // \cell closes an empty cell and reports an empty text.
  EXPECT_EQ(Seen, (std::vector<std::string>{"t depth=4 outer-field=HYPERLINK x ending-cell=0",
                                            "c depth=1 outer-field= ending-cell=1",
                                            " depth=1 outer-field= ending-cell=1"}));
}

TEST(RTFReaderTest, ListTablesKeepTheirLevelsAndOverrides) {
  TQXRTFReader Reader;
  std::vector<int32_t> Overrides;
  Reader.OnNewText = [&](TQXRTFReader& Sender, std::string_view, TQXRTFTextPosition) {
    // Taken while the text is reported, because the index belongs to the paragraph being read at
    // that moment.
    Overrides.push_back(Sender.RTFState().FParaProps->FListOverrideIndex);
  };
  ASSERT_EQ(
      Reader.ReadFromBytes(
          "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
          "\\li720\\fi-360}\\listid7}{\\list{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext"
          "\\'03\\'00.x;}{\\levelnumbers\\'01;}}\\listid9}}{\\*\\listoverridetable{\\listoverride"
          "\\listid9{\\lfolevel\\listoverridestartat\\levelstartat5}\\ls4}{\\listoverride\\listid7"
          "{\\lfolevel\\listoverrideformat{\\listlevel\\levelnfc23{\\leveltext\\'01\\u9632 "
          "?;}\\li360}}"
          "\\ls6}}\\ls4 a\\par\\ls5 b}"),
      rtf_ec_OK);
  const TQXRTFListTable97& Lists = Reader.ListTable();
  ASSERT_EQ(Lists.FItems.size(), 2u);
  // The result is a position in the table, not an id, and -1 stands for an id that no list has.
  EXPECT_EQ(Lists.IndexOfId(9), 1);
  EXPECT_EQ(Lists.IndexOfId(8), -1);
  const TQXRTFListLevel97& Bullet = Lists.FItems[0].FLevels.at(0);
  EXPECT_EQ(Bullet.FListType, rtf_pn_Bullet);
  EXPECT_EQ(Bullet.FTextW, u"\u2022");
  EXPECT_EQ(Bullet.FLeftIndentTw, 720);
  EXPECT_EQ(Bullet.FFirstIndentTw, -360);
  const TQXRTFListLevel97& Roman = Lists.FItems[1].FLevels.at(0);
  EXPECT_EQ(Roman.FListType, rtf_pn_LowerRoman);
  EXPECT_EQ(Roman.FStart, 3);
  EXPECT_EQ(Roman.FText, std::string("\0.x", 3));
  EXPECT_EQ(Roman.FNumbers, "\x01");
  const TQXRTFListOverride97& Override = Reader.ListOverrideTable().Items().at(0);
  EXPECT_EQ(Override.FListId, 9);
  EXPECT_EQ(Override.FNumber, 4);
  ASSERT_EQ(Override.FLevels.size(), 1u);
  EXPECT_TRUE(Override.FLevels[0].FUseStart);
  // The override carries its own start of 5, while the list checked above keeps 3.
  EXPECT_EQ(Override.FLevels[0].FStart, 5);
  // No format of its own, so this pointer must be checked before use; the second override below
  // has one.
  EXPECT_FALSE(Override.FLevels[0].FFormat);
  // A level an override formats is the override's; the list's own stays as it was.
  const TQXRTFListOverride97& Formatting = Reader.ListOverrideTable().Items().at(1);
  ASSERT_EQ(Formatting.FLevels.size(), 1u);
  ASSERT_TRUE(Formatting.FLevels[0].FFormat);
  EXPECT_EQ(Formatting.FLevels[0].FFormat->FTextW, u"\u25A0");
  EXPECT_EQ(Formatting.FLevels[0].FFormat->FLeftIndentTw, 360);
  // \ls4 matches the first override by its number and gives index 0. No override has number 5, so
  // the second paragraph gets -1.
  EXPECT_EQ(Overrides, (std::vector<int32_t>{0, -1}));
}

TEST(RTFReaderTest, ARefusedTableEndIsAskedForAgain) {
  // The refusal leaves the table open. The reader asks again before the next paragraph outside the
  // table, and at the end of the document closes it with a forced end, which does not depend on
  // consent.
  EXPECT_EQ(Events("{\\rtf1\\intbl a\\cell\\pard b\\par c}", true),
            (std::vector<std::string>{"start", "text a", "cell", "end", "text b", "end", "text c",
                                      "forced-end"}));
}

TEST(RTFReaderTest, NotesAndHeadersAreReportedAsTheyOpenAndClose) {
  // \ftnalt turns the open note into an endnote, so that event comes after the text read before it
  // and not together with the start of the note.
  EXPECT_EQ(Events("{\\rtf1 a\\chftn{\\footnote\\chftn b\\ftnalt} c}"),
            (std::vector<std::string>{"text a", "note-mark", "note-start", "note-mark", "text b",
                                      "endnote", "note-end", "text  c"}));
  // The second \header gives no events at all. The declined footer reports its start but neither
  // text nor an end. A footnote inside a footnote is skipped, and only " n" remains of the outer
  // one.
  EXPECT_EQ(Events("{\\rtf1{\\header h}{\\header again}{\\footerf skipped}{\\footnote{\\footnote "
                   "inner} n} body}"),
            (std::vector<std::string>{"hf-start 1", "text h", "hf-end 1", "hf-start 6",
                                      "note-start", "text  n", "note-end", "text  body"}));
}

TEST(RTFReaderTest, PageBreaksAndBookmarksComeAfterThePendingText) {
  // Text is held back so that pieces can be joined. It has to be reported before a page break or
  // bookmark, or the event would land in front of the text it follows.
  EXPECT_EQ(Events("{\\rtf1 a\\page b{\\*\\bkmkstart mark}c}"),
            (std::vector<std::string>{"text a", "page", "text b", "bookmark mark", "text c"}));
}

TEST(RTFReaderTest, ProgressIsReportedForLargeStreams) {
  std::vector<std::pair<TQXRTFProgressStage, int>> Stages;
  // The percentage is a share of the whole input, so the 97 expected below depends on this length
  // and changes with it.
  const std::string Rtf = "{\\rtf1 " + std::string(2100000, 'a') + "}";
  Record(Rtf, true, [&](TQXRTFReader& Reader) {
    Reader.OnProgress = [&](TQXRTFReader&, TQXRTFProgressStage Stage, int Percent) {
      Stages.emplace_back(Stage, Percent);
    };
  });
  const std::vector<std::pair<TQXRTFProgressStage, int>> Expected = {
      {qxprtfprStarting, 0}, {qxprtfprRunning, 97}, {qxprtfprEnding, 100}};
  EXPECT_EQ(Stages, Expected);
  Stages.clear();
  Record("{\\rtf1 small}", true, [&](TQXRTFReader& Reader) {
    Reader.OnProgress = [&](TQXRTFReader&, TQXRTFProgressStage Stage, int Percent) {
      Stages.emplace_back(Stage, Percent);
    };
  });
  // For a short input not even the starting and ending stages are reported, so a handler cannot
  // rely on them to bracket each read.
  EXPECT_TRUE(Stages.empty());
}

} // namespace
