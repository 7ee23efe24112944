#include "qxf/QXFLineReader.h"

namespace quire {

namespace {

constexpr std::string_view ParagraphSeparator("\x29\x20", 2); // U+2029 in UTF-16LE
constexpr std::string_view UnitZero("\0\0", 2);

uint32_t LittleEndian32(std::string_view s, size_t Pos) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(s[Pos + i]);
  return v;
}

} // namespace

bool TQXFLineReader::Skip(std::string_view Bytes) {
  if (FStream.substr(FPos, Bytes.size()) != Bytes)
    return false;
  FPos += Bytes.size();
  return true;
}

bool TQXFLineReader::TakeLine(TQXFReadMode Mode, std::string_view& Line) {
  if (Mode == rmBinary) {
    if (FStream.size() - FPos < 4)
      return false;
    uint32_t Length = LittleEndian32(FStream, FPos);
    if (Length > FStream.size() - FPos - 4)
      return false;
    Line = FStream.substr(FPos + 4, Length);
    FPos += 4 + Length;
    return true;
  }
  size_t End = FPos;
  if (Mode == rmUnicode || Mode == rmAfterUnicode) {
    // Whole units only: a trailing odd byte is not part of the line, and is dropped so that the
    // stream ends.
    while (End + 1 < FStream.size() && FStream.substr(End, 2) != ParagraphSeparator &&
           FStream.substr(End, 2) != UnitZero)
      End += 2;
    if (End + 1 == FStream.size()) {
      Line = FStream.substr(FPos, End - FPos);
      FPos = FStream.size();
      return true;
    }
  } else {
    End = FStream.find_first_of(std::string_view("\r\n\0", 3), FPos);
    if (End == std::string_view::npos)
      End = FStream.size();
  }
  Line = FStream.substr(FPos, End - FPos);
  FPos = End;
  return true;
}

bool TQXFLineReader::EndLine(TQXFReadMode& Mode) {
  switch (Mode) {
  case rmText:
    // A NUL ends a line too; it is consumed so that every line moves the reader on.
    if (Skip(std::string_view("\0", 1)))
      return true;
    Skip("\r");
    Skip("\n");
    return true;
  case rmBeforeBinary:
  case rmBeforeUnicode:
    if (!Skip("\r\n"))
      return false;
    Mode = Mode == rmBeforeBinary ? rmBinary : rmUnicode;
    return true;
  case rmBinary:
    Mode = rmText;
    return true;
  case rmUnicode:
  case rmAfterUnicode:
    if (!Skip(ParagraphSeparator))
      Skip(UnitZero);
    if (Mode == rmAfterUnicode)
      Mode = rmText;
    return true;
  }
  return true;
}

} // namespace quire
