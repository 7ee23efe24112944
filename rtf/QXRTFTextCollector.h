#pragma once

#include <string>
#include <string_view>

namespace quire {

// Text of a destination that collects it (names, information, field instructions, level
// texts) from 8-bit characters and UTF-16 characters mixed. Bytes wait until UTF-16 follows or
// the text is taken, so that a double-byte character is decoded as one.
class TQXRTFTextCollector {
public:
  void AppendBytes(std::string_view Bytes) { FPending.append(Bytes); }
  void AppendUnicode(char16_t Char, int CodePage);
  // The text collected so far, the waiting bytes decoded in CodePage.
  const std::u16string& Text(int CodePage);
  void Clear();

private:
  void Flush(int CodePage);

  std::u16string FText;
  std::string FPending;
};

} // namespace quire
