#include "qxf/QXFStyleNames.h"

#include "qxf/QXFStrings.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

template <typename TCollection>
int FindByName(const TCollection& Styles, std::string_view Stored, bool UTF8) {
  std::u16string Name = DecodeQXFString(Stored, UTF8);
  for (int i = 0; i < Styles.Count(); ++i)
    if (Styles[i].StyleName == Name)
      return i;
  return 0;
}

} // namespace

int FindTextStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8) {
  return Sheet ? FindByName(Sheet->TextStyles, Stored, UTF8) : 0;
}

int FindParaStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8) {
  return Sheet ? FindByName(Sheet->ParaStyles, Stored, UTF8) : 0;
}

int FindListStyleByName(const TQXStyle* Sheet, std::string_view Stored, bool UTF8) {
  return Sheet ? FindByName(Sheet->ListStyles, Stored, UTF8) : 0;
}

} // namespace quire
