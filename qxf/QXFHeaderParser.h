#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quire {

// Reads the space-separated fields of a QXF record header: numbers (an optional "-" and
// digits, ended by a space or the end of the line), double-quoted strings with doubled inner
// quotes, and bare tokens.
class TQXFHeaderParser {
public:
  explicit TQXFHeaderParser(std::string_view Line) : FLine(Line) {}

  bool AtEnd() const { return FPos >= FLine.size(); }
  bool NextIsQuoted() const { return !AtEnd() && FLine[FPos] == '"'; }
  // false (consuming nothing useful) when the field is not a number that fits 32 bits.
  bool ReadNumber(int32_t& Value);
  // A number when one is there; Default at the end of the line. false for anything else.
  bool ReadOptionalNumber(int32_t& Value, int32_t Default);
  // The unquoted content of a quoted field.
  bool ReadQuoted(std::string& Value);
  // A bare token up to the next space.
  bool ReadToken(std::string& Value);
  // A quoted field when one starts here, else a bare token.
  bool ReadQuotedOrToken(std::string& Value, bool& Quoted);

private:
  bool EndField();

  std::string_view FLine;
  size_t FPos = 0;
};

} // namespace quire
