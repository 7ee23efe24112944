/*
 * Takes the text of RTF field instructions apart. SplitFieldInstruction separates the keyword from
 * its arguments, and the functions for buttons, equations, symbols, sequences and hyperlinks then
 * work on those arguments. They mostly walk the text with an index that SkipSpaces, SkipWord and
 * TokenAt move forward, where an index equal to the text's size means the end. Nothing is kept
 * between calls, and input that can't be read gives an empty text, nullopt or a field left at its
 * defaults.
 */
#include "rtf/QXRTFFieldCommand.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/QXTextEncoding.h"

namespace quire {

namespace {

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

size_t SkipSpaces(std::u16string_view Text, size_t At) {
  while (At < Text.size() && IsSpace(Text[At]))
    ++At;
  return At;
}

// Only white space ends a word; a quote has no meaning here, which is why quoted values go through
// TokenAt.
size_t SkipWord(std::u16string_view Text, size_t At) {
  while (At < Text.size() && !IsSpace(Text[At]))
    ++At;
  return At;
}

// The token at At (not a space): quoted text without its quotes, or a word.
struct TQXToken {
  // Start and Length mark the bare text, End is where reading goes on. For a closed quote End lies
  // one past the quote, so it is not Start + Length.
  size_t Start, Length, End;
};

// At must be inside Text. For "ab" with its quotes at index 0, Close is 3 and the result is Start
// 1, Length 2, End 4. A quote that is never closed runs to the end of the text.
TQXToken TokenAt(std::u16string_view Text, size_t At) {
  if (Text[At] != u'"') {
    const size_t End = SkipWord(Text, At);
    return {At, End - At, End};
  }
  const size_t Close = Text.find(u'"', At + 1);
  const size_t End = Close == std::u16string_view::npos ? Text.size() : Close;
  return {At + 1, End - At - 1, End == Text.size() ? End : End + 1};
}

std::u16string_view Trim(std::u16string_view Text) {
  const size_t Start = SkipSpaces(Text, 0);
  size_t End = Text.size();
  while (End > Start && IsSpace(Text[End - 1]))
    --End;
  return Text.substr(Start, End - Start);
}

// Two backslashes in a row are not a switch, so a network path can stand as a target, and neither
// is a backslash before a space or at the end. At must be inside Text.
bool IsSwitch(std::u16string_view Text, size_t At) {
  return Text[At] == u'\\' && At + 1 < Text.size() && !IsSpace(Text[At + 1]) &&
         Text[At + 1] != u'\\';
}

// A non-negative decimal or "0x" hexadecimal number; nullopt when Text is none or too large.
std::optional<uint32_t> ParseCode(std::u16string_view Text) {
  // A bare "0x" is too short to count as hexadecimal, and then fails below on its x.
  const bool Hex = Text.size() > 2 && Text[0] == u'0' && (Text[1] == u'x' || Text[1] == u'X');
  if (Hex)
    Text.remove_prefix(2);
  if (Text.empty())
    return std::nullopt;
  uint32_t Value = 0;
  for (char16_t c : Text) {
    const int Digit = IsDigit(c)                      ? c - u'0'
                      : Hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                      : Hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                      : -1;
    if (Digit < 0)
      return std::nullopt;
    Value = Value * (Hex ? 16 : 10) + static_cast<uint32_t>(Digit);
    // Tested after each digit, so Value is at most 0xFFFF before the next multiplication and can't
    // overflow. "65535" passes, "65536" gives nullopt.
    if (Value > 0xFFFF)
      return std::nullopt;
  }
  return Value;
}

// Digits with an optional fraction, as in "10" or "10.5", at most MaxPoints; nullopt for
// anything else.
std::optional<double> ParsePoints(std::u16string_view Text) {
  // Whole digits beyond this are capped and not refused: "99999" comes back as 1638.
  constexpr double MaxPoints = 1638;
  double Value = 0, Scale = 1;
  bool Fraction = false, AnyDigit = false;
  for (char16_t c : Text) {
    if (c == u'.' && !Fraction) {
      Fraction = true;
      continue;
    }
    if (!IsDigit(c))
      return std::nullopt;
    // Without this a lone "." would pass as 0. ".5" and "5." are both accepted.
    AnyDigit = true;
    // Scale shrinks tenfold with each fraction digit: for "10.5", Value is 10, Scale becomes 0.1,
    // and 5 * 0.1 makes 10.5.
    if (Fraction)
      Value += (c - u'0') * (Scale /= 10);
    else
      Value = std::min(MaxPoints, Value * 10 + (c - u'0'));
  }
  return AnyDigit ? std::optional<double>(Value) : std::nullopt;
}

struct TQXSeqFormat {
  std::u16string_view Name;
  TQXRTFSeqType Type;
};

// Upper or lower case is the only difference between the pairs, so the comparison must stay exact;
// "Roman" matches neither and counts as decimal.
constexpr TQXSeqFormat SeqFormats[] = {
    {u"alphabetic", rtf_seqLowerAlpha},
    {u"ALPHABETIC", rtf_seqUpperAlpha},
    {u"roman", rtf_seqLowerRoman},
    {u"ROMAN", rtf_seqUpperRoman},
};

// The switch may stand anywhere in Arguments, with one space after the asterisk or none. When
// several formats are present, the order of the table decides and not their order in the text.
TQXRTFSeqType SeqNumberingType(std::u16string_view Arguments) {
  for (const TQXSeqFormat& Format : SeqFormats) {
    const std::u16string Spaced = u"\\* " + std::u16string(Format.Name);
    const std::u16string Joined = u"\\*" + std::u16string(Format.Name);
    if (Arguments.find(Spaced) != std::u16string_view::npos ||
        Arguments.find(Joined) != std::u16string_view::npos)
      return Format.Type;
  }
  return rtf_seqDecimal;
}

} // namespace

// The keyword is upper-cased, ASCII letters only, so callers can compare it directly. One
// backslash in front of it is dropped. The arguments keep their leading space: seq fig becomes SEQ
// and " fig".
TQXRTFFieldInstruction SplitFieldInstruction(std::u16string_view Instruction) {
  std::u16string_view Text = Trim(Instruction);
  if (!Text.empty() && Text.front() == u'\\')
    Text.remove_prefix(1);
  const size_t End = SkipWord(Text, 0);
  std::u16string Keyword(Text.substr(0, End));
  for (char16_t& c : Keyword)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  return {std::move(Keyword), Text.substr(End)};
}

// StartIndex and Len locate the value in Instruction itself, without its quotes: for SEQ "fig"
// they are 5 and 3. When there is no value, StartIndex is the size of Instruction and Len is 0.
std::u16string FieldCommandValueEx(std::u16string_view Instruction, size_t& StartIndex, size_t& Len,
                                   bool IgnorePrefixes) {
  size_t At = SkipSpaces(Instruction, 0);
  if (At < Instruction.size() && Instruction[At] == u'\\')
    ++At;
  At = SkipWord(Instruction, At);
  for (;;) {
    At = SkipSpaces(Instruction, At);
    if (At >= Instruction.size()) {
      StartIndex = Instruction.size();
      Len = 0;
      return {};
    }
    if (!IgnorePrefixes || !IsSwitch(Instruction, At))
      break;
    // Just the switch word is passed over. A word after it is taken as the value, even if it
    // belongs to that switch.
    At = SkipWord(Instruction, At);
  }
  const TQXToken Token = TokenAt(Instruction, At);
  StartIndex = Token.Start;
  Len = Token.Length;
  return std::u16string(Instruction.substr(Token.Start, Token.Length));
}

// Switches are not passed over here, so one that directly follows the keyword is returned as the
// value.
std::u16string FieldCommandValue(std::u16string_view Instruction) {
  size_t StartIndex = 0, Len = 0;
  return FieldCommandValueEx(Instruction, StartIndex, Len, false);
}

std::u16string UndoubleBackslashes(std::u16string_view Text) {
  std::u16string Result;
  Result.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    Result.push_back(Text[I]);
    // Pairs are taken from the left: three backslashes become two, four become two, and a single
    // one stays.
    if (Text[I] == u'\\' && I + 1 < Text.size() && Text[I + 1] == u'\\')
      ++I;
  }
  return Result;
}

