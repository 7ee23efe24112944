// Feeds arbitrary bytes to the QXF reader: a full load with everything a document can carry
// (styles, layout, document data, a header sub-document), then an insertion that merges styles
// into a document that already has items.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "core/QXData.h"
#include "platform/QXHeadlessPlatform.h"
#include "qxf/QXFOptions.h"
#include "styles/QXStyle.h"

using namespace quire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Installed = (InstallHeadlessPlatform(), true);
  (void)Installed;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);

  TQXStyle Sheet, HeaderSheet;
  TCustomQXData Document(&Sheet), Header(&HeaderSheet);
  Document.RegisterSubDocument(u"header", &Header);
  Document.QXFOptions = ProgramQXFOptions | TQXFOptions{qxfoCanChangeUnits};
  TColor Color = clNone;
  TQXBackground Background;
  TQXLayoutInfo Layout;
  Document.LoadQXFFromBytes(Bytes, Color, &Background, &Layout);

  TQXStyle OtherSheet;
  TCustomQXData Other(&OtherSheet);
  Other.AddNL(u"before", 0, 0);
  Other.AddNL(u"after", 1, 1);
  Other.QXFOptions = TQXFOptions{qxfoIgnoreUnknownPicFmt};
  Other.QXFParaStylesReadMode = qxf_sInsertMap;
  std::istringstream Stream{std::string(Bytes)};
  Other.InsertQXFFromStream(Stream, 1, Color, nullptr, nullptr, false);
  return 0;
}
