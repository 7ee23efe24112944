/*
 * Builds a string from a format and a list of typed arguments. QXFormat copies plain text and
 * hands each specifier to ReadSpec, which parses it into a TSpec; Convert then turns the chosen
 * argument into text and Pad brings that to the width. The parsing helpers share the position i
 * and leave it just past what they read. Any mismatch ends in Invalid, which throws, so no partial
 * result is returned.
 */
#include "core/QXFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"

namespace quire {

namespace {

struct TSpec {
  int Index = -1;
  bool LeftJustify = false;
  int Width = 0;
  // -1 means that no precision was given, which differs from 0: "%.0f" writes no decimals, while
  // "%f" writes two.
  int Precision = -1;
  char16_t Type = 0;
};

[[noreturn]] void Invalid() {
  throw EQuireError("Format string is invalid or does not match its arguments");
}

// Without a digit at i this returns 0 and leaves i alone. The limit is tested after each digit, so
// n never passes 1000009 and can't overflow.
int ReadNumber(std::u16string_view f, size_t& i) {
  int n = 0;
  while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
    n = n * 10 + (f[i++] - u'0');
    if (n > 100000)
      Invalid();
  }
  return n;
}

// Reads the specifier after a '%' at f[i].
TSpec ReadSpec(std::u16string_view f, size_t& i) {
  TSpec s;
  // Leading digits may be an index or a width, and only a following ':' tells which. In "2:5d" the
  // 2 becomes the index; in "5d" the position goes back so that 5 is read again as the width.
  size_t Start = i;
  int n = ReadNumber(f, i);
  if (i < f.size() && f[i] == u':' && i > Start) {
    s.Index = n;
    ++i;
  } else {
    i = Start;
  }
  if (i < f.size() && f[i] == u'-') {
    s.LeftJustify = true;
    ++i;
  }
  s.Width = ReadNumber(f, i);
  if (i < f.size() && f[i] == u'.') {
    ++i;
    s.Precision = ReadNumber(f, i);
  }
  if (i >= f.size())
    Invalid();
  s.Type = f[i++];
  return s;
}

std::u16string Ascii(const char* Text) {
  return Utf8ToUtf16(Text);
}

std::u16string Convert(const TSpec& s, const TQXFormatArg& Arg) {
  char Buffer[400]; // room for the 309 integer digits of the largest double in fixed notation
  switch (s.Type) {
  case u'd':
  case u'D':
  case u'u':
  case u'U':
  case u'x':
  case u'X': {
    if (!std::holds_alternative<int64_t>(Arg))
      Invalid();
    int64_t v = std::get<int64_t>(Arg);
    const char* Pattern = (s.Type == u'x' || s.Type == u'X')   ? "%llX"
                          : (s.Type == u'u' || s.Type == u'U') ? "%llu"
                                                               : "%lld";
    // Unsigned and hexadecimal output show the 64-bit pattern of a negative value: -1 in
    // hexadecimal is sixteen F digits.
    std::snprintf(Buffer, sizeof Buffer, Pattern, static_cast<long long>(v));
    return Ascii(Buffer);
  }
  case u'f':
  // Precision is capped at 18, so the longest text is a sign, 309 digits, the point and 18
  // decimals: 329 characters, which fits with the terminator.
  case u'F': {
    if (!std::holds_alternative<double>(Arg))
      Invalid();
    // With '.' whatever the process locale.
    auto Written =
        std::to_chars(Buffer, Buffer + sizeof Buffer - 1, std::get<double>(Arg),
                      std::chars_format::fixed, s.Precision < 0 ? 2 : std::min(s.Precision, 18));
    *Written.ptr = '\0';
    return Ascii(Buffer);
  }
  case u's':
  case u'S': {
    if (!std::holds_alternative<std::u16string>(Arg))
      Invalid();
    const std::u16string& Text = std::get<std::u16string>(Arg);
    return s.Precision >= 0 ? Text.substr(0, s.Precision) : Text;
  }
  default:
    Invalid();
  }
}

std::u16string Pad(std::u16string Text, const TSpec& s) {
  // Width is a minimum, so longer text isn't cut. Returning here also keeps the unsigned
  // subtraction below from wrapping.
  if (static_cast<int>(Text.size()) >= s.Width)
    return Text;
  std::u16string Fill(s.Width - Text.size(), u' ');
  return s.LeftJustify ? Text + Fill : Fill + Text;
}

} // namespace

std::u16string QXFormat(std::u16string_view f, const std::vector<TQXFormatArg>& Args) {
  std::u16string Out;
  size_t Next = 0;
  for (size_t i = 0; i < f.size();) {
    if (f[i] != u'%') {
      Out.push_back(f[i++]);
      continue;
    }
    // A '%' that ends the format gets past this test and is rejected by ReadSpec.
    if (++i < f.size() && f[i] == u'%') {
      Out.push_back(u'%');
      ++i;
      continue;
    }
    TSpec s = ReadSpec(f, i);
    size_t ArgNo = s.Index >= 0 ? static_cast<size_t>(s.Index) : Next;
    if (ArgNo >= Args.size())
      Invalid();
    // An explicit index also moves the sequence on: "%1:s %s" takes argument 1 and then argument
    // 2.
    Next = ArgNo + 1;
    Out += Pad(Convert(s, Args[ArgNo]), s);
  }
  return Out;
}

} // namespace quire
