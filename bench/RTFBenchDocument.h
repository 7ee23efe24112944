#pragma once

// The generated RTF document of the benchmarks that read RTF: each page about 3,000 characters
// of prose whose formatting changes every few words, a heading; a footnote every page and a
// bulleted list every four pages.

#include <cstddef>
#include <string>

#include "RTFBenchProse.h"

namespace quire::bench {

inline std::string MakeRTFDocument(int Pages) {
  constexpr size_t PageCharacters = 3000;
  static const char* const Changes[] = {"{\\b ", "{\\i ", "{\\cf2 ", "{\\fs28 ", "{\\ul "};
  std::string Rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}{\\colortbl;\\red0\\green0"
      "\\blue0;\\red200\\green0\\blue0;}{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc23"
      "{\\leveltext\\'01\\u-3913 ?;}\\f2\\li720\\fi-360}}}{\\*\\listoverridetable{\\listoverride"
      "\\listid1\\ls1}}\\paperw11906\\paperh16838\n";
  TRTFProse Prose;
  for (int Page = 1; Page <= Pages; ++Page) {
    Rtf += "\\pard\\sb240\\sa120\\keepn\\f1\\fs32\\b Heading " + std::to_string(Page) +
           "\\b0\\fs24\\f0\\par\n";
    const size_t End = Rtf.size() + PageCharacters;
    for (size_t Word = 1; Rtf.size() < End; ++Word) {
      if (Word == 1)
        Rtf += "\\pard\\fi360 ";
      if (Prose.Next(6) == 0)
        Rtf += std::string(Changes[Prose.Next(5)]) + Prose.Word() + "} ";
      else
        Rtf += std::string(Prose.Word()) + ' ';
      if (Word == 40)
        Rtf += "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} a note on page " +
               std::to_string(Page) + ".\\par}";
      if (Word % 80 == 0)
        Rtf += "\\par\n\\pard\\fi360 ";
    }
    Rtf += "\\par\n";
    if (Page % 4 == 0)
      for (int Item = 0; Item < 3; ++Item)
        Rtf += "\\pard\\ls1\\li720\\fi-360 an item of the list\\par\n";
  }
  return Rtf + "}";
}

} // namespace quire::bench
