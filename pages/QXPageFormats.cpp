/*
 * Translates between named paper formats and sizes in any unit, with one table in millimetres
 * serving both directions. The format's value is the index into that table, so the enum and the
 * table must keep the same order. Going to a size scales the table's entry; going back rounds to
 * whole millimetres and searches for the first match.
 */
#include "pages/QXPageFormats.h"

#include <cmath>
#include <iterator>

#include "pages/QXPageGeometry.h"

namespace quire {

namespace {

// Width × height in millimetres, in the formats' order (pqxfmCustom has none): ISO 216 and ISO
// 269 for the A, B and C series, JIS P 0138 for the JIS B series, the traditional sizes for
// the others. Quad demy is 35 × 45 inches.
constexpr TQXPaperSize SizesMM[] = {
    {0, 0},       {1682, 2378}, {1189, 1682}, {841, 1189},   {594, 841},  {420, 594},   {297, 420},
    {210, 297},   {148, 210},   {105, 148},   {74, 105},     {52, 74},    {37, 52},     {26, 37},
    {1000, 1414}, {707, 1000},  {500, 707},   {353, 500},    {250, 353},  {176, 250},   {125, 176},
    {88, 125},    {62, 88},     {44, 62},     {31, 44},      {917, 1297}, {648, 917},   {458, 648},
    {324, 458},   {229, 324},   {162, 229},   {114, 162},    {81, 114},   {57, 81},     {40, 57},
    {28, 40},     {216, 279},   {216, 356},   {279, 432},    {279, 432},  {140, 216},   {203, 254},
    {203, 330},   {203, 330},   {184, 267},   {184, 267},    {203, 267},  {394, 489},   {381, 508},
    {419, 533},   {445, 572},   {457, 584},   {508, 635},    {584, 711},  {572, 889},   {889, 1143},
    {76, 127},    {102, 152},   {127, 203},   {53.98, 85.6}, {51, 89},    {1219, 1829}, {787, 1346},
    {730, 1067},  {678, 1016},  {660, 864},   {597, 876},    {559, 762},  {533, 838},   {546, 711},
    {533, 660},   {495, 597},   {495, 597},   {483, 762},    {483, 686},  {406, 508},   {375, 470},
    {337, 419},   {343, 406},   {318, 381},   {840, 1120},   {560, 840},  {420, 560},   {280, 420},
    {210, 280},   {140, 210},   {105, 140},   {70, 105},     {52, 70},    {35, 52},     {26, 35},
    {210, 330},   {1000, 1370}, {1030, 1456}, {728, 1030},   {515, 728},  {364, 515},   {257, 364},
    {182, 257},   {128, 182},   {91, 128},    {64, 91},      {45, 64},    {32, 45},     {22, 32},
    {16, 22},     {279, 216},   {432, 279},   {559, 432},    {864, 559},  {1118, 864},  {305, 229},
    {457, 305},   {610, 457},   {914, 610},   {1219, 914},   {1067, 762},
};
// Checks the number of entries only: two swapped rows would still compile and give wrong sizes.
static_assert(std::size(SizesMM) == PageFormatCount);

constexpr double MillimetresPerInch = 25.4;

} // namespace

TQXPaperSize ConvertPageFormatToPageSize(TPQXPageFormat Format, TQXUnits UnitsPaper,
                                         TQXPaperSize Custom, bool Landscape) {
  // The second test keeps a value beyond the last format from reading past the table; it is
  // treated as custom. Landscape matters in this branch alone, as named formats come back in the
  // table's orientation.
  if (Format == pqxfmCustom || Format >= PageFormatCount)
    return Landscape ? TQXPaperSize{Custom.Height, Custom.Width} : Custom;
  // At one unit per inch, A4's 210 × 297 mm becomes about 8.27 × 11.69.
  const double Scale = UnitsPerInchH(UnitsPaper) / MillimetresPerInch;
  const TQXPaperSize& MM = SizesMM[Format];
  return {MM.Width * Scale, MM.Height * Scale};
}

// Orientation counts: 297 × 210 mm is custom, though 210 × 297 is A4. Where formats share a size
// the earlier one wins, so 279 × 432 gives pqxfmLedger and not pqxfmTabloid.
TPQXPageFormat ConvertPageSizeToPageFormat(TQXUnits UnitsPaper, TQXPaperSize Size) {
  const double Scale = MillimetresPerInch / UnitsPerInchH(UnitsPaper);
  // Rounding both sides makes the exact comparison of doubles work: 8.5 × 11 inches is 215.9 ×
  // 279.4 mm, which rounds to Letter's 216 × 279.
  const auto Whole = [](TQXPaperSize S) {
    return TQXPaperSize{std::round(S.Width), std::round(S.Height)};
  };
  const TQXPaperSize MM = Whole({Size.Width * Scale, Size.Height * Scale});
  // The table's own sizes are rounded too, so that the business card's can be found.
  for (int Format = pqxfmCustom + 1; Format < PageFormatCount; ++Format)
    if (Whole(SizesMM[Format]) == MM)
      return static_cast<TPQXPageFormat>(Format);
  return pqxfmCustom;
}

} // namespace quire
