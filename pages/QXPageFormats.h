#pragma once

#include <cstdint>

#include "base/QXUnits.h"

namespace quire {

// Named paper sizes, in the order files and the page setup store them.
enum TPQXPageFormat : uint8_t {
  pqxfmCustom,
  pqxfm4A0,
  pqxfm2A0,
  pqxfmA0,
  pqxfmA1,
  pqxfmA2,
  pqxfmA3,
  pqxfmA4,
  pqxfmA5,
  pqxfmA6,
  pqxfmA7,
  pqxfmA8,
  pqxfmA9,
  pqxfmA10,
  pqxfmB0,
  pqxfmB1,
  pqxfmB2,
  pqxfmB3,
  pqxfmB4,
  pqxfmB5,
  pqxfmB6,
  pqxfmB7,
  pqxfmB8,
  pqxfmB9,
  pqxfmB10,
  pqxfmC0,
  pqxfmC1,
  pqxfmC2,
  pqxfmC3,
  pqxfmC4,
  pqxfmC5,
  pqxfmC6,
  pqxfmC7,
  pqxfmC8,
  pqxfmC9,
  pqxfmC10,
  pqxfmLetter,
  pqxfmLegal,
  pqxfmLedger,
  pqxfmTabloid,
  pqxfmStatement,
  pqxfmQuarto,
  pqxfmFoolscap,
  pqxfmFolio,
  pqxfmExecutive,
  pqxfmMonarch,
  pqxfmGovernmentLetter,
  pqxfmPost,
  pqxfmCrown,
  pqxfmLargePost,
  pqxfmDemy,
  pqxfmMedium,
  pqxfmRoyal,
  pqxfmElephant,
  pqxfmDoubleDemy,
  pqxfmQuadDemy,
  pqxfmIndexCard3_5,
  pqxfmIndexCard4_6,
  pqxfmIndexCard5_8,
  pqxfmInternationalBusinessCard,
  pqxfmUSBusinessCard,
  pqxfmEmperor,
  pqxfmAntiquarian,
  pqxfmGrandEagle,
  pqxfmDoubleElephant,
  pqxfmAtlas,
  pqxfmColombier,
  pqxfmImperial,
  pqxfmDoubleLargePost,
  pqxfmPrincess,
  pqxfmCartridge,
  pqxfmSheet,
  pqxfmHalfPost,
  pqxfmDoublePost,
  pqxfmSuperRoyal,
  pqxfmCopyDraught,
  pqxfmPinchedPost,
  pqxfmSmallFoolscap,
  pqxfmBrief,
  pqxfmPott,
  pqxfmPA0,
  pqxfmPA1,
  pqxfmPA2,
  pqxfmPA3,
  pqxfmPA4,
  pqxfmPA5,
  pqxfmPA6,
  pqxfmPA7,
  pqxfmPA8,
  pqxfmPA9,
  pqxfmPA10,
  pqxfmF4,
  pqxfmA0a,
  pqxfmJISB0,
  pqxfmJISB1,
  pqxfmJISB2,
  pqxfmJISB3,
  pqxfmJISB4,
  pqxfmJISB5,
  pqxfmJISB6,
  pqxfmJISB7,
  pqxfmJISB8,
  pqxfmJISB9,
  pqxfmJISB10,
  pqxfmJISB11,
  pqxfmJISB12,
  pqxfmANSI_A,
  pqxfmANSI_B,
  pqxfmANSI_C,
  pqxfmANSI_D,
  pqxfmANSI_E,
  pqxfmArch_A,
  pqxfmArch_B,
  pqxfmArch_C,
  pqxfmArch_D,
  pqxfmArch_E,
  pqxfmArch_E1
};
inline constexpr int PageFormatCount = pqxfmArch_E1 + 1;

// A paper size: its width and height.
struct TQXPaperSize {
  double Width = 0, Height = 0;
  bool operator==(const TQXPaperSize&) const = default;
};

// The size of Format in UnitsPaper as its table holds it (portrait, except the ANSI and Arch
// sizes, which the table holds wider than high). For pqxfmCustom: Custom, the current page size
// in UnitsPaper, given as it is shown (landscape swapped back to portrait here).
TQXPaperSize ConvertPageFormatToPageSize(TPQXPageFormat Format, TQXUnits UnitsPaper,
                                         TQXPaperSize Custom, bool Landscape);
// The first format whose size, in whole millimetres, is the given size rounded to whole
// millimetres; pqxfmCustom when there is none.
TPQXPageFormat ConvertPageSizeToPageFormat(TQXUnits UnitsPaper, TQXPaperSize Size);

} // namespace quire
