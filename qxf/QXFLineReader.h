#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quire {

// How the next line of a QXF stream is framed.
enum TQXFReadMode : uint8_t {
  rmText,          // bytes up to CR, LF or NUL; then an optional CR and an optional LF
  rmBeforeBinary,  // a text line that must end with CR LF; the next line is binary
  rmBinary,        // a 4-byte little-endian length and that many bytes
  rmBeforeUnicode, // a text line that must end with CR LF; the next lines are UTF-16
  rmUnicode,       // UTF-16LE units up to U+2029, U+0000 or the end; a following U+2029 is skipped
  rmAfterUnicode   // the last UTF-16 line of a record: its U+2029 is skipped, then text again
};

// Cuts a QXF stream held in memory into lines. A line is taken in two steps, because the
// reader decides how a line ends only after it has seen the line: TakeLine gives its content,
// EndLine consumes its terminator by the mode in force then.
class TQXFLineReader {
public:
  explicit TQXFLineReader(std::string_view Stream) : FStream(Stream) {}

  bool AtEnd() const { return FPos >= FStream.size(); }
  size_t Position() const { return FPos; }
  size_t Size() const { return FStream.size(); }

  // The content of the next line in Mode (UTF-16LE bytes in rmUnicode); false when a binary
  // length runs past the end of the stream.
  bool TakeLine(TQXFReadMode Mode, std::string_view& Line);
  // Consumes the terminator of the line just taken and moves Mode on; false when a required
  // CR LF is missing.
  bool EndLine(TQXFReadMode& Mode);

private:
  bool Skip(std::string_view Bytes);

  std::string_view FStream;
  size_t FPos = 0;
};

} // namespace quire
