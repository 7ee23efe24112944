#pragma once

#include <string>

#include "base/QXPictureBudget.h"
#include "base/QXUnits.h"
#include "qxf/QXFLineReader.h"
#include "qxf/QXFOptions.h"

namespace quire {

class TCustomQXData;

// What an item reading its own QXF record sees of the read: the record's header fields, the
// file's settings, and the read mode it may change for its next line.
struct TQXFReadContext {
  TQXFReadContext(TCustomQXData& AData, TQXFOptions AOptions, TQXFWarnings& AWarnings,
                  TQXFReadMode& AMode)
      : Data(AData), Options(AOptions), Warnings(AWarnings), Mode(AMode) {}

  TCustomQXData& Data;
  const TQXFOptions Options;
  TQXFWarnings& Warnings;
  TQXFReadMode& Mode;
  bool UTF8Strings = false;
  TQXStyleUnits FileUnits = qxstuPixels;
  int32_t DataCount = 0;
  int32_t DataRead = 0; // data lines of the record consumed before this one
  int32_t ReadType = 0;
  std::string Name; // the item's name, set by the item from its name line
  bool AssociatedTextStyleNameUsed = false;
  TQXPictureBudget PictureBudget{0}; // what the read's pictures may take decoded

  bool IsLastLine() const { return DataRead + 1 == DataCount; }
  bool NextIsLastLine() const { return DataRead + 2 == DataCount; }
};

} // namespace quire
