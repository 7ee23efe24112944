#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "rtf/QXRTFTypes.h"

namespace quire {

class TCustomQXData;
class TCustomQXItemInfo;
class TQXGraphic;
class TQXRTFStyleComparer;
struct TQXRTFPicture;

// How text is stored: as UTF-16, as 8-bit text in the run's code page, or as 8-bit text
// whenever the code page can hold it.
enum TQXReaderUnicode : uint8_t { qxruMixed, qxruNoUnicode, qxruOnlyUnicode };
// How a style is chosen: the given number, the closest existing style, or an equal style,
// appended when there is none.
enum TQXReaderStyleMode : uint8_t { qxrsUseSpecified, qxrsUseClosest, qxrsAddIfNeeded };
// Which pages a header or footer is for.
enum TQXHFType : uint8_t { qxhftNormal, qxhftFirstPage, qxhftEvenPages };

// The RTF import: turns the events of an RTF read into the items and styles of a document,
// by its settings. Each read makes its own reader and working state (QXRTFImport.cpp).
class TQXRTFReaderProperties {
public:
  TQXRTFReaderProperties();
  virtual ~TQXRTFReaderProperties();

  TQXReaderUnicode UnicodeMode = qxruOnlyUnicode;
  TQXReaderStyleMode TextStyleMode = qxrsUseClosest;
  TQXReaderStyleMode ParaStyleMode = qxrsUseClosest;
  bool IgnorePictures = false;
  bool IgnoreNotes = false;
  bool IgnoreSequences = false;
  bool IgnoreTables = false;
  bool IgnoreBookmarks = false;
  // Link styles may serve text outside hyperlinks when closest or equal styles are chosen.
  bool UseHypertextStyles = false;
  bool SkipHiddenText = true;
  bool AutoHideTableGridLines = false;
  bool LineBreaksAsParagraphs = false;
  // Page size, margins and document information go to the document's parameters.
  bool ReadDocParameters = false;
  bool UseSingleCellPadding = false;
  bool ExtractMetafileBitmaps = true;
  TQXRTFHighlight ConvertHighlight = rtf_hl_ColorTable;
  bool StoreImagesFileNames = false;
  bool BasePathLinks = true;
  // Unicode text styles take CharsetForUnicode.
  bool UseCharsetForUnicode = false;
  uint8_t CharsetForUnicode = 1;
  // The folder relative picture files and links are found from (UTF-8).
  std::string BasePath;

  // The owner's part in choosing text styles; none by default.
  std::shared_ptr<const TQXRTFStyleComparer> FStyleComparer;
  // Whether the closest-style search may take text (TextStyle) or paragraph style StyleNo;
  // every style may be taken when unassigned.
  std::function<void(const TQXRTFReaderProperties& Sender, int StyleNo, bool TextStyle,
                     bool& Allow)>
      OnAllowUseStyle;
  bool AllowsStyle(int StyleNo, bool TextStyle) const;
  // The item a picture of Data becomes, made by the owner (null: a picture item as usual); the
  // owner may take Graphic. Hypertext: the picture is a link's; FileName: a linked picture's;
  // Name: the item's name.
  std::function<std::unique_ptr<TCustomQXItemInfo>(
      TQXRTFReaderProperties& Sender, TCustomQXData& Data, std::unique_ptr<TQXGraphic>& Graphic,
      bool Hypertext, const TQXRTFPicture* RTFPicture, const std::u16string& FileName,
      std::u16string& Name)>
      OnCustomImageItem;

  // The styles qxrsUseSpecified uses; a negative number is refused with EQuireError.
  int TextStyleNo() const { return FTextStyleNo; }
  int ParaStyleNo() const { return FParaStyleNo; }
  void SetTextStyleNo(int Value);
  void SetParaStyleNo(int Value);

  // The results of the last read: its code, and the distances of the header and footer from
  // the page's edge in millimetres (-1: none).
  TQXRTFErrorCode ErrorCode = rtf_ec_OK;
  int32_t HeaderYMM = -1, FooterYMM = -1;

  // Appends the document of a file, a stream's rest, or bytes to Data; InsertMode: Data's
  // content stays as it is (its document parameters too). Any exception becomes
  // rtf_ec_Exception; what was read before a failure stays.
  TQXRTFErrorCode ReadFromFile(const std::string& FileName, TCustomQXData& Data, bool InsertMode);
  TQXRTFErrorCode ReadFromStream(std::istream& Stream, TCustomQXData& Data, bool InsertMode);
  TQXRTFErrorCode ReadFromBytes(std::string_view Bytes, TCustomQXData& Data, bool InsertMode);
  // Copies the import settings (not the targets, nor the results).
  void Assign(const TQXRTFReaderProperties& Source);

  // The documents a read puts the headers and footers of each kind into (null: none); each is
  // cleared when its header or footer is read. They must outlive the settings' reads.
  void SetHeader(TCustomQXData* Data, TQXHFType Type) { FHeaders[Type] = Data; }
  void SetFooter(TCustomQXData* Data, TQXHFType Type) { FFooters[Type] = Data; }
  // The document for a header or footer the RTF reader reports; null when none is set.
  TCustomQXData* GetHFQXData(TQXRTFHeaderFooterType Kind) const;
  bool HasHeadersOrFooters() const;

private:
  int FTextStyleNo = 0, FParaStyleNo = 0;
  TCustomQXData* FHeaders[3] = {}; // by TQXHFType
  TCustomQXData* FFooters[3] = {};
};

// The page editor's import: styles are found or added, so that lists come in, and the page
// settings are read.
class TPQXRTFReaderProperties : public TQXRTFReaderProperties {
public:
  TPQXRTFReaderProperties();
};

} // namespace quire
