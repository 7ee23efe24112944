#include "tools/QXDumpText.h"

#include <vector>

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "core/QXItemKinds.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "core/QXNoteItemInfo.h"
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

std::string AllDocumentText(const TCustomQXData& Data) {
  std::string Text = DocumentText(Data);
  const auto Section = [&Text](const std::u16string& Heading, const TCustomQXData& Part) {
    Text += "== " + Utf16ToUtf8(Heading) + " ==\n" + DocumentText(Part);
  };
  // The header before the footer, as on a page; then any other sub-document.
  const auto& Subs = Data.SubDocuments();
  std::vector<std::u16string> Names{u"header", u"footer"};
  for (const auto& Entry : Subs)
    if (Entry.first != u"header" && Entry.first != u"footer")
      Names.push_back(Entry.first);
  for (const std::u16string& Name : Names)
    if (const auto Sub = Subs.find(Name); Sub != Subs.end() && Sub->second->ItemCount() > 0)
      Section(Name, *Sub->second);
  for (int i = 0; i < Data.ItemCount(); ++i) {
    const auto* Note = dynamic_cast<const TCustomQXNoteItemInfo*>(&Data.GetItem(i));
    if (Note && Note->FDocument) {
      const bool Endnote = dynamic_cast<const TQXEndnoteItemInfo*>(Note) != nullptr;
      Section((Endnote ? u"endnote " : u"footnote ") + Note->DisplayText(), *Note->FDocument);
    }
  }
  return Text;
}

} // namespace quire
