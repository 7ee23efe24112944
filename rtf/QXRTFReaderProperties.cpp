/*
 * Holds the settings of an RTF import, runs reads with them and keeps their results. A file is
 * opened as a stream, a stream is loaded into memory, and the bytes go to a TQXRTFImport that
 * lives for one read, so all three entry points share the error handling of ReadFromBytes. The
 * targets for headers and footers are found through the kinds the reader reports.
 */
#include "rtf/QXRTFReaderProperties.h"

#include <fstream>
#include <iterator>

#include "base/QuireError.h"
#include "core/QXData.h"
#include "rtf/QXRTFImport.h"

namespace quire {

TQXRTFReaderProperties::TQXRTFReaderProperties() = default;
TQXRTFReaderProperties::~TQXRTFReaderProperties() = default;

TPQXRTFReaderProperties::TPQXRTFReaderProperties() {
  // The base class's initialisers have already run, so these assignments replace its defaults.
  TextStyleMode = ParaStyleMode = qxrsAddIfNeeded;
  ReadDocParameters = true;
}

void TQXRTFReaderProperties::SetTextStyleNo(int Value) {
  // The check comes before the assignment, so a refused number leaves the old one in place.
  if (Value < 0)
    throw EQuireError("Value must not be negative");
  FTextStyleNo = Value;
}

void TQXRTFReaderProperties::SetParaStyleNo(int Value) {
  if (Value < 0)
    throw EQuireError("Value must not be negative");
  FParaStyleNo = Value;
}

bool TQXRTFReaderProperties::AllowsStyle(int StyleNo, bool TextStyle) const {
  // A handler that does not touch Allow permits the style.
  bool Allow = true;
  if (OnAllowUseStyle)
    OnAllowUseStyle(*this, StyleNo, TextStyle, Allow);
  return Allow;
}

void TQXRTFReaderProperties::Assign(const TQXRTFReaderProperties& Source) {
  UnicodeMode = Source.UnicodeMode;
  TextStyleMode = Source.TextStyleMode;
  ParaStyleMode = Source.ParaStyleMode;
  IgnorePictures = Source.IgnorePictures;
  IgnoreNotes = Source.IgnoreNotes;
  IgnoreSequences = Source.IgnoreSequences;
  IgnoreTables = Source.IgnoreTables;
  SkipHiddenText = Source.SkipHiddenText;
  FTextStyleNo = Source.FTextStyleNo;
  FParaStyleNo = Source.FParaStyleNo;
  UseHypertextStyles = Source.UseHypertextStyles;
  LineBreaksAsParagraphs = Source.LineBreaksAsParagraphs;
  ExtractMetafileBitmaps = Source.ExtractMetafileBitmaps;
  ConvertHighlight = Source.ConvertHighlight;
}

// The L kinds map to even pages and the F kinds to the first page. A kind without a case gives
// null, just like a kind whose target is unset.
TCustomQXData* TQXRTFReaderProperties::GetHFQXData(TQXRTFHeaderFooterType Kind) const {
  switch (Kind) {
  case rtf_hf_Header:
    return FHeaders[qxhftNormal];
  case rtf_hf_Footer:
    return FFooters[qxhftNormal];
  case rtf_hf_HeaderL:
    return FHeaders[qxhftEvenPages];
  case rtf_hf_FooterL:
    return FFooters[qxhftEvenPages];
  case rtf_hf_HeaderF:
    return FHeaders[qxhftFirstPage];
  case rtf_hf_FooterF:
    return FFooters[qxhftFirstPage];
  default:
    return nullptr;
  }
}

bool TQXRTFReaderProperties::HasHeadersOrFooters() const {
  // The bound 3 is the number of TQXHFType values and the size of both arrays; a new type must
  // change them all.
  for (int t = 0; t < 3; ++t)
    if (FHeaders[t] || FFooters[t])
      return true;
  return false;
}

TQXRTFErrorCode TQXRTFReaderProperties::ReadFromBytes(std::string_view Bytes, TCustomQXData& Data,
                                                      bool InsertMode) {
  // Cleared first, so that distances from an earlier read do not survive into this one.
  HeaderYMM = FooterYMM = -1;
  try {
    // The import is also constructed inside the try, so an exception from its setup becomes an
    // error code as well.
    ErrorCode = TQXRTFImport(*this, Data, InsertMode).Read(Bytes);
  } catch (const std::exception&) {
    ErrorCode = rtf_ec_Exception;
  }
  return ErrorCode;
}

TQXRTFErrorCode TQXRTFReaderProperties::ReadFromStream(std::istream& Stream, TCustomQXData& Data,
                                                       bool InsertMode) {
  // Reads from the stream's current position to its end. The braces keep this from being parsed as
  // a function declaration, and the string must live until the read returns, since only a view of
  // it is passed on.
  const std::string Bytes{std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
  return ReadFromBytes(Bytes, Data, InsertMode);
}

TQXRTFErrorCode TQXRTFReaderProperties::ReadFromFile(const std::string& FileName,
                                                     TCustomQXData& Data, bool InsertMode) {
  // Binary mode keeps raw picture data and line ends from being translated on platforms that do so
  // in text mode.
  std::ifstream Stream(FileName, std::ios::binary);
  if (!Stream)
    return ErrorCode = rtf_ec_FileOpenError;
  return ReadFromStream(Stream, Data, InsertMode);
}

} // namespace quire