namespace {

// Arguments without general format switches (\* MERGEFORMAT).
std::u16string WithoutFormatSwitches(std::u16string_view Arguments) {
  std::u16string Shown;
  for (size_t At = 0; At < Arguments.size();) {
    const size_t Switch = Arguments.find(u"\\*", At);
    if (Switch == std::u16string_view::npos || !IsSwitch(Arguments, Switch)) {
      Shown += Arguments.substr(At);
      break;
    }
    Shown += Arguments.substr(At, Switch - At);
    // The word or quoted text after the switch goes with it, so A \* MERGEFORMAT B keeps just A
    // and B with the spaces around them. A switch with nothing after it ends the loop.
    const size_t Value = SkipSpaces(Arguments, Switch + 2);
    At = Value < Arguments.size() ? TokenAt(Arguments, Value).End : Value;
  }
  return Shown;
}

// The comma-separated arguments of an equation's parenthesis, which opens before Text: up to
// the parenthesis that closes it, with escaped characters (\, and \( ...) taken as they are
// and nested parentheses kept whole.
std::vector<std::u16string> EquationArguments(std::u16string_view Text) {
  std::vector<std::u16string> Arguments(1);
  int Depth = 0;
  for (size_t At = 0; At < Text.size(); ++At) {
    const char16_t c = Text[At];
    if (c == u'\\' && At + 1 < Text.size() &&
        std::u16string_view(u",()\\").find(Text[At + 1]) != std::u16string_view::npos) {
      // The pair is copied with its backslash, which Unescaped removes later, and skipped as a
      // whole so that an escaped parenthesis does not change Depth.
      Arguments.back() += Text.substr(At, 2);
      ++At;
    } else if (c == u')' && Depth == 0) {
      break;
    } else if (c == u',' && Depth == 0) {
      Arguments.emplace_back();
    } else {
      Depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
      Arguments.back() += c;
    }
  }
  return Arguments;
}

// Escaped characters of an equation's argument as themselves.
std::u16string Unescaped(std::u16string_view Text) {
  std::u16string Result;
  // The character after a backslash is taken whatever it is, so two backslashes give one. A
  // backslash at the very end has nothing to escape and stays.
  for (size_t At = 0; At < Text.size(); ++At)
    Result += Text[At] == u'\\' && At + 1 < Text.size() ? Text[++At] : Text[At];
  return Result;
}

} // namespace

