#pragma once

#include "base/QXSet.h"

namespace quire {

// Options of reading and writing QXF.
enum TQXFOption : uint8_t {
  qxfoSavePicturesBody,
  qxfoSaveControlsBody,
  qxfoIgnoreUnknownPicFmt,
  qxfoIgnoreUnknownCtrls,
  qxfoIgnoreUnknownCtrlProperties,
  qxfoConvUnknownStylesToZero,
  qxfoConvLargeImageIdxToZero,
  qxfoSaveBinary,
  qxfoUseStyleNames,
  qxfoSaveBack,
  qxfoLoadBack,
  qxfoSaveTextStyles,
  qxfoSaveParaStyles,
  qxfoSaveLayout,
  qxfoLoadLayout,
  qxfoSaveDocProperties,
  qxfoLoadDocProperties,
  qxfoCanChangeUnits
};
// The same sets as the document's (core/QXData.h), which names them without their members.
using TQXFOptions = TQXSet<TQXFOption, qxfoCanChangeUnits + 1>;

// Recoverable problems met by the last read.
enum TQXFWarning : uint8_t {
  qxfwUnknownPicFmt,
  qxfwUnknownCtrls,
  qxfwConvUnknownStyles,
  qxfwConvLargeImageIdx,
  qxfwConvToUnicode,
  qxfwConvFromUnicode,
  qxfwInvalidPicture,
  qxfwUnknownStyleProperties,
  qxfwUnknownCtrlProperties,
  qxfwConvUnits,
  qxfwMissingOwnerObjects // the owner supplied no picture, control or image list asked for
};
using TQXFWarnings = TQXSet<TQXFWarning, qxfwMissingOwnerObjects + 1>;

// How style records of a read are used.
enum TQXFReaderStyleMode : uint8_t { qxf_sIgnore, qxf_sInsertMap, qxf_sInsertMerge };

// A plain viewer's options.
inline constexpr TQXFOptions DefaultQXFOptions{qxfoSavePicturesBody, qxfoSaveControlsBody,
                                               qxfoSaveBinary, qxfoSaveDocProperties,
                                               qxfoLoadDocProperties};

// The options of the program's window, which reads everything a document carries.
inline constexpr TQXFOptions ProgramQXFOptions{qxfoSavePicturesBody,
                                               qxfoSaveControlsBody,
                                               qxfoIgnoreUnknownPicFmt,
                                               qxfoIgnoreUnknownCtrls,
                                               qxfoConvUnknownStylesToZero,
                                               qxfoConvLargeImageIdxToZero,
                                               qxfoSaveBinary,
                                               qxfoSaveBack,
                                               qxfoLoadBack,
                                               qxfoSaveTextStyles,
                                               qxfoSaveParaStyles,
                                               qxfoSaveLayout,
                                               qxfoLoadLayout,
                                               qxfoSaveDocProperties,
                                               qxfoLoadDocProperties};

} // namespace quire
