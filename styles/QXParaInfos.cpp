/*
 * Looks up paragraph styles by alignment and builds the conspicuous red-bordered style that stands
 * in for an invalid paragraph number.
 */
#include "styles/QXParaInfos.h"

namespace quire {

int TParaInfos::FindStyleWithAlignment(int BaseStyle, TQXAlignment Alignment) const {
  return FindVariant(BaseStyle, [&](TParaInfo& p) { p.Alignment = Alignment; });
}

std::unique_ptr<TParaInfo> TParaInfos::NewSubstitute() const {
  auto s = Count() > 0 ? std::make_unique<TParaInfo>(*FItems[0]) : NewStyle();
  TQXStyleUnits Units = SheetUnits(FOwner);
  // Sizes below are given in pixels, whatever unit the sheet uses.
  auto Pixels = [&](TQXStyleLength v) { return ConvertStyleLength(v, qxstuPixels, Units); };
  s->SetSpaceBefore(Pixels(3));
  s->SetSpaceAfter(Pixels(3));
  s->LeftIndent = Pixels(3);
  s->RightIndent = Pixels(3);
  s->Border.Style = qxbSingle;
  s->Border.Color = clRed;
  s->Border.Width = Pixels(2);
  s->Border.BorderOffsets = {Pixels(1), Pixels(1), Pixels(1), Pixels(1)};
  // The copied first style may hide some sides; the default rectangle shows all four.
  s->Border.VisibleBorders = TQXBooleanRect();
  return s;
}

} // namespace quire
