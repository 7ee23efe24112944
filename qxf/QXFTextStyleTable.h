#pragma once

#include "qxf/QXFPropertyTable.h"
#include "styles/QXFontInfo.h"

namespace quire {

// The properties of a text style, in stream order.
const TQXFTableOf<TFontInfo>& TextStyleProperties();

} // namespace quire
