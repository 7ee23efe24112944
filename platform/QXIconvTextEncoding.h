#pragma once

#include "base/QXTextEncoding.h"

#include <iconv.h>
#include <locale.h>

#include <map>
#include <mutex>

namespace quire {

// The engine's code pages on glibc iconv, with the bytes and byte pairs Windows decodes but
// glibc rejects filled in as Windows does. One converter pair per code page is opened on first
// use and kept.
class TQXIconvTextEncoding final : public TQXTextEncoding {
public:
  TQXIconvTextEncoding();
  ~TQXIconvTextEncoding() override;
  TQXIconvTextEncoding(const TQXIconvTextEncoding&) = delete;
  TQXIconvTextEncoding& operator=(const TQXIconvTextEncoding&) = delete;

  std::optional<std::u16string> Decode(int CodePage, std::string_view Bytes) const override;
  std::optional<std::string> Encode(int CodePage, std::u16string_view Text) const override;
  std::u16string UpperCase(std::u16string_view Text) const override;

private:
  struct TConverters {
    iconv_t FDecoder; // code page to UTF-16
    iconv_t FEncoder; // UTF-16 to code page
  };

  // Needs FMutex held; nullptr when iconv does not know the code page.
  const TConverters* Converters(int CodePage) const;

  // iconv_t keeps conversion state, so a converter serves one conversion at a time.
  mutable std::mutex FMutex;
  mutable std::map<int, TConverters> FConverters;
  // Upper-casing must not follow the process locale.
  locale_t FCaseLocale;
};

} // namespace quire
