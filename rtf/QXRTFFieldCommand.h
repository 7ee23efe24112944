#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/QXRTFTypes.h"

namespace quire {

// A field instruction cut into its keyword (upper-cased) and the text after it: the instruction
// trimmed, without a leading backslash.
struct TQXRTFFieldInstruction {
  std::u16string Keyword;
  std::u16string_view Arguments;
};
TQXRTFFieldInstruction SplitFieldInstruction(std::u16string_view Instruction);

// The first argument after a field instruction's keyword: quoted text, or else the next word;
// with IgnorePrefixes, switches ("\d", "\*") before it are passed over. StartIndex and Len give
// where the value lies in Instruction (after the opening quote).
std::u16string FieldCommandValueEx(std::u16string_view Instruction, size_t& StartIndex, size_t& Len,
                                   bool IgnorePrefixes);
std::u16string FieldCommandValue(std::u16string_view Instruction);

// Doubled backslashes (the field syntax for one) made single.
std::u16string UndoubleBackslashes(std::u16string_view Text);

// SYMBOL code [\f "face"] [\s points] [\u]: the character and how it is shown.
struct TQXRTFSymbolField {
  uint32_t Code = 0;
  bool Unicode = false; // \u, or a code beyond 8 bits
  std::optional<std::u16string> FontName;
  std::optional<double> SizePt;
};
std::optional<TQXRTFSymbolField> ParseSymbolField(std::u16string_view Arguments);

// What a GOTOBUTTON or MACROBUTTON field shows: the arguments after its destination or macro
// name, without general format switches and the spaces around it.
std::u16string ButtonFieldText(std::u16string_view Arguments);

// What an EQ field shows as text: the base of a phonetic guide (\o, alignment switches, then
// (\s\up n(guide),base)), the arguments that are not switches; nothing for other equations.
std::u16string EquationFieldText(std::u16string_view Arguments);

// SEQ name [\* format] [\r start].
struct TQXRTFSeqField {
  std::u16string Name;
  TQXRTFSeqType NumberingType = rtf_seqDecimal;
  bool Reset = false;
  int32_t StartFrom = 0;
};
TQXRTFSeqField ParseSeqField(std::u16string_view Instruction, std::u16string_view Arguments);

// HYPERLINK target [\o "hint"] [\l "location"]: the target with its location ("#" and the
// location appended), percent-escapes decoded (escaped line ends kept), made absolute from
// BasePath when it is relative and AbsoluteFromBase; the hint; and the arguments besides the
// target, as they stand.
struct TQXRTFHyperlinkField {
  std::u16string Target, Hint, Extras;
};
TQXRTFHyperlinkField ParseHyperlinkField(std::u16string_view Arguments,
                                         std::u16string_view BasePath, bool AbsoluteFromBase);

} // namespace quire
