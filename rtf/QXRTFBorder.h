#pragma once

#include <array>
#include <cstdint>

#include "base/QXColor.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

struct TQXRTFBorderSideProps {
  TQXRTFBorderType FBorderType = rtf_brdr_None;
  int32_t FWidthTw = 0;
  TColor FColor = clNone;
  int32_t FSpaceTw = 0; // distance from the text (\brsp)

  bool operator==(const TQXRTFBorderSideProps&) const = default;
};

// The border of a paragraph, row or cell, one entry per TQXRTFBorderSide (paragraphs and cells
// use the first four).
struct TQXRTFBorder {
  std::array<TQXRTFBorderSideProps, RTFBorderSideCount> FSides;

  // A side keeps the first kind it is given; a side given a kind without a width gets 10 twips.
  void SetKind(TQXRTFBorderSide Side, TQXRTFBorderType Kind);
  bool IsEmpty() const;

  bool operator==(const TQXRTFBorder&) const = default;
};

} // namespace quire
