#pragma once

#include "qxf/QXFPropertyTable.h"
#include "styles/QXListInfo.h"

namespace quire {

// The properties of a list style, in stream order, with its levels and their marker fonts.
const TQXFTableOf<TQXListInfo>& ListStyleProperties();

} // namespace quire
