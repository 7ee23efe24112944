/*
 * AppendUnicode and Text decode the waiting bytes before they touch FText, which keeps the
 * characters in the order they came.
 */
#include "rtf/QXRTFTextCollector.h"

#include "base/QXTextEncoding.h"

namespace quire {

void TQXRTFTextCollector::AppendUnicode(char16_t Char, int CodePage) {
  Flush(CodePage);
  FText.push_back(Char);
}

const std::u16string& TQXRTFTextCollector::Text(int CodePage) {
  Flush(CodePage);
  return FText;
}

void TQXRTFTextCollector::Clear() {
  FText.clear();
  FPending.clear();
}

void TQXRTFTextCollector::Flush(int CodePage) {
  if (FPending.empty())
    return;
  // The waiting bytes are all decoded in this one code page, whichever applied when they were
  // appended.
  FText += AnsiToUnicode(FPending, CodePage);
  FPending.clear();
}

} // namespace quire
