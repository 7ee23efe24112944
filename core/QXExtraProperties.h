#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quire {

// Integer properties that non-text items store as "name=value" lines.
enum TQXExtraItemProperty : uint8_t {
  qxepVShift,
  qxepVShiftAbs,
  qxepImageWidth,
  qxepImageHeight,
  qxepTransparent,
  qxepTransparentMode,
  qxepTransparentColor,
  qxepMinHeightOnPage,
  qxepSpacing,
  qxepResizable,
  qxepDeleteProtect,
  qxepNoHTMLImageSize,
  qxepAnimationInterval,
  qxepVisible,
  qxepHidden,
  qxepShared,
  qxepBorderWidth,
  qxepColor,
  qxepBorderColor,
  qxepOuterHSpacing,
  qxepOuterVSpacing,
  qxepVAlign,
  qxepRemoveInternalLeading // labels: measured without the font's internal leading
};

// String properties stored the same way.
enum TQXExtraItemStrProperty : uint8_t { qxespHint, qxespAlt, qxespImageFileName };

// The stored names ("vshift", "hint", ...), matched exactly.
std::string_view ExtraIntPropertyName(TQXExtraItemProperty Prop);
std::string_view ExtraStrPropertyName(TQXExtraItemStrProperty Prop);
std::optional<TQXExtraItemProperty> FindExtraIntProperty(std::string_view Name);
std::optional<TQXExtraItemStrProperty> FindExtraStrProperty(std::string_view Name);

} // namespace quire
