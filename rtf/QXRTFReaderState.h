#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/QXGraphic.h"
#include "rtf/QXRTFCharProperties.h"
#include "rtf/QXRTFCopyOnWrite.h"
#include "rtf/QXRTFDocProperties.h"
#include "rtf/QXRTFParaProperties.h"
#include "rtf/QXRTFRowProperties.h"
#include "rtf/QXRTFTextCollector.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

// A field being read. Fields live while their group is open; group states point at the
// innermost one, which points at the field it is in.
struct TQXRTFField {
  std::u16string FFieldCode;          // the instruction, once its group has ended
  bool FInstructionDone = false;      // the instruction's group has ended
  bool FFieldInserted = false;        // the instruction produced content: the result is skipped
  bool FFieldPictureIncluded = false; // a picture of the result was accepted
  // A placeholder for a linked picture that failed, offered when the field ends.
  std::unique_ptr<TQXGraphic> FInvalidFieldPicture;
  std::u16string FInvalidFieldFileName;
  TRTFrds FEnclosingRds = rdsNorm; // the destination the result and SYMBOL characters go to
  TQXRTFField* FParent = nullptr;
  // The field whose instruction the result goes to, when the field lies in an instruction.
  TQXRTFField* FEnclosingInstruction = nullptr;
  size_t FOwnerDepth = 0; // group depth of the state that opened the field
  TQXRTFTextCollector FInstruction;
};

// The formatting and destination of a group: saved by '{' and restored by '}' as a whole.
struct TQXRTFReaderState {
  TQXRTFCharProperties FCharProps;
  TQXRTFCopyOnWrite<TQXRTFParaProperties> FParaProps;
  TQXRTFSectProperties FSectProps;
  TQXRTFCopyOnWrite<TQXRTFRowProperties> FRowProps;
  int32_t FDefLanguage = 0;
  bool FInNote = false;
  TQXRTFCurrentBorderType FCurrentBorderType = rtf_bt_Other;
  TRTFrds rds = rdsNorm;
  TRTFris ris = risNorm;
  TRTFrds FUprEnclosingRds = rdsNorm; // the destination \ud returns to inside \upr
  TQXRTFField* FField = nullptr;      // the innermost field the group is in
  int32_t DefFontNumber = 0;          // \deff
  int32_t DefFontIndex = -1;          // its index in the font table, once that is read
  TQXRTFHeaderFooterType FHFType = rtf_hf_MainText;
  // What a note or header/footer group saved of the text around it, restored when it ends.
  int32_t FOuterNestingLevel = 0;
  TQXRTFTextPosition FOuterPosition = rtf_ts_NewPara;

  // The instruction of the innermost field, empty outside fields.
  std::u16string_view FieldCode() const {
    return FField ? std::u16string_view(FField->FFieldCode) : std::u16string_view();
  }
};

} // namespace quire
