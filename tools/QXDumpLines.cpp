#include "tools/QXDumpLines.h"

#include "base/QXTextEncoding.h"
#include "tools/QXClassicStream.h"

namespace quire {

namespace {

std::string Flags(const TQXDrawLineInfo& D) {
  std::string s;
  s += D.FromNewLine ? 'L' : '-';
  s += D.FromNewPara ? 'P' : '-';
  s += D.FloatingAboveUsed ? 'F' : '-';
  return s;
}

// The text a drawing item shows. Text is the item's own, decoded once for all its drawing items.
std::string ShownText(const TCustomQXFormattedData& Document, const TQXDrawLineInfo& D,
                      const std::u16string& Text) {
  const TCustomQXItemInfo& Item = Document.GetItem(D.ItemNo);
  if (!Item.IsText())
    return {};
  if (!Item.ItemOptions.Contains(qxioUnicode)) {
    // Offsets of 8-bit text count bytes; the bytes shown are decoded in the item's code page.
    const std::string Bytes = Item.ItemText.substr(D.Offs - 1, D.Length);
    return " \"" + Utf16ToUtf8(AnsiToUnicode(Bytes, Document.GetItemCodePage(D.ItemNo))) + "\"";
  }
  return " \"" + Utf16ToUtf8(std::u16string_view(Text).substr(D.Offs - 1, D.Length)) + "\"";
}

} // namespace

std::string DumpLines(const TCustomQXFormattedData& Document) {
  TQXClassicStream Out;
  std::u16string Text;
  for (int i = 0; i < Document.DrawItems.Count(); ++i) {
    const TQXDrawLineInfo& D = Document.DrawItems[i];
    if (i == 0 || D.ItemNo != Document.DrawItems[i - 1].ItemNo)
      Text = Document.GetItem(D.ItemNo).IsText() ? Document.GetItemTextW(D.ItemNo) : u"";
    Out << i << " item=" << D.ItemNo << " offs=" << D.Offs << " len=" << D.Length
        << " rect=" << D.Left << ',' << D.Top << ',' << D.Right() << ',' << D.Bottom() << ' '
        << Flags(D) << ShownText(Document, D, Text) << '\n';
  }
  return Out.str();
}

} // namespace quire
