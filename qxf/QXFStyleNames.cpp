/*
 * Turns a style reference from a QXF record header, a number or a quoted name, into a value for
 * the caller. ReadStyleReference peeks at the next token, then either reads the number or hands
 * the name to the finder it was given, and each finder scans one collection of the sheet.
 */
#include "qxf/QXFStyleNames.h"

#include "qxf/QXFHeaderParser.h"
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

bool ReadStyleReference(TQXFHeaderParser& Parser, TQXFStyleFinder Find, const TQXStyle* Sheet,
                        bool UTF8, int32_t& Value, bool& NameUsed, std::optional<int32_t> Default) {
  NameUsed = Parser.NextIsQuoted();
  if (!NameUsed)
    return Default ? Parser.ReadOptionalNumber(Value, *Default) : Parser.ReadNumber(Value);
  std::string Name;
  if (!Parser.ReadQuoted(Name))
    return false;
  // With the finders above, an unknown name or a null Sheet still succeeds with 0, which is also
  // the index of the first style.
  Value = Find(Sheet, Name, UTF8);
  return true;
}

} // namespace quire
