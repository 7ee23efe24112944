#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/QXColor.h"
#include "rtf/QXRTFBorder.h"
#include "rtf/QXRTFCopyOnWrite.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

// A width given as a value and a unit (\clwWidth with \clftsWidth, \trwWidth with
// \trftsWidth), in either order.
struct TQXRTFPreferredWidth {
  int32_t FValue = 0;
  int32_t FUnit = 0; // 2: fiftieths of a percent, 3: twips, else auto

  // Twips, fiftieths of a percent as a negative value, or 0 for auto.
  int32_t Width() const;

  bool operator==(const TQXRTFPreferredWidth&) const = default;
};

struct TQXRTFCellProperties {
  TQXRTFCellMerge FHMerge = rtf_cm_None;
  TQXRTFCellMerge FVMerge = rtf_cm_None;
  int32_t FBestWidth = 0; // as TQXRTFPreferredWidth::Width(), or this editor's width
  TQXRTFPreferredWidth FPreferredWidth;
  TColor FColor = clNone;
  TQXRTFVAlign FVAlign = rtf_val_Top;
  TQXRTFBorder FBorder;
  int32_t FRightBoundaryTw = 0;
  TColor FForeColor = clNone;
  TQXRTFCellTextFlow FTextFlow = rtf_ctf_Normal;
  int32_t FShading = 0;
  int32_t FBestHeight = 0; // twips, from this editor's keywords

  // Merge keywords mark a first cell, or a merged cell unless it already is a first cell.
  static void Merge(TQXRTFCellMerge& Merge, TQXRTFCellMerge Value);

  bool operator==(const TQXRTFCellProperties&) const = default;
};

// The formatting of the table row being defined; reset by \trowd.
struct TQXRTFRowProperties {
  int32_t FGapHTw = 0;
  int32_t FLeftTw = 0;
  int32_t FHeightTw = 0;
  int32_t FBestWidth = 0;
  TQXRTFPreferredWidth FPreferredWidth;
  bool FLastRow = false;
  bool FHeading = false;
  bool FKeepTogether = false;
  TQXRTFAlignment FAlignment = rtf_al_Left;
  bool FAlignmentDefined = false;
  // Cell paddings and spacings by side (left, top, right, bottom), each with its "use" flag.
  std::array<int32_t, 4> FPaddingsTw{};
  std::array<bool, 4> FUsePaddings{};
  std::array<int32_t, 4> FSpacingsTw{};
  std::array<bool, 4> FUseSpacings{};
  TQXRTFBorder FBorder;
  std::vector<TQXRTFCellProperties> FCells; // the cells ended by \cellx, left to right
  TQXRTFCellProperties FNextCell;           // the cell being described
  bool FQuireSpecial = false;               // the row carries this editor's keywords

  // \cellxN: the cell being described ends at N; a new one begins.
  void AddCell(int32_t RightBoundaryTw);
};

// Most cells a row keeps (Word allows 63).
inline constexpr size_t MaxRTFRowCells = 256;

} // namespace quire
