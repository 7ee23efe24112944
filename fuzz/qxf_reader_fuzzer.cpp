// Feeds arbitrary bytes to the QXF reader: a full load with everything a document can carry
// (styles, layout, document data, a header sub-document, an owner that supplies image lists,
// pictures and controls, one registered control class), then an insertion that merges styles
// into a document that already has items and whose owner supplies nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "base/QXHostControl.h"
#include "core/QXData.h"
#include "platform/QXHeadlessPlatform.h"
#include "qxf/QXFOptions.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// A control whose properties are any bytes that do not start with 0xFF.
class TFuzzControl final : public TQXHostControl {
public:
  std::string ClassName() const override { return "TFuzzButton"; }
  int Width() const override { return static_cast<int>(FProperties.size()); }
  int Height() const override { return 10; }
  void SetVisible(bool) override {}
  bool LoadProperties(std::string_view Bytes) override {
    if (!Bytes.empty() && Bytes[0] == '\xFF')
      return false;
    FProperties = Bytes;
    return true;
  }
  std::string SaveProperties() const override { return FProperties; }

private:
  std::string FProperties;
};

// Five images of 16 x 16 pixels; tag 3.
class TFuzzImageList final : public TQXImageList {
public:
  int Count() const override { return 5; }
  int Width() const override { return 16; }
  int Height() const override { return 16; }
  int32_t Tag() const override { return 3; }
};

// The owner answers for tag 3 and for names that do not start with "x".
void SupplyHostObjects(TCustomQXData& Document) {
  static TFuzzImageList Images;
  TQXFOwnerEvents& Events = Document.QXFOwnerEvents;
  Events.OnQXFImageListNeeded = [](TCustomQXData&, int32_t Tag) -> TQXImageList* {
    return Tag == Images.Tag() ? &Images : nullptr;
  };
  Events.OnQXFControlNeeded = [](TCustomQXData&, const std::u16string& Name, const std::string&,
                                 TCustomQXItemInfo&) -> std::unique_ptr<TQXHostControl> {
    if (!Name.empty() && Name[0] == u'x')
      return nullptr;
    return std::make_unique<TFuzzControl>();
  };
  Events.OnQXFPictureNeeded = [](TCustomQXData& Sender, const std::u16string& Name,
                                 TCustomQXItemInfo&) -> std::unique_ptr<TQXGraphic> {
    const TQXGraphic* Invalid = Sender.GetQXStyle()->GetInvalidPicture();
    if ((!Name.empty() && Name[0] == u'x') || !Invalid)
      return nullptr;
    return Invalid->Clone();
  };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Installed =
      (InstallHeadlessPlatform(),
       ControlFactory().Register("TFuzzButton", [] { return std::make_unique<TFuzzControl>(); }),
       true);
  (void)Installed;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);

  TQXStyle Sheet, HeaderSheet;
  TCustomQXData Document(&Sheet), Header(&HeaderSheet);
  Document.RegisterSubDocument(u"header", &Header);
  Document.QXFOptions = ProgramQXFOptions | TQXFOptions{qxfoCanChangeUnits};
  SupplyHostObjects(Document);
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
