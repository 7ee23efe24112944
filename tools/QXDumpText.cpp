/*
 * Gathers the plain text of a document and its parts into one UTF-8 string. The body comes first,
 * then the sub-documents, then the notes found by walking the items. Parts go through
 * DocumentText, not AllDocumentText, so their own notes get no heading.
 */
#include "tools/QXDumpText.h"

#include <vector>

#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXPlainText.h"

namespace quire {

std::string DocumentText(const TCustomQXData& Data) {
  return Utf16ToUtf8(PlainText(Data));
}

std::string AllDocumentText(const TCustomQXData& Data) {
  std::string Text = DocumentText(Data);
  const auto Section = [&Text](const std::u16string& Heading, const TCustomQXData& Part) {
    Text += "== " + Utf16ToUtf8(Heading) + " ==\n" + DocumentText(Part);
  };
  // The header before the footer, as on a page; then any other sub-document.
  const auto& Subs = Data.SubDocuments();
  // These two names are listed unconditionally; the lookup below drops a header or footer that is
  // absent or empty.
  std::vector<std::u16string> Names{u"header", u"footer"};
  for (const auto& Entry : Subs)
    if (Entry.first != u"header" && Entry.first != u"footer")
      Names.push_back(Entry.first);
  for (const std::u16string& Name : Names)
    if (const auto Sub = Subs.find(Name); Sub != Subs.end() && Sub->second->ItemCount() > 0)
      Section(Name, *Sub->second);
  for (int i = 0; i < Data.ItemCount(); ++i) {
    // The cast yields null for items that are not notes.
    const auto* Note = dynamic_cast<const TCustomQXNoteItemInfo*>(&Data.GetItem(i));
    if (Note && Note->FDocument) {
      const bool Endnote = dynamic_cast<const TQXEndnoteItemInfo*>(Note) != nullptr;
      Section((Endnote ? u"endnote " : u"footnote ") + Note->DisplayText(), *Note->FDocument);
    }
  }
  return Text;
}

} // namespace quire