std::u16string ButtonFieldText(std::u16string_view Arguments) {
  const std::u16string Shown = WithoutFormatSwitches(Arguments);
  const std::u16string_view Text = Shown;
  const size_t Name = SkipSpaces(Text, 0);
  if (Name >= Text.size())
    return {};
  // The first token is dropped and the rest is the text: Macro1 Click here gives "Click here". The
  // result is copied, since Text is just a view of the local Shown.
  return std::u16string(Trim(Text.substr(TokenAt(Text, Name).End)));
}

std::u16string EquationFieldText(std::u16string_view Arguments) {
  const std::u16string Plain = WithoutFormatSwitches(Arguments);
  const std::u16string_view Text = Trim(Plain);
  // \o, its alignment switches, then the parenthesis.
  const size_t Open = Text.find(u'(');
  if (!Text.starts_with(u"\\o") || Open == std::u16string_view::npos)
    return {};
  // What stands between \o and the parenthesis may consist of switches only; any other word there
  // means an unknown form, and the result is empty.
  for (size_t At = SkipSpaces(Text, 2); At < Open; At = SkipSpaces(Text, SkipWord(Text, At)))
    if (Text[At] != u'\\')
      return {};
  // The raised guide is a switch of its own (\s\up n(...)); the rest is the base.
  std::u16string Shown;
  for (const std::u16string& Argument : EquationArguments(Text.substr(Open + 1))) {
    const std::u16string_view Trimmed = Trim(Argument);
    if (!Trimmed.empty() && !IsSwitch(Trimmed, 0))
      Shown += Unescaped(Trimmed);
  }
  return Shown;
}

