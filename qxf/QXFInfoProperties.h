#pragma once

#include <string_view>

#include "qxf/QXFDescribe.h"
#include "styles/QXCustomInfo.h"
#include "styles/QXFontInfo.h"

namespace quire {

// What the tables of the style classes share: the properties each begins with, and names of
// enumerators and set members that several classes hold.

inline constexpr TQXFIdent BiDiModeNames[] = {
    QXF_IDENT(qxbdUnspecified), QXF_IDENT(qxbdLeftToRight), QXF_IDENT(qxbdRightToLeft)};
inline constexpr TQXFIdent FontStyleNames[] = {QXF_IDENT(fsBold), QXF_IDENT(fsItalic),
                                               QXF_IDENT(fsUnderline), QXF_IDENT(fsStrikeOut)};

// The properties of every style class.
template <typename T>
TQXFTable InfoProperties() {
  using D = TQXFDescribe<T>;
  return {D::template Integer<&T::BaseStyleNo>("BaseStyleNo", -1),
          D::template Text<&T::StyleName>("StyleName"),
          D::template Boolean<&T::Standard>("Standard", true)};
}

template <typename T>
bool StoresStyleTemplate(const T& Style, const TQXFWriteOptions& Options) {
  return Options.SaveStyleTemplates && Style.StyleTemplateId > 0;
}

// The properties of text and paragraph styles.
template <typename T>
TQXFTable FontOrParaProperties() {
  return Join(InfoProperties<T>(), {TQXFDescribe<T>::template Integer<&T::StyleTemplateId>(
                                        "StyleTemplateId", std::nullopt)
                                        .StoredWhen(Untyped<&StoresStyleTemplate<T>>)});
}

template <typename T>
bool StoresModifiedProps(const T& Style, const TQXFWriteOptions& Options) {
  return Options.SaveStyleTemplates && !Style.ModifiedProperties.Empty();
}

// Stored with style templates only; a value that is not a set is an error.
template <typename T>
TQXFProperty ModifiedProps(TQXFNameTable Names, std::string_view InvalidValueError) {
  return TQXFDescribe<T>::template Set<&T::ModifiedProperties>("ModifiedProps", {}, Names)
      .StoredWhen(Untyped<&StoresModifiedProps<T>>)
      .FailingWith(InvalidValueError);
}

} // namespace quire
