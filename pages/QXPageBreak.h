#pragma once

#include <string>

#include "base/QXGraphicInterface.h"

namespace quire {

// How a page-break mark looks: its dashed line, the text written on it and where. Assigning
// one copies all three.
struct TPQXPageBreak {
  TQXPen Pen{clBtnShadow, 1, qxpsDash};
  std::u16string Text;
  TQXDrawTextAlignment Alignment = dtaRight;
};

} // namespace quire