std::optional<TQXRTFSymbolField> ParseSymbolField(std::u16string_view Arguments) {
  size_t At = SkipSpaces(Arguments, 0);
  if (At >= Arguments.size())
    return std::nullopt;
  TQXToken Token = TokenAt(Arguments, At);
  const auto Code = ParseCode(Arguments.substr(Token.Start, Token.Length));
  if (!Code)
    return std::nullopt;
  TQXRTFSymbolField Field;
  Field.Code = *Code;
  Field.Unicode = *Code > 0xFF;
  for (At = SkipSpaces(Arguments, Token.End); At < Arguments.size();
       At = SkipSpaces(Arguments, Token.End)) {
    Token = TokenAt(Arguments, At);
    const std::u16string_view Switch = Arguments.substr(Token.Start, Token.Length);
    const size_t ValueAt = SkipSpaces(Arguments, Token.End);
    const bool HasValue = ValueAt < Arguments.size();
    if (Switch == u"\\u") {
      Field.Unicode = true;
    } else if ((Switch == u"\\f" || Switch == u"\\s") && HasValue) {
      // Token now stands for the value, so the loop step goes on behind it. Switch is still valid
      // because it views Arguments and not Token. For 183 \f Symbol \s 10 this gives the face
      // Symbol and a size of 10; a size that can't be parsed leaves SizePt empty.
      Token = TokenAt(Arguments, ValueAt);
      const std::u16string_view Value = Arguments.substr(Token.Start, Token.Length);
      if (Switch == u"\\f")
        Field.FontName = std::u16string(Value);
      else
        Field.SizePt = ParsePoints(Value);
    }
  }
  return Field;
}

TQXRTFSeqField ParseSeqField(std::u16string_view Instruction, std::u16string_view Arguments) {
  TQXRTFSeqField Field;
  Field.Name = FieldCommandValue(Instruction);
  Field.NumberingType = SeqNumberingType(Arguments);
  const size_t Reset = Arguments.find(u"\\r ");
  if (Reset != std::u16string_view::npos) {
    // The + 2 steps over the backslash and the r. The switch counts only when a digit follows;
    // otherwise Reset is not set.
    size_t At = SkipSpaces(Arguments, Reset + 2);
    if (At < Arguments.size() && IsDigit(Arguments[At])) {
      Field.Reset = true;
      // The bound stops the loop before a further digit could take StartFrom past 999999999, which
      // still fits in 32 bits.
      for (; At < Arguments.size() && IsDigit(Arguments[At]) && Field.StartFrom < 100000000; ++At)
        Field.StartFrom = Field.StartFrom * 10 + (Arguments[At] - u'0');
    }
  }
  return Field;
}

