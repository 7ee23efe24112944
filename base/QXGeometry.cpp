/*
 * Composes two affine transforms into one; o's terms are multiplied by this one's because o
 * applies first.
 */
#include "base/QXGeometry.h"

namespace quire {

TQXXForm TQXXForm::After(const TQXXForm& o) const {
  return {o.eM11 * eM11 + o.eM12 * eM21,     o.eM11 * eM12 + o.eM12 * eM22,
          o.eM21 * eM11 + o.eM22 * eM21,     o.eM21 * eM12 + o.eM22 * eM22,
          o.eDx * eM11 + o.eDy * eM21 + eDx, o.eDx * eM12 + o.eDy * eM22 + eDy};
}

} // namespace quire
