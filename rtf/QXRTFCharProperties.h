#pragma once

#include <cstdint>
#include <string>

#include "base/QXColor.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

// The character formatting of a group that is plain data, so that saving a group state copies
// it as one block.
struct TQXRTFCharValues {
  int32_t FSizeDouble = 24; // half-points
  TColor FColor = clWindowText;
  TColor FBackColor = clNone;
  TColor FUnderlineColor = clNone;
  int32_t FFontIndex = -1; // into the font table; -1 before the font table is known
  uint8_t FStyle = 0;      // TQXRTFFontStyleBit
  uint8_t FStyleEx = 0;    // TQXRTFFontStyleExBit
  int32_t FCharScaleX = 100;
  TQXRTFSScriptType FSScriptType = rtf_ss_Normal;
  int32_t FVShiftPt = 0;      // half-points, positive upwards
  int32_t FCharSpacingTw = 0; // twips
  int32_t FLanguage = 0;
  TQXRTFUnderlineType FUnderlineType = rtf_qxut_Normal;
  int32_t FHighlight = -1; // -1: none
  bool FHidden = false;
  TQXRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  int32_t FSkipAnsiCount = 1; // the \uc count; \plain keeps it
  int32_t FStyleSheetIndex = -1;

  void SetStyleBit(TQXRTFFontStyleBit Bit, bool On);
  bool HasStyle(TQXRTFFontStyleBit Bit) const { return (FStyle & Bit) != 0; }

  bool operator==(const TQXRTFCharValues&) const = default;
};

// The character formatting of a group; reset by \plain.
struct TQXRTFCharProperties : TQXRTFCharValues {
  std::u16string FFontName; // an explicit face (a SYMBOL field's), else empty

  TQXRTFCharProperties() = default;
  TQXRTFCharProperties(const TQXRTFCharProperties&) = default;
  // Every group copies its formatting: the face, nearly always empty on both sides, is only
  // copied when there is one.
  TQXRTFCharProperties& operator=(const TQXRTFCharProperties& Other) {
    TQXRTFCharValues::operator=(Other);
    if (!FFontName.empty() || !Other.FFontName.empty())
      FFontName = Other.FFontName;
    return *this;
  }

  // \plain: the defaults, with the default font and language; the \uc count is kept.
  void Reset(int32_t DefFontIndex, int32_t DefLanguage);

  bool operator==(const TQXRTFCharProperties&) const = default;
};

} // namespace quire