namespace {

// Percent-escapes decoded as UTF-8 bytes, except escaped carriage returns and line feeds.
std::u16string PercentDecoded(std::u16string_view Text) {
  const auto Hex = [](char16_t c) -> int {
    return c >= u'0' && c <= u'9'   ? c - u'0'
           : c >= u'a' && c <= u'f' ? c - u'a' + 10
           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                    : -1;
  };
  // Collects neighbouring escapes, because one character can need several bytes: %C3%A9 must be
  // decoded together to give a single é.
  std::string Bytes;
  std::u16string Result;
  const auto Flush = [&] {
    Result += Utf8ToUtf16(Bytes);
    Bytes.clear();
  };
  for (size_t i = 0; i < Text.size(); ++i) {
    const int High = i + 2 < Text.size() && Text[i] == u'%' ? Hex(Text[i + 1]) : -1;
    const int Low = High >= 0 ? Hex(Text[i + 2]) : -1;
    const int Byte = Low >= 0 ? High * 16 + Low : -1;
    // An incomplete or malformed escape, like one for a line break, stays as text: the percent
    // sign is copied here and its digits follow in the next rounds. Bytes collected so far go out
    // first to keep the order.
    if (Byte < 0 || Byte == 0x0D || Byte == 0x0A) {
      Flush();
      Result += Text[i];
      continue;
    }
    Bytes += static_cast<char>(Byte);
    i += 2;
  }
  Flush();
  return Result;
}

// A target that names its place whole: a location in the document, a network path, a drive or
// a URL.
bool IsAbsoluteTarget(std::u16string_view Target) {
  if (Target.starts_with(u"#") || Target.starts_with(u"\\\\") || Target.starts_with(u"//"))
    return true;
  if (Target.size() >= 2 && Target[1] == u':')
    return true;
  std::u16string Lower(Target);
  for (char16_t& c : Lower)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  // The comparison is made on a lower-cased copy, and something must follow the prefix: "mailto:"
  // alone is not absolute.
  for (const std::u16string_view Prefix :
       {u"http://", u"ftp://", u"file://", u"gopher://", u"mailto:", u"https://", u"news:",
        u"telnet:", u"wais:", u"www.", u"ftp."})
    if (Lower.size() > Prefix.size() && Lower.starts_with(Prefix))
      return true;
  return false;
}

std::u16string AbsoluteTarget(const std::u16string& Target, std::u16string_view BasePath) {
  if (Target.empty() || BasePath.empty() || IsAbsoluteTarget(Target))
    return Target;
  // A rooted target keeps the base's scheme and host, another is relative to the base folder.
  if (Target.front() == u'\\' || Target.front() == u'/') {
    const size_t Scheme = BasePath.find(u"://");
    if (Scheme == std::u16string_view::npos)
      return Target;
    const size_t Host = BasePath.find(u'/', Scheme + 3);
    return std::u16string(BasePath.substr(0, Host)) + Target;
  }
  const bool Separated = BasePath.back() == u'/' || BasePath.back() == u'\\';
  return std::u16string(BasePath) + (Separated ? u"" : u"/") + Target;
}

} // namespace

// The order of the steps matters: the location is joined to the target before percent-decoding,
// and the base path comes last, on the finished target. For "a.htm" \l "top" \o "Tip" the target
// is a.htm#top, the hint is Tip, and Extras holds everything after the target as written.
TQXRTFHyperlinkField ParseHyperlinkField(std::u16string_view Arguments,
                                         std::u16string_view BasePath, bool AbsoluteFromBase) {
  TQXRTFHyperlinkField Field;
  std::u16string Location;
  size_t At = SkipSpaces(Arguments, 0);
  // The target, unless a switch comes first.
  if (At < Arguments.size() && !IsSwitch(Arguments, At)) {
    const TQXToken Target = TokenAt(Arguments, At);
    Field.Target = UndoubleBackslashes(Arguments.substr(Target.Start, Target.Length));
    At = Target.End;
  }
  Field.Extras = std::u16string(Trim(Arguments.substr(std::min(At, Arguments.size()))));
  while ((At = SkipSpaces(Arguments, At)) < Arguments.size()) {
    const bool Switch = IsSwitch(Arguments, At);
    const char16_t Name = Switch ? Arguments[At + 1] : 0;
    At = SkipWord(Arguments, At);
    const size_t ValueAt = SkipSpaces(Arguments, At);
    // Other switches are passed over one word at a time, and a value behind them is then passed
    // over as a plain word. An \o or \l with nothing after it is ignored.
    if (!Switch || (Name != u'o' && Name != u'l') || ValueAt >= Arguments.size())
      continue;
    const TQXToken Value = TokenAt(Arguments, ValueAt);
    (Name == u'o' ? Field.Hint : Location) =
        std::u16string(Arguments.substr(Value.Start, Value.Length));
    At = Value.End;
  }
  // With a location and no target the result is "#top" alone, which AbsoluteTarget leaves as it is
  // because it points into the same document.
  if (!Location.empty())
    Field.Target += (Location.front() == u'#' ? u"" : u"#") + Location;
  Field.Target = PercentDecoded(Field.Target);
  if (AbsoluteFromBase)
    Field.Target = AbsoluteTarget(Field.Target, BasePath);
  return Field;
}

} // namespace quire
