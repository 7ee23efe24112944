#include "tools/QXDumpText.h"

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "core/QXItemKinds.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// What a symbol or Wingdings bullet character shows, as Unicode; other characters as they are.
char16_t ShownBullet(char16_t c, const std::u16string& Face) {
  if (c == u'\u00B7' && Face == u"Symbol")
    return u'\u2022';
  if (Face != u"Wingdings")
    return c;
  switch (c) {
  case u'\u00A7':
    return u'\u25AA';
  case u'\u00D8':
    return u'\u27A2';
  case u'\u00FC':
    return u'\u2714';
  case u'v':
    return u'\u2756';
  case u'q':
    return u'\u2751';
  case u'n':
    return u'\u25A0';
  default:
    return c;
  }
}

std::u16string MarkerText(const TQXMarkerItemInfo& Marker, const TQXStyle* Sheet) {
  const TQXListLevel* Level = TQXMarkerList::GetLevelInfo(Marker, Sheet);
  if (!Level)
    return Marker.DisplayString;
  if (Level->ListType == qxlstUnicodeBullet)
    return Level->FormatStringW;
  if (Level->ListType != qxlstBullet)
    return Marker.DisplayString;
  std::u16string Shown = Level->FormatString;
  for (char16_t& c : Shown)
    c = ShownBullet(c, Level->GetFont().Name);
  return Shown;
}

} // namespace

std::string DocumentText(const TCustomQXData& Data) {
  std::u16string Text;
  for (int i = 0; i < Data.ItemCount(); ++i) {
    const TCustomQXItemInfo& Item = Data.GetItem(i);
    if (i > 0 && (Item.IsParaStart() || Item.ItemOptions.Contains(qxioBR)))
      Text += u'\n';
    if (Item.IsText())
      Text += Data.GetItemTextW(i);
    else if (Item.StyleNo == qxsTab)
      Text += u'\t';
    else if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Item))
      Text += MarkerText(*Marker, Data.GetQXStyle()) + u'\t';
    else if (const auto* Label = dynamic_cast<const TQXLabelItemInfo*>(&Item))
      Text += Label->DisplayText();
  }
  if (Data.ItemCount() > 0)
    Text += u'\n';
  return Utf16ToUtf8(Text);
}

} // namespace quire
