/*
 * Feeds small RTF documents to TQXRTFReader and checks which text it reports, where one run ends
 * and the next begins, and how the bytes are decoded. Many tests go through Record, which collects
 * the runs and lets a setup callback add or replace handlers; others connect handlers themselves
 * or look at the reader's tables once ReadFromBytes has returned. Expected texts are UTF-8 with
 * '|' between runs, so a misplaced run boundary fails like a wrong character. Some inputs are also
 * read in blocks, because a boundary may cut a keyword, an escape or a double-byte character.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "tests/rtf/RTFTestSupport.h"

using namespace quire;
using rtftest::Record;
using rtftest::TRTFRecording;

namespace {

// Reads Rtf from memory in blocks of 4096 bytes, as a read does that reports its progress.
TQXRTFErrorCode ReadInBlocks(TQXRTFReader& Reader, std::string_view Rtf) {
  // An empty handler is enough to make the reader work in blocks. It is cleared afterwards so that
  // a later ReadFromBytes on the same reader takes its input in one piece again.
  Reader.OnProgress = [](TQXRTFReader&, TQXRTFProgressStage, int) {};
  const TQXRTFErrorCode Result = Reader.ReadFromBytes(Rtf);
  Reader.OnProgress = nullptr;
  return Result;
}

// With WithUnicode false no Unicode handler is connected, and the expected text is what the 8-bit
// handler alone receives.
struct TTextCase {
  const char* Rtf;
  bool WithUnicode;
  const char* Expected; // runs joined by '|'
};

TEST(RTFReaderTextTest, UnicodeCharactersSkipTheirFallback) {
  const TTextCase Cases[] = {
      {"\\u8364? euro", true, "€| euro"},
      {"\\u8364? euro", false, "? euro"},
      {"\\uc2\\u1234ab c", true, "Ӓ| c"},
      {"\\uc0\\u1234x", true, "Ӓ|x"},
      {"{\\uc2 \\u1234ab}\\u1234xy", true, "Ӓ|Ӓ|y"},
      {"\\u8364{x}", true, "€|x"},
      {"\\uc2\\u8364\\'80\\'81 hex", true, "€| hex"},
      {"\\u8364\\par next", true, "€|next"},
      {"\\u-3913?", true, "\uF0B7"},
      {"\\u65535?", true, "\uFFFF"},
      {"\\u-10179?\\u-8704?", true, "😀"},
      {"\\emdash\\lquote x", true, "—‘|x"},
      {"\\emdash\\lquote x", false, "—‘x"},
      {"\\zwj x", false, "x"},
      {"\\uc1\\u8364\\emdash x", true, "€|x"},
  };
  for (const TTextCase& Case : Cases) {
    SCOPED_TRACE(Case.Rtf);
    const TRTFRecording Recording =
        Record(std::string("{\\rtf1\\ansi ") + Case.Rtf + "}", Case.WithUnicode);
    EXPECT_EQ(Recording.Texts(), Case.Expected);
  }
}

TEST(RTFReaderTextTest, HexEscapesMakeOneByteEach) {
  const std::pair<const char*, const char*> Cases[] = {
      {"\\'41\\'42c", "ABc"},
      {"\\'4\r\n1", "A"},
      {"\\'b\\'41", "A"},
      {"\\'4{\\b x}1", "x|A"},
      {"\\uc1\\u8364\\'80x", "€|x"},
  };
  for (const auto& [Body, Expected] : Cases) {
    SCOPED_TRACE(Body);
    EXPECT_EQ(Record(std::string("{\\rtf1\\ansi ") + Body + "}").Texts(), Expected);
  }
}

TEST(RTFReaderTextTest, EightBitTextIsInTheCodePageOfTheFontsCharacterSet) {
  const TTextCase Cases[] = {
      {"{\\fonttbl{\\f0\\fcharset204 Cyr;}}\\f0 \\'e9\\'f6", true, "йц"},
      {"{\\fonttbl{\\f0\\fcharset161 Greek;}}\\f0 \\'e1", true, "α"},
      {"{\\fonttbl{\\f0\\fcharset238 CE;}}\\f0 \\'9a", true, "š"},
      {"{\\fonttbl{\\f0\\fcharset177 Hebrew;}}\\f0 \\'e0", true, "א"},
      {"{\\fonttbl{\\f0\\fcharset77 Mac;}}\\f0 \\'8e", true, "é"},
      {"{\\fonttbl{\\f0\\fcharset0 Latin;}}\\f0 \\'e9", true, "é"},
      {"\\ansicpg1251{\\fonttbl{\\f0 Default;}}\\f0 \\'e9", true, "й"},
      {"\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Latin;}}\\f0 \\'e9", true, "é"},
      {"\\ansicpg1251 \\'e9", true, "й"},
      {"\\mac \\'8e", true, "é"},
      {"\\pc \\'82", true, "é"},
      {"\\mac\\ansicpg1251 \\'e9", true, "й"},
      {"{\\fonttbl{\\f0\\fcharset128 J;}}\\f0 \\'82\\'a0\\'82\\'a2", true, "あい"},
      {"{\\fonttbl{\\f0\\fcharset134 C;}}\\f0 \\'c4\\'e3", true, "你"},
      {"{\\fonttbl{\\f0\\fcharset136 T;}}\\f0 \\'a4\\'a4", true, "中"},
      {"{\\fonttbl{\\f0\\fcharset129 K;}}\\f0 \\'c7\\'d1", true, "한"},
      {"{\\fonttbl{\\f0\\fcharset128 J;}}\\f0\\uc2 \\u12354\\'82\\'a0!", true, "あ|!"},
  };
  for (const TTextCase& Case : Cases) {
    SCOPED_TRACE(Case.Rtf);
    EXPECT_EQ(Record(std::string("{\\rtf1\\ansi ") + Case.Rtf + "}").Texts(), Case.Expected);
  }
}

TEST(RTFReaderTextTest, RawDoubleByteCharactersKeepTheirTrailByte) {
  // "ソ" is 83 5C and "表" 95 5C in code page 932: the trail byte is a backslash.
  const std::string Rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 J;}}\\f0 \x83\\\x95\\ \\'83\\\\}";
  // The last character has an escaped lead byte, \'83, followed by an escaped backslash, which
  // supplies the trail byte 5C. The raw ones take the bare backslash after the lead byte, so it
  // must not start a keyword.
  EXPECT_EQ(Record(Rtf).Texts(), "ソ表 ソ");
  // The trail byte may also be a brace, come after line breaks, or lie in the next block.
  const auto Read = [](const std::string& Rtf, bool InBlocks) {
    // Collects the raw bytes without decoding them, so the comparison shows exactly which trail
    // byte was kept.
    std::string Bytes;
    TQXRTFReader Reader;
    Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
      Bytes += Text;
    };
    EXPECT_EQ(InBlocks ? ReadInBlocks(Reader, Rtf) : Reader.ReadFromBytes(Rtf), rtf_ec_OK);
    return Bytes;
  };
  const std::string Header = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 J;}}\\f0 ";
  // The first closing brace belongs to the character 83 7D and does not end the group; b is still
  // inside it.
  EXPECT_EQ(Read(Header + "{a\x83}b}}", false), "a\x83}b");
  EXPECT_EQ(Read(Header + "a\x83\r\n{b}}", false), "a\x83{b");
  // Header and padding fill 4095 bytes, which makes the lead byte 83 the last one of the first
  // block and its trail byte the first one of the second. The reader has to remember the lead byte
  // across the boundary, or the backslash would be read as the keyword \b.
  const std::string Padding(4096 - Header.size() - 1, 'p');
  EXPECT_EQ(Read(Header + Padding + "\x83\\b}", true), Padding + "\x83\\b");
}

TEST(RTFReaderTextTest, FontNamesAreDecodedInTheFontsCodePage) {
  TQXRTFReader Reader;
  // The first name is four double-byte characters and a space, given as escapes in code page 932.
  // " Cyr" is removed from the second name because its character set is 204, but kept in the
  // third, whose set is 0. In the fourth, the fallback "?" is skipped and the \falt group adds
  // nothing to the name.
  ASSERT_EQ(
      Reader.ReadFromBytes("{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 "
                           "\\'96\\'be\\'92\\'a9;}{\\f1\\fcharset204 Arial Cyr;}{\\f2\\fcharset0 "
                           "Arial Cyr;}{\\f3 \\u1234?Uni{\\*\\falt Other};}}}"),
      rtf_ec_OK);
  const auto& Fonts = Reader.FontTable().Items();
  ASSERT_EQ(Fonts.size(), 4u);
  EXPECT_EQ(Utf16ToUtf8(Fonts[0].Name), "ＭＳ 明朝");
  EXPECT_EQ(Fonts[0].Charset, 128);
  EXPECT_EQ(Utf16ToUtf8(Fonts[1].Name), "Arial");
  EXPECT_EQ(Utf16ToUtf8(Fonts[2].Name), "Arial Cyr");
  EXPECT_EQ(Utf16ToUtf8(Fonts[3].Name), "ӒUni");
  // Reading again with the same reader replaces the font table, so item 0 now comes from this
  // document. Its character set 300 is expected to be stored as 77, the number that the Mac font
  // has in the code page test.
  ASSERT_EQ(Reader.ReadFromBytes("{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset300 Mac;}}}"), rtf_ec_OK);
  EXPECT_EQ(Reader.FontTable().Items().at(0).Charset, 77);
  EXPECT_EQ(Reader.FontTable().Items().at(0).Family, rtf_ff_Roman);
}

TEST(RTFReaderTextTest, TextBeforeTheFontTableTakesTheDefaultFont) {
  // \deff1 names a font that is defined only later, so the default can be resolved only once the
  // table has been read. Byte E9 then shows which font is in force: "й" in font 1, "é" in font 0,
  // and "й" again after \plain returns to the default.
  const TRTFRecording Recording =
      Record("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\'e9 "
             "{\\f0 \\'e9}\\plain\\'e9}");
  EXPECT_EQ(Recording.Texts(), "й |é|й");
  EXPECT_EQ(Recording.Runs[0].Char.FFontIndex, 1);
}

TEST(RTFReaderTextTest, TabsCanBeRunsOfTheirOwn) {
  const std::string Rtf = "{\\rtf1 a\\tab b\tc}";
  EXPECT_EQ(Record(Rtf).Texts(), "a\tb\tc");
  // Both the keyword \tab and a raw tab byte are split off when TabAsSeparateChar is set; by
  // default both stay inside the surrounding run.
  EXPECT_EQ(
      Record(Rtf, true, [](TQXRTFReader& Reader) { Reader.TabAsSeparateChar = true; }).Texts(),
      "a|\t|b|\t|c");
}

// Runs of text end only at keywords, groups and line breaks, whatever other control bytes they
// hold and wherever blocks end; text read at once, in blocks and from a stream agrees.
TEST(RTFReaderTextTest, RunsEndAtKeywordsGroupsAndLineBreaksOnly) {
  std::string Rtf = "{\\rtf1 ", Expected;
  for (int Line = 0; Line < 400; ++Line) {
    const std::string Piece = "word\x01 and\ttab\x0b more text " + std::to_string(Line);
    // The escape after the bold group starts a run that goes on into the next line's piece, which
    // is why Expected has no '|' after "é". The 400 lines make about 17,000 bytes, so a read in
    // blocks crosses several boundaries.
    Rtf += Piece + "\r\n{\\b bold}\\'e9";
    Expected += Piece + "|bold|\u00e9";
  }
  Rtf += "}";
  // Each call connects a new handler before it reads, because the previous one refers to a Texts
  // that no longer exists. The code page is fixed at 1252, which fits this input without a font
  // table.
  const auto Joined = [](TQXRTFReader& Reader, const auto& Read) {
    std::string Texts;
    Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
      Texts += (Texts.empty() ? "" : "|") + Utf16ToUtf8(AnsiToUnicode(Text, 1252));
    };
    EXPECT_EQ(Read(), rtf_ec_OK);
    return Texts;
  };
  TQXRTFReader Reader;
  EXPECT_EQ(Joined(Reader, [&] { return Reader.ReadFromBytes(Rtf); }), Expected);
  EXPECT_EQ(Joined(Reader, [&] { return ReadInBlocks(Reader, Rtf); }), Expected);
  std::istringstream Stream(Rtf);
  EXPECT_EQ(Joined(Reader, [&] { return Reader.ReadFromStream(Stream); }), Expected);
}

// A read that reports its progress sees the input in blocks of 4096 bytes: keywords, escapes
// and their delimiters that a block boundary cuts read as they do in one piece, wherever the
// cut falls.
TEST(RTFReaderTextTest, KeywordsCutByABlockBoundaryReadAsInOnePiece) {
  const std::string Body = "a\\b{\\b0 x}\\fs-24 y\\'e9\\u8364?z\\uc2\\u1234\\'80\\'81w"
                           "{\\*\\unknown skipped}\\par\r\nv\\bin3 b!n\\tab t";
  const auto Texts = [](TQXRTFReader& Reader, const auto& Read) {
    std::string Joined;
    // The position is part of the log, so a block read that loses the \par fails even if its text
    // is right.
    Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition Position) {
      Joined += "|" + std::to_string(Position) + Utf16ToUtf8(AnsiToUnicode(Text, 1252));
    };
    Reader.OnNewUnicodeText = [&](TQXRTFReader&, std::u16string_view Text, TQXRTFTextPosition) {
      Joined += "|u" + Utf16ToUtf8(std::u16string(Text));
    };
    EXPECT_EQ(Read(), rtf_ec_OK);
    return Joined;
  };
  // The filler is sized so that 4096 - Cut bytes come before Body, which puts its first Cut bytes
  // in the first block. Cut 0 starts Body on the second block; the last value fits Body and the
  // closing brace exactly into the first. The read in one piece is the reference, so no expected
  // text is spelled out.
  for (size_t Cut = 0; Cut <= Body.size() + 1; ++Cut) {
    const std::string Rtf = "{\\rtf1 " + std::string(4096 - 7 - Cut, 'p') + Body + "}";
    TQXRTFReader Reader;
    const std::string Whole = Texts(Reader, [&] { return Reader.ReadFromBytes(Rtf); });
    EXPECT_EQ(Texts(Reader, [&] { return ReadInBlocks(Reader, Rtf); }), Whole) << Cut;
  }
}

TEST(RTFReaderTextTest, InformationIsInTheDocumentsCodePage) {
  TQXRTFReader Reader;
  // The current font has character set 0, yet CF F0 in the title must come out as "Пр" from code
  // page 1251. Text in a nested group is added to the property around it, and \operator is passed
  // over without failing the read.
  ASSERT_EQ(Reader.ReadFromBytes("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}}\\f0"
                                 "{\\info{\\title \\'cf\\'f0 {\\b x}}{\\author \\u1234?}{\\doccomm "
                                 "c}{\\operator skipped}}}"),
            rtf_ec_OK);
  EXPECT_EQ(Utf16ToUtf8(Reader.DocProps().FTitle), "Пр x");
  EXPECT_EQ(Utf16ToUtf8(Reader.DocProps().FAuthor), "Ӓ");
  EXPECT_EQ(Utf16ToUtf8(Reader.DocProps().FComments), "c");
}

// A level's text is in the code page of the level's own font, else in the document's: not in
// that of the font around the list table.
TEST(RTFReaderTextTest, LevelTextsAreInTheDocumentsCodePage) {
  TQXRTFReader Reader;
  ASSERT_EQ(Reader.ReadFromBytes("{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset0 A;}"
                                 "{\\f1\\fcharset128 J;}}\\f0{\\*\\listtable{\\list{\\listlevel"
                                 "{\\leveltext\\'03\\'a4\\'a4\\'00.;}}{\\listlevel\\f1{\\leveltext"
                                 "\\'02\\'82\\'a0\\u8226?;}}}}}"),
            rtf_ec_OK);
  const std::vector<TQXRTFListLevel97>& Levels = Reader.ListTable().FItems.at(0).FLevels;
  ASSERT_EQ(Levels.size(), 2u);
  // The length is given because the text contains a zero byte: three bytes for "中", then 0 and the
  // dot make 5.
  EXPECT_EQ(Utf16ToUtf8(Levels[0].FTextW), std::string("中\0.", 5));
  EXPECT_EQ(Utf16ToUtf8(Levels[1].FTextW), "あ•");
}

TEST(RTFReaderTextTest, FieldInstructionsAreReadableWhileTheirResultIsReported) {
  std::vector<std::string> Codes;
  Record("{\\rtf1 {\\field{\\*\\fldinst {HYPERLINK }{\"x\"}}{\\fldrslt {link {\\field{\\*\\fldinst "
         "PAGE}{\\fldrslt 2}}}}} plain}",
         true, [&](TQXRTFReader& Reader) {
           // This replaces the handler that Record connected, so the runs go to Codes only.
           // FieldCode has to be read inside the handler, since it changes as fields open and
           // close: the inner field gives PAGE, and after both it is empty.
           Reader.OnNewText = [&](TQXRTFReader& Sender, std::string_view Text, TQXRTFTextPosition) {
             Codes.push_back(std::string(Text) + "=" + Utf16ToUtf8(Sender.RTFState().FieldCode()));
           };
         });
  EXPECT_EQ(Codes, (std::vector<std::string>{"link =HYPERLINK \"x\"", "2=PAGE", " plain="}));
}

TEST(RTFReaderTextTest, SymbolFieldsAreReportedInTheirFont) {
  const TRTFRecording Recording =
      Record("{\\rtf1 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 11}{\\fldrslt x}}"
             "{\\field{\\*\\fldinst SYMBOL 0x20AC \\\\u}{\\fldrslt y}} after}");
  EXPECT_EQ(Recording.Texts(), "·|€| after");
  EXPECT_EQ(Recording.Runs[0].Char.FFontName, u"Symbol");
  EXPECT_EQ(Recording.Runs[0].Char.FSizeDouble, 22);
  EXPECT_TRUE(Recording.Runs[1].Char.FFontName.empty());
  EXPECT_EQ(Recording.Runs[2].Char.FSizeDouble, 24);
}

// A button shows the text after its name, a nested field's result included, in place of a
// result of its own; a button without such text shows its result. Fields nested in an
// instruction (a SEQ field here) only give it their result.
TEST(RTFReaderTextTest, ButtonFieldsShowTheirText) {
  // "Click here" loses the spaces around it and replaces "old". The button M has only a format
  // switch after its name, so its result (1) is shown. In the last field the nested result 7 is
  // joined with the brackets into a single run, while the 2 inside PAGEREF is dropped in favour of
  // that field's own result 4.
  EXPECT_EQ(
      Record("{\\rtf1 a{\\field{\\*\\fldinst GOTOBUTTON _Toc1\n{\\field{\\*\\fldinst PAGEREF "
             "_Toc1}{\\fldrslt 3}}}}b{\\field{\\*\\fldinst MACROBUTTON Go  Click here }"
             "{\\fldrslt old}}c{\\field{\\*\\fldinst PAGEREF x{\\field{\\*\\fldinst PAGE}"
             "{\\fldrslt 2}}}{\\fldrslt 4}}d{\\field{\\*\\fldinst MACROBUTTON M \\\\* MERGEFORMAT}"
             "{\\fldrslt (1)}}e{\\field{\\*\\fldinst MACROBUTTON MTPlaceRef \\\\* MERGEFORMAT ("
             "{\\field{\\*\\fldinst SEQ MTEqn \\\\c}{\\fldrslt 7}})}}}")
          .Texts(),
      "a|3|b|Click here|c|4|d|(1)|e|(7)");
}

// Of shapes and old drawing objects only the text of their text boxes is read, once: a shape's
// result stands in for a shape without one, unless marked as one to ignore.
TEST(RTFReaderTextTest, TextBoxesAreReadOnce) {
  // In the first case the same text is in \shptxt and in the \shprslt copy, and only one may be
  // reported. The group case shows that text in an inner shape also rules out the outer result. In
  // the \bin2 case the bytes "}x" are binary data, so that brace must not close the skipped group.
  // Text box groups outside a shape or drawing object are dropped.
  const std::pair<const char*, const char*> Cases[] = {
      {"{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt box\\par}}"
       "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext box\\par}}}}after",
       "box|after"},
      {"{\\*\\do\\dobxpage\\dptxbx{\\dptxbxtext old\\par}\\dpx1}after", "old|after"},
      {"{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv x}}}{\\shprslt result}}", "result"},
      {"{\\shpgrp{\\*\\shpinst{\\shp{\\*\\shpinst{\\shptxt inner}}}}{\\shprslt result}}", "inner"},
      {"{\\*\\shprslt\\bin2 }x}y", "y"},
      {"{\\shptxt stray}{\\dptxbxtext stray}z", "z"},
  };
  for (const auto& [Body, Expected] : Cases) {
    SCOPED_TRACE(Body);
    EXPECT_EQ(Record(std::string("{\\rtf1 ") + Body + "}").Texts(), Expected);
  }
}

TEST(RTFReaderTextTest, SequenceFieldsReplaceTheirResult) {
  std::vector<std::string> Seqs;
  const TRTFRecording Recording =
      Record("{\\rtf1 Fig {\\field{\\*\\fldinst SEQ Figure \\\\* alphabetic}{\\fldrslt a}} "
             "{\\field{\\*\\fldinst SEQ \"My list\" \\\\*ROMAN \\\\r 4}{\\fldrslt IV}}}",
             true, [&](TQXRTFReader& Reader) {
               // The type is logged as a number: 1 for alphabetic and 4 for ROMAN, so letter case
               // and a missing space after \* matter here. Reset and Start come from \r 4; without
               // that switch both are 0.
               Reader.OnNewSeq = [&](TQXRTFReader&, TQXRTFTextPosition, const std::u16string& Name,
                                     TQXRTFSeqType Type, bool Reset, int32_t Start) {
                 Seqs.push_back(Utf16ToUtf8(Name) + "/" + std::to_string(Type) + "/" +
                                std::to_string(Reset) + "/" + std::to_string(Start));
               };
             });
  EXPECT_EQ(Recording.Texts(), "Fig | ");
  EXPECT_EQ(Seqs, (std::vector<std::string>{"Figure/1/0/0", "My list/4/1/4"}));
}

// Linked pictures go to the import handler with their resolved path; a placeholder it marks
// invalid is offered when the field ends, unless the field's result gave a picture.
TEST(RTFReaderTextTest, LinkedPicturesCanBeImportedByTheHandler) {
  struct TCase {
    const char* Rtf;
    bool Invalid;
    const char* Expected;
  };
  // A valid picture is reported at once and the field's result is skipped. An invalid one lets the
  // result be read first: plain text is followed by the placeholder, while a \pict there takes its
  // place and has no file name. The import handler gets the path joined to BasePath, the picture
  // handler the path as written in the field. A web address is not passed to the import handler.
  const TCase Cases[] = {
      {"{\\field{\\*\\fldinst INCLUDEPICTURE \"a.png\"}{\\fldrslt result}}", false,
       "import base/a.png|picture TPngImage a.png"},
      {"{\\field{\\*\\fldinst INCLUDEPICTURE \"a.png\"}{\\fldrslt result}}", true,
       "import base/a.png|text result|picture TBitmap a.png"},
      {"{\\field{\\*\\fldinst INCLUDEPICTURE \"a.png\"}{\\fldrslt {\\pict\\pngblip 00}}}", true,
       "import base/a.png|picture TPngImage "},
      {"{\\field{\\*\\fldinst INCLUDEPICTURE \"https://host/a.png\"}{\\fldrslt result}}", false,
       "text result"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Rtf);
    std::vector<std::string> Log;
    Record(std::string("{\\rtf1 ") + Case.Rtf + "}", true, [&](TQXRTFReader& Reader) {
      Reader.BasePath = "base";
      Reader.OnImportPicture = [&](TQXRTFReader&, const std::u16string& Location,
                                   std::unique_ptr<TQXGraphic>& Graphic, bool& Invalid) {
        Log.push_back("import " + Utf16ToUtf8(Location));
        Invalid = Case.Invalid;
        // The two pictures have different classes, TBitmap and TPngImage, so the log tells the
        // placeholder from a real picture.
        Graphic = Invalid ? PictureService().CreateInvalidPicture()
                          : PictureService().Create("TPngImage", "");
      };
      Reader.OnNewText = [&](TQXRTFReader&, std::string_view Text, TQXRTFTextPosition) {
        Log.push_back("text " + std::string(Text));
      };
      Reader.OnNewPicture = [&](TQXRTFReader&, TQXRTFPicture*, std::unique_ptr<TQXGraphic>& Graphic,
                                TQXRTFTextPosition, const std::u16string& FileName,
                                bool& Inserted) {
        Log.push_back("picture " + Graphic->ClassName() + " " + Utf16ToUtf8(FileName));
        Inserted = true;
      };
    });
    std::string Joined;
    for (const std::string& Entry : Log)
      Joined += (Joined.empty() ? "" : "|") + Entry;
    EXPECT_EQ(Joined, Case.Expected);
  }
}

} // namespace
