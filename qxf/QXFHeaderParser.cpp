/*
 * Takes one header line apart from left to right, with FPos as the cursor that the readers share.
 * A reader finds the end of its field, moves FPos there and leaves the separator to EndField. A
 * failed read may already have moved FPos or changed the output value, so it cannot simply be
 * retried.
 */
#include "qxf/QXFHeaderParser.h"

#include <cstdint>

namespace quire {

bool TQXFHeaderParser::EndField() {
  if (AtEnd())
    return true;
  if (FLine[FPos] != ' ')
    return false;
  ++FPos;
  return true;
}

bool TQXFHeaderParser::ReadNumber(int32_t& Value) {
  bool Negative = !AtEnd() && FLine[FPos] == '-';
  size_t Pos = FPos + (Negative ? 1 : 0);
  int64_t v = 0;
  size_t Digits = 0;
  for (; Pos < FLine.size() && FLine[Pos] >= '0' && FLine[Pos] <= '9'; ++Pos, ++Digits) {
    v = v * 10 + (FLine[Pos] - '0');
    // The limit is one past INT32_MAX so that -2147483648 can be read; 2147483648 without the sign
    // is refused after the loop. Testing at each digit keeps v from overflowing.
    if (v > int64_t(INT32_MAX) + 1)
      return false;
  }
  if (Digits == 0 || (!Negative && v > INT32_MAX))
    return false;
  FPos = Pos;
  Value = static_cast<int32_t>(Negative ? -v : v);
  return EndField();
}

bool TQXFHeaderParser::ReadOptionalNumber(int32_t& Value, int32_t Default) {
  if (AtEnd()) {
    Value = Default;
    return true;
  }
  return ReadNumber(Value);
}

bool TQXFHeaderParser::ReadQuoted(std::string& Value) {
  if (!NextIsQuoted())
    return false;
  Value.clear();
  for (size_t Pos = FPos + 1; Pos < FLine.size(); ++Pos) {
    if (FLine[Pos] != '"') {
      Value += FLine[Pos];
      continue;
    }
    if (Pos + 1 < FLine.size() && FLine[Pos + 1] == '"') {
      Value += '"';
      ++Pos;
      continue;
    }
    FPos = Pos + 1;
    return EndField();
  }
  return false; // no closing quote
}

bool TQXFHeaderParser::ReadQuotedOrToken(std::string& Value, bool& Quoted) {
  Quoted = NextIsQuoted();
  return Quoted ? ReadQuoted(Value) : ReadToken(Value);
}

bool TQXFHeaderParser::ReadToken(std::string& Value) {
  size_t End = FLine.find(' ', FPos);
  if (End == std::string_view::npos)
    End = FLine.size();
  Value = std::string(FLine.substr(FPos, End - FPos));
  FPos = End;
  return EndField();
}

} // namespace quire
