/*
 * Keeps the page column limit from going below zero.
 */
#include "pages/QXViewProperty.h"

#include <algorithm>

namespace quire {

void TPQXViewProperty::SetMaxPageColCount(int32_t Count) {
  FMaxPageColCount = std::max(Count, 0);
}

} // namespace quire
