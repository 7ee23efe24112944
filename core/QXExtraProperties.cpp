/*
 * Translates the ids of extra properties to their stored names and back. Both directions use the
 * same two tables, in which a name's position is the value of its enumerator: an id indexes the
 * table directly, and a name is searched for and its position cast back to the enum. The
 * assertions at the end tie the length of each table to the last enumerator.
 */
#include "core/QXExtraProperties.h"

#include <iterator>

namespace quire {

namespace {

// The order must follow TQXExtraItemProperty: qxepSpacing is 8, and "spacing" stands at index 8.
// Two swapped names would still compile but exchange their properties.
constexpr std::string_view IntNames[] = {"vshift",
                                         "vshiftabs",
                                         "width",
                                         "height",
                                         "transparent",
                                         "tmode",
                                         "tcolor",
                                         "minheightonpage",
                                         "spacing",
                                         "resizable",
                                         "unremovable",
                                         "nohtmlsize",
                                         "ainterval",
                                         "visible",
                                         "hidden",
                                         "shared",
                                         "borderwidth",
                                         "color",
                                         "bordercolor",
                                         "outerhspacing",
                                         "outervspacing",
                                         "valign",
                                         "removeinternalleading"};
constexpr std::string_view StrNames[] = {"hint", "alt", "filename"};

// E appears only in the result, so callers name it, while N is deduced from the table. "alt" is
// found at index 1 and becomes qxespAlt; an unknown name gives nullopt.
template <typename E, size_t N>
std::optional<E> FindName(const std::string_view (&Names)[N], std::string_view Name) {
  for (size_t i = 0; i < N; ++i)
    if (Names[i] == Name)
      return static_cast<E>(i);
  return std::nullopt;
}

} // namespace

// The index isn't checked, so Prop must be a declared enumerator.
std::string_view ExtraIntPropertyName(TQXExtraItemProperty Prop) {
  return IntNames[Prop];
}
std::string_view ExtraStrPropertyName(TQXExtraItemStrProperty Prop) {
  return StrNames[Prop];
}

std::optional<TQXExtraItemProperty> FindExtraIntProperty(std::string_view Name) {
  return FindName<TQXExtraItemProperty>(IntNames, Name);
}

std::optional<TQXExtraItemStrProperty> FindExtraStrProperty(std::string_view Name) {
  return FindName<TQXExtraItemStrProperty>(StrNames, Name);
}

// The last enumerator is 22, so 23 names are required. An enumerator appended after it must
// replace it here as well.
static_assert(std::size(IntNames) == qxepRemoveInternalLeading + 1);
static_assert(std::size(StrNames) == qxespImageFileName + 1);

} // namespace quire
