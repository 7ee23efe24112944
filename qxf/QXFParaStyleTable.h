#pragma once

#include "qxf/QXFPropertyTable.h"
#include "styles/QXParaInfo.h"

namespace quire {

// The properties of a paragraph style, in stream order, with its border, background and tabs.
const TQXFTableOf<TParaInfo>& ParaStyleProperties();

} // namespace quire
